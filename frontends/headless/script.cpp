/*
 * Turns the text of a script into a list of timed actions, or refuses it whole with the number of
 * the first bad line and a reason. ParseScript hands the lines one by one to a Parser, which keeps
 * a clock in milliseconds; commands add their actions from the clock's present time on, and some
 * move it forward. The clock never goes back and ends no earlier than the last action added, so
 * the list is in order of time and can be run from front to back.
 */
#include "frontends/headless/script.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/surface.h"

namespace platform::headless {
namespace {

// A click goes down at 0 and up at 50 ms; a double click goes down again at 150 and up at 200.
// kDoubleClickMs must not be less than kSecondClickMs + kClickReleaseMs, or the next command could
// add an action earlier than the last release.
constexpr uint64_t kClickReleaseMs = 50;
constexpr uint64_t kSecondClickMs = 150;
constexpr uint64_t kDoubleClickMs = 200;
// Typing "abc" at 0 puts the keys at 0, 30 and 60 and leaves the clock at 90.
constexpr uint64_t kKeyMs = 30;
// Nobody writes a script of more than a day; the bound keeps the clock far
// from overflowing when it is turned into microseconds.
constexpr uint64_t kMaxScriptMs = 1'000'000'000'000ULL;

// extended decides whether the stroke becomes an ExtendedKey or a Key action; code is then a scan
// code or a character code.
struct KeyStroke {
  bool extended = false;
  uint8_t code = 0;
};

struct NamedKey {
  std::string_view name;
  KeyStroke key;
};

// Names match exactly, in lower case. The function keys are not listed because Key works out their
// codes.
constexpr NamedKey kNamedKeys[] = {
    {"enter", {false, kKeyEnter}},      {"esc", {false, kKeyEscape}},     {"backspace", {false, kKeyBackspace}},
    {"tab", {false, kKeyTab}},          {"space", {false, 32}},           {"ctrl-c", {false, kKeyCtrlC}},
    {"up", {true, scan::kUp}},          {"down", {true, scan::kDown}},    {"left", {true, scan::kLeft}},
    {"right", {true, scan::kRight}},    {"ins", {true, scan::kInsert}},   {"del", {true, scan::kDelete}},
    {"home", {true, scan::kHome}},      {"end", {true, scan::kEnd}},      {"pgup", {true, scan::kPgUp}},
    {"pgdn", {true, scan::kPgDn}},      {"alt-x", {true, scan::kAltX}},
};

// A carriage return is dropped at the end only, which lets files with CR LF line ends read like
// the others.
std::string_view Trim(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
  size_t e = s.size();
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

// Splits off the first whitespace-separated word.
std::string_view NextWord(std::string_view& rest) {
  // When nothing is left the word comes back empty, and ParseDecimal refuses it, so a missing
  // number needs no check of its own.
  rest = Trim(rest);
  size_t end = 0;
  while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t') ++end;
  std::string_view word = rest.substr(0, end);
  rest = Trim(rest.substr(end));
  return word;
}

// The whole word must be digits: "12x", "-1" and "+5" are refused, as is a number too large for 64
// bits or above max.
std::optional<uint64_t> ParseDecimal(std::string_view word, uint64_t max) {
  if (word.empty()) return std::nullopt;
  uint64_t value = 0;
  auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || ptr != word.data() + word.size() || value > max) return std::nullopt;
  return value;
}

// One UTF-8 character to its code page 437 code.
std::optional<uint8_t> Cp437Char(std::string_view utf8) {
  std::string converted = Cp437(utf8);
  if (converted.size() != 1) return std::nullopt;
  // A '?' is taken as the sign of a character without a code, unless the script itself asked for
  // "?".
  if (converted[0] == '?' && utf8 != "?") return std::nullopt;
  return uint8_t(converted[0]);
}

// Splits UTF-8 text into single characters (a malformed byte stands alone,
// and Cp437 then turns it into a refusal).
std::vector<std::string_view> Utf8Characters(std::string_view text) {
  std::vector<std::string_view> chars;
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0x41 one byte, 0xC3 two, 0xE2 three, 0xF0 four. A byte that
    // cannot lead counts as one, so the loop always moves on.
    size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A character cut off by the end of the text must not reach past it.
    if (i + len > text.size()) len = 1;
    chars.push_back(text.substr(i, len));
    i += len;
  }
  return chars;
}

// What the script said, made safe for a terminal: bytes that are not
// printable (control bytes, C1 controls, broken UTF-8) become \xNN, so a
// bad line cannot move the cursor or change the colours of the terminal.
std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Two hexadecimal digits for each byte: 0x1B gives \x1B.
  const auto escape = [&](std::string_view bytes) {
    for (char byte : bytes) {
      const auto b = static_cast<unsigned char>(byte);
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  };
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Unlike in Utf8Characters, a byte that cannot lead gets 0 here, which marks it as broken.
    size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    bool whole = len != 0 && i + len <= text.size();
    // The bytes after the lead must have 10 as their top bits. In 0xC3 0x28 only 0xC3 is escaped,
    // and 0x28 is then read afresh as "(".
    for (size_t k = 1; whole && k < len; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!whole) {
      escape(text.substr(i, 1));
      ++i;
      continue;
    }
    const std::string_view c = text.substr(i, len);
    // U+0080..U+009F, the C1 controls, arrive as 0xC2 0x80..0x9F.
    const bool c1 = len == 2 && lead == 0xC2 && static_cast<unsigned char>(c[1]) < 0xA0;
    if (lead < 0x20 || lead == 0x7F || c1)
      escape(c);
    else
      out += c;
    i += len;
  }
  return out;
}

