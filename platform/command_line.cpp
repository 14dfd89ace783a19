/*
 * Turns the program's arguments into an Options value, or stops at the first fault with a message
 * in error. One loop splits each argument into a name and an optional inline value, two lambdas
 * store a switch or fetch a value, and the helpers above the parser check numbers and anchor file
 * paths. Rules that span several options are tested after the loop, so the order in which the user
 * gives them does not matter.
 */
#include "platform/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace platform {
namespace {

constexpr int kMaxScale = 16;

// Anchors a relative path to the working directory at parse time, so it still names the same file
// after a later change of directory. With /home/a current, "x/../b.log" becomes "/home/a/b.log".
// If the current directory cannot be read, the path comes back as given.
std::string Absolute(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) return path;
  return (cwd / path).lexically_normal().string();
}

bool ParseScale(const std::string& text, int& scale) {
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the pointer test is what refuses
  // "2x". Overflow shows up in ec, and scale keeps its old value on each failure.
  if (ec != std::errc() || ptr != text.data() + text.size() || value < 1 || value > kMaxScale) return false;
  scale = value;
  return true;
}

bool ParseGain(const std::string& text, double& gain) {
  if (text.empty()) return false;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // strtod also accepts "inf" and "nan" and turns an overflow such as "1e999" into infinity;
  // isfinite keeps all of these out.
  if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) return false;
  gain = value;
  return true;
}

// "wav:FILE" names a file; the other level specs name devices.
std::string LevelSpec(const std::string& backend) {
  constexpr std::string_view kWav = "wav:";
  // The strict comparison lets a bare "wav:" through unchanged. With /show current, "wav:a.wav"
  // becomes "wav:/show/a.wav".
  if (backend.size() > kWav.size() && backend.compare(0, kWav.size(), kWav) == 0)
    return std::string(kWav) + Absolute(backend.substr(kWav.size()));
  return backend;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error) {
  // Starts from the defaults on every call; after a failure, options still holds whatever was
  // stored before the fault.
  options = Options{};
  std::string video;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string name = arg, value;
    bool inline_value = false;
    // Splits at the first '=' only, so "--level=wav:a=b.wav" keeps "wav:a=b.wav" whole as its
    // value.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inline_value = true;
    }
    auto flag = [&](bool& target) {
      if (inline_value) {
        error = name + " takes no value";
        return false;
      }
      target = true;
      return true;
    };
    auto take = [&](std::string& target) {
      if (!inline_value) {
        if (i + 1 >= argc) {
          error = name + " needs a value";
          return false;
        }
        // Advances the loop's own index so the value is not parsed as an option next. It is taken
        // whatever it looks like: "--dir --help" gives a directory named "--help".
        value = argv[++i];
      }
      if (value.empty()) {
        error = name + " needs a value";
        return false;
      }
      target = value;
      return true;
    };

    std::string text;
    // Parsing goes on after this switch, so a fault in a later argument still makes the call fail.
    if (name == "--help") {
      if (!flag(options.help)) return false;
    } else if (name == "--version") {
      if (!flag(options.version)) return false;
    } else if (name == "--fullscreen") {
      if (!flag(options.fullscreen)) return false;
    } else if (name == "--realtime") {
      if (!flag(options.realtime)) return false;
    } else if (name == "--dir") {
      if (!take(options.dir)) return false;
    } else if (name == "--video") {
      if (!take(video)) return false;
      if (video != "sdl" && video != "headless") {
        error = "--video must be sdl or headless, not \"" + video + "\"";
        return false;
      }
    } else if (name == "--scale") {
      if (!take(text)) return false;
      if (!ParseScale(text, options.scale)) {
        error = "--scale must be a whole number from 1 to " + std::to_string(kMaxScale) + ", not \"" + text + "\"";
        return false;
      }
    } else if (name == "--script") {
      if (!take(text)) return false;
      options.script = Absolute(text);
    } else if (name == "--lamps") {
      if (!take(options.lamps)) return false;
    } else if (name == "--lamp-log") {
      if (!take(text)) return false;
      options.lamp_log = Absolute(text);
    } else if (name == "--level") {
      if (!take(text)) return false;
      options.level = LevelSpec(text);
    } else if (name == "--level-gain") {
      if (!take(text)) return false;
      if (!ParseGain(text, options.level_gain)) {
        error = "--level-gain must be a number of 0 or more, not \"" + text + "\"";
        return false;
      }
    } else if (name == "--tone-log") {
      if (!take(text)) return false;
      options.tone_log = Absolute(text);
    } else if (arg.rfind("-", 0) == 0) {
      error = "unknown option " + name;
      return false;
    } else {
      error = "unexpected argument \"" + arg + "\"";
      return false;
    }
  }

  // video is still empty when the option was not given, so only an explicit sdl clashes with a
  // script.
  if (!options.script.empty() && video == "sdl") {
    error = "--script runs the headless front end and cannot be used with --video sdl";
    return false;
  }
  // Must be settled before the --realtime test below, since a script alone also selects headless.
  options.headless = video == "headless" || !options.script.empty();
  if (options.realtime && !options.headless) {
    error = "--realtime needs the headless front end (--video headless or --script)";
    return false;
  }
  return true;
}

std::string UsageText() {
  return "usage: orvalux [--dir DIR] [--video sdl|headless] [--scale N] [--fullscreen]\n"
         "               [--script FILE] [--realtime] [--lamps BACKEND] [--lamp-log FILE]\n"
         "               [--level BACKEND] [--level-gain G] [--tone-log FILE] [--help] [--version]\n"
         "\n"
         "  --dir DIR         start in the show directory DIR\n"
         "  --video KIND      sdl (a window, the default) or headless (no window)\n"
         "  --scale N         window size: N times 640 x 480 (default 2)\n"
         "  --fullscreen      fill the screen, scaled by a whole factor\n"
         "  --script FILE     run the headless script FILE (implies --video headless)\n"
         "  --realtime        headless time follows the wall clock\n"
         "  --lamps BACKEND      sim (default), parport[:DEVICE] or ola[:UNIVERSE[:PORT]]\n"
         "  --lamp-log FILE   append each lamp-port write to FILE\n"
         "  --level BACKEND      none (default), audio[:DEVICE], wav:FILE or joystick[:DEVICE]\n"
         "  --level-gain G    scale audio levels by G (default 1)\n"
         "  --tone-log FILE   append each speaker tone change to FILE\n"
         "  --help            show this text\n"
         "  --version         show the version\n";
}

}  // namespace platform
