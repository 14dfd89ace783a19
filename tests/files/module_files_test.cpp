// The light-module transactions: working files, storing and selecting
// modules, patterns, and loading and saving collections without losing data.

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "files/light_module.h"
#include "files/module_files.h"
#include "platform/cp437.h"
#include "platform/file_replacement.h"
#include "platform/logs.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "platform/speaker.h"
#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;
using files::LightModule;
using Bytes = std::vector<uint8_t>;

Bytes Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

LightModule Module(const std::string& name, int16_t number = 0) {
  LightModule m = files::NewLightModule();
  m.Name = name;
  m.Number = number;
  m.Matrix[0][0] = 1;
  m.Pattern[0] = 1;
  return m;
}

// A module file as the program writes it: record 0 zero, then the modules.
Bytes ModuleFile(const std::vector<LightModule>& modules) {
  Bytes out(files::kLightModuleBytes, 0);
  for (const LightModule& m : modules) {
    auto b = files::EncodeLightModule(m);
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}

std::vector<LightModule> Modules(const std::string& prefix, int n) {
  std::vector<LightModule> modules;
  for (int k = 1; k <= n; ++k) modules.push_back(Module(prefix + std::to_string(k), int16_t(k)));
  return modules;
}

Bytes CountFile(int16_t count) { return {0, 0, uint8_t(count & 0xff), uint8_t(uint16_t(count) >> 8)}; }

LightModule RecordOf(const Bytes& file, int record) {
  auto at = file.begin() + record * files::kLightModuleBytes;
  std::array<uint8_t, files::kLightModuleBytes> b{};
  std::copy(at, at + files::kLightModuleBytes, b.begin());
  return files::DecodeLightModule(b);
}

// Every file of a directory with its contents: "unchanged" means equal
// snapshots, which also shows that no temporary file was left behind.
std::map<std::string, Bytes> Snapshot(const fs::path& dir = ".") {
  std::map<std::string, Bytes> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) files[e.path().filename().string()] = Read(e.path());
  return files;
}

// Working files with n modules "W1".."Wn" and a current module.
void WorkingFiles(int n) {
  Write("0815.MOD", ModuleFile(Modules("W", n)));
  Write("Index.Dat", CountFile(int16_t(n)));
  Write("Lampen.SST", ModuleFile({Module("Current", 1)}));
}

int ErrorOf(void (*op)()) {
  try {
    op();
  } catch (const platform::RuntimeError& e) {
    return e.code();
  }
  return 0;
}

