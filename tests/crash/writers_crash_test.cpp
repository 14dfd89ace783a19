// Every writer of the user's files, killed at every call of every system
// call that changes a file (and every open), and failed there with EIO and
// ENOSPC: started again, the program finds each file as it was before the
// writer or as the writer leaves it, and no temporary.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/light_module.h"
#include "files/video_entry.h"
#include "support/module_file_bytes.h"
#include "support/strace_kills.h"
#include "support/text_page_bytes.h"
#include "support/video_lists.h"

namespace {

namespace fs = std::filesystem;
using test::crash::Bytes;
using test::crash::Fault;
using test::crash::kMark;
using test::crash::Snapshot;
using test::crash::Writer;

// ---- Show directories --------------------------------------------------------

// The files of record k (from 0) of a file of records.
size_t RecordsIn(const fs::path& file, size_t record_bytes) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  return ec ? 0 : size_t(size) / record_bytes;
}

// A count file beside its records holds a count within them.
std::string PairFits(const fs::path& show, const char* count_file, const char* records_file, size_t record_bytes) {
  if (!fs::exists(show / count_file) || !fs::exists(show / records_file)) return {};
  const Bytes count = test::ReadFile(show / count_file);
  if (count.size() != 4) return std::string(count_file) + " is " + std::to_string(count.size()) + " bytes";
  const int n = int16_t(count[2] | count[3] << 8);
  const size_t held = RecordsIn(show / records_file, record_bytes);
  if (n < 0 || (n > 0 && size_t(n) >= held))
    return std::string(count_file) + " counts " + std::to_string(n) + " of " + records_file + "'s " +
           std::to_string(held > 0 ? held - 1 : 0);
  return {};
}

std::string WorkingPairsFit(const fs::path& show) {
  std::string wrong = PairFits(show, "Index.Dat", "0815.MOD", files::kLightModuleBytes);
  if (wrong.empty()) wrong = PairFits(show, "NoName.Idx", "NoName.Vid", files::kVideoEntryBytes);
  return wrong;
}

void Shipped(const fs::path& show) {
  fs::create_directories(show);
  test::CopyAllShipped(show);
}

// A file of one record after an empty record 0.
Bytes RecordFile(const Bytes& record) {
  Bytes file(record.size(), 0);
  file.insert(file.end(), record.begin(), record.end());
  return file;
}

// The shipped files, three working modules and module 1 current.
void ThreeModules(const fs::path& show) {
  Shipped(show);
  test::WriteFile(show / "0815.MOD", test::ModuleFile({"W1", "W2", "W3"}));
  test::WriteFile(show / "Index.Dat", test::CountFile(3));
  test::WriteFile(show / "Lampen.SST", RecordFile(test::ModuleBytes("W1", 1)));
}

const std::vector<files::VideoEntry> kDemo{test::ListEntry("Eins", 1, 1000, 20), test::ListEntry("Zwei", 2, 500, 40),
                                           test::ListEntry("Drei", 3, 2000, 60)};

// ...and the list DEMO beside them.
void ModulesAndDemo(const fs::path& show) {
  ThreeModules(show);
  test::WriteList(show / "DEMO", kDemo);
}

// ---- Scripts ----------------------------------------------------------------

const std::string kStart = "wait 1500\n";
std::string TwoClicks(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "click " + at + "\nwait 500\nclick " + at + "\nwait 500\n";
}
const std::string kYesAsked = "wait 1000\n", kYes = "click 240 250\nwait 500\n";

// The module editor for a new module, lamp 1 of step 1 lit and a name
// typed; then its close button.
const std::string kNewModule = "click 30 39\nwait 500\nclick 60 67\nwait 500\nclick 60 67\nwait 500\n"
                               "click 117 107\nwait 200\nclick 240 404\nwait 100\ntype \"Neu\"\nkey enter\nwait 200\n";
const std::string kEditorClose = "click 108 81\nwait 300\n";

// The recorder with DEMO inserted (row 3 of the open dialog, after "." and
// ".."), the picker's rows and its "ADD".
const std::string kRecorderWithDemo =
    kStart + "click 470 59\nwait 1000\nclick 250 165\nwait 800\n" + TwoClicks(150, 164) + "click 237 385\nwait 800\n";
std::string PickerRow(int row) { return TwoClicks(270, 197 + 16 * row); }
const std::string kPickerAdd = "click 245 390\nwait 800\n";
const std::string kForward = "click 330 278\nwait 500\n";

