/*
 * Runs argument lists through platform::ParseCommandLine and compares the filled Options, or the
 * text of the refusal, with what is expected. Parse puts a program name in front and passes count
 * and array on; ParseOk builds on it for lists that must be accepted. Accepted lists are checked
 * field by field, refused ones by a fragment of their message. The usage text is held against the
 * option names as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/command_line.h"

namespace {

using platform::Options;

// Takes the arguments by value, so adding the program name leaves the caller's list as it was.
bool Parse(std::vector<const char*> args, Options& options, std::string& error) {
  // The parser expects a program name in the first place, as in main; without it the first real
  // argument would be taken for that name.
  args.insert(args.begin(), "orvalux");
  return platform::ParseCommandLine(int(args.size()), args.data(), options, error);
}

Options ParseOk(std::vector<const char*> args) {
  Options options;
  std::string error;
  // A refusal fails the test but does not end it; the options are still returned, and the caller's
  // checks run on.
  EXPECT_TRUE(Parse(args, options, error)) << error;
  return options;
}

TEST(CommandLine, DefaultsWithoutArguments) {
  Options o = ParseOk({});
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.scale, 2);
  EXPECT_FALSE(o.fullscreen);
  EXPECT_EQ(o.lamps, "sim");
  EXPECT_EQ(o.level, "none");
  EXPECT_EQ(o.level_gain, 1.0);
  EXPECT_TRUE(o.script.empty());
  EXPECT_TRUE(o.dir.empty());
}

TEST(CommandLine, EveryOptionInBothSpellings) {
  std::string cwd = std::filesystem::current_path().string();
  // Mixes "--name value" with "--name=value". --realtime is accepted here because --video headless
  // stands beside it.
  Options o = ParseOk({"--dir", "show", "--video", "headless", "--scale=3", "--fullscreen", "--realtime", "--lamps",
                       "ola:2:9100", "--lamp-log", "lamps.log", "--level=wav:music/a.wav", "--level-gain", "2.5",
                       "--tone-log=/abs/tones.log"});
  // Stays relative as given, unlike the log and sound file paths below.
  EXPECT_EQ(o.dir, "show");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.realtime);
  EXPECT_EQ(o.lamps, "ola:2:9100");
  EXPECT_EQ(o.lamp_log, cwd + "/lamps.log");
  // Only the part after "wav:" is made absolute; the prefix has to stay in front.
  EXPECT_EQ(o.level, "wav:" + cwd + "/music/a.wav");
  EXPECT_EQ(o.level_gain, 2.5);
  EXPECT_EQ(o.tone_log, "/abs/tones.log");

  EXPECT_TRUE(ParseOk({"--help"}).help);
  EXPECT_TRUE(ParseOk({"--version"}).version);
  EXPECT_EQ(ParseOk({"--level", "joystick:/dev/input/js1"}).level, "joystick:/dev/input/js1");
}

TEST(CommandLine, ScriptImpliesHeadlessAndIsMadeAbsolute) {
  Options o = ParseOk({"--script", "t/run.txt"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, std::filesystem::current_path().string() + "/t/run.txt");
}

TEST(CommandLine, BadInputIsRefusedWithAReason) {
  // Arguments that must fail and a piece of the reason. "2x" starts with a valid number but has a
  // rest, "nan" can pass as a number and still is no usable gain, and the last two cases are
  // refused for how options combine, not for a bad value.
  struct Case {
    std::vector<const char*> args;
    const char* reason_contains;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option"},
      {{"stray"}, "unexpected argument"},
      {{"--video"}, "--video needs a value"},
      {{"--video", "vga"}, "--video must be sdl or headless"},
      {{"--scale", "0"}, "--scale"},
      {{"--scale", "2x"}, "--scale"},
      {{"--scale", "17"}, "--scale"},
      {{"--level-gain", "-1"}, "--level-gain"},
      {{"--level-gain", "nan"}, "--level-gain"},
      {{"--level-gain", "loud"}, "--level-gain"},
      {{"--script="}, "--script needs a value"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--realtime"}, "--realtime needs the headless"},
      {{"--script", "a", "--video", "sdl"}, "--script"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.reason_contains), std::string::npos) << c.args[0] << ": " << error;
  }
}

TEST(CommandLine, UsageNamesEveryOption) {
  std::string usage = platform::UsageText();
  for (const char* option : {"--dir", "--video", "--scale", "--fullscreen", "--script", "--realtime", "--lamps",
                             "--lamp-log", "--level", "--level-gain", "--tone-log", "--help", "--version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
