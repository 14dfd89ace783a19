/*
 * Packs a video entry into its fixed-size record and back, and builds a new entry from a light
 * module. Encoder and decoder share one set of offsets, so changing an offset makes records
 * already stored read wrongly.
 */
#include "files/video_entry.h"

#include "files/record_codec.h"

namespace files {
namespace {
// Each offset is the one before plus that field's size: the three 4-byte times run from 258 to
// 270, twelve pattern bytes end at 282, and two runs of twelve 2-byte times end at 306 and 330.
constexpr size_t kNameAt = 0, kTextBytes = 256, kNumberAt = 256, kAnZeitAt = 258, kTaktPauseAt = 262,
                 kPlayTimeAt = 266, kPatternAt = 270, kOnTimeAt = 282, kOffTimeAt = 306;
}

VideoEntryBytes EncodeVideoEntry(const VideoEntry& e) {
  VideoEntryBytes b{};
  PutText(b, kNameAt, kTextBytes, e.Name);
  PutI16(b, kNumberAt, e.Number);
  PutI32(b, kAnZeitAt, e.AnZeit);
  PutI32(b, kTaktPauseAt, e.TaktPause);
  PutI32(b, kPlayTimeAt, e.PlayTime);
  for (int s = 0; s < kSteps; ++s) {
    b[kPatternAt + s] = e.Pattern[s];
    PutU16(b, kOnTimeAt + 2 * s, e.OnTime[s]);
    PutU16(b, kOffTimeAt + 2 * s, e.OffTime[s]);
  }
  return b;
}

VideoEntry DecodeVideoEntry(std::span<const uint8_t, kVideoEntryBytes> b) {
  VideoEntry e;
  e.Name = GetText(b, kNameAt, kTextBytes);
  e.Number = GetI16(b, kNumberAt);
  e.AnZeit = GetI32(b, kAnZeitAt);
  e.TaktPause = GetI32(b, kTaktPauseAt);
  e.PlayTime = GetI32(b, kPlayTimeAt);
  for (int s = 0; s < kSteps; ++s) {
    e.Pattern[s] = b[kPatternAt + s];
    e.OnTime[s] = GetU16(b, kOnTimeAt + 2 * s);
    e.OffTime[s] = GetU16(b, kOffTimeAt + 2 * s);
  }
  return e;
}

VideoEntry EntryFromModule(const LightModule& module) {
  VideoEntry e;
  e.Name = module.Name;
  e.Number = module.Number;
  e.Pattern = module.Pattern;
  e.OnTime = module.OnTime;
  e.OffTime = module.OffTime;
  e.AnZeit = kNewEntryAnZeit;
  e.TaktPause = kNewEntryTaktPause;
  e.PlayTime = kNewEntryPlayTime;
  return e;
}

}  // namespace files
