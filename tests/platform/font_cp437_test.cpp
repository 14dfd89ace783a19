/*
 * Checks the conversion between UTF-8 text and code page 437 in both directions, including what
 * becomes of characters and bytes that have no counterpart.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

using platform::Cp437;
using platform::Cp437ToUnicode;
using platform::Utf8FromCp437;

TEST(Cp437Test, SourceTextBecomesCodePage437) {
  struct Case {
    const char* utf8;
    std::string cp437;
  };
  // The euro sign has no code here and gives one question mark, while malformed input gives one
  // per byte: the two bytes of a cut three-byte sequence become two.
  for (const Case& c : {Case{"Grün", "Gr\x81n"}, Case{"äöüÄÖÜß", "\x84\x94\x81\x8E\x99\x9A\xE1"},
                        Case{"█▄↨", "\xDB\xDC\x17"}, Case{"a\nb", "a\nb"}, Case{"€ ok", "? ok"},
                        Case{"\xFF\xC3", "??"}, Case{"\xE2\x96", "??"}, Case{"", ""}})
    EXPECT_EQ(Cp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Cp437Test, EveryByteSurvivesTheWayThroughUtf8) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(Cp437(Utf8FromCp437(all)), all);
  EXPECT_EQ(Utf8FromCp437("Gr\x81n"), "Grün");
}

TEST(Cp437Test, LowCodesAreTheDisplaySymbols) {
  EXPECT_EQ(Cp437ToUnicode(1), U'☺');
  EXPECT_EQ(Cp437ToUnicode(23), U'↨');
  EXPECT_EQ(Cp437ToUnicode('A'), U'A');
  EXPECT_EQ(Cp437ToUnicode(127), U'⌂');
  EXPECT_EQ(Cp437ToUnicode(219), U'█');
  EXPECT_EQ(Cp437ToUnicode(225), U'ß');
}

}  // namespace
