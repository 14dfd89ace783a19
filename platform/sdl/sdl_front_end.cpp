#include "platform/sdl/sdl_front_end.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/monotonic_clock.h"
#include "platform/mouse.h"
#include "platform/program_message.h"
#include "platform/run_error.h"
#include "platform/sdl/arrow_cursor.h"
#include "platform/sdl/frame_painter.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/square_wave.h"
#include "platform/sdl/window_fit.h"
#include "platform/sdl/x_server_probe.h"
#include "platform/surface.h"

namespace platform::sdl {
namespace {

constexpr uint64_t kFrameIntervalUs = 16667;  // about 60 frames a second
// A sleep this short is slept on the precise clock alone; a longer one
// waits on the host's events (millisecond resolution) until this much is
// left, so that the window still answers at once. Every wake-up costs.
constexpr uint64_t kPreciseSleepUs = 40000;
// Busy loops poll the mouse many thousand times a second; asking the host
// for its events once a millisecond is plenty and keeps polling cheap.
constexpr uint64_t kHostPollIntervalUs = 1000;

int32_t TimeOfDayCs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return local.tm_hour * 360000 + local.tm_min * 6000 + local.tm_sec * 100 + int32_t(ts.tv_nsec / 10000000);
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Which of SDL's drivers can reach a display, in SDL's own order; empty
// when there is none. Without this SDL tries every driver it knows, prints
// their complaints and may even come up on one that shows nothing.
std::string DisplayDrivers() {
  std::string drivers;
  if (Set("DISPLAY")) drivers = "x11";
  bool wayland = Set("WAYLAND_DISPLAY");
  if (!wayland && Set("XDG_RUNTIME_DIR"))
    wayland = std::filesystem::exists(std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "wayland-0");
  if (wayland) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

class SdlFrontEnd final : public FrontEnd {
 public:
  ~SdlFrontEnd() override {
    tone_.reset();
    if (cursor_) SDL_FreeCursor(cursor_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(const SdlSettings& settings, std::string& error) {
    // A driver the user named is the user's business.
    std::string drivers;
    if (!Set("SDL_VIDEODRIVER")) {
      drivers = DisplayDrivers();
      if (drivers.empty()) {
        error = "sdl: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                "--video headless runs without a window";
        return false;
      }
      SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      const std::string display = drivers == "x11" ? std::getenv("DISPLAY") : "";
      if (!display.empty() && !XServerAnswers(display))
        error = "sdl: no X server answers on " + display + " (DISPLAY); --video headless runs without a window";
      else
        error = std::string("sdl: cannot start the video system: ") + SDL_GetError();
      return false;
    }
    video_started_ = true;
    // X11 copies the window's pixels straight to the server, only the
    // rectangles that changed; SDL's default there is a GL texture that is
    // drawn whole for every change (and, without a GPU, by the CPU). Other
    // systems keep SDL's choice.
    for (const char* direct : {"x11", "offscreen", "dummy"})
      if (std::strcmp(SDL_GetCurrentVideoDriver(), direct) == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The sound system starts beside the window, not before it.
    tone_ = std::make_unique<SquareWave>();

    SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) SDL_GetDisplayBounds(0, &bounds);
    const Area usable{bounds.x, bounds.y, bounds.w, bounds.h};
    const int fitting = FittingScale(usable);
    int scale = settings.scale > 0 ? settings.scale : fitting;
    if (scale > fitting) {
      const std::string asked = settings.scale_from.empty() ? "--scale " + std::to_string(scale) : settings.scale_from;
      PrintMessage(asked + " does not fit the screen (" + std::to_string(usable.w) + " x " + std::to_string(usable.h) +
                   " usable); using " + std::to_string(fitting));
      scale = fitting;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The window manager places it: it knows its panels and its frames.
    window_ = SDL_CreateWindow("Orvalux", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kScreenWidth * scale,
                               kScreenHeight * scale, flags);
    if (!window_) {
      error = std::string("sdl: cannot open a window: ") + SDL_GetError();
      return false;
    }
    SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
    if (!UpdateGeometry()) {
      error = std::string("sdl: cannot draw into the window: ") + SDL_GetError();
      return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
    cursor_shown_ = false;
    SDL_StartTextInput();
    start_us_ = MonotonicUs();
    clock_at_start_cs_ = TimeOfDayCs();
    return true;
  }

  uint64_t NowUs() override { return MonotonicUs() - start_us_; }
  bool Realtime() const override { return true; }

  void Pump() override {
    uint64_t now = MonotonicUs();
    if (now - last_host_poll_us_ < kHostPollIntervalUs) return;
    last_host_poll_us_ = now;
    DrainEvents();
    UpdateMouseRepeats(NowUs());
    ThrowIfClosed();
    Present(false);
  }

  void SleepUntilUs(uint64_t t_us) override {
    // A sleep the eye would notice shows the latest picture first. The many
    // short sleeps that pay modelled hardware costs keep to the frame rate,
    // or presenting would take longer than the sleeps themselves.
    Present(t_us - std::min(t_us, NowUs()) >= kFrameIntervalUs);
    // The host's events wake the wait, so a long sleep still answers the
    // window at once; the last stretch is slept on the precise clock.
    for (;;) {
      uint64_t now = NowUs();
      if (now >= t_us) break;
      if (t_us - now <= kPreciseSleepUs) {
        SleepUntilMonotonicUs(start_us_ + t_us);
        break;
      }
      WaitForHost(int((t_us - now - kPreciseSleepUs) / 1000) + 1);
      last_host_poll_us_ = MonotonicUs();
      UpdateMouseRepeats(NowUs());
      ThrowIfClosed();
      Present(false);
    }
  }

  // Real time passes by itself; modelled costs are paid by sleeping.
  void AdvanceUs(uint64_t us) override { SleepUntilUs(NowUs() + us); }

  void WaitForInput(uint64_t wake_at_us) override {
    Present(true);
    // Nothing due: sleep until the host has something to say.
    int wait_ms = -1;
    if (wake_at_us != kForever) {
      uint64_t now = NowUs();
      wait_ms = wake_at_us <= now ? 0 : int(std::min<uint64_t>((wake_at_us - now + 999) / 1000, INT32_MAX));
    }
    WaitForHost(wait_ms);
    last_host_poll_us_ = MonotonicUs();
    UpdateMouseRepeats(NowUs());
    ThrowIfClosed();
  }

  void Present(bool force) override {
    SyncCursorVisibility();
    if (!surface_) return;
    const Surface& screen = Screen();
    MappedColours colours{};
    for (int c = 0; c < 16; ++c) {
      Rgb8 rgb = screen.Shown(c);
      colours[size_t(c)] = SDL_MapRGB(surface_->format, rgb.r, rgb.g, rgb.b);
    }
    if (!screen.dirty() && colours == last_colours_ && !needs_paint_ && !needs_update_) return;
    uint64_t now = MonotonicUs();
    if (!force && now - last_present_us_ < kFrameIntervalUs) return;
    last_present_us_ = now;
    last_colours_ = colours;
    needs_paint_ = false;
    const int top = screen.touched_top(), bottom = screen.touched_bottom();
    Screen().ClearDirty();

    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    PixelTarget target{static_cast<uint8_t*>(surface_->pixels), surface_->pitch, surface_->format->BytesPerPixel,
                       surface_->w, surface_->h};
    const std::vector<Area>& changed = painter_.Paint(screen.Data(), colours, SDL_MapRGB(surface_->format, 0, 0, 0),
                                                      target, top, bottom);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    if (needs_update_) {
      // The host lost what it showed (uncovered, resized): all of it again.
      SDL_UpdateWindowSurface(window_);
      needs_update_ = false;
    } else if (!changed.empty()) {
      rects_.clear();
      for (const Area& a : changed) rects_.push_back({a.x, a.y, a.w, a.h});
      SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
    } else {
      return;
    }
    if (!first_frame_shown_) {
      first_frame_shown_ = true;
      // For the start-up benchmark: when the first picture reached the screen.
      if (std::getenv("ORVALUX_REPORT_FIRST_FRAME")) {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        PrintMessage("first frame at " + std::to_string((long long)ts.tv_sec * 1000000000LL + ts.tv_nsec) + " ns");
      }
    }
  }

  void PointerRangeChanged() override {
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    GetPointerRange(min_x, max_x, min_y, max_y);
    // The host will not warp a confined cursor, so the old confinement goes
    // first: bring the host cursor to where the driver now holds the
    // pointer, then confine it.
    SDL_SetWindowMouseRect(window_, nullptr);
    const int f = placement_.factor;
    if (SDL_GetMouseFocus() == window_) {
      int wx = 0, wy = 0, x = 0, y = 0;
      SDL_GetMouseState(&wx, &wy);
      ToScreen(wx, wy, x, y);
      int cx = std::clamp(x, min_x, max_x), cy = std::clamp(y, min_y, max_y);
      if (cx != x || cy != y)
        SDL_WarpMouseInWindow(window_, ToWindowX(placement_.x + cx * f + f / 2),
                              ToWindowY(placement_.y + cy * f + f / 2));
    }
    if (min_x == 0 && min_y == 0 && max_x == kScreenWidth - 1 && max_y == kScreenHeight - 1) return;
    SDL_Rect rect{ToWindowX(placement_.x + min_x * f), ToWindowY(placement_.y + min_y * f),
                  std::max(1, ToWindowX((max_x - min_x + 1) * f)), std::max(1, ToWindowY((max_y - min_y + 1) * f))};
    SDL_SetWindowMouseRect(window_, &rect);
  }

  void Tone(int hz) override { tone_->SetTone(hz); }
  int32_t ClockAtStartCs() const override { return clock_at_start_cs_; }

  // The picture stays the program's; what the outputs have to say goes
  // into the title. Any event wakes the wait; this one is ignored.
  void ShowStatus(const std::string& text) override {
    SDL_SetWindowTitle(window_, text.empty() ? "Orvalux" : ("Orvalux - " + text).c_str());
  }
  void WakeFromOtherThread() override {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
  }

 private:
  // The window's pixels and where the picture sits in them; called again
  // whenever the window's size changes.
  bool UpdateGeometry() {
    SDL_GetWindowSize(window_, &window_w_, &window_h_);
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) return false;
    placement_ = PicturePlacement(surface_->w, surface_->h);
    painter_.Invalidate();
    needs_paint_ = true;
    int cursor_scale = std::max(1, placement_.factor * window_w_ / std::max(1, surface_->w));
    if (cursor_scale != cursor_scale_) {
      cursor_scale_ = cursor_scale;
      if (SDL_Cursor* cursor = MakeArrowCursor(cursor_scale)) {
        SDL_SetCursor(cursor);
        if (cursor_) SDL_FreeCursor(cursor_);
        cursor_ = cursor;
      }
    }
    PointerRangeChanged();
    return true;
  }

  void ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Some hosts report no size change when the size stays the same.
    if (!UpdateGeometry()) surface_ = nullptr;
  }

  // Window coordinates to picture pixels, kept on the picture. The window's
  // pixels and its coordinates differ on dense displays.
  void ToScreen(int wx, int wy, int& x, int& y) const {
    int sw = surface_ ? surface_->w : window_w_, sh = surface_ ? surface_->h : window_h_;
    DrawableToPicture(placement_, int(int64_t(wx) * sw / std::max(1, window_w_)),
                      int(int64_t(wy) * sh / std::max(1, window_h_)), x, y);
  }
  int ToWindowX(int px) const { return surface_ ? int(int64_t(px) * window_w_ / std::max(1, surface_->w)) : px; }
  int ToWindowY(int py) const { return surface_ ? int(int64_t(py) * window_h_ / std::max(1, surface_->h)) : py; }

  static int PcButton(Uint8 button) {
    switch (button) {
      case SDL_BUTTON_LEFT: return kLeftButton;
      case SDL_BUTTON_RIGHT: return kRightButton;
      case SDL_BUTTON_MIDDLE: return kMiddleButton;
      default: return 0;
    }
  }

  // Waits up to timeout_ms (-1: as long as it takes) for the host's next
  // event, then takes every event there is.
  void WaitForHost(int timeout_ms) {
    SDL_Event event;
    if (timeout_ms == 0 ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms)) {
      Handle(event);
      DrainEvents();
    }
  }

  void DrainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
  }

  // Alt+Enter and F11 switch between window and fullscreen, as in DOS
  // emulators; the program never sees them.
  static bool TogglesFullscreen(const SDL_Keysym& key) {
    return key.sym == SDLK_F11 || ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
  }

  void Handle(const SDL_Event& event) {
    int x = 0, y = 0;
    switch (event.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !UpdateGeometry()) surface_ = nullptr;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) needs_update_ = true;
        break;
      case SDL_MOUSEMOTION:
        ToScreen(event.motion.x, event.motion.y, x, y);
        FeedPointerMove(x, y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int button = PcButton(event.button.button);
        if (button == 0) break;
        ToScreen(event.button.x, event.button.y, x, y);
        if (event.type == SDL_MOUSEBUTTONDOWN)
          FeedButtonDown(button, x, y);
        else
          FeedButtonUp(button, x, y);
        break;
      }
      case SDL_KEYDOWN: {
        if (TogglesFullscreen(event.key.keysym)) {
          swallow_text_ = false;
          if (!event.key.repeat) ToggleFullscreen();
          break;
        }
        swallow_text_ = SwallowsText(event.key.keysym);
        PcKey key;
        if (KeyDownToPcKey(event.key.keysym, key)) {
          if (key.extended)
            FeedExtendedKey(key.code);
          else
            FeedKey(key.code);
        }
        break;
      }
      case SDL_TEXTINPUT:
        // The text of Alt+X or Ctrl+C belongs to the shortcut.
        if (swallow_text_) {
          swallow_text_ = false;
          break;
        }
        for (uint8_t code : TextToCodes(event.text.text)) FeedKey(code);
        break;
      default:
        break;
    }
  }

