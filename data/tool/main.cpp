// orvalux_data SRC_DIR OUT_DIR [--headers DIR] [--sheet PNG]
//
// Builds the data files the program ships with from the readable sources in
// SRC_DIR (icons/, menus/, palettes/, setup/, help/, lists/, collections/)
// into OUT_DIR. Every
// source is read and checked before anything is written, so a mistake fails
// the build instead of shipping a broken file. --headers also writes the
// names of the menus' (menu, entry) pairs for the screens' code, as
// DIR/data/menus/NAME.h for menus/NAME.txt; --sheet writes contact sheets of
// all icons.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/tool/collection_source.h"
#include "data/tool/contact_sheet.h"
#include "data/tool/help_source.h"
#include "data/tool/icon_art.h"
#include "data/tool/list_source.h"
#include "data/tool/menu_names.h"
#include "data/tool/menu_source.h"
#include "data/tool/palette_source.h"
#include "data/tool/record_output.h"
#include "data/tool/setup_source.h"
#include "data/tool/source_text.h"
#include "files/count_file.h"
#include "files/light_module.h"
#include "files/setup_record.h"
#include "files/text_page.h"
#include "files/user_palette.h"
#include "files/video_entry.h"
#include "ui/icon_record.h"
#include "ui/menu_definition.h"

namespace fs = std::filesystem;
using namespace data_tool;