// A file dialog's name box and its confirm button.
std::string NameChosen(const std::string& name) {
  return "wait 500\nclick 230 359\nwait 100\ntype \"" + name + "\"\nkey enter\nwait 300\n";
}
const std::string kConfirm = "click 237 385\nwait 500\n";

void ExpectNothingTorn(const Writer& w) {
  const auto tallies = test::crash::TryEveryCall(w);
  for (const auto& [fault, tally] : tallies) {
    SCOPED_TRACE(test::crash::FaultName(fault));
    EXPECT_GT(tally.points, 0);
    EXPECT_EQ(tally.failures, 0);
    for (const std::string& failure : tally.failed) ADD_FAILURE() << failure;
  }
  // The kills reached into the writer: some found the files before it, some after.
  if (w.script.find(kMark) != std::string::npos) {
    const test::crash::Tally& kills = tallies.at(Fault::kKill);
    EXPECT_GT(kills.old_seen, 0);
    EXPECT_GT(kills.new_seen, 0);
  }
}

Writer Made(std::string name, std::function<void(const fs::path&)> prepare, std::string script) {
  Writer w;
  w.name = std::move(name);
  w.prepare = std::move(prepare);
  w.script = std::move(script);
  w.consistent = WorkingPairsFit;
  return w;
}

// ---- The writers ------------------------------------------------------------

TEST(WriterCrash, SetupEditorSavesLichtSup) {
  // The palette switch is turned on, so the start after it reads the user palette too.
  ExpectNothingTorn(Made("set-up editor \"Ja\"", ThreeModules,
                         kStart + "click 599 399\nwait 800\nclick 272 383\nwait 300\nclick 330 343\n" + kYesAsked +
                             kMark + kYes));
}

TEST(WriterCrash, PaletteEditorSavesUsrPal) {
  auto palette_on = [](const fs::path& show) {
    ThreeModules(show);
    Bytes setup = test::ReadFile(show / "LICHT.SUP");
    setup.at(27 + 25) = 1;
    test::WriteFile(show / "LICHT.SUP", setup);
  };
  // Colour 9 made less blue, then saved.
  ExpectNothingTorn(Made("palette editor save", palette_on,
                         kStart + "click 599 359\nwait 800\nclick 271 190\nwait 500\n" +
                             "click 189 229\nwait 20\nclick 189 229\nwait 20\nclick 189 229\nwait 20\n" +
                             "click 290 320\n" + kYesAsked + kMark + "click 194 250\nwait 100\n"));
}

TEST(WriterCrash, ModuleEditorStoresANewModule) {
  ExpectNothingTorn(Made("module editor, a fourth module", ThreeModules, kStart + kNewModule + kMark + kEditorClose));
}

TEST(WriterCrash, ModuleEditorStoresTheFirstModule) {
  auto fresh = [](const fs::path& show) {
    Shipped(show);
    test::WriteFile(show / "0815.MOD", {});
    test::WriteFile(show / "Index.Dat", test::CountFile(0));
    test::WriteFile(show / "Lampen.SST", {});
  };
  Writer w = Made("module editor, the first module", fresh, kStart + kNewModule + kMark + kEditorClose);
  // The editor hands the module over before it is stored, still without its number.
  w.between = [](const std::string& name, const Bytes& now, const Snapshot&, const Snapshot& after) {
    if (name != "Lampen.SST" || !after.count(name)) return false;
    Bytes handed = after.at(name);
    if (handed.size() < 2 * files::kLightModuleBytes) return false;
    handed[files::kLightModuleBytes + 512] = handed[files::kLightModuleBytes + 513] = 0;
    return now == handed;
  };
  ExpectNothingTorn(w);
}

TEST(WriterCrash, RecorderNewList) {
  ExpectNothingTorn(Made("recorder NEW V.", ModulesAndDemo, kRecorderWithDemo + kMark + "click 492 227\nwait 500\n"));
}

TEST(WriterCrash, RecorderAddsAModule) {
  ExpectNothingTorn(Made("recorder ADD M.", ModulesAndDemo,
                         kRecorderWithDemo + "click 422 250\nwait 800\n" + PickerRow(2) + kMark + kPickerAdd));
}