// Writes into the caller's Script through a reference, so that Script must outlive the parser.
// Each command method returns an empty string for success or the reason for refusal.
class Parser {
 public:
  Parser(std::string base_dir, Script& script) : base_dir_(std::move(base_dir)), script_(script) {}

  // Returns an empty string when the line is good, else the reason.
  std::string Line(std::string_view line) {
    std::string_view rest = Trim(line);
    // A '#' starts a comment only at the head of a line; after "wait 10" it is left over text and
    // the line is refused.
    if (rest.empty() || rest[0] == '#') return {};
    std::string_view command = NextWord(rest);
    if (command == "at") return At(rest);
    if (command == "wait") return Wait(rest);
    if (command == "move") return Move(rest);
    if (command == "down") return Button(rest, ActionKind::Down);
    if (command == "up") return Button(rest, ActionKind::Up);
    if (command == "click") return Click(command, rest, kLeftButton, false);
    if (command == "dclick") return Click(command, rest, kLeftButton, true);
    if (command == "rclick") return Click(command, rest, kRightButton, false);
    if (command == "rdclick") return Click(command, rest, kRightButton, true);
    if (command == "key") return Key(rest);
    if (command == "type") return Type(rest);
    if (command == "shot") return Shot(rest);
    if (command == "end") return End(rest);
    return "unknown command \"" + std::string(command) + "\"";
  }

  uint64_t clock_ms() const { return clock_ms_; }

 private:
  std::string At(std::string_view rest) {
    auto ms = ParseDecimal(NextWord(rest), kMaxScriptMs);
    if (!ms || !rest.empty()) return "at needs one time in milliseconds";
    // The present time itself is allowed, so actions before and after such a line can share one
    // time.
    if (*ms < clock_ms_)
      return "at " + std::to_string(*ms) + " goes back before the script clock (" + std::to_string(clock_ms_) + ")";
    clock_ms_ = *ms;
    return {};
  }

  std::string Wait(std::string_view rest) {
    auto ms = ParseDecimal(NextWord(rest), kMaxScriptMs);
    if (!ms || !rest.empty()) return "wait needs one time in milliseconds";
    return Advance(*ms);
  }

  // Comparing with the room left, instead of adding first, avoids an overflow. The clock thus
  // stays within 0..kMaxScriptMs, which also keeps this subtraction from wrapping.
  std::string Advance(uint64_t ms) {
    if (ms > kMaxScriptMs - clock_ms_) return "the script clock runs past " + std::to_string(kMaxScriptMs) + " ms";
    clock_ms_ += ms;
    return {};
  }