// Runs as an ordinary user while it lives, so that directory permissions
// hold for a test run by the superuser as well.
class Unprivileged {
 public:
  Unprivileged() {
    if (geteuid() == 0) active_ = seteuid(65534) == 0;
  }
  ~Unprivileged() {
    if (active_) (void)seteuid(0);
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;

 private:
  bool active_ = false;
};

// Files cannot grow beyond limit_bytes while it lives: a disk that fills up.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit_bytes) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lower = old_;
    lower.rlim_cur = limit_bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

TEST(ModuleFiles, FirstStartCreatesEmptyWorkingFilesAfterABeep) {
  test::TempDir dir;
  platform::OpenToneLog("tones.log");
  EXPECT_EQ(files::CreateWorkingFiles(), 0);
  platform::CloseLogs();

  EXPECT_EQ(Read("Index.Dat"), CountFile(0));
  EXPECT_EQ(fs::file_size("Lampen.SST"), 0u);
  EXPECT_EQ(fs::file_size("0815.MOD"), 0u);
  EXPECT_EQ(platform::CurrentTone(), 0);

  std::ifstream log("tones.log");
  double on_ms = 0, off_ms = 0;
  int on_hz = 0, off_hz = -1;
  log >> on_ms >> on_hz >> off_ms >> off_hz;
  EXPECT_EQ(on_hz, 1000);
  EXPECT_EQ(off_hz, 0);
  EXPECT_DOUBLE_EQ(off_ms - on_ms, 1000.0);

  // The editor's variant: no beep, "0815.Dat" in place of "0815.MOD", and
  // an existing count kept, since its modules are still in "0815.MOD".
  Write("0815.MOD", ModuleFile(Modules("W", 2)));
  Write("Index.Dat", CountFile(2));
  files::InitModuleFilesFromEditor();
  EXPECT_EQ(Read("Index.Dat"), CountFile(2));
  fs::remove("Index.Dat");
  files::InitModuleFilesFromEditor();
  EXPECT_EQ(Read("Index.Dat"), CountFile(0));
  EXPECT_EQ(fs::file_size("Lampen.SST"), 0u);
  EXPECT_EQ(fs::file_size("0815.Dat"), 0u);
  EXPECT_EQ(fs::file_size("0815.MOD"), 3 * files::kLightModuleBytes);
}

TEST(ModuleFiles, StoringNewAndEditedModules) {
  test::TempDir dir;
  files::CreateWorkingFiles();
  Write("0815.MOD", ModuleFile(Modules("Old", 3)));  // left from earlier use

  files::WriteCurrentModule(Module("Erstes"));
  files::StoreResult first = files::StoreNewModule();
  EXPECT_TRUE(first.appended);
  EXPECT_EQ(first.count, 1);
  EXPECT_EQ(first.module.Number, 1);
  // The first module starts the file anew: record 0 zero, record 1 the module.
  Bytes mod = Read("0815.MOD");
  ASSERT_EQ(mod.size(), 1348u);
  EXPECT_EQ(Bytes(mod.begin(), mod.begin() + files::kLightModuleBytes), Bytes(files::kLightModuleBytes, 0));
  EXPECT_EQ(RecordOf(mod, 1).Number, 1);
  EXPECT_EQ(RecordOf(mod, 1).Name, "Erstes");
  EXPECT_EQ(files::ReadCurrentModule().Number, 1);
  EXPECT_EQ(Read("Index.Dat"), CountFile(1));

  files::WriteCurrentModule(Module("Zweites"));
  files::StoreResult second = files::StoreNewModule();
  EXPECT_TRUE(second.appended);
  EXPECT_EQ(second.count, 2);
  EXPECT_EQ(fs::file_size("0815.MOD"), 3 * files::kLightModuleBytes);

  // A module that already has its number is not appended twice.
  files::StoreResult again = files::StoreNewModule();
  EXPECT_FALSE(again.appended);
  EXPECT_EQ(again.count, 2);
  EXPECT_EQ(files::ReadModuleCount(), 2);

  LightModule edited = files::ReadCurrentModule();
  edited.Name = "Neu";
  files::WriteCurrentModule(edited);
  const files::EditResult stored = files::StoreEditedModule(LightModule{});
  EXPECT_TRUE(stored.stored);
  EXPECT_FALSE(stored.appended);
  EXPECT_EQ(stored.module.Name, "Neu");
  EXPECT_EQ(files::ReadWorkingModule(2).Name, "Neu");
  EXPECT_EQ(files::ReadWorkingModule(1).Name, "Erstes");

  // Without "Lampen.SST" storing starts the working files afresh.
  fs::remove("Lampen.SST");
  files::StoreResult fresh = files::StoreNewModule();
  EXPECT_FALSE(fresh.appended);
  EXPECT_EQ(fresh.count, 0);
  EXPECT_EQ(fs::file_size("0815.MOD"), 0u);
}

TEST(ModuleFiles, SelectingKeepsTheParkingSlot) {
  test::TempDir dir;
  Write("0815.MOD", ModuleFile(Modules("W", 3)));
  Write("Lampen.SST", ModuleFile({Module("Current", 1)}));
  Bytes parked(files::kLightModuleBytes, 0x5a);
  Bytes sst = Read("Lampen.SST");
  std::copy(parked.begin(), parked.end(), sst.begin());
  Write("Lampen.SST", sst);

  EXPECT_EQ(files::SelectModule(2).Name, "W2");
  Bytes after = Read("Lampen.SST");
  EXPECT_EQ(Bytes(after.begin(), after.begin() + files::kLightModuleBytes), parked);
  EXPECT_EQ(RecordOf(after, 1).Name, "W2");

  // Without a current-module file the selection creates it.
  fs::remove("Lampen.SST");
  files::SelectModule(3);
  EXPECT_EQ(files::ReadCurrentModule().Name, "W3");
}

TEST(ModuleFiles, FailedTransactionsAreRunTimeErrors) {
  test::TempDir dir;
  EXPECT_EQ(ErrorOf([] { files::ReadCurrentModule(); }), platform::kErrFileNotFound);
  EXPECT_EQ(ErrorOf([] { files::ReadModuleCount(); }), platform::kErrFileNotFound);
  Write("0815.MOD", ModuleFile(Modules("W", 2)));
  EXPECT_EQ(ErrorOf([] { files::ReadWorkingModule(3); }), platform::kErrDiskRead);
  EXPECT_EQ(files::ReadWorkingModule(2).Name, "W2");
}

// Another running copy in the middle of storing its module: it has read the
// count and will write it back raised. A store of this copy waits for it and
// appends after it, so neither module is lost; a copy that holds the
// directory too long is met once, by name.
TEST(ModuleFiles, TwoCopiesStoringModulesTakeTurns) {
  test::TempDir dir;
  WorkingFiles(3);
  files::WriteCurrentModule(Module("Mine"));
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t other = fork();
  if (other == 0) {
    const platform::DirectoryLock lock(files::kWorkingModuleFile);
    const int16_t count = files::ReadModuleCount();
    (void)!write(ready[1], "x", 1);
    usleep(300000);
    platform::WriteSyncedRecordAt(files::kWorkingModuleFile, count + 1,
                                  files::EncodeLightModule(Module("Theirs", int16_t(count + 1))));
    files::WriteModuleCount(int16_t(count + 1));
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  const files::StoreResult mine = files::StoreNewModule();
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_EQ(mine.count, 5);
  EXPECT_EQ(files::ReadModuleCount(), 5);
  EXPECT_EQ(files::ReadWorkingModule(4).Name, "Theirs");
  EXPECT_EQ(files::ReadWorkingModule(5).Name, "Mine");

  files::WriteCurrentModule(Module("Later"));
  Write("SHOW.MOD", ModuleFile(Modules("S", 2)));
  Write("SHOW.Idx", CountFile(2));
  const pid_t stuck = fork();
  if (stuck == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const platform::DirectoryLock lock(files::kWorkingModuleFile);
    (void)!write(ready[1], "x", 1);
    pause();
  }
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  const files::CollectionResult load = files::LoadModuleFile("", "SHOW");
  EXPECT_FALSE(load.ok);
  EXPECT_EQ(load.reason, "SHOW.MOD wird benutzt !");
  try {
    files::StoreNewModule();
    ADD_FAILURE() << "stored beside a copy that holds the directory";
  } catch (const platform::FileInUse& busy) {
    EXPECT_EQ(busy.code(), platform::kErrAccessDenied);
    EXPECT_EQ(busy.file(), files::kWorkingModuleFile);
    EXPECT_EQ(busy.detail(), "0815.MOD: in use by another running copy");
  }
  kill(stuck, SIGKILL);
  waitpid(stuck, &status, 0);
  EXPECT_EQ(files::ReadModuleCount(), 5);
  close(ready[0]);
  close(ready[1]);
}

TEST(ModuleFiles, PatternsAreEightBitSumsOverTheSetUpsLamps) {
  files::SetupRecord setup;
  setup.LampCount = 3;
  LightModule m;
  m.Matrix[0] = {1, 1, 0, 0, 0, 0, 0, 0};        // two lamps on channel 0: the bit of channel 1
  m.Matrix[1] = {files::ChannelBit(8), 4, 0, 0, 0, 0, 0, 0};
  m.Matrix[2] = {128, 128, 1, 0, 0, 0, 0, 0};    // wraps in 8 bits
  m.Matrix[3] = {0, 0, 0, 16, 32, 64, 128, 8};   // lamps above the count keep their cells only
  files::ComputePatterns(m, setup);
  EXPECT_EQ(m.Pattern[0], 2);
  EXPECT_EQ(m.Pattern[1], 4);
  EXPECT_EQ(m.Pattern[2], 1);
  EXPECT_EQ(m.Pattern[3], 0);
  EXPECT_EQ(m.Matrix[3][4], 32);

  setup.LampCount = 200;  // a damaged set-up sums no more than eight lamps
  files::ComputePatterns(m, setup);
  EXPECT_EQ(m.Pattern[3], 248);

  const std::pair<uint8_t, uint8_t> bits[] = {{0, 1}, {1, 2}, {7, 128}, {8, 0}, {255, 0}};
  for (auto [channel, bit] : bits) EXPECT_EQ(files::ChannelBit(channel), bit) << int(channel);
}

TEST(ModuleFiles, LoadingCopiesTheCountedRecordsAndKeepsTheRest) {
  test::TempDir dir;
  WorkingFiles(7);
  const Bytes current = Read("Lampen.SST");
  fs::create_directory("Shows");
  Write("Shows/PARTY.MOD", ModuleFile(Modules("P", 5)));
  Write("Shows/PARTY.IDX", CountFile(3));

  files::CollectionResult r = files::LoadModuleFile("shows", "Party");  // names without case
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(files::ReadModuleCount(), 3);
  Bytes mod = Read("0815.MOD");
  ASSERT_EQ(mod.size(), 8 * files::kLightModuleBytes);
  const char* names[] = {"", "P1", "P2", "P3", "W4", "W5", "W6", "W7"};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(RecordOf(mod, k).Name, names[k]) << k;
  EXPECT_EQ(Read("Lampen.SST"), current);
  EXPECT_EQ(Snapshot().size(), 3u);  // no temporary file is left

  // A collection of none loads too.
  Write("Shows/PARTY.IDX", CountFile(0));
  EXPECT_TRUE(files::LoadModuleFile("Shows", "PARTY").ok);
  EXPECT_EQ(files::ReadModuleCount(), 0);
  EXPECT_EQ(fs::file_size("0815.MOD"), 8 * files::kLightModuleBytes);
}

TEST(ModuleFiles, DamagedCollectionsAreRefusedAndChangeNothing) {
  test::TempDir dir;
  WorkingFiles(4);
  const auto before = Snapshot();
  fs::create_directory("Shows");

  struct Case {
    const char* what;
    Bytes idx;  // empty: no ".Idx"
    int modules;  // records in the ".MOD", -1: no ".MOD"
    const char* reason;
  };
  const Case cases[] = {
      {"missing .Idx", {}, 3, "Bad.Idx fehlt !"},
      {"missing .MOD", CountFile(2), -1, "Bad.MOD fehlt !"},
      {".Idx without record 1", {0, 0}, 3, "Indexdatei beschädigt !"},
      {"negative count", CountFile(-5), 3, "Indexdatei beschädigt !"},
      {"count far beyond the .MOD", CountFile(30000), 3, "Moduldatei zu kurz !"},
      {".MOD shorter than its count", CountFile(3), 2, "Moduldatei zu kurz !"},
  };
  for (const Case& c : cases) {
    fs::remove("Shows/Bad.Idx");
    fs::remove("Shows/Bad.MOD");
    if (!c.idx.empty()) Write("Shows/Bad.Idx", c.idx);
    if (c.modules >= 0) Write("Shows/Bad.MOD", ModuleFile(Modules("B", c.modules)));
    files::CollectionResult r = files::LoadModuleFile("Shows", "Bad");
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.reason, platform::Cp437(c.reason)) << c.what;
    EXPECT_EQ(Snapshot(), before) << c.what;
  }

  // A long name keeps its end, which tells which file is missing, and fits
  // a message line.
  const std::string long_name = "Sommerfest-Gartenparty-" + std::string(40, 'x');
  Write("Shows/" + long_name + ".MOD", ModuleFile(Modules("B", 1)));
  files::CollectionResult missing = files::LoadModuleFile("Shows", long_name);
  EXPECT_EQ(missing.reason, "~" + std::string(19, 'x') + ".Idx fehlt !");
  EXPECT_EQ(missing.reason.size(), 32u);
  fs::remove("Shows/" + long_name + ".MOD");

  // A missing directory is reported as well; the caller's setting stays.
  platform::SetIoChecking(false);
  files::CollectionResult r = files::LoadModuleFile("Nowhere", "Bad");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.reason, "Pfad nicht gefunden !");
  EXPECT_FALSE(platform::IoChecking());
  platform::SetIoChecking(true);
  EXPECT_EQ(Snapshot(), before);
}

