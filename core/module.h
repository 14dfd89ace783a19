#pragma once
// The base of every screen: its pages of widgets, the result fields the
// toolkit fills, and the three operations a screen overrides. One screen
// starts another with RunModule and waits in it until the other has closed.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/menu_pair.h"
#include "core/page.h"
#include "files/hand_over.h"
#include "files/light_module.h"
#include "ui/image_store.h"
#include "ui/menu_definition.h"

namespace core {

using WidgetId = std::string;
inline constexpr int kPageCount = 5;

// EventCode values, and the Trigger that accepts a left click of either kind.
namespace event {
inline constexpr uint8_t kNone = 0, kReleased = 2, kMoved = 4, kHeld = 8, kLeftClick = 10, kLeftDouble = 15,
                         kOtherClick = 20, kOtherDouble = 25;
}
inline constexpr int16_t kTriggerLeftAny = 30;
bool EventMatches(uint8_t event, int16_t trigger);

class Module {
 public:
  Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  virtual ~Module() = default;

  virtual void HandleCommand(const WidgetId& id);
  virtual void Setup();
  virtual void Done();  // base: leaves graphics mode and sets QuitLoop

  // Setup through the screen's own slot, then the mouse queue is reset so
  // that clicks made while it drew are dropped.
  void Init();
  void Close();  // runs Done
  void RunEventLoop();

  uint8_t PollEvent();
  void HitTest(int x1, int y1, int x2, int y2);
  int PointerInRect(int x1, int y1, int x2, int y2, int& x, int& y);
  // Polls (yielding) until a button is released anywhere: the end of the
  // press feedback of buttons.
  void WaitForRelease();

  void OpenPage(int page, int x1, int y, int x2);
  void ClosePage(int page);
  void FreePageWidgets();
  Page& CurrentPageRef() { return Pages[CurrentPage]; }

  void ClearOpenHandOver();
  void ClearSaveHandOver();

  // Fields the loop and the toolkit work on.
  Button* NewButton = nullptr;
  IconButton* NewIconButton = nullptr;
  NumberField* NewNumberField = nullptr;
  TextField* NewTextField = nullptr;
  Tile* NewTile = nullptr;
  Tile* SelectedTile = nullptr;
  HotArea* NewHotArea = nullptr;
  Slider* NewVSlider = nullptr;
  Slider* NewHSlider = nullptr;

  files::LightModule ModuleRecord;
  int16_t ModuleCount = 0;
  uint8_t MenuBarActive = 0;
  uint8_t QuitLoop = 0;
  uint8_t PendingEvent = 0;
  files::HandOverRecord HandOverRecord;
  uint8_t HitFlag = 0;
  int16_t MouseX = 0, MouseY = 0;
  Rect FiredRect;
  double NumberResult = 0;
  std::string TextResult;
  int16_t SliderPosition = 0;
  std::string IoErrorText;
  std::array<Page, kPageCount + 1> Pages;  // [1..5]
  ui::Image BoxBackground;
  uint16_t DragStripSize = 0;
  ui::MenuDefinition MenuDef;
  int16_t MenuBackColour = 11, MenuTextColour = 0;
  int16_t MenuPage = 0;
  MenuPair MenuChoice;
  int16_t TextX = 0, TextY = 0;
  int16_t DialogResult = 0;
  int16_t MenuState = 0;
  uint8_t CurrentPage = 0;
  uint8_t PreviousPage = 0;
  uint8_t BlankerEnabled = 0;
  uint8_t ScreenBlanked = 0;
  // Set by a window opener that refused a window for lack of memory (it has
  // said so in a message box). Only RunModule reads it, after Setup: a screen
  // whose own window was refused never runs. A later window refused to a
  // running screen leaves it running; the opener's false return says so.
  bool WindowRefused = false;

 private:
  void RunPass();
  uint8_t TakeEvent();
  bool ScanIconButtons(uint8_t event);
  bool ScanHotAreas(uint8_t event);
  bool ScanNumberFields(uint8_t event);
  bool ScanTextFields(uint8_t event);
  bool ScanSliders(uint8_t event, bool vertical);
  bool ScanTiles(uint8_t event);
  void ToggleBlanker();
  void ForgetWidgetsOf(Page& page);
};

// Creates a screen of kind T, runs it until its Done and frees it. A screen
// whose window was refused is freed at once, without running its loop or
// its Done, and the launcher goes on as after any other screen; the answer
// is false then, for a launcher that would read what the screen hands over.
template <class T, class... Args>
bool RunModule(Args&&... args) {
  auto screen = std::make_unique<T>(std::forward<Args>(args)...);
  screen->Init();
  if (screen->WindowRefused) return false;
  screen->RunEventLoop();
  return true;
}

}  // namespace core
