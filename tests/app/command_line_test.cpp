// The options of a run: the command line, the settings file beneath it, and
// the one-line reasons for bad input.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/config_file.h"
#include "platform/directory.h"
#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::Options;

// The home and configuration directories are a fresh temporary directory,
// so that the tester's own settings never take part.
class CommandLine : public ::testing::Test {
 protected:
  // Both variables are recorded before either is changed. Each value is copied into a string at
  // once, because a later setenv may invalidate the pointer getenv returned.
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::setenv("HOME", home().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home() + "/.config").c_str(), 1);
  }
  // googletest runs this after a failed expectation too, so the changed environment does not reach
  // the next test. A variable that was unset before, stored as nullopt, is removed again rather
  // than left empty.
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  std::string home() const { return dir_.path().string(); }
  std::string cwd() const { return fs::current_path().string(); }

  // args is a copy, so the program name can go in front as argv[0] without touching the caller's
  // list. The array has no closing null pointer as a real argv has; the parser must go by the
  // count.
  bool Parse(std::vector<const char*> args, Options& options, std::string& error) {
    args.insert(args.begin(), "orvalux");
    return platform::ParseCommandLine(int(args.size()), args.data(), options, error);
  }
  // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
  // function that returns one. After a failure the test goes on with whatever options were filled
  // in.
  Options ParseOk(std::vector<const char*> args) {
    Options options;
    std::string error;
    EXPECT_TRUE(Parse(args, options, error)) << error;
    return options;
  }
  // Besides the refusal, checks that the reason is a single line. The list is empty when the bad
  // input is in the settings file, so args[0] is read only after a test for that.
  std::string ParseFails(std::vector<const char*> args) {
    Options options;
    std::string error;
    EXPECT_FALSE(Parse(args, options, error)) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    return error;
  }
  // Replaces the file's former contents, so a loop can call it once per case. The stream is a
  // temporary that closes at the end of its statement, so the text is written out before the
  // parser opens the file.
  std::string WriteSettings(const std::string& text) {
    fs::create_directories(home() + "/.config/orvalux");
    const std::string path = home() + "/.config/orvalux/orvalux.conf";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  test::TempDir dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(CommandLine, DefaultsWithoutArguments) {
  Options o = ParseOk({});
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.scale, 0);  // the largest that fits
  EXPECT_FALSE(o.fullscreen);
  EXPECT_EQ(o.lamps, "sim");
  EXPECT_EQ(o.level, "none");
  EXPECT_EQ(o.level_gain, 1.0);
  EXPECT_TRUE(o.script.empty());
  EXPECT_EQ(o.dir, home() + "/Orvalux");
}

// Values come both as the next argument and after an equals sign. --realtime is accepted because
// headless is asked for in the same call; alone it is refused below.
TEST_F(CommandLine, EveryOptionInBothSpellings) {
  Options o = ParseOk({"--dir", "show", "--video", "headless", "--scale=3", "--fullscreen", "--realtime", "--lamps",
                       "ola:2:9100", "--lamp-log", "lamps.log", "--level=wav:music/a.wav", "--level-gain", "2.5",
                       "--tone-log=/abs/tones.log"});
  EXPECT_EQ(o.dir, cwd() + "/show");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.realtime);
  EXPECT_EQ(o.lamps, "ola:2:9100");
  EXPECT_EQ(o.lamp_log, cwd() + "/lamps.log");
  // Only the part after "wav:" is a path: "wav:music/a.wav" keeps its prefix and gets the current
  // directory in between.
  EXPECT_EQ(o.level, "wav:" + cwd() + "/music/a.wav");
  EXPECT_EQ(o.level_gain, 2.5);
  EXPECT_EQ(o.tone_log, "/abs/tones.log");

  EXPECT_TRUE(ParseOk({"--help"}).help);
  EXPECT_TRUE(ParseOk({"-h"}).help);
  EXPECT_TRUE(ParseOk({"--version"}).version);
  EXPECT_EQ(ParseOk({"--level", "joystick:/dev/input/js1"}).level, "joystick:/dev/input/js1");
  EXPECT_EQ(ParseOk({"--lamps", "parport:0x378"}).lamps, "parport:0x378");
  // No shell takes part here, so the parser itself must expand the tilde.
  EXPECT_EQ(ParseOk({"--dir", "~/shows"}).dir, home() + "/shows");
}

