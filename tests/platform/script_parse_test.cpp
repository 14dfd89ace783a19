/*
 * Checks how ParseScript turns script text into timed actions, and what it reports for lines it
 * rejects. Parse and ParseError each run the parser and expect success or failure, handing back
 * the script or the message. Describe flattens actions to short strings, so a test compares a
 * whole timeline at once. Times come from a running clock that wait, at, clicks and keys move
 * forward, so an action's time depends on the lines before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/script.h"

namespace {

using platform::headless::Action;
using platform::headless::ActionKind;
using platform::headless::ParseScript;
using platform::headless::Script;

// "/show" is the directory that relative shot paths are joined to. EXPECT is used because ASSERT
// cannot stand in a function that returns a value; after a failure the caller still gets whatever
// was parsed.
Script Parse(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, "/show", script, error)) << error;
  return script;
}

std::string ParseError(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_FALSE(ParseScript(text, "/show", script, error)) << text;
  return error;
}

// One action as a compact line, so that whole scripts compare at a glance.
std::string Describe(const Action& a) {
  // Indexed by the enumerator's value, so the names must stay in the order in which ActionKind
  // declares its kinds.
  const char* kinds[] = {"move", "down", "up", "key", "ext", "shot", "end"};
  std::string s = std::to_string(a.at_ms) + " " + kinds[int(a.kind)];
  switch (a.kind) {
    case ActionKind::Move: return s + " " + std::to_string(a.x) + "," + std::to_string(a.y);
    case ActionKind::Down:
    case ActionKind::Up:
      return s + " b" + std::to_string(a.button) + " " + std::to_string(a.x) + "," + std::to_string(a.y);
    case ActionKind::Key:
    case ActionKind::ExtendedKey: return s + " " + std::to_string(a.code);
    case ActionKind::Shot: return s + " " + a.path;
    case ActionKind::End: return s;
  }
  return s;
}

std::vector<std::string> Describe(const Script& script) {
  std::vector<std::string> out;
  for (const Action& a : script.actions) out.push_back(Describe(a));
  return out;
}

// A click holds its button for 50 ms, and a double click leaves 100 ms between its two clicks: the
// dclick begun at 1050 goes up at 1100, down at 1200 and up at 1250. Each key then takes 30 ms,
// while move, down, up, shot and end take no time. Without a name the button is the left one, 1;
// right is 2 and middle is 4.
TEST(ScriptParse, EveryCommandAtItsTime) {
  Script s = Parse(
      "# a comment\n"
      "\n"
      "move 10 20\n"
      "wait 100\n"
      "down 1 2\n"
      "up right 3 4\n"
      "down middle 639 479\n"
      "at 1000\n"
      "click 5 6\n"
      "dclick 7 8\n"
      "rclick 9 10\n"
      "rdclick 11 12\n"
      "key enter\n"
      "type \"ab\"\n"
      "shot out/a.png\n"
      "shot /tmp/b.png\n"
      "end\n");
  std::vector<std::string> expected = {
      "0 move 10,20",   "100 down b1 1,2",  "100 up b2 3,4",    "100 down b4 639,479", "1000 down b1 5,6",
      "1050 up b1 5,6", "1050 down b1 7,8", "1100 up b1 7,8",   "1200 down b1 7,8",    "1250 up b1 7,8",
      "1250 down b2 9,10", "1300 up b2 9,10", "1300 down b2 11,12", "1350 up b2 11,12", "1450 down b2 11,12",
      "1500 up b2 11,12", "1500 key 13",     "1530 key 97",      "1560 key 98",         "1590 shot /show/out/a.png",
      "1590 shot /tmp/b.png", "1590 end"};
  EXPECT_EQ(Describe(s), expected);
  EXPECT_TRUE(s.has_end);
  EXPECT_EQ(s.last_line_ms, 1590u);
}

TEST(ScriptParse, KeyNamesCharactersAndCodes) {
  struct Case {
    const char* key_text;
    ActionKind kind;
    // For Key a code page 437 character, for ExtendedKey the scan code. A bare number is taken as
    // a Key code, so "0" is Key 0 and not the digit's character, 48.
    int code;
  } cases[] = {
      {"enter", ActionKind::Key, 13},        {"esc", ActionKind::Key, 27},
      {"backspace", ActionKind::Key, 8},     {"tab", ActionKind::Key, 9},
      {"space", ActionKind::Key, 32},        {"ctrl-c", ActionKind::Key, 3},
      {"up", ActionKind::ExtendedKey, 72},   {"down", ActionKind::ExtendedKey, 80},
      {"left", ActionKind::ExtendedKey, 75}, {"right", ActionKind::ExtendedKey, 77},
      {"ins", ActionKind::ExtendedKey, 82},  {"del", ActionKind::ExtendedKey, 83},
      {"home", ActionKind::ExtendedKey, 71}, {"end", ActionKind::ExtendedKey, 79},
      {"pgup", ActionKind::ExtendedKey, 73}, {"pgdn", ActionKind::ExtendedKey, 81},
      {"f1", ActionKind::ExtendedKey, 59},   {"f10", ActionKind::ExtendedKey, 68},
      {"alt-x", ActionKind::ExtendedKey, 45}, {"0", ActionKind::Key, 0},
      {"255", ActionKind::Key, 255},         {"'a'", ActionKind::Key, 97},
      {"' '", ActionKind::Key, 32},          {"'''", ActionKind::Key, 39},
      {"'ä'", ActionKind::Key, 132},         {"'Ü'", ActionKind::Key, 154},
      {"'ß'", ActionKind::Key, 225},         {"'█'", ActionKind::Key, 219},
  };
  for (const Case& c : cases) {
    Script s = Parse(std::string("key ") + c.key_text + "\n");
    // ASSERT ends the test here, since the checks below index the first action.
    ASSERT_EQ(s.actions.size(), 1u) << c.key_text;
    EXPECT_EQ(s.actions[0].kind, c.kind) << c.key_text;
    EXPECT_EQ(s.actions[0].code, c.code) << c.key_text;
    // The clock moves on 30 ms after a key even when nothing follows it.
    EXPECT_EQ(s.last_line_ms, 30u) << c.key_text;
  }
}

// The typed text has six characters but eight UTF-8 bytes. It must give six keys, 30 ms apart,
// ending at 6 * 30 = 180. The empty text adds neither a key nor time.
TEST(ScriptParse, TypeConvertsUtf8ToCodePage437) {
  Script s = Parse("type \"Grün ö\"\ntype \"\"\n");
  std::vector<std::string> expected = {"0 key 71", "30 key 114", "60 key 129", "90 key 110", "120 key 32",
                                       "150 key 148"};
  EXPECT_EQ(Describe(s), expected);
  EXPECT_EQ(s.last_line_ms, 180u);
}

TEST(ScriptParse, RunOutWithoutEndAndCarriageReturns) {
  Script s = Parse("wait 250\r\n  # indented comment\r\nmove 1 1\r\n");
  EXPECT_FALSE(s.has_end);
  // With no end line this is the clock after the last line, here the 250 ms of the wait.
  EXPECT_EQ(s.last_line_ms, 250u);
  ASSERT_EQ(s.actions.size(), 1u);
}

TEST(ScriptParse, BadLinesNameTheirNumberAndReason) {
  struct Case {
    const char* text;
    const char* starts_with;
  } cases[] = {
      {"jump 1 2", "line 1: unknown command"},
      {"move 1 2\nmove 640 0", "line 2: move"},
      {"move 0 480", "line 1: move"},
      {"move -1 0", "line 1: move"},
      {"move 1", "line 1: move"},
      {"move 1 2 3", "line 1: move"},
      {"click x y", "line 1: click"},
      {"down sideways 1 2", "line 1: down"},
      {"at 100\nat 50", "line 2: at 50 goes back"},
      {"wait", "line 1: wait"},
      {"wait -5", "line 1: wait"},
      {"wait 99999999999999999999999", "line 1: wait"},
      {"key", "line 1: key"},
      {"key 256", "line 1: key code"},
      {"key f11", "line 1: unknown key"},
      {"key Enter", "line 1: unknown key"},
      {"key 'ab'", "line 1: key"},
      {"key '€'", "line 1: key"},
      {"type abc", "line 1: type"},
      {"type \"a€\"", "line 1: type"},
      {"shot", "line 1: shot"},
      {"end now", "line 1: end"},
      {"\n\n# fine\nwait 1\nbogus", "line 5: unknown command"},
  };
  for (const Case& c : cases) {
    std::string error = ParseError(c.text);
    // rfind from position 0 can match only at the start, so this is a prefix test and the rest of
    // the message may vary.
    EXPECT_EQ(error.rfind(c.starts_with, 0), 0u) << c.text << " -> " << error;
  }
}

TEST(ScriptParse, AByteOrderMarkAtTheStartIsSkipped) {
  Script s = Parse("\xEF\xBB\xBFmove 1 2\nend\n");
  EXPECT_EQ(Describe(s), (std::vector<std::string>{"0 move 1,2", "0 end"}));
  // Anywhere else it is no command.
  EXPECT_EQ(ParseError("move 1 2\n\xEF\xBB\xBF" "end\n").rfind("line 2: unknown command", 0), 0u);
}

TEST(ScriptParse, WhatIsNotPrintableIsEscapedInTheReason) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"\x1B[31mred", "line 1: unknown command \"\\x1B[31mred\""},
      {"jump\x07\x7F", "line 1: unknown command \"jump\\x07\\x7F\""},
      {"key \x01\x02", "line 1: unknown key \"\\x01\\x02\""},
      // A C1 control in UTF-8, a lone continuation byte and a cut sequence.
      {"x\xC2\x9B" "2J", "line 1: unknown command \"x\\xC2\\x9B2J\""},
      {"x\x80", "line 1: unknown command \"x\\x80\""},
      {"x\xE2\x82", "line 1: unknown command \"x\\xE2\\x82\""},
      // Printable UTF-8 stays as it is.
      {"grün", "line 1: unknown command \"grün\""},
  };
  // The whole message is compared here, not just its start, so the quotes and the two upper-case
  // hex digits of each escaped byte are fixed too.
  for (const Case& c : cases) EXPECT_EQ(ParseError(c.text), c.error) << c.text;
}

// Only a time earlier than the clock is refused; an equal one and a wait of 0 leave it at 100.
TEST(ScriptParse, AtTheSameTimeIsNotGoingBack) {
  Script s = Parse("at 100\nat 100\nwait 0\nmove 1 1\n");
  ASSERT_EQ(s.actions.size(), 1u);
  EXPECT_EQ(s.actions[0].at_ms, 100u);
}

}  // namespace
