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

#include "app/command_line.h"
#include "app/exit_report.h"
#include "app/shipped_data.h"
#include "app/terminal.h"
#include "backends/lampport/dmx_patch_file.h"
#include "backends/lampport/make_lamp_port.h"
#include "backends/level/make_level_input.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/script.h"
#include "frontends/sdl/error_box.h"
#include "frontends/sdl/sdl_front_end.h"
#include "lamps/lamp_output.h"
#include "platform/directory.h"
#include "platform/file_replacement.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/lamp_port.h"
#include "platform/level_input.h"
#include "platform/logs.h"
#include "platform/program_message.h"
#include "platform/text_file.h"
#include "platform/timing_priority.h"
#include "screens/mainmenu/main_menu.h"
#include "ui/image_store.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// What stopped the start, for the box a desktop user sees.
std::string start_error;

// Every start that fails ends here: one line, and the exit code.
int StartFailed(int code, const std::string& message) {
  platform::PrintMessage(message);
  start_error = message;
  return code;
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

int Run(const platform::Options& options, const std::string& start_dir) {
  RunResources resources;

  std::string message;
  std::optional<platform::DmxPatch> patch;
  if (!LoadPatch(options, patch, message)) return StartFailed(kExitUsage, message + "; see --help");
  if (!platform::LoadFonts(message)) return StartFailed(kExitFailure, message);

  auto port = platform::MakeLampPort(options.lamps, message, patch ? &*patch : nullptr);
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
      if (!platform::ReadTextFile(options.script, text, message))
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

int Start(int argc, char** argv) {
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

}  // namespace

int main(int argc, char** argv) {
  const int code = Start(argc, argv);
  // Started from a desktop menu nobody reads the error stream: what stopped
  // the start is shown in a box as well.
  if (code != 0 && !start_error.empty() && !platform::ErrorStreamIsSeen() && !AsksForHeadless(argc, argv))
    platform::sdl::ShowErrorBox("Orvalux cannot start", platform::MessageLine(start_error));
  return code;
}