TEST(ModuleFiles, ASaveCutShortIsFinishedBeforeTheCollectionIsRead) {
  test::TempDir dir;
  WorkingFiles(4);
  fs::create_directory("Shows");
  // The run died after its commit record and the first move: the new
  // module file stands beside the old count of six.
  Write("Shows/Show.MOD", ModuleFile(Modules("New", 2)));
  Write("Shows/Show.Idx", CountFile(6));
  Write("Shows/.~Show.Idx.99.2", CountFile(2));
  const std::vector<uint8_t> record =
      platform::EncodeCommitRecord({{".~Show.MOD.99.1", "Show.MOD"}, {".~Show.Idx.99.2", "Show.Idx"}});
  Write(fs::path("Shows") / platform::kCommitRecordName, record);

  files::CollectionResult r = files::LoadModuleFile("Shows", "Show");
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(RecordOf(Read("0815.MOD"), 2).Name, "New2");
  EXPECT_EQ(Snapshot("Shows").size(), 2u);
  EXPECT_EQ(Read("Shows/Show.Idx"), CountFile(2));
}

TEST(ModuleFiles, SavingReplacesACollectionWhole) {
  test::TempDir dir;
  WorkingFiles(3);
  const auto working = Snapshot();
  fs::create_directory("Shows");
  Write("Shows/show.mod", ModuleFile(Modules("Old", 6)));
  Write("Shows/show.idx", CountFile(6));

  files::CollectionResult r = files::SaveModuleFile("Shows", "SHOW");
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.count, 3);
  // The existing spellings are kept, the old longer file is gone whole.
  EXPECT_EQ(Read("Shows/show.mod"), Read("0815.MOD"));
  EXPECT_EQ(Read("Shows/show.idx"), CountFile(3));
  EXPECT_EQ(Snapshot("Shows").size(), 2u);
  EXPECT_EQ(Snapshot(), working);

  // A working count beyond "0815.MOD" is not saved over a good collection.
  Write("Index.Dat", CountFile(9));
  r = files::SaveModuleFile("Shows", "SHOW");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(Read("Shows/show.idx"), CountFile(3));

  // Nor over a file the user protected.
  Write("Index.Dat", CountFile(3));
  fs::permissions("Shows/show.mod", fs::perms::owner_read);
  r = files::SaveModuleFile("Shows", "show");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.reason, platform::Cp437("Datei ist schreibgeschützt !"));
  EXPECT_EQ(Snapshot("Shows").size(), 2u);
}

