/*
 * Answers questions about directories and files through POSIX calls. Names mostly arrive as code
 * page 437, go through ResolveFileName before a system call, and are converted back with Cp437 on
 * the way out. Drives 1 to 3 live in one process-wide table, filled on first use, while any other
 * drive number means the process's own current directory. A search reads and sorts the whole
 * directory in FindFirst, and FindNext then only hands out the stored entries.
 */
#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/record_file.h"

namespace platform {
namespace {

// Lower-case letters of code page 437 that have an upper-case partner there.
constexpr std::array<std::pair<unsigned char, unsigned char>, 8> kUpperCp437 = {{
    {132, 142},  // ä Ä
    {148, 153},  // ö Ö
    {129, 154},  // ü Ü
    {130, 144},  // é É
    {134, 143},  // å Å
    {145, 146},  // æ Æ
    {135, 128},  // ç Ç
    {164, 165},  // ñ Ñ
}};

// Beyond ASCII only the eight pairs above are folded: 132 becomes 142, while a code without a
// pair, such as 225, comes back unchanged.
unsigned char UpperCp437(unsigned char c) {
  if (c >= 'a' && c <= 'z') return uint8_t(c - 'a' + 'A');
  for (auto [lower, upper] : kUpperCp437)
    if (c == lower) return upper;
  return c;
}

std::string Utf8Cwd() {
  std::string buffer(PATH_MAX, '\0');
  if (!getcwd(buffer.data(), buffer.size())) return "/";
  // Cuts the string at the terminator; otherwise it would keep its full PATH_MAX length, padded
  // with zero bytes.
  buffer.resize(std::char_traits<char>::length(buffer.c_str()));
  return buffer;
}

// Trailing slashes are ignored: "/home/a/" gives "a". The root gives an empty name.
std::string BaseName(const std::string& path) {
  size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  size_t slash = path.rfind('/', end - 1);
  return slash == std::string::npos ? path.substr(0, end) : path.substr(slash + 1, end - slash - 1);
}

bool IsHiddenName(const std::string& name) { return name.size() > 1 && name[0] == '.' && name != ".."; }

// stat follows links, so a link to a directory counts as a directory. The order of the tests
// decides: a hidden directory still reports 16, and a hidden file without write permission reports
// hidden, not read-only.
uint8_t AttributeOf(const std::string& path_utf8, const std::string& name, struct stat* out) {
  struct stat st {};
  if (stat(path_utf8.c_str(), &st) != 0) {
    // A link that leads nowhere is still an entry.
    if (lstat(path_utf8.c_str(), &st) != 0) return 0;
    // These are the data of the link itself, since it has no target to describe.
    if (out) *out = st;
    return kAttrSpecial;
  }
  if (out) *out = st;
  if (S_ISDIR(st.st_mode)) return kAttrDirectory;
  if (!S_ISREG(st.st_mode)) return kAttrSpecial;
  if (IsHiddenName(name)) return kAttrHidden;
  // Write bits as well as access: the superuser may write anything, yet a
  // file without write bits is meant to be read-only.
  bool writable = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
                  faccessat(AT_FDCWD, path_utf8.c_str(), W_OK, AT_EACCESS) == 0;
  return writable ? kAttrArchive : kAttrReadOnly;
}

// Paths are held in UTF-8 and indexed by drive number, so callers check ValidDrive first. Changing
// an entry of current does not move the process.
struct Drives {
  bool ready = false;
  std::string start;         // UTF-8
  std::array<std::string, 4> root;  // UTF-8; [0] unused
  std::array<std::string, 4> current;
};

Drives& DriveTable() {
  static Drives drives;
  if (!drives.ready) {
    // Must be set before the call below: ResetDrives itself calls DriveTable and would otherwise
    // recurse without end.
    drives.ready = true;
    ResetDrives(Utf8Cwd());
  }
  return drives;
}

bool ValidDrive(int drive) { return drive >= 1 && drive <= 3; }

// Splits at the last dot; "." and ".." are names without an extension.
std::pair<std::string_view, std::string_view> SplitExtension(std::string_view name, bool& has_dot) {
  // "a.tar.gz" splits into "a.tar" and "gz", and ".profile" into an empty name and "profile". The
  // results are views into the caller's text, which must outlive them.
  has_dot = false;
  if (name == "." || name == "..") return {name, {}};
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  has_dot = true;
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// "?" takes one character, "*" the rest of the part.
bool MatchesPart(std::string_view name, std::string_view mask) {
  size_t i = 0;
  for (char m : mask) {
    // Whatever follows the star in this part is ignored, so "a*z" also matches "abc".
    if (m == '*') return true;
    if (i >= name.size()) return false;
    if (m != '?' && UpperCp437(uint8_t(m)) != UpperCp437(uint8_t(name[i]))) return false;
    ++i;
  }
  // A mask that runs out early does not match: "ab" refuses "abc".
  return i == name.size();
}

}  // namespace

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset.
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return "/";
}

std::string FoldFileName(std::string_view name_cp437) {
  std::string folded(name_cp437);
  for (char& c : folded) c = char(UpperCp437(uint8_t(c)));
  return folded;
}

uint8_t FileAttribute(const std::string& path_cp437) {
  if (path_cp437.empty()) return 0;
  std::string path = ResolveFileName(path_cp437);
  return AttributeOf(path, BaseName(path), nullptr);
}

std::string CurrentDirectory() { return Cp437(Utf8Cwd()); }

// Moves the whole process, which is what drive 0 reports; the directories of drives 1 to 3 stay as
// they are.
bool ChangeDirectory(const std::string& path_cp437) {
  if (path_cp437.empty()) return false;
  return chdir(ResolveFileName(path_cp437).c_str()) == 0;
}

// An empty argument means the current directory. Every drive goes back to its root, so directories
// chosen through SetDriveDirectory are lost.
void ResetDrives(const std::string& start_directory_utf8) {
  Drives& d = DriveTable();
  d.start = start_directory_utf8.empty() ? Utf8Cwd() : start_directory_utf8;
  d.root = {"", HomeDirectory(), d.start, "/"};
  d.current = d.root;
}

std::string StartDirectory() { return Cp437(DriveTable().start); }

std::string DriveRoot(int drive) {
  // The current drive's root is the file-system root, as drive C.
  return Cp437(ValidDrive(drive) ? DriveTable().root[drive] : "/");
}

std::string DriveDirectory(int drive) {
  if (!ValidDrive(drive)) return CurrentDirectory();
  return Cp437(DriveTable().current[drive]);
}

// A path that does not exist or is no directory is ignored without a report, and the drive keeps
// its old directory.
void SetDriveDirectory(int drive, const std::string& path_cp437) {
  if (!ValidDrive(drive)) {
    ChangeDirectory(path_cp437);
    return;
  }
  if (path_cp437.empty()) return;
  Drives& d = DriveTable();
  // A relative path goes on from the drive's own directory, as on DOS.
  std::string path = path_cp437.front() == '/' ? path_cp437 : JoinPath(Cp437(d.current[drive]), path_cp437);
  // Resolves links and "..", so the table holds absolute paths: from "/home/a", ".." stores
  // "/home". The returned buffer is allocated and must be freed here.
  char* real = realpath(ResolveFileName(path).c_str(), nullptr);
  if (!real) return;
  std::string absolute = real;
  std::free(real);
  struct stat st {};
  if (stat(absolute.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) d.current[drive] = absolute;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (name.empty()) return dir;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// Name and extension must both match. "*" refuses "readme.txt" because its empty extension mask
// does not cover "txt", while "*.*" accepts "readme".
bool MatchesMask(const std::string& name_cp437, const std::string& mask_cp437) {
  if (mask_cp437.empty() || name_cp437.empty()) return false;
  bool name_dot = false, mask_dot = false;
  auto [name, ext] = SplitExtension(name_cp437, name_dot);
  auto [mask_name, mask_ext] = SplitExtension(mask_cp437, mask_dot);
  return MatchesPart(name, mask_name) && MatchesPart(ext, mask_ext);
}

bool DirectorySearch::FindFirst(const std::string& dir_cp437, const std::string& mask_cp437, uint8_t attribute,
                                DirEntry& entry) {
  // Cleared before the directory is opened, so after a failure FindNext finds nothing left from an
  // earlier search.
  found_.clear();
  next_ = 0;
  std::string dir = dir_cp437.empty() ? "." : ResolveFileName(dir_cp437);
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    // Bit 2 is what kAttrHidden (34) adds to 32; without it, dot names are skipped, directories
    // included.
    if (IsHiddenName(name) && !(attribute & 2)) continue;
    std::string name_cp437 = Cp437(name);
    if (!MatchesMask(name_cp437, mask_cp437)) continue;
    struct stat st {};
    // Uses the name as read, because the converted one may hold "?" for characters that code page
    // 437 lacks.
    uint8_t attr = AttributeOf(dir + "/" + name, name, &st);
    if (attr == 0) continue;  // gone meanwhile
    if (attr == kAttrDirectory && !(attribute & kAttrDirectory)) continue;
    DirEntry found;
    found.name = std::move(name_cp437);
    found.attribute = attr;
    found.size = attr == kAttrDirectory ? 0 : int64_t(st.st_size);
    found.mtime = int64_t(st.st_mtime);
    found_.push_back(std::move(found));
  }
  closedir(d);
  auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
  // The last comparison settles names that differ only in case, so their order is fixed: "README"
  // comes before "readme".
  std::sort(found_.begin(), found_.end(), [&](const DirEntry& a, const DirEntry& b) {
    if (rank(a.name) != rank(b.name)) return rank(a.name) < rank(b.name);
    std::string fa = FoldFileName(a.name), fb = FoldFileName(b.name);
    if (fa != fb) return fa < fb;
    return a.name < b.name;
  });
  return FindNext(entry);
}

// At the end the entry is left untouched, and further calls keep returning false.
bool DirectorySearch::FindNext(DirEntry& entry) {
  if (next_ >= found_.size()) return false;
  entry = found_[next_++];
  return true;
}

}  // namespace platform
