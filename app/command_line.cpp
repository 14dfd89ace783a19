/*
 * Builds one Options value from the settings file and the arguments, both driven by a single table
 * that pairs a name with a switch member or a setter. The arguments are split first but applied
 * last: splitting shows which settings file to read, its entries are applied, and then the same
 * setters run for the arguments, so a later write replaces an earlier one. Rules that join two
 * options are checked once both sources are in. The table also gives the usage text and the list
 * of keys a settings file may hold.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "app/config_file.h"
#include "platform/directory.h"
#include "platform/lamp_port.h"
#include "platform/level_input.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxScale = 16;
constexpr std::string_view kDefaultShowDirectory = "Orvalux";  // in the home directory

// A value's setter: false with the reason when the value is bad. Paths are
// taken against base.
using Setter = bool (*)(Options& options, const std::string& value, const fs::path& base, std::string& reason);

// An entry with a value_name must have set, because the callers use it without a null test. A
// switch with in_settings_file must likewise have flag; only the command-line pass allows a switch
// without one.
struct OptionEntry {
  std::string_view name;        // without "--"
  std::string_view value_name;  // empty for a switch
  std::string_view help;
  bool in_settings_file = false;
  bool Options::*flag = nullptr;  // a switch sets this
  Setter set = nullptr;           // a value goes through this
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Resolve(const std::string& path, const fs::path& base) {
  // The min keeps a bare "~" from throwing: its size is 1, so substr(1) gives an empty rest, while
  // "~/shows" gives "shows". A form such as "~name" is not expanded and counts as a relative path.
  if (path == "~" || path.rfind("~/", 0) == 0)
    return (fs::path(HomeDirectory()) / path.substr(std::min<size_t>(2, path.size()))).lexically_normal().string();
  // front() needs a non-empty path. An absolute path is returned as written, without normalising.
  if (path.front() == '/') return path;
  // Normalising works on the text alone: "../a.txt" against /home/u/shows becomes /home/u/a.txt
  // whether or not that file exists.
  return (base / path).lexically_normal().string();
}

bool SetDir(Options& o, const std::string& value, const fs::path& base, std::string&) {
  o.dir = Resolve(value, base);
  return true;
}

bool SetVideo(Options& o, const std::string& value, const fs::path&, std::string& reason) {
  if (value != "sdl" && value != "headless") {
    reason = Quoted(value) + " is neither sdl nor headless";
    return false;
  }
  // Written for both kinds, so the last of several --video options decides.
  o.headless = value == "headless";
  return true;
}

bool SetScale(Options& o, const std::string& value, const fs::path&, std::string& reason) {
  int scale = 0;
  auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
  // from_chars stops at the first character it cannot use, so "3x" yields 3 with ptr short of the
  // end and is refused by the second test. A number too big for int sets ec. 0 is refused too,
  // although it is the member's default, meaning the largest scale that fits.
  if (ec != std::errc() || ptr != value.data() + value.size() || scale < 1 || scale > kMaxScale) {
    reason = Quoted(value) + " is not a whole number from 1 to " + std::to_string(kMaxScale);
    return false;
  }
  o.scale = scale;
  return true;
}

bool SetScript(Options& o, const std::string& value, const fs::path& base, std::string&) {
  o.script = Resolve(value, base);
  return true;
}

bool SetLamps(Options& o, const std::string& value, const fs::path&, std::string& reason) {
  // The check comes before the assignment, so a refused value leaves the earlier choice in place.
  if (!CheckLampPortChoice(value, reason)) return false;
  o.lamps = value;
  return true;
}

bool SetLampLog(Options& o, const std::string& value, const fs::path& base, std::string&) {
  o.lamp_log = Resolve(value, base);
  return true;
}

bool SetPatch(Options& o, const std::string& value, const fs::path& base, std::string&) {
  o.patch = Resolve(value, base);
  return true;
}

// "wav:FILE" names a file; the other level inputs name devices.
bool SetLevel(Options& o, const std::string& value, const fs::path& base, std::string& reason) {
  if (!CheckLevelInputChoice(value, reason)) return false;
  constexpr std::string_view kWav = "wav:";
  // Only the part after the prefix is a path: with base /home/u, "wav:in.wav" becomes
  // "wav:/home/u/in.wav".
  o.level = value.rfind(kWav, 0) == 0 ? std::string(kWav) + Resolve(value.substr(kWav.size()), base) : value;
  return true;
}

bool SetLevelGain(Options& o, const std::string& value, const fs::path&, std::string& reason) {
  char* end = nullptr;
  const double gain = std::strtod(value.c_str(), &end);
  // The end test refuses trailing text such as "1.5x", and isfinite refuses the "inf" and "nan"
  // that strtod accepts. An empty string would pass as 0, so this relies on the callers refusing
  // empty values first.
  if (end != value.c_str() + value.size() || !std::isfinite(gain) || gain < 0) {
    reason = Quoted(value) + " is not a number of 0 or more";
    return false;
  }
  o.level_gain = gain;
  return true;
}

bool SetToneLog(Options& o, const std::string& value, const fs::path& base, std::string&) {
  o.tone_log = Resolve(value, base);
  return true;
}

// --config and --no-config choose the settings file before anything else is
// read; here they only appear in the table.
bool ChosenEarlier(Options&, const std::string&, const fs::path&, std::string&) { return true; }

// The order here is the order of the usage text and of the key list in error messages. An option
// with in_settings_file false is refused as a key there, even though Find knows it.
const OptionEntry kOptions[] = {
    {"dir", "DIR", "the show directory (default ~/Orvalux)", true, nullptr, SetDir},
    {"video", "KIND", "sdl (a window, the default) or headless (no window)", false, nullptr, SetVideo},
    {"scale", "N", "window size: N times 640 x 480 (default: the largest that fits)", true, nullptr, SetScale},
    {"fullscreen", "", "fill the screen, scaled by a whole factor", true, &Options::fullscreen, nullptr},
    {"script", "FILE", "run the headless script FILE (implies --video headless)", false, nullptr, SetScript},
    {"realtime", "", "headless time follows the wall clock", false, &Options::realtime, nullptr},
    {"lamps", "BACKEND", "sim (default), parport[:DEVICE] or ola[:UNIVERSE[:PORT]]", true, nullptr, SetLamps},
    {"patch", "FILE", "send the lamp lines to the DMX channels FILE names (with ola)", true, nullptr, SetPatch},
    {"lamp-log", "FILE", "append each lamp-port write to FILE", false, nullptr, SetLampLog},
    {"level", "BACKEND", "none (default), audio[:DEVICE], wav:FILE or joystick[:DEVICE]", true, nullptr, SetLevel},
    {"level-gain", "G", "scale audio levels by G (default 1)", true, nullptr, SetLevelGain},
    {"tone-log", "FILE", "append each speaker tone change to FILE", false, nullptr, SetToneLog},
    {"config", "FILE", "read the settings from FILE", false, nullptr, ChosenEarlier},
    {"no-config", "", "read no settings file", false, nullptr, nullptr},
    {"help", "", "show this text (also -h)", false, &Options::help, nullptr},
    {"version", "", "show the version", false, &Options::version, nullptr},
};

// Matches the whole name exactly, without dashes; no abbreviations. The result points into the
// static table, so it stays valid and must not be freed.
const OptionEntry* Find(std::string_view name) {
  for (const OptionEntry& option : kOptions)
    if (option.name == name) return &option;
  return nullptr;
}

bool IsSwitch(const OptionEntry& option) { return option.value_name.empty(); }

// With the present table this gives "dir, scale, fullscreen, lamps, patch, level, level-gain".
std::string SettingsKeys() {
  std::string keys;
  for (const OptionEntry& option : kOptions)
    if (option.in_settings_file) keys += (keys.empty() ? "" : ", ") + std::string(option.name);
  return keys;
}

// An option as the command line gave it.
struct Given {
  const OptionEntry* option;
  std::string value;
};

// Checks names and whether a value is present, but runs no setter, since the settings file has to
// be applied before. Repeated options are all kept in order, which lets the last one win.
bool SplitArguments(std::span<const char* const> args, std::vector<Given>& given, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "-h") arg = "--help";
    // A bare "--" is refused as an unknown option, not taken as the end of the options. A lone "-"
    // is reported as an unexpected argument, because the size test wants more than the dash.
    if (arg.rfind("--", 0) != 0 || arg == "--") {
      error = arg.size() > 1 && arg.front() == '-' ? "unknown option " + arg : "unexpected argument " + Quoted(arg);
      return false;
    }
    // Only the first "=" divides, so "--dir=a=b" has the value "a=b". Without one, eq is npos and
    // substr takes the whole argument as the name.
    const size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const OptionEntry* option = Find(std::string_view(name).substr(2));
    if (!option) {
      error = "unknown option " + name;
      return false;
    }
    std::string value;
    if (IsSwitch(*option)) {
      if (eq != std::string::npos) {
        error = name + " takes no value";
        return false;
      }
    } else {
      // An "=" settles where the value comes from: "--scale=" stays empty and does not borrow the
      // next argument. Otherwise the next argument is consumed whatever it looks like, so
      // "--script --help" names a script called "--help".
      if (eq != std::string::npos)
        value = arg.substr(eq + 1);
      else if (i + 1 < args.size())
        value = args[++i];
      if (value.empty()) {
        error = name + " needs a value";
        return false;
      }
    }
    given.push_back({option, value});
  }
  return true;
}

// Matches are case-sensitive; on a false return, on is left as it was.
bool ParseSwitch(const std::string& value, bool& on) {
  for (std::string_view yes : {"true", "yes", "on", "1"})
    if (value == yes) {
      on = true;
      return true;
    }
  for (std::string_view no : {"false", "no", "off", "0"})
    if (value == no) {
      on = false;
      return true;
    }
  return false;
}

// Entries are written straight into options in file order, so a repeated key takes its last value,
// and a failure leaves the entries before it applied.
bool ApplySettingsFile(const std::string& path, bool must_exist, Options& options, std::string& error) {
  std::vector<ConfigEntry> entries;
  if (!ReadConfigFile(path, must_exist, entries, error)) return false;
  const fs::path home = HomeDirectory();
  for (const ConfigEntry& entry : entries) {
    const std::string where = path + ":" + std::to_string(entry.line) + ": ";
    const OptionEntry* option = Find(entry.key);
    if (!option || !option->in_settings_file) {
      error = where + "unknown setting " + Quoted(entry.key) + " (" + SettingsKeys() + ")";
      return false;
    }
    std::string reason;
    if (entry.value.empty()) {
      error = where + entry.key + " needs a value";
      return false;
    }
    if (IsSwitch(*option)) {
      if (!ParseSwitch(entry.value, options.*option->flag)) {
        error = where + entry.key + ": " + Quoted(entry.value) + " is neither true nor false";
        return false;
      }
    } else if (!option->set(options, entry.value, home, reason)) {
      error = where + entry.key + ": " + reason;
      return false;
    }
    // Recorded only after the setter accepted the value; a later --scale replaces it together with
    // the number.
    if (entry.key == "scale") options.scale_from = "scale = " + entry.value + " in " + path;
  }
  return true;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error) {
  options = Options{};
  std::vector<Given> given;
  // Skips the program name. The min covers an argc of 0, where subspan(1) would reach past an
  // empty span.
  if (!SplitArguments(std::span(argv, size_t(argc)).subspan(std::min(argc, 1)), given, error)) return false;

  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  std::string settings_path = DefaultConfigPath();
  bool settings_named = false, no_settings = false;
  // First pass: only what must be known before the settings file is read. The last --config wins,
  // and --no-config beats it in either order.
  for (const Given& g : given) {
    if (g.option->name == "config") {
      settings_path = Resolve(g.value, cwd);
      settings_named = true;
    }
    if (g.option->name == "no-config") no_settings = true;
    if (g.option->flag == &Options::help || g.option->flag == &Options::version) options.*g.option->flag = true;
  }
  // Returns before the settings file is opened, so a faulty one cannot keep the user from the help
  // or the version.
  if (options.help || options.version) return true;
  // A file named with --config must exist; the default one may be missing.
  if (!no_settings && !ApplySettingsFile(settings_path, settings_named, options, error)) return false;

  // Tells an explicit --video sdl from the default, as headless is false in both cases.
  bool video_sdl = false;
  for (const Given& g : given) {
    if (IsSwitch(*g.option)) {
      // A switch given here can only turn its member on; --no-config has no member and was dealt
      // with in the first pass.
      if (g.option->flag) options.*g.option->flag = true;
      continue;
    }
    std::string reason;
    if (!g.option->set(options, g.value, cwd, reason)) {
      error = "--" + std::string(g.option->name) + ": " + reason;
      return false;
    }
    if (g.option->name == "video") video_sdl = !options.headless;
    if (g.option->name == "scale") options.scale_from = "--scale " + g.value;
  }

  if (!options.script.empty() && video_sdl) {
    error = "--script runs the headless front end and cannot be used with --video sdl";
    return false;
  }
  // Must come before the --realtime test, which would otherwise refuse "--script FILE --realtime".
  if (!options.script.empty()) options.headless = true;
  if (options.realtime && !options.headless) {
    error = "--realtime needs the headless front end (--video headless or --script)";
    return false;
  }
  // Still empty here means that neither source named a directory.
  if (options.dir.empty()) options.dir = (fs::path(HomeDirectory()) / kDefaultShowDirectory).string();
  return true;
}

std::string UsageText() {
  std::vector<std::pair<std::string, std::string_view>> rows;
  size_t width = 0;
  for (const OptionEntry& option : kOptions) {
    std::string left = "--" + std::string(option.name);
    if (!IsSwitch(option)) left.append(" ").append(option.value_name);
    width = std::max(width, left.size());
    rows.emplace_back(left, option.help);
  }
  std::string text = "usage: orvalux [OPTION]...\n\n";
  // Pads to the widest left column plus two: that is 15 for "--lamps BACKEND", so "--dir DIR", 9
  // long, gets 8 spaces. width is the maximum over the rows, so the subtraction cannot wrap.
  for (const auto& [left, help] : rows) text += "  " + left + std::string(width + 2 - left.size(), ' ') + std::string(help) + "\n";
  text += "\nThe settings " + SettingsKeys() + " may also stand as\n\"key = value\" lines in " +
          DefaultConfigPath() + "; the command line wins over them.\n";
  text += "\nA patch holds one row a line, \"#\" starting a comment:\n"
          "  LINE [UNIVERSE:]CHANNEL ON [OFF]    e.g. \"2 2:1 200 10\": lamp line 2 (1..8)\n"
          "  to channel 1 (1..512) of universe 2, level 200 on and 10 off (0..255; off 0\n"
          "  unless given); without a universe, that of --lamps ola:UNIVERSE. Each\n"
          "  channel is named once.\n";
  return text;
}

}  // namespace platform