namespace {

// Reads the sources of one directory in the order SourcesIn gives them. Finding none is an error,
// so each kind read through here has at least one source.
std::vector<SourceFile> ReadAll(const fs::path& dir) {
  std::vector<SourceFile> sources;
  for (const fs::path& path : SourcesIn(dir)) sources.push_back(ReadSource(path));
  if (sources.empty()) throw DataError(dir.string() + ": no *.txt source");
  return sources;
}

// Two sources must not build the same file.
void Claim(std::set<std::string>& names, const std::string& name, const SourceFile& by) {
  // insert answers false in second when the name is already taken; the failure is then reported
  // against the later source.
  if (!names.insert(name).second) by.Fail("another source also builds " + name);
}

// Everything parsed from the sources. It has to outlive the writing, as StandardPalette hands out
// a reference into it.
struct Outputs {
  IconSet icons;
  std::vector<MenuFile> menus;
  std::vector<PaletteFile> palettes;
  std::vector<SetupFile> setups;
  std::vector<TextDocument> documents;
  std::vector<ListFile> lists;
  std::vector<CollectionFile> collections;
};

// Parses one kind after another and claims each output name right after parsing. One set of names
// serves all kinds, so clashes between kinds are found too: a list and a collection both called A
// would each build A.Idx.
Outputs ReadSources(const fs::path& src) {
  Outputs out;
  // The icon file is claimed from the start, since all icon sources build it together and no
  // single one could claim it.
  std::set<std::string> names{ui::kIconFile};
  out.icons = ReadIcons(ReadAll(src / "icons"));
  for (const SourceFile& s : ReadAll(src / "menus")) {
    out.menus.push_back(ReadMenuFile(s));
    Claim(names, out.menus.back().file_name, s);
    // Not a file, but kept in the same set: the prefix sets it apart from the file names and
    // completes the message of Claim. Two menu sources therefore cannot use the same name space.
    Claim(names, "the names of menus::" + out.menus.back().name_space, s);
  }
  for (const SourceFile& s : ReadAll(src / "palettes")) {
    out.palettes.push_back(ReadPaletteFile(s));
    Claim(names, out.palettes.back().file_name, s);
  }
  for (const SourceFile& s : ReadAll(src / "setup")) {
    out.setups.push_back(ReadSetupFile(s));
    Claim(names, out.setups.back().file_name, s);
  }
  for (const SourceFile& s : ReadAll(src / "help")) {
    out.documents.push_back(ReadTextDocument(s));
    Claim(names, out.documents.back().file_name, s);
  }
  for (const SourceFile& s : ReadAll(src / "lists")) {
    out.lists.push_back(ReadListFile(s));
    Claim(names, out.lists.back().base_name + ".Idx", s);
    Claim(names, out.lists.back().base_name + ".Vid", s);
  }
  // Has to follow the set-ups, because a collection looks its set-up up among them to translate
  // lamp letters.
  for (const SourceFile& s : ReadAll(src / "collections")) {
    out.collections.push_back(ReadCollectionFile(s, out.setups));
    Claim(names, out.collections.back().base_name + ".MOD", s);
    Claim(names, out.collections.back().base_name + ".Idx", s);
  }
  return out;
}

// Encodes each parsed value into its fixed-size bytes and passes them to WriteRecordFile. A menu,
// palette or set-up gives a file of one record, while icons, text pages and modules give one
// record each in a common file. create_directories accepts a directory that already exists, so the
// build can be repeated into the same place.
void WriteOutputs(const Outputs& in, const fs::path& dir) {
  fs::create_directories(dir);
  {
    std::vector<ui::IconBytes> bytes;
    for (const ui::IconRecord& icon : in.icons.icon) bytes.push_back(ui::EncodeIcon(icon));
    WriteRecordFile(dir / ui::kIconFile, ui::kIconRecordBytes, RecordZero::kData, {bytes.begin(), bytes.end()});
  }
  for (const MenuFile& m : in.menus) {
    const ui::MenuDefBytes bytes = ui::EncodeMenuDefinition(m.definition);
    WriteRecordFile(dir / m.file_name, ui::kMenuDefBytes, RecordZero::kEmpty, {bytes});
  }
  for (const PaletteFile& p : in.palettes) {
    const files::PaletteBytes bytes = files::EncodePalette(p.palette);
    WriteRecordFile(dir / p.file_name, files::kUserPaletteBytes, RecordZero::kEmpty, {bytes});
  }
  for (const SetupFile& s : in.setups) {
    const files::SetupBytes bytes = files::EncodeSetup(s.record);
    WriteRecordFile(dir / s.file_name, files::kSetupRecordBytes, RecordZero::kEmpty, {bytes});
  }
  for (const TextDocument& d : in.documents) {
    std::vector<files::TextPageBytes> bytes;
    for (const files::TextPage& page : d.pages) bytes.push_back(files::EncodeTextPage(page));
    WriteRecordFile(dir / d.file_name, files::kTextPageBytes, RecordZero::kEmpty, {bytes.begin(), bytes.end()});
  }
  for (const ListFile& l : in.lists) {
    // The count of 0 has to agree with the entry file below, which is written without entries.
    const files::CountBytes count = files::EncodeCount(0);
    WriteRecordFile(dir / (l.base_name + ".Idx"), files::kCountRecordBytes, RecordZero::kEmpty, {count});
    WriteRecordFile(dir / (l.base_name + ".Vid"), files::kVideoEntryBytes, RecordZero::kData, {});
  }
  for (const CollectionFile& c : in.collections) {
    std::vector<files::LightModuleBytes> bytes;
    for (const files::LightModule& module : c.modules) bytes.push_back(files::EncodeLightModule(module));
    WriteRecordFile(dir / (c.base_name + ".MOD"), files::kLightModuleBytes, RecordZero::kEmpty,
                    {bytes.begin(), bytes.end()});
    // The cast cannot overflow, as ReadCollectionFile accepts at most 32767 modules. The count
    // must match the records written just above.
    const files::CountBytes count = files::EncodeCount(int16_t(c.modules.size()));
    WriteRecordFile(dir / (c.base_name + ".Idx"), files::kCountRecordBytes, RecordZero::kEmpty, {count});
  }
}

void WriteMenuHeaders(const Outputs& in, const fs::path& dir) {
  for (const MenuFile& m : in.menus) {
    // The header is named after the source, not after the menu file it builds: a source main.txt
    // gives main.h.
    const fs::path header = fs::path(m.source_name).replace_extension(".h");
    WriteHeaderIfChanged(dir / "data" / "menus" / header, MenuNamesHeader(m));
  }
}

// The sheet shows the icons in the standard colours.
const files::UserPalette& StandardPalette(const Outputs& in) {
  // Searches by the name of the file a palette builds, not by that of its source. The result
  // points into in.palettes, so in must live as long as it is used. Only a contact sheet needs
  // this palette; a build without one does not look for it.
  for (const PaletteFile& p : in.palettes)
    if (p.file_name == files::kStandardPaletteFile) return p.palette;
  throw DataError(std::string("no source builds ") + files::kStandardPaletteFile + " for the contact sheet");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string sheet, headers;
  // Two directories followed by pairs of option and value make an even count, which guarantees
  // that args[i + 1] exists in the loop. "SRC OUT --sheet" has three arguments and is refused.
  bool usable = args.size() >= 2 && args.size() % 2 == 0;
  // Testing usable here ends the loop at the first unknown option. When an option is repeated, its
  // last value counts.
  for (size_t i = 2; usable && i < args.size(); i += 2) {
    if (args[i] == "--sheet")
      sheet = args[i + 1];
    else if (args[i] == "--headers")
      headers = args[i + 1];
    else
      usable = false;
  }
  if (!usable) {
    std::fprintf(stderr, "usage: orvalux_data SRC_DIR OUT_DIR [--headers DIR] [--sheet PNG]\n");
    return 2;
  }
  // The exit status tells the build what went wrong: 2 for a wrong command line, 1 for a mistake
  // in the data or a file system error.
  try {
    const Outputs outputs = ReadSources(args[0]);
    WriteOutputs(outputs, args[1]);
    if (!headers.empty()) WriteMenuHeaders(outputs, headers);
    if (!sheet.empty()) WriteContactSheets(sheet, outputs.icons, StandardPalette(outputs));
  } catch (const DataError& e) {
    std::fprintf(stderr, "orvalux_data: %s\n", e.what());
    return 1;
  } catch (const fs::filesystem_error& e) {
    std::fprintf(stderr, "orvalux_data: %s\n", e.what());
    return 1;
  }
  return 0;
}