// The picker appends the chosen module's entry to the list before the
// recorder puts it in its place: in between, the list has it at its end.
bool PickerAppended(const std::string& name, const Bytes& now, const Snapshot& before, const Snapshot&) {
  if (name == "NoName.Idx") return now == test::CountFile(int16_t(kDemo.size() + 1));
  if (name != "NoName.Vid" || !before.count(name)) return false;
  const Bytes& list = before.at(name);
  return now.size() == list.size() + files::kVideoEntryBytes && std::equal(list.begin(), list.end(), now.begin());
}

TEST(WriterCrash, RecorderInsertsAModule) {
  Writer w = Made("recorder INSERT", ModulesAndDemo,
                  kRecorderWithDemo + "click 422 273\nwait 800\n" + PickerRow(2) + kMark + kPickerAdd);
  w.between = PickerAppended;
  ExpectNothingTorn(w);
}

TEST(WriterCrash, RecorderDeletesAnEntry) {
  ExpectNothingTorn(Made("recorder DEL M.", ModulesAndDemo,
                         kRecorderWithDemo + kForward + "click 492 250\nwait 500\n" + kYesAsked + kMark + kYes));
}

TEST(WriterCrash, RecorderChangesAnEntry) {
  Writer w = Made("recorder CHANGE", ModulesAndDemo,
                  kRecorderWithDemo + "click 492 204\nwait 500\n" + kYesAsked + kYes + PickerRow(3) + kMark +
                      kPickerAdd);
  w.between = PickerAppended;
  ExpectNothingTorn(w);
}

TEST(WriterCrash, FirstStartFillsANewShowDirectory) {
  // The show directory does not exist: the start makes it, copies the
  // shipped files in and makes the working files.
  ExpectNothingTorn(Made("first start", [](const fs::path&) {}, kStart));
}

TEST(WriterCrash, EveryStartWritesTheHandOverRecords) {
  auto stale = [](const fs::path& show) {
    ThreeModules(show);
    // Left by a dialog of the run before; the start clears both.
    Bytes chosen(1024, 0);
    chosen[512] = 8;
    std::copy_n("SHOW.MOD", 8, chosen.begin() + 513);
    test::WriteFile(show / "Open.SST", chosen);
    test::WriteFile(show / "Save.SST", chosen);
    // Module 2 is current: the start makes module 1 current.
    test::WriteFile(show / "Lampen.SST", RecordFile(test::ModuleBytes("W2", 2)));
  };
  ExpectNothingTorn(Made("every start", stale, kStart));
}

// ---- The savers built on the file replacement --------------------------------

// Three working modules; the collection "SHOW" holds two others.
void WorkingAndShow(const fs::path& show) {
  ThreeModules(show);
  test::WriteFile(show / "SHOW.MOD", test::ModuleFile({"S1", "S2"}));
  test::WriteFile(show / "SHOW.Idx", test::CountFile(2));
}

TEST(WriterCrash, CollectionSave) {
  // Saved over "SHOW" after the question.
  ExpectNothingTorn(Made("collection save", WorkingAndShow,
                         "wait 200\nclick 191 59\n" + NameChosen("SHOW.MOD") + kConfirm + kYesAsked + kMark +
                             kYes));
}

TEST(WriterCrash, CollectionLoad) {
  ExpectNothingTorn(Made("collection load", WorkingAndShow,
                         "wait 200\nclick 163 59\n" + NameChosen("SHOW.MOD") + kMark + kConfirm));
}

TEST(WriterCrash, VideoListSave) {
  auto lists = [](const fs::path& show) {
    ModulesAndDemo(show);
    test::WriteList(show / "SHOW", {test::ListEntry("Alt", 9, 100, 200)});
  };
  // DEMO saved over "SHOW" after the question.
  ExpectNothingTorn(Made("video list save", lists,
                         kRecorderWithDemo + "click 440 159\nwait 300\n" + NameChosen("SHOW") + kConfirm +
                             kYesAsked + kMark + kYes));
}

TEST(WriterCrash, DocumentSave) {
  auto brief = [](const fs::path& show) {
    Shipped(show);
    test::WriteFile(show / "BRIEF.WRI",
                    test::DocumentFile({test::PageWithText(0, 0, "alt"), test::PageWithText(0, 1, "zwei")}));
  };
  // A word typed into the text editor, saved over "BRIEF.WRI" after the question.
  ExpectNothingTorn(Made("document save", brief,
                         kStart + "click 600 163\nwait 500\ntype \"neu\"\nwait 100\nclick 163 288\n" +
                             NameChosen("BRIEF.WRI") + kConfirm + kYesAsked + kMark + kYes));
}

}  // namespace
