#pragma once
// The working video list played on the lamps, entry after entry and round
// again, each for its play time in its own beat, until a left click. It
// has no window: the main menu marks the run with two icons.

#include <string>

#include "core/module.h"
#include "screens/video/video_ring.h"

namespace screens {

class VideoListPlayer : public core::Module {
 public:
  // LoadVideoList: the working list into the ring; nothing is drawn.
  void Setup() override;
  // Never closed through a loop; Done only ends it (graphics stay).
  void Done() override { QuitLoop = 1; }

  // Returns at once when the list holds no entry.
  void PlayVideoList();

  VideoRing List;
  std::string ListName;
};

// What the main menu's choice does: icon 53 while the list plays, then
// icon 54, both at (113, 452).
void PlayWorkingVideoList();

}  // namespace screens
