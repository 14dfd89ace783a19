// A document saved by the text editor of the real program that dies at any
// moment: the document is then the old one or the new one, whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/disk_change_kills.h"
#include "support/text_page_bytes.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The editor from the main menu's "R", a word typed, then saved as
// "BRIEF.WRI" over the old one after the question.
const std::string kSaveBrief =
    "wait 1500\nclick 600 163\nwait 500\ntype \"neu\"\nwait 100\nclick 163 288\nwait 500\nclick 230 359\nwait 100\n"
    "type \"BRIEF.WRI\"\nkey enter\nwait 300\nclick 237 385\nwait 1500\nclick 240 250\nwait 500\nend\n";

class DocumentCrash : public test::DiskChangeKills {
 protected:
  const Bytes old_ = test::DocumentFile({test::PageWithText(0, 0, "alt"), test::PageWithText(0, 1, "zwei")});
  const Bytes new_ = test::DocumentFile({test::PageWithText(0, 0, "neu")});

  void Prepare() override {
    for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove_all(e.path());
    test::CopyAllShipped(dir_.path());
    test::WriteFile(dir_.path() / "BRIEF.WRI", old_);
  }
};

TEST_F(DocumentCrash, ASaveKilledAnywhereLeavesTheOldOrTheNewDocument) {
  std::map<std::string, int> outcomes;
  const int changes = KillAtEveryChange(kSaveBrief, [&] {
    const Bytes brief = test::ReadFile(dir_.path() / "BRIEF.WRI");
    EXPECT_TRUE(brief == old_ || brief == new_) << "a torn document";
    ++outcomes[brief == old_ ? "old" : brief == new_ ? "new" : "torn"];
  });
  EXPECT_GT(changes, 5);
  EXPECT_GT(outcomes["old"], 0);
  EXPECT_GT(outcomes["new"], 0);
  EXPECT_EQ(outcomes["torn"], 0);
}

}  // namespace
