#include "screens/video/video_list_player.h"

#include <memory>

#include "files/video_list.h"
#include "platform/mouse.h"
#include "platform/timing.h"
#include "screens/video/segment_play.h"
#include "ui/icon.h"

namespace screens {
namespace {

constexpr int kPlayingIcon = 53, kStoppedIcon = 54;
constexpr int kIconX = 113, kIconY = 452;

void DrawMark(int icon) {
  platform::PointerHidden hidden;
  ui::DrawIcon(kIconX, kIconY, icon);
}

}  // namespace

void VideoListPlayer::Setup() {
  CurrentPage = 4;
  ListName = "NONAME";
  List.Assign(files::ReadWorkingList());
}

// The end times add up from the start, so the lateness of one entry (it
// ends only at a beat's end) is taken from the next one's share.
void VideoListPlayer::PlayVideoList() {
  int64_t end_cs = platform::UnwrappedClock();
  for (int position = List.Next(VideoRing::kHead); position != VideoRing::kHead; position = List.Next(position)) {
    const files::VideoEntry& entry = List.At(position);
    end_cs += entry.PlayTime;
    if (!PlaySegment(*this, entry, end_cs)) return;
  }
}

void PlayWorkingVideoList() {
  DrawMark(kPlayingIcon);
  {
    auto list = std::make_unique<VideoListPlayer>();
    list->Init();
    list->PlayVideoList();
  }
  DrawMark(kStoppedIcon);
}

}  // namespace screens