TEST_F(CommandLine, ScriptImpliesHeadlessAndIsMadeAbsolute) {
  Options o = ParseOk({"--script", "t/run.txt"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, cwd() + "/t/run.txt");
}

// Covers values a plain number conversion would let through: "2x" has a number in front, "nan" and
// "-1" are valid floating-point text. "-1" is also taken as the option's value although it begins
// with a dash.
TEST_F(CommandLine, BadInputIsRefusedWithAReason) {
  struct Case {
    std::vector<const char*> args;
    const char* reason;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"--"}, "unknown option --"},
      {{"stray"}, "unexpected argument \"stray\""},
      {{"--video"}, "--video needs a value"},
      {{"--video", "vga"}, "--video: \"vga\" is neither sdl nor headless"},
      {{"--scale", "0"}, "--scale: \"0\" is not a whole number from 1 to 16"},
      {{"--scale", "2x"}, "--scale: \"2x\" is not"},
      {{"--scale", "17"}, "--scale: \"17\" is not"},
      {{"--level-gain", "-1"}, "--level-gain: \"-1\" is not a number of 0 or more"},
      {{"--level-gain", "nan"}, "--level-gain: \"nan\""},
      {{"--level-gain", "loud"}, "--level-gain: \"loud\""},
      {{"--lamps", "dmx"}, "--lamps: \"dmx\" is not a lamp port (sim, parport[:DEVICE], ola[:UNIVERSE[:PORT]])"},
      {{"--lamps", "ola:x"}, "--lamps: bad universe \"x\" in \"ola:x\""},
      {{"--lamps", "ola:1:0"}, "--lamps: bad RPC port \"0\""},
      {{"--lamps", "parport:lpt1"}, "--lamps: \"lpt1\" is not a parallel port (/dev/parport0, parport0 or 0x378)"},
      {{"--level", "mic"}, "--level: \"mic\" is not a level input"},
      {{"--level", "wav:"}, "--level: \"wav:\" names no file"},
      {{"--script="}, "--script needs a value"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--realtime"}, "--realtime needs the headless"},
      {{"--script", "a", "--video", "sdl"}, "--script runs the headless front end"},
      {{"--config", "nowhere.conf"}, "nowhere.conf: No such file or directory"},
  };
  for (const Case& c : cases) {
    const std::string error = ParseFails(c.args);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.args[0] << ": " << error;
  }
}

TEST_F(CommandLine, UsageListsEveryOptionWithItsTextInOneColumn) {
  std::istringstream usage(platform::UsageText());
  size_t column = 0;
  int options = 0;
  for (std::string line; std::getline(usage, line);) {
    if (line.rfind("  --", 0) != 0) continue;
    ++options;
    // The search starts at 2 to pass the indentation, and a single space between an option and its
    // value does not end it. In "  --scale N    text" the double space is found at 11 and the text
    // at 15.
    const size_t text = line.find_first_not_of(' ', line.find("  ", 2));
    if (column == 0) column = text;
    EXPECT_EQ(text, column) << line;
  }
  // Equals the number of names in the list below, so an option added to the usage text needs a
  // change in both places.
  EXPECT_EQ(options, 16);
  for (const char* option : {"--dir DIR", "--video KIND", "--scale N", "--fullscreen", "--script FILE", "--realtime",
                             "--lamps BACKEND", "--patch FILE", "--lamp-log FILE", "--level BACKEND", "--level-gain G",
                             "--tone-log FILE", "--config FILE", "--no-config", "--help", "--version"})
    EXPECT_NE(platform::UsageText().find(option), std::string::npos) << option;
}

TEST_F(CommandLine, TheSettingsFileGivesDefaultsAndTheCommandLineWins) {
  WriteSettings(
      "# my club\n"
      "lamps = ola:3\n"
      "level=wav:music/a.wav\n"
      "   level-gain  =  1.5   \n"
      "\n"
      "scale = 3\n"
      "fullscreen = yes\n"
      "patch = rigs/club.patch\n"
      "dir = shows/club\n");
  Options o = ParseOk({});
  EXPECT_EQ(o.lamps, "ola:3");
  EXPECT_EQ(o.level, "wav:" + home() + "/music/a.wav");  // against the home directory
  EXPECT_EQ(o.level_gain, 1.5);
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.scale_from, "scale = 3 in " + platform::DefaultConfigPath());  // for a message that names it
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.dir, home() + "/shows/club");
  EXPECT_EQ(o.patch, home() + "/rigs/club.patch");

  // Relative paths given here count from the current directory, those in the file from the home
  // directory.
  o = ParseOk({"--lamps", "sim", "--scale=1", "--dir", "here", "--patch", "tonight.patch"});
  EXPECT_EQ(o.lamps, "sim");
  EXPECT_EQ(o.scale, 1);
  EXPECT_EQ(o.scale_from, "--scale 1");
  EXPECT_EQ(o.dir, cwd() + "/here");
  EXPECT_EQ(o.patch, cwd() + "/tonight.patch");
  // Not given on the command line, so the file's value stays: the override works option by option.
  EXPECT_EQ(o.level_gain, 1.5);

  EXPECT_EQ(ParseOk({"--no-config"}).lamps, "sim");
  EXPECT_FALSE(ParseOk({"--no-config"}).fullscreen);

  // Another file by name, its relative paths still against the home.
  std::ofstream(dir_.path() / "other.conf") << "dir = ~/elsewhere\nfullscreen = off\n";
  // --config takes the place of the default file and is not laid over it: the default file still
  // says ola:3, yet lamps is back at "sim" below.
  o = ParseOk({"--config", "other.conf"});
  EXPECT_EQ(o.dir, home() + "/elsewhere");
  EXPECT_FALSE(o.fullscreen);
  EXPECT_EQ(o.lamps, "sim");
}

