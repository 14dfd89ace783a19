// Text pages and documents: every byte of a page kept through decoding and
// encoding, the scratch file's page transactions, the document name rule,
// and documents loaded and saved whole, damaged ones included.

#include "files/text_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/text_page.h"
#include "platform/cp437.h"
#include "platform/run_error.h"
#include "support/headless_fixture.h"
#include "support/text_page_bytes.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

files::TextPage Marked(uint8_t mark) {
  files::TextPage page;
  page.cell[0][0] = {mark, 4};
  page.cell[51][11] = {'z', 200};
  return page;
}

TEST(TextPage, EveryByteSurvivesDecodingAndEncoding) {
  files::TextPageBytes bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + 3);
  const files::TextPage page = files::DecodeTextPage(bytes);
  EXPECT_EQ(files::EncodeTextPage(page), bytes);
  // Column by column: cell (c, r) at 24c + 2r, its colour byte after it.
  EXPECT_EQ(page.cell[2][5].character, bytes[24 * 2 + 2 * 5]);
  EXPECT_EQ(page.cell[2][5].colour, bytes[24 * 2 + 2 * 5 + 1]);
  files::TextPageBytes loud{};
  loud.fill(255);
  EXPECT_EQ(files::EncodeTextPage(files::DecodeTextPage(loud)), loud);
  // A new page is blank: the full block in the paper colour.
  const auto blank = files::EncodeTextPage({});
  for (size_t i = 0; i < blank.size(); i += 2) {
    ASSERT_EQ(blank[i], 219);
    ASSERT_EQ(blank[i + 1], 15);
  }
}

TEST(TextDocument, PagesOfTheScratchFile) {
  test::TempDir dir;
  files::CreateEmptyDocument(files::kScratchDocumentFile);
  EXPECT_EQ(files::DocumentPageCount(files::kScratchDocumentFile), 0);
  files::WriteTextPage(files::kScratchDocumentFile, 1, Marked('a'));
  files::WriteTextPage(files::kScratchDocumentFile, 2, Marked('b'));
  EXPECT_EQ(test::ReadFile("HELP.SST"), test::DocumentFile({Marked('a'), Marked('b')}));
  EXPECT_EQ(files::DocumentPageCount(files::kScratchDocumentFile), 2);
  EXPECT_EQ(files::ReadTextPage(files::kScratchDocumentFile, 2), Marked('b'));
  try {
    files::ReadTextPage(files::kScratchDocumentFile, 3);
    ADD_FAILURE() << "a page past the end was read";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.code(), platform::kErrDiskRead);
  }
}

TEST(TextDocument, LoadingAndSavingCopyTheWholePages) {
  test::TempDir dir;
  fs::create_directory("docs");
  test::WriteFile("HELP.SST", test::DocumentFile({Marked('s')}));
  const Bytes three = test::DocumentFile({Marked('1'), Marked('2'), Marked('3')});
  test::WriteFile("docs/DREI.WRI", three);

  ASSERT_TRUE(files::LoadDocument("docs", "DREI").ok);
  EXPECT_EQ(test::ReadFile("HELP.SST"), three);
  files::WriteTextPage(files::kScratchDocumentFile, 2, Marked('x'));
  ASSERT_TRUE(files::SaveDocument("docs", "NEU").ok);
  EXPECT_EQ(test::ReadFile("docs/NEU.WRI"), test::DocumentFile({Marked('1'), Marked('x'), Marked('3')}));
  EXPECT_EQ(test::ReadFile("docs/DREI.WRI"), three);

  // Saving replaces a document that was longer.
  test::WriteFile("HELP.SST", test::DocumentFile({Marked('k')}));
  ASSERT_TRUE(files::SaveDocument("docs", "DREI").ok);
  EXPECT_EQ(test::ReadFile("docs/DREI.WRI"), test::DocumentFile({Marked('k')}));
  // Nothing is left beside the documents.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("docs")) ++entries;
  EXPECT_EQ(entries, 2u);
}

TEST(TextDocument, DamagedOrMissingDocumentsNeverLoseTheScratchFile) {
  test::TempDir dir;
  const Bytes scratch = test::DocumentFile({Marked('s')});
  test::WriteFile("HELP.SST", scratch);

  // A missing document is reported and changes nothing.
  const files::DocumentResult missing = files::LoadDocument(".", "FEHLT");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.reason, platform::Cp437("Datei nicht gefunden !"));
  EXPECT_EQ(test::ReadFile("HELP.SST"), scratch);

  // A document of no bytes has no pages.
  test::WriteFile("LEER.WRI", {});
  ASSERT_TRUE(files::LoadDocument(".", "LEER").ok);
  EXPECT_EQ(files::DocumentPageCount(files::kScratchDocumentFile), 0);

  // A piece of a page at the end is not a page.
  Bytes half = test::DocumentFile({Marked('h')});
  half.resize(half.size() + 100, 7);
  test::WriteFile("HALB.WRI", half);
  ASSERT_TRUE(files::LoadDocument(".", "HALB").ok);
  EXPECT_EQ(test::ReadFile("HELP.SST"), test::DocumentFile({Marked('h')}));

  // A directory in the way of the saved document is left alone.
  fs::create_directory("ORDNER.WRI");
  EXPECT_FALSE(files::SaveDocument(".", "ORDNER").ok);
  EXPECT_TRUE(fs::is_directory("ORDNER.WRI"));
}

}  // namespace
