// The data tool refuses sources that would ship a broken file.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Each test gets its own copy of the real sources under dir_/src, spoils parts of it with Write,
// and calls Run to start the built tool as a separate process. Results are judged from outside:
// the exit code, the text in message and the files left under dir_. Run removes nothing from
// earlier runs; only Fresh and TearDown do.
class DataTool : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { fs::remove_all(dir_); }

  // A copy of the real sources to spoil.
  void Fresh() {
    // The test's name in the path keeps two tests of this fixture apart when they run at the same
    // time in separate processes.
    dir_ = fs::temp_directory_path() /
           ("orvalux_data_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A directory left by an aborted run, or by the previous case of RefusesBrokenSources, has to
    // go first: fs::copy without an overwrite option fails on files that already exist.
    fs::remove_all(dir_);
    // fs::copy creates only the last level, "src", so its parent must exist before the copy.
    fs::create_directories(dir_);
    fs::copy(ORVALUX_TEST_SOURCE_DIR "/../data", dir_ / "src", fs::copy_options::recursive);
  }

  // Replaces the whole source, adding nothing to the real text. The stream is a temporary, closed
  // at the end of the statement, so the tool started next reads the complete file.
  void Write(const std::string& source, const std::string& text) {
    std::ofstream(dir_ / "src" / source, std::ios::trunc) << text;
  }
  // Runs the tool; its exit code, with what it said in message.
  int Run(const std::string& extra = "") {
    const fs::path log = dir_ / "log.txt";
    // The shell splits extra into arguments, so a caller must quote the paths in it. "2>" empties
    // the log on every run, so message holds the error stream of the latest run only; standard
    // output is not captured.
    const std::string command = "'" ORVALUX_BUILD_DIR "/orvalux_data' '" + (dir_ / "src").string() + "' '" +
                                (dir_ / "out").string() + "' " + extra + " 2>'" + log.string() + "'";
    const int status = std::system(command.c_str());
    std::stringstream said;
    // An empty log sets the stream's fail bit here, but str() still returns "", so a silent run
    // gives an empty message.
    said << std::ifstream(log).rdbuf();
    message = said.str();
    // -1 means that the command did not end by exiting, or that system() itself failed. It equals
    // neither 0 nor 1, the codes the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string message;
};

TEST_F(DataTool, BuildsEveryFileAndTheContactSheets) {
  ASSERT_EQ(Run("--sheet '" + (dir_ / "sheet.png").string() + "'"), 0) << message;
  for (const char* name : {"Icon.Dat", "DIVUZ2.PDM", "QORPLAY.PDM", "TAKT.PDM", "PLAYER.PDM", "STDPAL.PAL",
                           "USRPAL.PAL", "LICHT.SUP", "TEST.WRI", "NoName.Idx", "NoName.Vid", "BEISPIEL.MOD",
                           "BEISPIEL.Idx"})
    EXPECT_TRUE(fs::exists(dir_ / "out" / name)) << name;
  EXPECT_GT(fs::file_size(dir_ / "sheet.png"), 0u);
  // The tool derives this second name from the one given to --sheet. file_size throws on a missing
  // file, so the comparison also proves that both sheets exist.
  EXPECT_GT(fs::file_size(dir_ / "sheet-3x.png"), fs::file_size(dir_ / "sheet.png"));
}

// A file that cannot be opened gives "", which then fails the caller's search or comparison.
std::string Text(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// The screens name the pairs they act on through these headers.
TEST_F(DataTool, NamesEveryMenuEntryInAHeaderAndRewritesItOnlyWhenItChanges) {
  const std::string headers = "--headers '" + (dir_ / "gen").string() + "'";
  ASSERT_EQ(Run(headers), 0) << message;
  const fs::path divuz2 = dir_ / "gen" / "data" / "menus" / "DIVUZ2.h";
  const std::string text = Text(divuz2);
  EXPECT_NE(text.find("namespace menus::divuz2 {"), std::string::npos) << text;
  // The pair is (menu, entry), and entries count from 2 because the title comes first: {5, 3} is
  // the second row of menu 5, and {1, 7} below is the sixth row of menu 1. The constant is the
  // source's entry name with a k in front.
  EXPECT_NE(text.find("inline constexpr core::MenuPair kSwitcher{5, 3};  // \"Lampen von Hand schalten ...\""),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("inline constexpr core::MenuPair kQuit{1, 7};"), std::string::npos) << text;
  for (const char* header : {"QORPLAY.h", "TAKT.h", "PLAYER.h"})
    EXPECT_TRUE(fs::exists(dir_ / "gen" / "data" / "menus" / header)) << header;

  const auto written = fs::last_write_time(divuz2);
  // Setting the time back an hour makes a rewrite visible even if both runs fall within one tick
  // of the file system's clock.
  fs::last_write_time(divuz2, written - std::chrono::hours(1));
  ASSERT_EQ(Run(headers), 0) << message;
  EXPECT_EQ(fs::last_write_time(divuz2), written - std::chrono::hours(1)) << "an unchanged header was rewritten";

  // A broken source anywhere stops the tool before any header changes.
  std::string renamed = Text(dir_ / "src" / "menus" / "DIVUZ2.txt");
  // The new name would change DIVUZ2.h if headers were written before all sources are checked. The
  // lamp colour 0 in LICHT.txt, outside 2..15, is what stops the tool, so the header must keep its
  // old text.
  renamed.replace(renamed.find("Switcher"), 8, "HandSwitch");
  Write("menus/DIVUZ2.txt", renamed);
  Write("setup/LICHT.txt", "file LICHT.SUP\npalette off\nlamp A 1 0\n");
  EXPECT_EQ(Run(headers), 1);
  EXPECT_EQ(Text(divuz2), text);
}

// The text replaces the named source entirely; the complaint is a fragment that the tool's message
// must contain.
struct BrokenSource {
  std::string source, text, complaint;
};

TEST_F(DataTool, RefusesBrokenSources) {
  // The first two cases just overstep the window. In QORPLAY the title starts at 100 + 8 * 20 =
  // 260, so the box ends at 255 + 8 * 20 + 13 = 428, past 400. In TAKT eight entries reach 200 +
  // 16 * 8 + 16 = 344, and 3 pixels of margin make 347, past 345; seven would fit.
  const BrokenSource cases[] = {
      {"menus/QORPLAY.txt",
       "file QORPLAY.PDM\nwindow 100 200 400 350\nmenu 1 at 20 width 20 \"Abspielen\"\nentry 2 Vor \"Vor\"\n",
       "leaves the window"},
      {"menus/TAKT.txt",
       "file TAKT.PDM\nwindow 100 200 400 345\nmenu 1 at 1 width 9 \"Takt\"\nentry 2 A \"1\"\nentry 3 B \"2\"\n"
       "entry 4 C \"3\"\nentry 5 D \"4\"\nentry 6 E \"5\"\nentry 7 F \"6\"\nentry 8 G \"7\"\nentry 9 H \"8\"\n",
       "leaves the window"},
      {"menus/PLAYER.txt",
       "file PLAYER.PDM\nwindow 41 110 610 450\nmenu 1 at 1 width 70 \"Hinweise\"\nentry 2 Long \""
       "12345678901234567890123456789012345678901234567890123456789012345678901\"\n",
       "longer than 70"},
      {"menus/PLAYER.txt", "file PLAYER.PDM\nwindow 41 110 610 450\nmenu 1 at 1 width 9 \"Hinweise\"\nentry 3 X \"x\"\n",
       "gives entry 2"},
      {"menus/PLAYER.txt", "file PLAYER.PDM\nwindow 41 110 610 450\nmenu 1 at 1 width 9 \"Hinweise\"\nentry 2 \"x\"\n",
       "expected \"entry E NAME"},
      {"menus/PLAYER.txt",
       "file PLAYER.PDM\nwindow 41 110 610 450\nmenu 1 at 1 width 9 \"Hinweise\"\nentry 2 first \"x\"\n",
       "\"first\" is not a name"},
      {"menus/PLAYER.txt",
       "file PLAYER.PDM\nwindow 41 110 610 450\nmenu 1 at 1 width 9 \"Hinweise\"\nentry 2 Hint \"x\"\n"
       "menu 2 at 12 width 9 \"Mehr\"\nentry 2 Hint \"y\"\n",
       "Hint names (1, 2) already"},
      {"menus/PLAYER.txt", "file PLAYER.PDM\nwindow 41 110 610 450\nmenu 1 at 1 width 9 \"Preis €\"\n",
       "code page 437"},
      {"icons/neutral.txt", "icon default 3x2\n777\n77\n", "row of 2 pixels"},
      {"icons/neutral.txt", "icon default 2x2\n7G\n77\n", "not a colour digit"},
      {"icons/neutral.txt", "icon 80 2x2\n77\n77\n", "defined twice"},
      {"icons/neutral.txt", "icon 8 2x2\n77\n77\n", "no default icon"},
      {"setup/LICHT.txt", "file LICHT.SUP\npalette off\nlamp A 1 0\n", "outside 2..15"},
      {"help/TEST.txt", "file TEST.WRI\npage\n0|" + std::string(53, 'x') + "\n", "longer than 52"},
      {"lists/NoName.txt", "list NoName\nlist Other\n", "one list per source"},
      {"lists/NoName.txt", "list No Name\n", "expected \"list NAME\""},
      {"collections/BEISPIEL.txt", "collection BEISPIEL\nsetup LICHT.SUP\nmodule Lauflicht\nstep 1 AZ 100 100\n",
       "no lamp Z"},
      {"collections/BEISPIEL.txt", "collection BEISPIEL\nsetup LICHT.SUP\nmodule Lauflichter1\n", "1 to 10 characters"},
      {"collections/BEISPIEL.txt", "collection BEISPIEL\nsetup LICHT.SUP\nmodule A\nstep 13 A 100 100\n", "13 lies outside"},
      {"collections/BEISPIEL.txt", "collection BEISPIEL\nsetup LICHT.SUP\nmodule A\nstep 1 A 10000 100\n", "10000 lies outside"},
      {"collections/BEISPIEL.txt", "collection BEISPIEL\nsetup LICHT.SUP\nmodule A\nstep 2 A 1 1\nstep 2 B 1 1\n",
       "given twice"},
      {"collections/BEISPIEL.txt", "collection BEISPIEL\nsetup OTHER.SUP\nmodule A\n", "no source builds"},
      {"collections/BEISPIEL.txt", "collection NoName\nsetup LICHT.SUP\nmodule A\n", "also builds NoName.Idx"},
  };
  for (const BrokenSource& c : cases) {
    // Without a new copy the source broken by an earlier case would remain, and the tool could
    // stop at that one instead.
    Fresh();
    Write(c.source, c.text);
    EXPECT_EQ(Run(), 1) << c.source << ": " << c.text;
    // The exit code alone would also accept a refusal for some other reason.
    EXPECT_NE(message.find(c.complaint), std::string::npos) << c.source << " said: " << message;
  }
}

}  // namespace
