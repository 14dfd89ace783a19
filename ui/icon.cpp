#include "ui/icon.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "platform/directory.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/record_file.h"

namespace ui {
namespace {

// The record's own width and height may claim more than it holds; only the
// part it holds is drawn, and stray colour values keep their low four bits.
void DrawIconRecord(int x, int y, const IconRecord& icon) {
  const int w = icon.DrawWidth();
  const int h = icon.DrawHeight();
  platform::HidePointer();
  for (int i = 1; i <= w; ++i)
    for (int j = 1; j <= h; ++j) platform::PutPixel(x + i, y + j, icon.colour[i - 1][j - 1] & 15);
  platform::ShowPointer();
}

// Every window draws a dozen icons or more: "Icon.Dat" is read whole once
// and kept for as long as the file stays the one that was read.
struct IconFileCache {
  std::string directory;
  std::optional<platform::FileStamp> stamp;
  std::vector<IconBytes> records;
};

const IconBytes* CachedIcon(int icon_index) {
  static IconFileCache cache;
  const std::optional<platform::FileStamp> stamp = platform::StampOf(kIconFile);
  if (!stamp) return nullptr;
  const std::string directory = platform::CurrentDirectory();
  if (cache.stamp != stamp || cache.directory != directory) {
    cache.directory = directory;
    cache.stamp.reset();
    cache.records.clear();
    platform::RecordFile file;
    file.Assign(kIconFile);
    file.Reset(kIconRecordBytes);
    const int32_t count = file.FileSize();
    cache.records.resize(size_t(std::max(count, 0)));
    for (IconBytes& record : cache.records) file.Read(record);
    file.Close();
    cache.stamp = stamp;
  }
  if (icon_index < 0 || size_t(icon_index) >= cache.records.size()) return nullptr;
  return &cache.records[size_t(icon_index)];
}

}  // namespace

IconRecord ReadIcon(int icon_index) {
  if (const IconBytes* cached = CachedIcon(icon_index)) return DecodeIcon(*cached);
  // A missing file or icon fails as a read of that record does.
  IconBytes bytes{};
  platform::ReadRecordAt(kIconFile, icon_index, bytes);
  return DecodeIcon(bytes);
}

void DrawIcon(int x, int y, int icon_index) { DrawIconRecord(x, y, ReadIcon(icon_index)); }

void AddIconButton(core::Module& m, int icon_index, int x, int y, int pressed, int bevel_style, int trigger,
                   std::string_view id) {
  const IconRecord icon = ReadIcon(icon_index);
  const int w = icon.DrawWidth();
  const int h = icon.DrawHeight();

  platform::HidePointer();
  platform::SetDrawColour(0);
  if (bevel_style == 1)
    platform::DrawRectangle(x - 1, y - 1, x + w + 2, y + h + 2);
  else
    platform::DrawRectangle(x - 2, y - 2, x + w + 3, y + h + 3);
  DrawIconRecord(x, y, icon);
  DrawIconBevel(x, y, x + w, y + h, pressed, bevel_style);
  platform::ShowPointer();

  auto b = std::make_unique<core::IconButton>();
  b->IconIndex = int16_t(icon_index);
  b->X1 = int16_t(x);
  b->Y1 = int16_t(y);
  b->X2 = int16_t(x + w);
  b->Y2 = int16_t(y + h);
  b->Pressed = int16_t(pressed);
  b->BevelStyle = int16_t(bevel_style);
  b->Trigger = int16_t(trigger);
  b->Id = std::string(id);
  m.NewIconButton = b.get();
  m.Pages[m.CurrentPage].IconButtons.push_back(std::move(b));
}

void DrawIconBevel(int x1, int y1, int x2, int y2, int pressed, int style) {
  platform::HidePointer();
  platform::SetDrawColour(pressed == 1 ? 15 : 8);
  platform::DrawLine(x2, y2 + 1, x1, y2 + 1);
  platform::DrawLine(x2 + 1, y1, x2 + 1, y2 + 1);
  if (style == 2) {
    platform::DrawLine(x2 + 1, y2 + 2, x1 - 1, y2 + 2);
    platform::DrawLine(x2 + 2, y1 - 1, x2 + 2, y2 + 2);
  }
  platform::SetDrawColour(pressed == 1 ? 8 : 15);
  platform::DrawLine(x1, y1, x1, y2);
  platform::DrawLine(x1, y1, x2, y1);
  if (style == 2) {
    platform::DrawLine(x1 - 1, y1 - 1, x1 - 1, y2 + 1);
    platform::DrawLine(x1 - 1, y1 - 1, x2 + 1, y1 - 1);
  }
  platform::ShowPointer();
}

}  // namespace ui
