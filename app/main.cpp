// The program: command line, platform services, then the main menu until
// the user ends it, the script ends it or a checked operation fails.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/start_errors.h"
#include "lamps/lamp_output.h"
#include "platform/command_line.h"
#include "platform/directory.h"
#include "platform/exit_report.h"
#include "platform/file_replacement.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/headless/headless_front_end.h"
#include "platform/headless/script.h"
#include "platform/lampport/dmx_patch_file.h"
#include "platform/lampport/make_lamp_port.h"
#include "platform/lamp_port.h"
#include "platform/level/make_level_input.h"
#include "platform/level_input.h"
#include "platform/logs.h"
#include "platform/sdl/error_box.h"
#include "platform/sdl/sdl_front_end.h"
#include "platform/shipped_data.h"
#include "platform/terminal.h"
#include "platform/text_file.h"
#include "platform/timing_priority.h"
#include "screens/mainmenu/main_menu.h"
#include "ui/image_store.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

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
  // Every start writes the dialogs' hand-over files here; without leave to
  // write, say so now rather than with a run-time error of the first of them.
  if (::access(".", W_OK) != 0) {
    error = "cannot write in the show directory " + dir + ": " + std::strerror(errno);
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

// The patch is checked like the settings, before anything starts; its rows
// without a universe take the one of --lamps ola:UNIVERSE.
bool LoadPatch(const platform::Options& options, std::optional<platform::DmxPatch>& patch, std::string& error) {
  if (options.patch.empty()) return true;
  platform::LampPortChoice lamps;
  platform::ParseLampPortChoice(options.lamps, lamps, error);  // checked with the options
  return platform::LoadDmxPatch(options.patch, lamps.universe, patch.emplace(), error);
}

int Run(const platform::Options& options, const std::string& start_dir, app::StartErrors& start_errors) {
  RunResources resources;

  std::string message;
  std::optional<platform::DmxPatch> patch;
  if (!LoadPatch(options, patch, message)) {
    std::cerr << "orvalux: " << message << "; see --help\n";
    return kExitUsage;
  }
  if (!platform::LoadFonts(message)) {
    std::cerr << message << "\n";
    return kExitFailure;
  }

  auto port = platform::MakeLampPort(options.lamps, message, patch ? &*patch : nullptr);
  if (!port) {
    std::cerr << message << "\n";
    return kExitFailure;
  }
  platform::InstallLampPort(std::move(port));
  auto level = platform::MakeLevelInput(options.level, options.level_gain, message);
  if (!level) {
    std::cerr << message << "\n";
    return kExitFailure;
  }
  platform::InstallLevelInput(std::move(level));

  for (const auto& [path, open] : {std::pair{&options.lamp_log, &platform::OpenLampLog},
                                   std::pair{&options.tone_log, &platform::OpenToneLog}}) {
    if (path->empty()) continue;
    if (!CanAppend(*path, message)) {
      std::cerr << "orvalux: cannot open the log " << *path << ": " << message << "\n";
      return kExitFailure;
    }
    open(*path);
  }

  if (!EnterShowDirectory(options.dir, message)) {
    std::cerr << "orvalux: " << message << "\n";
    return kExitFailure;
  }

  std::unique_ptr<platform::FrontEnd> front_end;
  if (options.headless) {
    platform::headless::Script script;
    if (!options.script.empty()) {
      std::string text;
      if (!platform::ReadTextFile(options.script, text, message)) {
        std::cerr << "orvalux: cannot read the script " << options.script << ": " << message << "\n";
        return kExitUsage;
      }
      if (!platform::headless::ParseScript(text, start_dir, script, message)) {
        std::cerr << message << "\n";
        return kExitUsage;
      }
    }
    front_end = platform::headless::MakeHeadlessFrontEnd(std::move(script), {.realtime = options.realtime});
  } else {
    front_end = platform::sdl::MakeSdlFrontEnd({.scale = options.scale, .fullscreen = options.fullscreen}, message);
    if (!front_end) {
      std::cerr << message << "\n";
      return kExitFailure;
    }
  }
  platform::InstallFrontEnd(std::move(front_end));
  if (platform::CurrentFrontEnd().Realtime()) platform::RaiseTimingPriority();

  start_errors.Stop();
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

// A headless run is a script's or a test's, never a desktop user's.
bool AsksForHeadless(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--script" || arg.rfind("--script=", 0) == 0 || arg == "--video=headless" ||
        (arg == "--video" && i + 1 < argc && std::string(argv[i + 1]) == "headless"))
      return true;
  }
  return false;
}

int Start(int argc, char** argv, app::StartErrors& start_errors) {
  platform::Options options;
  std::string error;
  if (!platform::ParseCommandLine(argc, argv, options, error)) {
    std::cerr << "orvalux: " << error << "; see --help\n";
    return kExitUsage;
  }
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
  if (ec) {
    std::cerr << "orvalux: cannot read the start directory: " << ec.message() << "\n";
    return kExitFailure;
  }
  platform::ResetDrives(start_dir);
  return Run(options, start_dir, start_errors);
}

}  // namespace

int main(int argc, char** argv) {
  app::StartErrors start_errors(std::cerr);
  const int code = Start(argc, argv, start_errors);
  // Started from a desktop menu nobody reads the error stream: what stopped
  // the start is shown in a box as well.
  if (code != 0 && !start_errors.text().empty() && !platform::ErrorStreamIsSeen() && !AsksForHeadless(argc, argv))
    platform::sdl::ShowErrorBox("Orvalux cannot start", start_errors.text());
  return code;
}
