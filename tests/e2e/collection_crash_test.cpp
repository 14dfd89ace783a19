// A collection saved or loaded by the real program that dies at any moment:
// the test hook ends it before its N-th change to the disk, for every N the
// operation has, and a restart must then find the working files and the
// collection each complete, old or new, and no temporary file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files/count_file.h"
#include "files/light_module.h"
#include "support/disk_change_kills.h"
#include "support/module_file_bytes.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

using test::CountFile;
using test::ModuleFile;

struct Pair {
  Bytes modules, count;
  bool operator==(const Pair&) const = default;
};

// The collection dialog's name box, its confirm button and the "Ok" of the
// question before overwriting.
const std::string kChooseShow =
    "wait 500\nclick 230 359\nwait 100\ntype \"SHOW.MOD\"\nkey enter\nwait 300\nclick 237 385\nwait 500\n";
const std::string kAnswerOk = "wait 1500\nclick 240 250\nwait 500\n";
const std::string kSaveShow = "wait 200\nclick 191 59\n" + kChooseShow + kAnswerOk + "wait 500\nend\n";
const std::string kLoadShow = "wait 200\nclick 163 59\n" + kChooseShow + "wait 500\nend\n";

class CollectionCrash : public test::DiskChangeKills {
 protected:
  // Three working modules; "SHOW" holds two others.
  const Pair working_{ModuleFile({"W1", "W2", "W3"}), CountFile(3)};
  const Pair show_{ModuleFile({"S1", "S2"}), CountFile(2)};

  void Prepare() override {
    for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove_all(e.path());
    test::CopyAllShipped(dir_.path());
    Put("0815.MOD", "Index.Dat", working_);
    Put("SHOW.MOD", "SHOW.Idx", show_);
  }
  void Put(const char* modules, const char* count, const Pair& pair) {
    test::WriteFile(dir_.path() / modules, pair.modules);
    test::WriteFile(dir_.path() / count, pair.count);
  }
  Pair Get(const char* modules, const char* count) {
    return {test::ReadFile(dir_.path() / modules), test::ReadFile(dir_.path() / count)};
  }
};

TEST_F(CollectionCrash, ASaveKilledAnywhereLeavesTheOldOrTheNewCollection) {
  const Pair saved{working_.modules, CountFile(3)};
  std::map<std::string, int> outcomes;
  const int changes = KillAtEveryChange(kSaveShow, [&] {
    EXPECT_EQ(Get("0815.MOD", "Index.Dat"), working_);
    const Pair show = Get("SHOW.MOD", "SHOW.Idx");
    EXPECT_TRUE(show == show_ || show == saved) << "a torn collection";
    ++outcomes[show == show_ ? "old" : show == saved ? "new" : "torn"];
  });
  // The hook reached into the save: both outcomes were met.
  EXPECT_GT(changes, 5);
  EXPECT_GT(outcomes["old"], 0);
  EXPECT_GT(outcomes["new"], 0);
}

TEST_F(CollectionCrash, ALoadKilledAnywhereLeavesTheOldOrTheNewWorkingFiles) {
  // The loaded collection replaces records 1 and 2; record 3 stays behind
  // the new count.
  Bytes loaded_modules = show_.modules;
  loaded_modules.insert(loaded_modules.end(), working_.modules.end() - long(files::kLightModuleBytes),
                        working_.modules.end());
  const Pair loaded{loaded_modules, CountFile(2)};
  std::map<std::string, int> outcomes;
  const int changes = KillAtEveryChange(kLoadShow, [&] {
    EXPECT_EQ(Get("SHOW.MOD", "SHOW.Idx"), show_);
    const Pair work = Get("0815.MOD", "Index.Dat");
    EXPECT_TRUE(work == working_ || work == loaded) << "torn working files";
    ++outcomes[work == working_ ? "old" : work == loaded ? "new" : "torn"];
  });
  EXPECT_GT(changes, 5);
  EXPECT_GT(outcomes["old"], 0);
  EXPECT_GT(outcomes["new"], 0);
}

}  // namespace
