#pragma once
// Video lists for tests: entries that tell themselves apart by their
// patterns, pairs of list files written byte by byte as the record layout
// has them, and the lamp log read back as the entries it shows.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/video_entry.h"
#include "support/headless_fixture.h"
#include "support/module_file_bytes.h"

namespace test {

// An entry whose twelve patterns are tag, tag + 1, ..., so that every lamp
// change tells which entry and step it belongs to.
inline files::VideoEntry ListEntry(const std::string& name, int16_t number, int32_t play_time_cs, uint8_t tag,
                                   int32_t an_zeit_cs = 25, int32_t takt_pause_cs = 50) {
  files::VideoEntry e;
  e.Name = name;
  e.Number = number;
  e.AnZeit = an_zeit_cs;
  e.TaktPause = takt_pause_cs;
  e.PlayTime = play_time_cs;
  for (int s = 0; s < files::kSteps; ++s) {
    e.Pattern[size_t(s)] = uint8_t(tag + s);
    e.OnTime[size_t(s)] = uint16_t(100 + s);
    e.OffTime[size_t(s)] = uint16_t(200 + s);
  }
  return e;
}

// A ".Vid": record 0 zero, then the entries.
inline std::vector<uint8_t> EntryFile(const std::vector<files::VideoEntry>& entries) {
  std::vector<uint8_t> file(files::kVideoEntryBytes, 0);
  for (const files::VideoEntry& e : entries) {
    const files::VideoEntryBytes b = files::EncodeVideoEntry(e);
    file.insert(file.end(), b.begin(), b.end());
  }
  return file;
}

// base + ".Idx" and base + ".Vid" (the working list is "NoName").
inline void WriteList(const std::filesystem::path& base, const std::vector<files::VideoEntry>& entries) {
  WriteFile(base.string() + ".Idx", CountFile(int16_t(entries.size())));
  WriteFile(base.string() + ".Vid", EntryFile(entries));
}

// Records 1.. of a ".Vid" as the disk holds them.
inline std::vector<files::VideoEntry> EntriesOf(const std::filesystem::path& vid) {
  const std::vector<uint8_t> file = ReadFile(vid);
  std::vector<files::VideoEntry> entries;
  for (size_t at = files::kVideoEntryBytes; at + files::kVideoEntryBytes <= file.size(); at += files::kVideoEntryBytes) {
    files::VideoEntryBytes b{};
    std::copy(file.begin() + long(at), file.begin() + long(at + files::kVideoEntryBytes), b.begin());
    entries.push_back(files::DecodeVideoEntry(b));
  }
  return entries;
}

inline std::vector<std::string> EntryNames(const std::vector<files::VideoEntry>& entries) {
  std::vector<std::string> names;
  for (const files::VideoEntry& e : entries) names.push_back(e.Name);
  return names;
}

inline int16_t CountOf(const std::filesystem::path& idx) {
  const std::vector<uint8_t> file = ReadFile(idx);
  if (file.size() < 4) return -1;
  return int16_t(file[2] | (file[3] << 8));
}

}  // namespace test