  // Takes exactly two numbers and sets x and y only when both are good. The reason lacks the
  // command's name, which the caller puts in front.
  std::string Position(std::string_view& rest, int& x, int& y) {
    auto px = ParseDecimal(NextWord(rest), uint64_t(kScreenWidth - 1));
    auto py = ParseDecimal(NextWord(rest), uint64_t(kScreenHeight - 1));
    if (!px || !py || !rest.empty())
      return "needs X Y on the screen (0..." + std::to_string(kScreenWidth - 1) + ", 0..." +
             std::to_string(kScreenHeight - 1) + ")";
    x = int(*px);
    y = int(*py);
    return {};
  }

  // Neither the time nor the order is checked here; callers must pass times that do not go back.
  void Add(ActionKind kind, uint64_t at_ms, int x = 0, int y = 0, int button = kLeftButton, uint8_t code = 0) {
    Action a;
    a.at_ms = at_ms;
    a.kind = kind;
    a.x = x;
    a.y = y;
    a.button = button;
    a.code = code;
    script_.actions.push_back(std::move(a));
  }

  std::string Move(std::string_view rest) {
    int x = 0, y = 0;
    if (auto e = Position(rest, x, y); !e.empty()) return "move " + e;
    Add(ActionKind::Move, clock_ms_, x, y);
    return {};
  }

  std::string Button(std::string_view rest, ActionKind kind) {
    const char* name = kind == ActionKind::Down ? "down" : "up";
    int button = kLeftButton;
    // The first word is tried on a copy, so "down 10 20" keeps its 10 for Position and uses the
    // left button.
    std::string_view probe = rest;
    std::string_view first = NextWord(probe);
    if (first == "left" || first == "right" || first == "middle") {
      button = first == "left" ? kLeftButton : first == "right" ? kRightButton : kMiddleButton;
      rest = probe;
    }
    int x = 0, y = 0;
    if (auto e = Position(rest, x, y); !e.empty()) return std::string(name) + " [left|right|middle] " + e;
    Add(kind, clock_ms_, x, y, button);
    return {};
  }

  std::string Click(std::string_view name, std::string_view rest, int button, bool twice) {
    int x = 0, y = 0;
    if (auto e = Position(rest, x, y); !e.empty()) return std::string(name) + " " + e;
    uint64_t length_ms = twice ? kDoubleClickMs : kClickReleaseMs;
    // Tested before adding, so no action lies past the limit; Advance is sure to fail here and
    // only supplies the reason.
    if (length_ms > kMaxScriptMs - clock_ms_) return Advance(length_ms);
    Add(ActionKind::Down, clock_ms_, x, y, button);
    Add(ActionKind::Up, clock_ms_ + kClickReleaseMs, x, y, button);
    if (twice) {
      // A double click at 1000 gives down 1000, up 1050, down 1150 and up 1200, and leaves the
      // clock at 1200.
      Add(ActionKind::Down, clock_ms_ + kSecondClickMs, x, y, button);
      Add(ActionKind::Up, clock_ms_ + kSecondClickMs + kClickReleaseMs, x, y, button);
    }
    return Advance(length_ms);
  }

  std::string Key(std::string_view rest) {
    std::string_view key_text = Trim(rest);
    if (key_text.empty()) return "key needs a code, a 'character' or a key name";
    std::optional<KeyStroke> key;
    // Quotes with nothing between them are too short for this branch and end as an unknown key.
    if (key_text.size() >= 3 && key_text.front() == '\'' && key_text.back() == '\'') {
      std::string_view inner = key_text.substr(1, key_text.size() - 2);
      auto code = Cp437Char(inner);
      if (!code) return "key " + std::string(key_text) + " is not one character of code page 437";
      key = KeyStroke{false, *code};
    } else if (key_text[0] >= '0' && key_text[0] <= '9') {
      // A bare number is a code, not a character: 5 sends code 5, while '5' in quotes sends 53.
      auto code = ParseDecimal(key_text, 255);
      if (!code) return "key code " + std::string(key_text) + " is not a number 0..255";
      key = KeyStroke{false, uint8_t(*code)};
    } else {
      for (const NamedKey& named : kNamedKeys)
        if (named.name == key_text) key = named.key;
      if (key_text.size() >= 2 && key_text[0] == 'f') {
        // f1 to f10 count up from kF1, so f10 is kF1 + 9; f0 and f11 stay unknown.
        auto n = ParseDecimal(key_text.substr(1), 10);
        if (n && *n >= 1) key = KeyStroke{true, uint8_t(scan::kF1 + *n - 1)};
      }
      if (!key) return "unknown key \"" + std::string(key_text) + "\"";
    }
    if (kKeyMs > kMaxScriptMs - clock_ms_) return Advance(kKeyMs);
    Add(key->extended ? ActionKind::ExtendedKey : ActionKind::Key, clock_ms_, 0, 0, kLeftButton, key->code);
    return Advance(kKeyMs);
  }

