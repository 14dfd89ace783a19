#pragma once
// Shared test scaffolding: a fresh temporary show directory, a headless
// front end driven by a script, the shipped data files, and a screen that
// records the commands it receives.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "core/module.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/script.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/run_error.h"
#include "ui/image_store.h"

namespace test {

namespace fs = std::filesystem;

// A temporary directory that is the current directory while it lives.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "orvalux-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  fs::path previous_;
};

inline fs::path ShippedDataDir() { return fs::path(ORVALUX_BUILD_DIR) / "data"; }

// Copies shipped data files (e.g. "Icon.Dat", "LICHT.SUP") into dir.
inline void CopyShipped(std::initializer_list<const char*> names, const fs::path& dir = fs::current_path()) {
  for (const char* name : names)
    fs::copy_file(ShippedDataDir() / name, dir / name, fs::copy_options::overwrite_existing);
}

inline void CopyAllShipped(const fs::path& dir = fs::current_path()) {
  for (const auto& entry : fs::directory_iterator(ShippedDataDir()))
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
      fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
}

inline void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Installs a headless front end that plays the script (virtual time), loads
// the fonts, enters graphics mode and starts the image store.
inline void StartHeadless(const std::string& script_text) {
  platform::headless::Script script;
  std::string error;
  if (!platform::headless::ParseScript(script_text, fs::current_path().string(), script, error))
    throw std::runtime_error("bad test script: " + error);
  platform::InstallFrontEnd(platform::headless::MakeHeadlessFrontEnd(std::move(script), {}));
  std::string message;
  if (!platform::LoadFonts(message)) throw std::runtime_error(message);
  ui::CloseImageStore();
  ui::InitImageStore();
  platform::EnterGraphics();
}

// A screen that records every command it receives.
class RecordingModule : public core::Module {
 public:
  std::vector<std::string> commands;
  void HandleCommand(const core::WidgetId& id) override { commands.push_back(id); }
};

// Runs the event loop until the script ends the program.
inline void RunUntilScriptEnds(core::Module& m) {
  try {
    m.RunEventLoop();
  } catch (const platform::ExitProgram&) {
  }
}

}  // namespace test