TEST_F(CommandLine, ASwitchInTheSettingsFileTakesEverySpelling) {
  const struct {
    const char* value;
    bool on;
  } cases[] = {{"true", true},   {"yes", true}, {"on", true},   {"1", true},
               {"false", false}, {"no", false}, {"off", false}, {"0", false}};
  for (const auto& c : cases) {
    WriteSettings(std::string("fullscreen = ") + c.value + "\n");
    EXPECT_EQ(ParseOk({}).fullscreen, c.on) << c.value;
  }
}

TEST_F(CommandLine, ABadSettingsLineNamesTheFileAndTheLine) {
  struct Case {
    const char* text;
    const char* reason;  // after "FILE:3: "
  } cases[] = {
      {"just words", "not a \"key = value\" line"},
      {"= 3", "not a \"key = value\" line"},
      {"scale = big", "scale: \"big\" is not a whole number"},
      {"fullscreen = maybe", "fullscreen: \"maybe\" is neither true nor false"},
      {"lamps = dmx", "lamps: \"dmx\" is not a lamp port"},
      {"lamps =", "lamps needs a value"},
      {"script = run.txt", "unknown setting \"script\" (dir, scale, fullscreen, lamps, patch, level, level-gain)"},
      {"colour = red", "unknown setting \"colour\""},
  };
  for (const Case& c : cases) {
    const std::string path = WriteSettings(std::string("# fine\nscale = 2\n") + c.text + "\n");
    const std::string error = ParseFails({});
    // rfind with start 0 can match only at the beginning, so the message must open with the path,
    // the line number and the reason.
    EXPECT_EQ(error.rfind(path + ":3: " + c.reason, 0), 0u) << c.text << ": " << error;
    EXPECT_TRUE(ParseOk({"--no-config"}).lamps == "sim") << "--no-config reads nothing";
  }
}

TEST(ConfigFile, LinesAsTheUserWritesThem) {
  test::TempDir dir;
  std::ofstream("a.conf", std::ios::binary) << "\xEF\xBB\xBF"
                                               "dir = /shows/#1\r\n"
                                               "  # indented comment\n"
                                               "lamps = \"ola:1\"\n"
                                               "level =\n";
  std::vector<platform::ConfigEntry> entries;
  std::string error;
  ASSERT_TRUE(platform::ReadConfigFile("a.conf", true, entries, error)) << error;
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "dir");
  EXPECT_EQ(entries[0].value, "/shows/#1");
  EXPECT_EQ(entries[0].line, 1);
  EXPECT_EQ(entries[1].value, "ola:1");
  EXPECT_EQ(entries[1].line, 3);
  // The reader passes an empty value on; the option parser is what refuses it, with "needs a
  // value".
  EXPECT_EQ(entries[2].value, "");

  // A long line is read whole, not cut.
  const std::string long_dir = "/" + std::string(5000, 'x');
  std::ofstream("long.conf") << "dir = " << long_dir << "\n";
  ASSERT_TRUE(platform::ReadConfigFile("long.conf", true, entries, error)) << error;
  // entries still held the three from a.conf, so this also shows that a read replaces the list.
  EXPECT_EQ(entries.at(0).value, long_dir);

  // The second argument says whether the file must exist. A missing file that need not exist
  // counts as success with no entries.
  EXPECT_TRUE(platform::ReadConfigFile("missing.conf", false, entries, error));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(platform::ReadConfigFile("missing.conf", true, entries, error));
  EXPECT_EQ(error.rfind("missing.conf: ", 0), 0u) << error;
  fs::create_directory("adir");
  // A path that exists but cannot be read as a file is an error even when the file is optional.
  EXPECT_FALSE(platform::ReadConfigFile("adir", false, entries, error));
  EXPECT_EQ(error.rfind("adir: ", 0), 0u) << error;
}

TEST(ConfigFile, DefaultPathFollowsXdg) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // This test has no fixture to restore the variable, so it does so itself. The value is copied
  // because the setenv calls may invalidate the pointer.
  const std::string keep = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(platform::DefaultConfigPath(), "/cfg/orvalux/orvalux.conf");
  ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as XDG says
  EXPECT_EQ(platform::DefaultConfigPath(), platform::HomeDirectory() + "/.config/orvalux/orvalux.conf");
  if (saved)
    ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
