// Every writer of the user's files, killed at every call of every system
// call that changes a file (and every open), and failed there with EIO and
// ENOSPC: started again, the program finds each file as it was before the
// writer or as the writer leaves it, and no temporary. And what a kill
// cannot show, a sync left out: the order of the durable steps of every
// replacement, from a trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/light_module.h"
#include "files/video_entry.h"
#include "platform/file_replacement.h"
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


// ---- The order of the durable steps -----------------------------------------

// A killed run loses nothing that the kernel holds, so the kills above cannot
// see a sync that is missing or out of place: only a power cut would lose
// the write it should have made durable. As in SQLite's lost-write tests,
// the order is checked instead, from a trace of the real program: each set
// replaced syncs its temporaries, writes and syncs the commit record, syncs
// the directory (the record's entry), renames, syncs the directory again
// (the new entries) and only then removes the record.

// One durable step of a replacement in a show directory, as the trace shows it.
struct Step {
  std::string what;                // "temporaries synced", "record written", ...
  std::vector<std::string> files;  // the targets, sorted, for the steps on the set's files
};

std::string Describe(const std::vector<Step>& steps) {
  std::string text;
  for (const Step& step : steps) {
    text += (text.empty() ? "" : "; ") + step.what;
    for (size_t i = 0; i < step.files.size(); ++i) text += (i ? ", " : " ") + step.files[i];
  }
  return text;
}

// The replacements in an strace -y trace of the calls that write, sync,
// rename or remove, each as its steps; a write to a temporary after its sync
// is a fault of its own. Steps after the last removal of the record belong
// to a replacement that never finished.
struct Replacements {
  std::vector<std::vector<Step>> finished;
  std::vector<Step> unfinished;
  std::vector<std::string> faults;
};

Replacements ReplacementsIn(const std::string& trace, const fs::path& show) {
  const std::string dir = show.string(), record = platform::kCommitRecordName;
  // A call, as it ends or as it is left unfinished by another thread's call.
  const std::regex call(R"(^(?:\d+\s+)?([a-z0-9_]+)\((.*?)(?:\)\s+=\s+(-?\d+).*| <unfinished \.\.\.>)$)");
  const std::regex on_fd(R"(^\d+<([^>]*)>)");
  const std::regex at_dir(R"re(^\d+<([^>]*)>, "([^"]*)")re");
  const std::regex rename_at(R"re(^\d+<([^>]*)>, "([^"]*)", \d+<([^>]*)>, "([^"]*)")re");
  Replacements found;
  std::vector<Step> steps;
  std::set<std::string> synced;  // the temporaries synced in this replacement
  auto add = [&](const std::string& what, const std::string& file = "") {
    if (steps.empty() || steps.back().what != what) steps.push_back({what, {}});
    if (!file.empty()) {
      steps.back().files.push_back(file);
      std::sort(steps.back().files.begin(), steps.back().files.end());
    }
  };
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    std::smatch m, a;
    if (!std::regex_match(line, m, call) || m[3] == "-1") continue;
    const std::string name = m[1], args = m[2];
    if (name == "fsync" || name == "fdatasync") {
      if (!std::regex_search(args, a, on_fd)) continue;
      const fs::path path = a[1].str();
      const std::string file = path.filename().string();
      if (path == show) {
        add("directory synced");
      } else if (path.parent_path() == show && file == record) {
        add("record synced");
      } else if (path.parent_path() == show && platform::IsTemporaryName(file)) {
        synced.insert(file);
        add("temporaries synced", platform::ReportedFileName(file));
      }
    } else if (name == "write" || name == "pwrite64" || name == "writev" || name == "pwritev") {
      if (!std::regex_search(args, a, on_fd)) continue;
      const fs::path path = a[1].str();
      const std::string file = path.filename().string();
      if (path.parent_path() != show) continue;
      if (file == record) add("record written");
      if (synced.count(file)) found.faults.push_back(file + " written after its sync");
    } else if (name == "renameat" || name == "renameat2") {
      if (std::regex_search(args, a, rename_at) && a[1] == dir && a[3] == dir) add("renamed", a[4]);
    } else if (name == "unlinkat") {
      if (std::regex_search(args, a, at_dir) && a[1] == dir && a[2] == record) {
        add("record removed");
        found.finished.push_back(std::move(steps));
        steps.clear();
        synced.clear();
      }
    }
  }
  found.unfinished = std::move(steps);
  return found;
}

// The steps of a set whose files are targets (sorted).
std::vector<Step> DurableOrder(const std::vector<std::string>& targets) {
  return {{"temporaries synced", targets}, {"record written", {}}, {"record synced", {}}, {"directory synced", {}},
          {"renamed", targets}, {"directory synced", {}}, {"record removed", {}}};
}

TEST(DurableSteps, EveryReplacementSyncsRecordsAndRenamesInOrder) {
  // The start's hand-over records (one file a set), then a collection saved
  // under a new name (a set of two).
  test::crash::JobRoot root;
  WorkingAndShow(root.show());
  root.Put("run.txt", "wait 200\nclick 191 59\n" + NameChosen("NEU.MOD") + kConfirm + "wait 500\nend\n");
  const fs::path trace = root.path() / "trace.txt";
  const test::RunResult r = test::crash::Spawn(
      test::crash::Traced({"-y", "-o", trace.string(), "-e",
                           "trace=write,pwrite64,writev,pwritev,fsync,fdatasync,renameat,renameat2,unlinkat"},
                          test::crash::Program("run.txt")),
      root.path());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(root.show() / "NEU.MOD") && fs::exists(root.show() / "NEU.Idx")) << "nothing saved";

  // The trace names files by their real paths.
  const Replacements found = ReplacementsIn(test::crash::Slurp(trace), fs::canonical(root.show()));
  for (const std::string& fault : found.faults) ADD_FAILURE() << fault;
  EXPECT_TRUE(found.unfinished.empty()) << "unfinished: " << Describe(found.unfinished);
  bool saved = false;
  for (const std::vector<Step>& steps : found.finished) {
    const auto renamed = std::find_if(steps.begin(), steps.end(), [](const Step& s) { return s.what == "renamed"; });
    const std::vector<std::string> targets = renamed == steps.end() ? std::vector<std::string>{} : renamed->files;
    EXPECT_EQ(Describe(steps), Describe(DurableOrder(targets)));
    saved = saved || targets == std::vector<std::string>{"NEU.Idx", "NEU.MOD"};
  }
  EXPECT_GT(found.finished.size(), 1u);
  EXPECT_TRUE(saved) << "no set of NEU.Idx and NEU.MOD in the trace";
}

}  // namespace
