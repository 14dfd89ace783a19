#pragma once
// Directories: the current directory, the three drive buttons, attributes
// and the first/next search by DOS wildcard masks.
//
// Drives: A stands for the user's home directory, B for the directory the
// program was started in, C for the file-system root. Drive 0 is the current
// directory. Each drive keeps a current directory of its own, as DOS did.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr uint8_t kAttrDirectory = 16;
inline constexpr uint8_t kAttrArchive = 32;    // an ordinary file the user may write
inline constexpr uint8_t kAttrReadOnly = 33;   // other: read-only file
inline constexpr uint8_t kAttrHidden = 34;     // other: hidden (dot) file
inline constexpr uint8_t kAttrSpecial = 36;    // other: device, socket, pipe

// Attribute of an existing entry (16, 32 or another value); 0 when missing.
uint8_t FileAttribute(const std::string& path_cp437);

// The current directory in code page 437, without a trailing "/" except for
// the root.
std::string CurrentDirectory();
bool ChangeDirectory(const std::string& path_cp437);  // false when it cannot be entered

// The user's home directory (UTF-8): $HOME, else the password entry's.
std::string HomeDirectory();

// Current directory of a drive: 0 = current, 1 = A, 2 = B, 3 = C.
std::string DriveDirectory(int drive);
void SetDriveDirectory(int drive, const std::string& path_cp437);
void ResetDrives(const std::string& start_directory_utf8);  // called once at start
std::string StartDirectory();  // code page 437
std::string DriveRoot(int drive);

// A name folded for comparing as DOS compared names: letters, the German
// ones included, without regard to case.
std::string FoldFileName(std::string_view name_cp437);

// Joins directory and name with the system's separator.
std::string JoinPath(const std::string& dir, const std::string& name);

// A DOS wildcard mask ("*.MOD", "A?C.*", "*") matched without regard to case.
// As under 8.3 rules, "*" without a dot matches names without an extension.
bool MatchesMask(const std::string& name_cp437, const std::string& mask_cp437);

struct DirEntry {
  std::string name;     // code page 437
  uint8_t attribute = 0;
  int64_t size = 0;
  int64_t mtime = 0;
};

// First/next search in a directory. The mask is matched against each name;
// directories are found only when the attribute asks for them (16), ordinary
// and other files always. "." and ".." come first, the rest in name order.
class DirectorySearch {
 public:
  bool FindFirst(const std::string& dir_cp437, const std::string& mask_cp437, uint8_t attribute, DirEntry& entry);
  bool FindNext(DirEntry& entry);

 private:
  std::vector<DirEntry> found_;
  size_t next_ = 0;
};

}  // namespace platform
