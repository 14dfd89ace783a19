/*
 * Turns the lines of one collection source into light modules ready for encoding. The order of
 * lines matters: a set-up must be chosen before the first module, and a step goes to the module
 * most recently begun. The set-up translates lamp letters into lamp indices and channel bits. The
 * code counts on Fail not returning, as the lines after a check use what it has just checked.
 */
#include "data/tool/collection_source.h"

#include <set>

#include "files/module_files.h"

namespace data_tool {
namespace {

// What the editor's fields take: a name box of 10 characters, times of
// four digits.
constexpr size_t kNameChars = 10;
constexpr int kMaxTime = 9999;

}  // namespace

CollectionFile ReadCollectionFile(const SourceFile& source, const std::vector<SetupFile>& setups) {
  CollectionFile out;
  const SetupFile* setup = nullptr;
  // Steps seen for the current module only; emptied at each new module, so that two modules may
  // both give step 1.
  std::set<int> steps_given;
  for (const SourceLine& line : source.lines) {
    const std::vector<std::string> w = SplitWords(source, line);
    if (w[0] == "collection" && w.size() == 2) {
      if (!out.base_name.empty()) source.Fail(line, "one collection per source");
      out.base_name = w[1];
    } else if (w[0] == "setup" && w.size() == 2) {
      for (const SetupFile& s : setups)
        if (s.file_name == w[1]) setup = &s;
      if (!setup) source.Fail(line, "no source builds the set-up " + w[1]);
    } else if (w[0] == "module" && w.size() == 2) {
      if (!setup) source.Fail(line, "\"setup NAME\" must come before the first module");
      const std::string name = ToCp437(source, line, w[1]);
      // Measured after the conversion to CP437, where an umlaut is one byte and not the two it
      // takes in UTF-8.
      if (name.empty() || name.size() > kNameChars)
        source.Fail(line, "a module name has 1 to " + std::to_string(kNameChars) + " characters");
      // Keeps Number, which is the size + 1, within int16_t: the last module accepted gets 32767.
      if (out.modules.size() == size_t(INT16_MAX)) source.Fail(line, "too many modules");
      files::LightModule module = files::NewLightModule();
      module.Name = name;
      // A module's number is its record in the working file once loaded.
      module.Number = int16_t(out.modules.size() + 1);
      out.modules.push_back(module);
      steps_given.clear();
    } else if (w[0] == "step" && w.size() == 5) {
      if (out.modules.empty()) source.Fail(line, "a step before the first module");
      files::LightModule& module = out.modules.back();
      const int s = ParseNumber(source, line, w[1], 1, files::kSteps);
      if (!steps_given.insert(s).second) source.Fail(line, "step " + w[1] + " is given twice");
      const files::SetupRecord& r = setup->record;
      if (w[2] != "-") {
        for (char letter : w[2]) {
          int lamp = -1;
          for (int l = 0; l < r.UsableLampCount(); ++l)
            if (r.LampLetter[size_t(l)] == uint8_t(letter)) lamp = l;
          if (lamp < 0) source.Fail(line, std::string("the set-up has no lamp ") + letter);
          // Steps count from 1 and lamps from 0: step 3 with a letter found at index 4 fills
          // Matrix[2][4].
          module.Matrix[size_t(s - 1)][size_t(lamp)] = files::ChannelBit(r.LampChannel[size_t(lamp)]);
        }
      }
      module.OnTime[size_t(s - 1)] = uint16_t(ParseNumber(source, line, w[3], 0, kMaxTime));
      module.OffTime[size_t(s - 1)] = uint16_t(ParseNumber(source, line, w[4], 0, kMaxTime));
    } else {
      source.Fail(line,
                  "expected \"collection NAME\", \"setup NAME\", \"module NAME\" or \"step S LAMPS ON OFF\"");
    }
  }
  if (out.base_name.empty()) source.Fail("no \"collection NAME\" line");
  if (out.modules.empty()) source.Fail("no module");
  // Left to the end because the patterns need the finished steps; setup is not null here, as no
  // module is accepted without one.
  for (files::LightModule& module : out.modules) files::ComputePatterns(module, setup->record);
  return out;
}

}  // namespace data_tool
