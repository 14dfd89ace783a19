/*
 * Turns patch text into rows, groups the rows by universe and works out the channel levels for a
 * lamp byte. ParseDmxPatch cuts the text into lines and strips comments, and ParseRow checks the
 * words of one line. ParseRow knows only the reason for a failure; the caller's loop adds the line
 * number. PatchedUniverses and RenderDmxFrame take the finished rows, and nothing is kept between
 * calls.
 */
#include "backends/lampport/dmx_patch.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "platform/whole_number.h"

namespace platform {
namespace {

// "\r" counts as a blank because lines are cut at "\n" alone: in a file with CRLF ends it would
// otherwise stick to the last word.
constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kRowForm = "LINE [UNIVERSE:]CHANNEL ON [OFF]";

// The words are views into the caller's text and must not outlive it. For the last word
// find_first_of gives npos, which min turns into the line's end.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (size_t at = line.find_first_not_of(kBlanks); at != std::string_view::npos;
       at = line.find_first_not_of(kBlanks, at)) {
    const size_t end = std::min(line.find_first_of(kBlanks, at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted.append(text).append("\"");
  return quoted;
}

bool ParseLevel(std::string_view text, const char* which, uint8_t& level, std::string& reason) {
  if (ParseWholeNumber<uint8_t>(text, 0, 255, level)) return true;
  reason = std::string(which) + " level " + Quoted(text) + " is not 0..255";
  return false;
}

// On failure row may be half filled, so the caller must drop it.
bool ParseRow(const std::vector<std::string_view>& words, unsigned default_universe, DmxPatchRow& row,
              std::string& reason) {
  if (words.size() < 3 || words.size() > 4) {
    reason = "not a patch row (" + std::string(kRowForm) + ")";
    return false;
  }
  if (!ParseWholeNumber(words[0], 1, kLampLines, row.line)) {
    reason = "lamp line " + Quoted(words[0]) + " is not 1.." + std::to_string(kLampLines);
    return false;
  }
  std::string_view channel = words[1];
  row.universe = default_universe;
  // "2:1" becomes universe 2 and channel 1; without a colon the default set above stays.
  if (const size_t colon = channel.find(':'); colon != std::string_view::npos) {
    const std::string_view universe = channel.substr(0, colon);
    if (!ParseWholeNumber(universe, 0u, std::numeric_limits<unsigned>::max(), row.universe)) {
      reason = "universe " + Quoted(universe) + " is not a whole number";
      return false;
    }
    channel = channel.substr(colon + 1);
  }
  if (!ParseWholeNumber(channel, 1, kDmxChannels, row.channel)) {
    reason = "channel " + Quoted(channel) + " is not 1.." + std::to_string(kDmxChannels);
    return false;
  }
  row.off = 0;
  // A bad on level stops here, so reason tells of the first fault; with three words off keeps its
  // 0.
  return ParseLevel(words[2], "on", row.on, reason) && (words.size() < 4 || ParseLevel(words[3], "off", row.off, reason));
}

}  // namespace

DmxPatch LampLinePatch(unsigned universe) {
  DmxPatch patch;
  patch.frame_channels = kLampLines;
  for (int line = 1; line <= kLampLines; ++line) patch.rows.push_back({line, universe, line, 255, 0});
  return patch;
}

// On failure patch still holds the rows before the fault, so it is usable only after true.
bool ParseDmxPatch(std::string_view text, unsigned default_universe, DmxPatch& patch, int& error_line,
                   std::string& reason) {
  patch = DmxPatch{};
  // The mark is no blank and would become part of the first word.
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  // The key holds the universe after the default is filled in: with default 0, "17" and "0:17" are
  // the same channel.
  std::map<std::pair<unsigned, int>, int> named_on;  // (universe, channel) -> line number
  for (int number = 1; !text.empty(); ++number) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // A last line without "\n" has end equal to the size; removing end + 1 would run past the
    // text.
    text.remove_prefix(std::min(end + 1, text.size()));
    line = line.substr(0, line.find('#'));
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    DmxPatchRow row;
    if (!ParseRow(words, default_universe, row, reason)) {
      error_line = number;
      return false;
    }
    // emplace leaves an existing entry alone, so first still holds the earlier line's number.
    const auto [first, fresh] = named_on.emplace(std::pair{row.universe, row.channel}, number);
    if (!fresh) {
      error_line = number;
      reason = "channel " + std::to_string(row.channel) + " of universe " + std::to_string(row.universe) +
               " is patched twice (first on line " + std::to_string(first->second) + ")";
      return false;
    }
    patch.rows.push_back(row);
  }
  if (patch.rows.empty()) {
    error_line = 0;
    reason = "patches no channel (rows are " + std::string(kRowForm) + ")";
    return false;
  }
  return true;
}

// index maps a universe to its place in the result: rows for universes 5, 2, 5 give group 5 with
// two rows, then group 2.
std::vector<DmxUniverseRows> PatchedUniverses(const DmxPatch& patch) {
  std::vector<DmxUniverseRows> universes;
  std::map<unsigned, size_t> index;
  for (const DmxPatchRow& row : patch.rows) {
    const auto [it, fresh] = index.emplace(row.universe, universes.size());
    if (fresh) universes.push_back({row.universe, {}});
    universes[it->second].rows.push_back(row);
  }
  return universes;
}

void RenderDmxFrame(const DmxUniverseRows& universe, uint8_t byte, std::span<uint8_t> levels) {
  std::fill(levels.begin(), levels.end(), uint8_t(0));
  for (const DmxPatchRow& row : universe.rows) {
    // The frame may be shorter than the patch's highest channel; such a row is skipped rather than
    // written past the end.
    if (size_t(row.channel) > levels.size()) continue;
    levels[size_t(row.channel - 1)] = (byte >> (row.line - 1)) & 1 ? row.on : row.off;
  }
}

}  // namespace platform
