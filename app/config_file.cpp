/*
 * Cuts the settings file into key and value strings with their line numbers, leaving to the caller
 * which keys exist and what the values mean. The text is held whole and walked through views, and
 * only the finished entries are copied out of it.
 */
#include "app/config_file.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/directory.h"
#include "platform/text_file.h"

namespace platform {
namespace {

// "\r" is here because splitting at "\n" leaves it at the end of lines written with CRLF.
constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool ValidKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9') && c != '-' && c != '_')
      return false;
  return true;
}

}  // namespace

std::string DefaultConfigPath() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    base = xdg;
  else
    base = std::filesystem::path(HomeDirectory()) / ".config";
  return (base / "orvalux" / "orvalux.conf").string();
}

bool ReadConfigFile(const std::string& path, bool must_exist, std::vector<ConfigEntry>& entries, std::string& error) {
  entries.clear();
  std::error_code ec;
  // A lookup that fails for another reason than absence sets ec and goes on to the read.
  if (!std::filesystem::exists(path, ec) && !must_exist && !ec) return true;
  std::string text;
  if (!ReadTextFile(path, text, error)) {
    error = path + ": " + error;
    return false;
  }
  std::string_view rest = text;
  for (int number = 1; !rest.empty(); ++number) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // The last line may lack a newline; npos + 1 would wrap to 0, remove nothing and loop forever.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // Left in place, the mark would make the first key invalid.
    if (number == 1 && line.substr(0, kUtf8Bom.size()) == kUtf8Bom) line.remove_prefix(kUtf8Bom.size());
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    const size_t eq = line.find('=');
    const std::string_view key = eq == std::string_view::npos ? line : Trim(line.substr(0, eq));
    if (eq == std::string_view::npos || !ValidKey(key)) {
      error = path + ":" + std::to_string(number) + ": not a \"key = value\" line";
      return false;
    }
    std::string_view value = Trim(line.substr(eq + 1));
    // The size test keeps a lone quote from counting as both ends. Blanks inside the quotes
    // survive, since trimming came before.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    entries.push_back({std::string(key), std::string(value), number});
  }
  return true;
}

}  // namespace platform
