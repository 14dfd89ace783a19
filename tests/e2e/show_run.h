#pragma once
// What the end-to-end tests share: a show directory of the shipped data,
// optionally holding one module as module 1 and the current module, the
// real program run on a script in it, its lamp and tone logs, and the files
// it left there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "files/light_module.h"
#include "support/headless_fixture.h"
#include "support/module_file_bytes.h"
#include "support/run_binary.h"

namespace test::e2e {

struct LampWrite {
  double at_ms = 0;
  int byte = 0;
};

class ShowRun : public ::testing::Test {
 protected:
  ShowRun() { CopyAllShipped(show_.path()); }

  void StoreModule(files::LightModule module) {
    module.Number = 1;
    std::vector<uint8_t> file(files::kLightModuleBytes, 0);
    const auto b = files::EncodeLightModule(module);
    file.insert(file.end(), b.begin(), b.end());
    WriteFile(show_.path() / "0815.MOD", file);
    WriteFile(show_.path() / "Lampen.SST", file);
    WriteFile(show_.path() / "Index.Dat", CountFile(1));
  }

  // Runs the script with fresh lamp and tone logs and tells how it ended;
  // more options (a level input, --realtime) may follow the usual ones.
  RunResult RunScript(const std::string& script, std::vector<std::pair<std::string, std::string>> env = {},
                      const std::vector<std::string>& more_args = {}) {
    std::filesystem::remove(show_.path() / "lamps.log");
    std::filesystem::remove(show_.path() / "tone.log");
    std::ofstream(show_.path() / "run.txt", std::ios::binary) << script;
    RunRequest launch;
    launch.args = {"--dir", ".", "--script", "run.txt", "--lamp-log", "lamps.log", "--tone-log", "tone.log"};
    launch.args.insert(launch.args.end(), more_args.begin(), more_args.end());
    launch.cwd = show_.path().string();
    launch.env = std::move(env);
    return RunBinary(launch);
  }

  // The same for a run that must end well.
  void Run(const std::string& script, std::vector<std::pair<std::string, std::string>> env = {},
           const std::vector<std::string>& more_args = {}) {
    const RunResult r = RunScript(script, std::move(env), more_args);
    ASSERT_EQ(r.exit_code, 0) << r.err;
  }

  std::vector<LampWrite> LampLog() const {
    std::vector<LampWrite> writes;
    std::ifstream in(show_.path() / "lamps.log");
    LampWrite w;
    while (in >> w.at_ms >> w.byte) writes.push_back(w);
    return writes;
  }

  std::string Path(const std::string& name) const { return (show_.path() / name).string(); }
  std::vector<uint8_t> Read(const std::string& name) const { return ReadFile(show_.path() / name); }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    WriteFile(show_.path() / name, bytes);
  }
  std::string ReadText(const std::string& name) const {
    std::ifstream in(show_.path() / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  TempDir show_;
};

// A module whose step s lights the byte s, so that the lamp log tells the
// step played.
inline files::LightModule StepNumberModule() {
  files::LightModule m = files::NewLightModule();
  m.Name = "Zaehler";
  for (int s = 0; s < files::kSteps; ++s) m.Pattern[size_t(s)] = uint8_t(s + 1);
  return m;
}

// The main menu's buttons of the players.
inline const std::string kPlay2 = "click 320 59\nwait 500\n";     // takt player
inline const std::string kPlay3 = "click 348 59\nwait 500\n";     // random player
inline const std::string kSwitcher = "click 600 85\nwait 500\n";  // switcher

// A click into a number field's box, the value typed and Enter.
inline std::string TypeInto(const std::string& box, const std::string& value) {
  return "click " + box + "\nwait 100\ntype \"" + value + "\"\nkey enter\nwait 100\n";
}

}  // namespace test::e2e
