// The program: command line, platform services, then the main menu until
// the user ends it, the script ends it or a checked operation fails.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "lamps/lamp_output.h"
#include "platform/command_line.h"
#include "platform/directory.h"
#include "platform/exit_report.h"
#include "platform/file_replacement.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/headless/headless_front_end.h"
#include "platform/headless/script.h"
#include "platform/lampport/make_lamp_port.h"
#include "platform/lamp_port.h"
#include "platform/level/make_level_input.h"
#include "platform/level_input.h"
#include "platform/logs.h"
#include "platform/program_message.h"
#include "platform/sdl/sdl_front_end.h"
#include "platform/shipped_data.h"
#include "platform/timing_priority.h"
#include "screens/mainmenu/main_menu.h"
#include "ui/image_store.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Every start that fails ends here: one line, and the exit code.
int StartFailed(int code, const std::string& message) {
  platform::PrintMessage(message);
  return code;
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  if (in.bad()) {
    error = "read error";
    return false;
  }
  text = all.str();
  return true;
}

// The log functions cannot report a failed open; find out here, where the
// user still sees why.
bool CanAppend(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  std::fclose(file);
  return true;
}

// A show directory that does not exist yet is made (its parent must exist,
// so a mistyped path does not grow a tree) and gets the shipped files it
// lacks, so that a first start, or a start after an update that ships a new
// file, finds everything it reads.
bool EnterShowDirectory(const std::string& dir, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec)) std::filesystem::create_directory(dir, ec);
  if (!ec) std::filesystem::current_path(dir, ec);
  if (ec) {
    error = "cannot enter the show directory " + dir + ": " + ec.message();
    return false;
  }
  const std::string data_dir = platform::ShippedDataDirectory();
  if (data_dir.empty()) {
    error = "cannot find the shipped data files (looked in";
    for (const std::string& candidate : platform::ShippedDataCandidates()) error += " " + candidate;
    error += ")";
    return false;
  }
  return platform::CopyMissingShippedFiles(data_dir, error);
}

// Everything the run holds is let go on every way out of it.
struct RunResources {
  bool image_store = false;
  ~RunResources() {
    if (image_store) ui::CloseImageStore();
    platform::CloseLogs();
    platform::RemoveFrontEnd();
    platform::InstallLevelInput(nullptr);
    platform::InstallLampPort(nullptr);
  }
};

int Run(const platform::Options& options, const std::string& start_dir) {
  RunResources resources;

  std::string message;
  if (!platform::LoadFonts(message)) return StartFailed(kExitFailure, message);

  auto port = platform::MakeLampPort(options.lamps, message);
  if (!port) return StartFailed(kExitFailure, message);
  platform::InstallLampPort(std::move(port));
  auto level = platform::MakeLevelInput(options.level, options.level_gain, message);
  if (!level) return StartFailed(kExitFailure, message);
  platform::InstallLevelInput(std::move(level));

  for (const auto& [path, open] : {std::pair{&options.lamp_log, &platform::OpenLampLog},
                                   std::pair{&options.tone_log, &platform::OpenToneLog}}) {
    if (path->empty()) continue;
    if (!CanAppend(*path, message))
      return StartFailed(kExitFailure, "cannot open the log " + *path + ": " + message);
    open(*path);
  }

  if (!EnterShowDirectory(options.dir, message)) return StartFailed(kExitFailure, message);

  std::unique_ptr<platform::FrontEnd> front_end;
  if (options.headless) {
    platform::headless::Script script;
    if (!options.script.empty()) {
      std::string text;
      if (!ReadWholeFile(options.script, text, message))
        return StartFailed(kExitUsage, "cannot read the script " + options.script + ": " + message);
      if (!platform::headless::ParseScript(text, start_dir, script, message)) return StartFailed(kExitUsage, message);
    }
    front_end = platform::headless::MakeHeadlessFrontEnd(std::move(script), {.realtime = options.realtime});
  } else {
    front_end = platform::sdl::MakeSdlFrontEnd(
        {.scale = options.scale, .scale_from = options.scale_from, .fullscreen = options.fullscreen}, message);
    if (!front_end) return StartFailed(kExitFailure, message);
  }
  platform::InstallFrontEnd(std::move(front_end));
  if (platform::CurrentFrontEnd().Realtime()) platform::RaiseTimingPriority();

  return platform::RunAndReport(
      [&] {
        // Files that a run which died left half replaced are made whole
        // before anything reads them.
        platform::FinishReplacements("");
        ui::InitImageStore();
        resources.image_store = true;
        lamps::ResetLampOutput();
        screens::MainMenu main_menu;
        main_menu.Init();
        main_menu.RunEventLoop();
      },
      std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  platform::Options options;
  std::string error;
  if (!platform::ParseCommandLine(argc, argv, options, error)) return StartFailed(kExitUsage, error + "; see --help");
  if (options.help) {
    std::cout << platform::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "orvalux " << ORVALUX_VERSION << "\n";
    return 0;
  }

  std::error_code ec;
  std::string start_dir = std::filesystem::current_path(ec).string();
  if (ec) return StartFailed(kExitFailure, "cannot read the start directory: " + ec.message());
  platform::ResetDrives(start_dir);
  return Run(options, start_dir);
}
