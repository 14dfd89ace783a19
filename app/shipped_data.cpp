#include "app/shipped_data.h"

#include <unistd.h>

#include <filesystem>

#include "platform/cp437.h"
#include "platform/file_replacement.h"
#include "platform/record_file.h"
#include "platform/run_error.h"

#ifndef ORVALUX_DATA_FROM_BINDIR
#define ORVALUX_DATA_FROM_BINDIR "../share/orvalux"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path ProgramDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

}  // namespace

std::vector<std::string> ShippedDataCandidates() {
  const fs::path dir = ProgramDirectory();
  if (dir.empty()) return {};
  return {(dir / ORVALUX_DATA_FROM_BINDIR).lexically_normal().string(), (dir / "data").string()};
}

std::string ShippedDataDirectory() {
  for (const std::string& candidate : ShippedDataCandidates()) {
    std::error_code ec;
    if (fs::is_directory(candidate, ec)) return candidate;
  }
  return {};
}

// The files are copied to temporaries beside their names and put in place
// together: a start that dies meanwhile leaves none of them, and the next
// start copies them again.
bool CopyMissingShippedFiles(const std::string& data_dir, std::string& error) {
  std::vector<fs::path> shipped;
  std::error_code ec;
  fs::directory_iterator it(data_dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code kind_ec;
    if (name.empty() || name.front() == '.' || !it->is_regular_file(kind_ec)) continue;
    shipped.push_back(it->path());
  }
  if (ec) {
    error = "cannot read the shipped data in " + data_dir + ": " + ec.message();
    return false;
  }
  auto missing_of = [&shipped] {
    std::vector<fs::path> missing;
    for (const fs::path& file : shipped)
      if (!FileExists(Cp437(file.filename().string()))) missing.push_back(file);
    return missing;
  };
  std::vector<fs::path> missing = missing_of();
  if (missing.empty()) return true;

  IoCheckingScope checked(true);
  std::string copying = "files";
  try {
    // Held throughout, and recovered first: a copy that was put in place
    // before a start died counts as there.
    const DirectoryLock show(Cp437(missing.front().filename().string()));
    missing = missing_of();
    for (size_t first = 0; first < missing.size(); first += kMaxReplacedFiles) {
      FileReplacement replacement;
      for (size_t k = first; k < missing.size() && k < first + kMaxReplacedFiles; ++k) {
        const std::string name = missing[k].filename().string();
        copying = "file " + name;
        const std::string temporary = ResolveFileName(replacement.Add(Cp437(name)));
        std::error_code copy_ec;
        if (!fs::copy_file(missing[k], temporary, fs::copy_options::none, copy_ec)) {
          error = "cannot copy the shipped file " + name + " into the show directory: " + copy_ec.message();
          return false;
        }
        // An installed tree may hold its files read-only; the user's copies
        // are theirs to change.
        fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, copy_ec);
      }
      copying = "files";
      replacement.Commit();
    }
  } catch (const RuntimeError& failure) {
    error = "cannot copy the shipped " + copying + " into the show directory: " + failure.detail() +
            " (run-time error " + std::to_string(failure.code()) + ")";
    return false;
  }
  return true;
}

}  // namespace platform
