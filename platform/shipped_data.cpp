/*
 * Locates the data directory installed with the program by starting from the running executable,
 * and copies the plain files of a given directory into the current one. Names already present are
 * left alone, so a repeated run fills gaps only.
 */
#include "platform/shipped_data.h"

#include <unistd.h>

#include <filesystem>

#include "platform/cp437.h"
#include "platform/record_file.h"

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

// Order is precedence. With the default path, a program at /opt/bin/orvalux yields
// /opt/share/orvalux, then /opt/bin/data; when the executable's link cannot be read there are no
// candidates.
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

bool CopyMissingShippedFiles(const std::string& data_dir, std::string& error) {
  std::error_code ec;
  fs::directory_iterator it(data_dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code kind_ec;
    if (name.empty() || name.front() == '.' || !it->is_regular_file(kind_ec)) continue;
    if (FileExists(Cp437(name))) continue;
    std::error_code copy_ec;
    if (!fs::copy_file(it->path(), name, fs::copy_options::none, copy_ec)) {
      error = "cannot copy the shipped file " + name + " into the show directory: " + copy_ec.message();
      return false;
    }
    // An installed tree may hold its files read-only; the user's copies
    // are theirs to change.
    fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, copy_ec);
  }
  // Opening the directory and stepping through it both report in ec, so either failure ends the
  // loop and arrives here; files copied before it stay.
  if (ec) {
    error = "cannot read the shipped data in " + data_dir + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace platform
