/*
 * Loads a console font into a table of 256 glyphs indexed by code page 437 code. The file is
 * unpacked whole into memory, its header and size are checked, and its Unicode table is turned
 * into a map from character to glyph number. Each code is then looked up through that map, with
 * the built-in glyphs filling gaps. The caller's font is assigned only after all of this succeeds.
 */
#include "platform/font_8x8.h"

#include <zlib.h>

#include <unordered_map>
#include <vector>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr size_t kMaxFontFileBytes = 1 << 20;

// Codes whose character the console font lacks (it has only arrows for the
// two pointers): glyphs of our own in the style of the old display.
struct Fallback {
  unsigned char code;
  Glyph8x8 glyph;
};
constexpr Fallback kFallbacks[] = {
    {16, {0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00}},   // right pointer
    {17, {0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00}},   // left pointer
    {158, {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},  // peseta
    {169, {0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not
    {236, {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},  // infinity
    {239, {0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x66, 0x00}},  // intersection
    {240, {0x00, 0x7E, 0x00, 0x7E, 0x00, 0x7E, 0x00, 0x00}},  // identical to
};

// zlib passes a file without a gzip header through unchanged, so plain fonts take the same path.
// On failure bytes may hold a partial read.
bool ReadGzipFile(const std::string& path, std::vector<uint8_t>& bytes) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  bytes.clear();
  uint8_t buffer[4096];
  bool ok = true;
  while (true) {
    const int n = gzread(file, buffer, sizeof buffer);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
    // Checked on the unpacked size after each block, so a small file that expands enormously stops
    // within one buffer of the limit.
    if (bytes.size() > kMaxFontFileBytes) {
      ok = false;
      break;
    }
  }
  gzclose(file);
  return ok;
}

}  // namespace

bool ReadFont8x8(const std::string& path, Font8x8& font, std::string& error) {
  std::vector<uint8_t> d;
  if (!ReadGzipFile(path, d)) {
    error = "cannot read " + path;
    return false;
  }
  if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) {
    error = path + " is not a PSF1 font";
    return false;
  }
  const uint8_t mode = d[2];
  const size_t char_bytes = d[3];
  const size_t glyph_count = (mode & 0x01) ? 512 : 256;
  if (char_bytes != 8) {
    error = path + " is not an 8 x 8 font";
    return false;
  }
  if ((mode & 0x02) == 0) {
    error = path + " has no Unicode table";
    return false;
  }
  // With 256 glyphs of 8 bytes the table starts at 4 + 2048 = 2052, with 512 at 4100. The size
  // check below also keeps the glyph copies in take within the data.
  const size_t table_start = 4 + glyph_count * char_bytes;
  if (d.size() < table_start) {
    error = path + " is cut short";
    return false;
  }

  // Unicode table: per glyph a list of 16-bit characters, then optional
  // sequences (each introduced by 0xFFFE), ended by 0xFFFF.
  std::unordered_map<char32_t, size_t> glyph_of;
  size_t p = table_start;
  for (size_t g = 0; g < glyph_count; ++g) {
    bool in_sequence = false;
    while (true) {
      if (p + 2 > d.size()) {
        error = path + " has a broken Unicode table";
        return false;
      }
      // Low byte first: the bytes 0x41 0x00 give U+0041.
      const char32_t u = d[p] | (d[p + 1] << 8);
      p += 2;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) {
        in_sequence = true;
        continue;
      }
      // emplace keeps the first glyph listed for a character; members of sequences are skipped
      // because they don't stand for a character alone.
      if (!in_sequence) glyph_of.emplace(u, g);
    }
  }

  const auto take = [&](char32_t u, Glyph8x8& out) {
    const auto it = glyph_of.find(u);
    if (it == glyph_of.end()) return false;
    const uint8_t* src = &d[4 + it->second * char_bytes];
    for (size_t row = 0; row < 8; ++row) out[row] = src[row];
    return true;
  };

  Font8x8 result;
  for (int code = 0; code < 256; ++code) {
    Glyph8x8& glyph = result.glyphs[code];
    // Code 0 stays blank, as does a code found neither in the font nor among the fallbacks.
    if (code == 0 || take(Cp437ToUnicode(static_cast<unsigned char>(code)), glyph)) continue;
    for (const Fallback& f : kFallbacks)
      if (f.code == code) glyph = f.glyph;
  }
  font = result;
  return true;
}

}  // namespace platform