  std::string Type(std::string_view rest) {
    std::string_view key_text = Trim(rest);
    // Only the outermost quotes are removed and there are no escapes, so a quote inside the text
    // is typed as it stands.
    if (key_text.size() < 2 || key_text.front() != '"' || key_text.back() != '"') return "type needs a text in double quotes";
    // All characters are converted before the first is added, so a refused text adds no keys. An
    // empty text is good and adds nothing.
    std::vector<uint8_t> codes;
    for (std::string_view c : Utf8Characters(key_text.substr(1, key_text.size() - 2))) {
      auto code = Cp437Char(c);
      if (!code) return "type: \"" + std::string(c) + "\" has no code page 437 code";
      codes.push_back(*code);
    }
    if (codes.size() * kKeyMs > kMaxScriptMs - clock_ms_) return Advance(codes.size() * kKeyMs);
    for (uint8_t code : codes) {
      Add(ActionKind::Key, clock_ms_, 0, 0, kLeftButton, code);
      clock_ms_ += kKeyMs;
    }
    return {};
  }

  std::string Shot(std::string_view rest) {
    // The rest of the line is the name, so spaces in it work with or without quotes.
    std::string_view file = Trim(rest);
    if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
    if (file.empty()) return "shot needs a file name";
    Action a;
    a.at_ms = clock_ms_;
    a.kind = ActionKind::Shot;
    // A name starting with '/' is used as given; otherwise "a.png" with the base "shots" becomes
    // "shots/a.png".
    if (file.front() == '/' || base_dir_.empty())
      a.path = std::string(file);
    else
      a.path = base_dir_ + (base_dir_.back() == '/' ? "" : "/") + std::string(file);
    script_.actions.push_back(std::move(a));
    return {};
  }

  std::string End(std::string_view rest) {
    if (!rest.empty()) return "end takes nothing after it";
    // The first end counts and later ones are ignored. Lines after it are still checked, and a bad
    // one still refuses the script.
    if (!script_.has_end) {
      Add(ActionKind::End, clock_ms_);
      script_.has_end = true;
    }
    return {};
  }

  std::string base_dir_;
  Script& script_;
  uint64_t clock_ms_ = 0;
};

}  // namespace

// script is emptied at the start and again on failure, so the caller never gets half a script;
// error is written only on failure.
bool ParseScript(const std::string& text, const std::string& base_dir, Script& script, std::string& error) {
  script = Script{};
  Parser parser(base_dir, script);
  std::string_view all(text);
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (all.starts_with(kByteOrderMark)) all.remove_prefix(kByteOrderMark.size());
  size_t line_number = 0;
  while (!all.empty()) {
    ++line_number;
    size_t eol = all.find('\n');
    std::string_view line = all.substr(0, eol);
    // The last line may lack its newline, and a newline at the very end does not start another
    // line.
    all = eol == std::string_view::npos ? std::string_view() : all.substr(eol + 1);
    std::string reason = parser.Line(line);
    if (!reason.empty()) {
      error = "line " + std::to_string(line_number) + ": " + Printable(reason);
      script = Script{};
      return false;
    }
  }
  // The clock after the last line includes closing waits and key times: a script of just type "ab"
  // gives 60.
  script.last_line_ms = parser.clock_ms();
  return true;
}

}  // namespace platform::headless
