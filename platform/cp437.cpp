/*
 * Converts texts between UTF-8 and code page 437 bytes through fixed tables. Towards code page
 * 437, each character is decoded to a code point and looked up in a sorted reverse table, which is
 * built from the forward tables on first use. The other way, a byte from 128 up indexes the
 * forward table and its code point is encoded again. ASCII, control codes included, passes through
 * both string conversions unchanged.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

// Unicode of each code page 437 code below 32 (the symbols the display shows
// for them) and from 128 up.
constexpr char16_t kLow[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24
};
// Indexed by code minus 128: code 132 reads entry 4, U+00E4.
constexpr char16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};
constexpr char16_t kHouse = 0x2302;  // code 127

// Unicode -> code for everything beyond ASCII, sorted for lookup.
using ReverseTable = std::array<std::pair<char32_t, unsigned char>, 31 + 1 + 128 + 1>;
const ReverseTable& Reverse() {
  static const ReverseTable table = [] {
    // The array size must match the fills below: 31 symbols, the house, 128 high codes and beta
    // make 161. An entry left unfilled would stay {0, 0} and sort to the front.
    ReverseTable t{};
    size_t n = 0;  // fills every entry
    for (int c = 1; c < 32; ++c) t[n++] = {kLow[c], static_cast<unsigned char>(c)};
    t[n++] = {kHouse, 127};
    for (int c = 128; c < 256; ++c) t[n++] = {kHigh[c - 128], static_cast<unsigned char>(c)};
    t[n++] = {0x03B2, 225};  // beta shares the glyph of sharp s
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

// Handles code points up to U+FFFF, which covers both tables; there is no four-byte branch. U+2592
// becomes E2 96 92.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Decodes one UTF-8 character at s[i]; a malformed sequence yields
// U+FFFD and consumes one byte.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  char32_t u = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, u = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, u = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, u = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // i + extra is the index of the last byte needed, so a character cut off by the end of the text
  // is refused before any byte past it is read.
  if (i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    // For C3 A9, u starts as 3; shifted left by six and joined with 0x29 it gives U+00E9.
    u = (u << 6) | (byte(i + k) & 0x3F);
  }
  // The least value each length may encode, by number of continuation bytes. C0 80 decodes to 0,
  // which is below 0x80, so this overlong form is refused.
  static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
  if (u < kMinimum[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += extra + 1;
  return u;
}

}  // namespace

// Unlike Utf8FromCp437, this gives the displayed symbols for 1 to 31 and 127: code 1 yields
// U+263A, not U+0001.
char32_t Cp437ToUnicode(unsigned char code) {
  if (code >= 128) return kHigh[code - 128];
  if (code == 127) return kHouse;
  if (code >= 32) return code;
  return kLow[code];
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  // Each pass consumes at least one byte and adds exactly one, so the result never outgrows this.
  out.reserve(utf8.size());
  const ReverseTable& table = Reverse();
  size_t i = 0;
  while (i < utf8.size()) {
    const char32_t u = DecodeUtf8(utf8, i);
    if (u < 0x80) {
      out += static_cast<char>(u);
      continue;
    }
    // Code 0 is below every stored code, so the search lands on the entry for u if there is one.
    // U+FFFD has no entry, so malformed input also ends as "?".
    const auto it = std::lower_bound(table.begin(), table.end(), std::pair<char32_t, unsigned char>{u, 0});
    out += (it != table.end() && it->first == u) ? static_cast<char>(it->second) : '?';
  }
  return out;
}

std::string Utf8FromCp437(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  for (const char ch : cp437) {
    const auto code = static_cast<unsigned char>(ch);
    // Control codes stay controls here: the symbols are only what the
    // display shows for them.
    AppendUtf8(out, code < 128 ? code : Cp437ToUnicode(code));
  }
  return out;
}

}  // namespace platform
