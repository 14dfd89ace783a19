// The sound card's capture input in the real program. SDL's disk driver
// stands in for a card where the machine has none: it captures from a raw
// file the test writes, in real time. A capture that cannot start ends the
// start with one line of ours, whatever the sound libraries would say.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/light_module.h"
#include "e2e/show_run.h"
#include "support/sound_files.h"

namespace {

namespace fs = std::filesystem;

class AudioCaptureRun : public test::e2e::ShowRun {};

TEST_F(AudioCaptureRun, TheDrumPlayerStepsToThumpsCapturedFromTheDevice) {
  StoreModule(test::e2e::StepNumberModule());
  // Raw mono floats at the capture's 44.1 kHz: four thumps a second.
  test::sound::Tape tape(44100);
  tape.Thumps(60, 250);
  std::ofstream(Path("capture.raw"), std::ios::binary)
      .write(reinterpret_cast<const char*>(tape.samples().data()), std::streamsize(tape.samples().size() * 4));

  Run("wait 300\nclick 376 59\nwait 400\nclick 125 285\nwait 4000\nclick 339 285\nwait 200\nend\n",
      {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILEIN", Path("capture.raw")}}, {"--level", "audio", "--realtime"});
  std::vector<int> steps;
  for (const test::e2e::LampWrite& w : LampLog())
    if (w.byte != 0) steps.push_back(w.byte);
  // About sixteen thumps come while it plays; a loaded machine may lose a few.
  EXPECT_GE(steps.size(), 6u);
  EXPECT_LE(steps.size(), 17u);
  for (size_t k = 0; k < steps.size(); ++k) EXPECT_EQ(steps[k], int(k % 12) + 1) << "beat " << k;
}

TEST_F(AudioCaptureRun, NoDeviceIsOneLineNamingTheBackEnd) {
  struct Case {
    const char* what;
    std::string level;
    std::vector<std::pair<std::string, std::string>> env;
    const char* says;
  };
  std::vector<Case> cases = {
      {"the device's input is missing", "audio", {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILEIN", "gone.raw"}},
       "orvalux: audio: default capture device: "},
      {"a named device that is not there", "audio:Keine Karte", {{"SDL_AUDIODRIVER", "disk"}},
       "orvalux: audio: Keine Karte: "},
      {"no such sound system", "audio", {{"SDL_AUDIODRIVER", "nonesuch"}}, "orvalux: audio: cannot start the sound system: "},
  };
  // Where there is no card at all, the sound libraries' own complaints stay
  // quiet too.
  if (!fs::exists("/dev/snd")) cases.push_back({"no sound card", "audio", {{"SDL_AUDIODRIVER", "alsa"}}, "orvalux: audio: "});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::RunResult r = RunScript("wait 100\nend\n", c.env, {"--level", c.level});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
