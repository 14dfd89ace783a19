#pragma once
// Module and count files as bytes, the way tests lay them on the disk.

#include <cstdint>
#include <string>
#include <vector>

#include "files/count_file.h"
#include "files/light_module.h"

namespace test {

inline std::vector<uint8_t> ModuleBytes(const std::string& name, int16_t number) {
  files::LightModule module = files::NewLightModule();
  module.Name = name;
  module.Number = number;
  module.Pattern[0] = uint8_t(number);  // tells the modules apart
  const auto bytes = files::EncodeLightModule(module);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A module file: record 0 zero, then the named modules numbered 1, 2, ...
inline std::vector<uint8_t> ModuleFile(const std::vector<std::string>& names) {
  std::vector<uint8_t> file(files::kLightModuleBytes, 0);
  for (size_t i = 0; i < names.size(); ++i) {
    const std::vector<uint8_t> m = ModuleBytes(names[i], int16_t(i + 1));
    file.insert(file.end(), m.begin(), m.end());
  }
  return file;
}

// A count file: record 0 zero, the count in record 1.
inline std::vector<uint8_t> CountFile(int16_t count) {
  std::vector<uint8_t> file(2, 0);
  const auto c = files::EncodeCount(count);
  file.insert(file.end(), c.begin(), c.end());
  return file;
}

}  // namespace test