  void SyncCursorVisibility() {
    bool visible = PointerVisible();
    if (visible == cursor_shown_) return;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    cursor_shown_ = visible;
  }

  void ThrowIfClosed() {
    if (closed_) throw ExitProgram(0);
  }

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's pixels; SDL owns it
  SDL_Cursor* cursor_ = nullptr;
  std::unique_ptr<SquareWave> tone_;
  FramePainter painter_;
  std::vector<SDL_Rect> rects_;
  bool video_started_ = false;
  bool closed_ = false;
  bool cursor_shown_ = false;
  bool swallow_text_ = false;
  bool needs_paint_ = true;    // the picture must be painted even if unchanged
  bool needs_update_ = false;  // the whole window must be sent again
  bool first_frame_shown_ = false;
  int window_w_ = kScreenWidth, window_h_ = kScreenHeight;
  int cursor_scale_ = 0;
  Placement placement_;
  MappedColours last_colours_{};
  uint64_t start_us_ = 0;
  uint64_t last_present_us_ = 0;
  uint64_t last_host_poll_us_ = 0;
  int32_t clock_at_start_cs_ = 0;
};

}  // namespace

std::unique_ptr<FrontEnd> MakeSdlFrontEnd(const SdlSettings& settings, std::string& error) {
  auto front_end = std::make_unique<SdlFrontEnd>();
  if (!front_end->Open(settings, error)) return nullptr;
  return front_end;
}

}  // namespace platform::sdl