TEST(ModuleFiles, ASaveIntoAReadOnlyDirectoryFailsAndKeepsTheCollection) {
  test::TempDir dir;
  WorkingFiles(3);
  fs::create_directory("Shows");
  Write("Shows/Show.MOD", ModuleFile(Modules("Old", 2)));
  Write("Shows/Show.Idx", CountFile(2));
  for (const char* name : {"Shows/Show.MOD", "Shows/Show.Idx"}) fs::permissions(name, fs::perms(0666));
  const auto saved = Snapshot("Shows");
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  fs::permissions("Shows", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  {
    Unprivileged user;
    files::CollectionResult r = files::SaveModuleFile("Shows", "Show");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, "Zugriff verweigert !");
    r = files::SaveModuleFile("Shows", "Neu");
    EXPECT_FALSE(r.ok);
  }
  EXPECT_EQ(Snapshot("Shows"), saved);
}

TEST(ModuleFiles, FailuresHalfWayLeaveEveryFileAsItWas) {
  test::TempDir dir;
  WorkingFiles(7);
  fs::create_directory("Shows");
  Write("Shows/Show.MOD", ModuleFile(Modules("Old", 2)));
  Write("Shows/Show.Idx", CountFile(2));
  const auto working = Snapshot();
  const auto saved = Snapshot("Shows");
  {
    // Room for the first records of a file, not for all of them.
    FileSizeLimit full_disk(3 * files::kLightModuleBytes);
    files::CollectionResult save = files::SaveModuleFile("Shows", "Show");
    EXPECT_FALSE(save.ok);
    EXPECT_EQ(save.reason, "Fehler beim Schreiben !");
    files::CollectionResult load = files::LoadModuleFile("Shows", "Show");
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.reason, "Fehler beim Schreiben !");
  }
  EXPECT_EQ(Snapshot(), working);
  EXPECT_EQ(Snapshot("Shows"), saved);
}

}  // namespace
