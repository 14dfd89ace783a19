// Which files a chosen name stands for: the kind's own extension (in any
// case) is cut off, every other name is taken whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/saved_file_names.h"

namespace {

using Names = std::vector<std::string>;

// Each case gives a kind, a chosen name and the files expected in order. Only one extension is
// cut, so "X.MOD.MOD" keeps "X.MOD" as its base, and "x.mod" comes back with the kind's own
// spelling, "x.MOD". "LISTE.Vid" stays whole as a collection because that extension belongs to
// another kind, and "MOD" because it has no dot.
TEST(SavedFileNames, TheKindsOwnExtensionIsCutAndEveryOtherNameTakenWhole) {
  struct Case {
    const files::SavedFileKind& kind;
    const char* chosen;
    Names written;
  } cases[] = {
      {files::kCollectionFiles, "SHOW1.MOD", {"SHOW1.MOD", "SHOW1.Idx"}},
      {files::kCollectionFiles, "MEINE", {"MEINE.MOD", "MEINE.Idx"}},
      {files::kCollectionFiles, "x.mod", {"x.MOD", "x.Idx"}},
      {files::kCollectionFiles, "A.B", {"A.B.MOD", "A.B.Idx"}},
      {files::kCollectionFiles, "M", {"M.MOD", "M.Idx"}},
      {files::kCollectionFiles, "X.MOD.MOD", {"X.MOD.MOD", "X.MOD.Idx"}},
      {files::kCollectionFiles, "LISTE.Vid", {"LISTE.Vid.MOD", "LISTE.Vid.Idx"}},
      {files::kCollectionFiles, "MOD", {"MOD.MOD", "MOD.Idx"}},
      {files::kCollectionFiles, ".MOD", {}},
      {files::kCollectionFiles, "", {}},
      {files::kVideoListFiles, "liste.vid", {"liste.Vid", "liste.Idx"}},
      {files::kVideoListFiles, "TAPE", {"TAPE.Vid", "TAPE.Idx"}},
      {files::kDocumentFiles, "brief", {"brief.WRI"}},
      {files::kDocumentFiles, "Brief.wri", {"Brief.WRI"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(files::SavedFileNames(c.kind, c.chosen), c.written);
    // The base name is empty exactly when no files result: ".MOD" has nothing left once its
    // extension is cut, just like an empty choice.
    EXPECT_EQ(files::SavedBaseName(c.kind, c.chosen).empty(), c.written.empty());
  }
}

}  // namespace
