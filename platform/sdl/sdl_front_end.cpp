#include "platform/sdl/sdl_front_end.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/keyboard.h"
#include "platform/monotonic_clock.h"
#include "platform/mouse.h"
#include "platform/run_error.h"
#include "platform/sdl/arrow_cursor.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/square_wave.h"
#include "platform/surface.h"

namespace platform::sdl {
namespace {

constexpr uint64_t kFrameIntervalUs = 16667;  // about 60 frames a second
constexpr uint64_t kSleepSliceUs = 10000;
// Each wake-up of an idle wait costs about 0.1 ms in SDL and Xlib alone, so
// 10 ms slices would keep an idle program near 1 % of a core. Input wakes
// the wait at once whatever the slice; the slice only bounds how late a
// wake-up that the host never signals could come.
constexpr uint64_t kWaitSliceMs = 50;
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

class SdlFrontEnd final : public FrontEnd {
 public:
  ~SdlFrontEnd() override {
    tone_.reset();
    if (cursor_) SDL_FreeCursor(cursor_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(const SdlSettings& settings, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("sdl: cannot start the video system: ") + SDL_GetError();
      return false;
    }
    video_started_ = true;
    int scale = std::clamp(settings.scale, 1, 16);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Orvalux", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                               kScreenHeight * scale, flags);
    if (!window_) {
      error = std::string("sdl: cannot open a window: ") + SDL_GetError();
      return false;
    }
    // No vsync: presenting must never hold up a timing loop.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      error = std::string("sdl: cannot draw into the window: ") + SDL_GetError();
      return false;
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
    if (!texture_) {
      error = std::string("sdl: cannot make the screen texture: ") + SDL_GetError();
      return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    UpdateGeometry();
    SDL_ShowCursor(SDL_DISABLE);
    cursor_shown_ = false;
    SDL_StartTextInput();
    start_us_ = MonotonicUs();
    clock_at_start_cs_ = TimeOfDayCs();
    tone_ = std::make_unique<SquareWave>();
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
    for (;;) {
      uint64_t now = NowUs();
      if (now >= t_us) break;
      uint64_t until = t_us - now > kSleepSliceUs ? now + kSleepSliceUs : t_us;
      SleepUntilMonotonicUs(start_us_ + until);
      DrainEvents();
      UpdateMouseRepeats(NowUs());
      ThrowIfClosed();
      Present(false);
    }
    last_host_poll_us_ = MonotonicUs();
  }

  // Real time passes by itself; modelled costs are paid by sleeping.
  void AdvanceUs(uint64_t us) override { SleepUntilUs(NowUs() + us); }

  void WaitForInput(uint64_t wake_at_us) override {
    Present(true);
    uint64_t now = NowUs();
    uint64_t wait_ms = kWaitSliceMs;
    if (wake_at_us <= now)
      wait_ms = 0;
    else if (wake_at_us - now < kWaitSliceMs * 1000)
      wait_ms = (wake_at_us - now + 999) / 1000;
    SDL_Event event;
    if (wait_ms == 0 ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, int(wait_ms))) {
      Handle(event);
      DrainEvents();
    }
    last_host_poll_us_ = MonotonicUs();
    UpdateMouseRepeats(NowUs());
    ThrowIfClosed();
  }

  void Present(bool force) override {
    SyncCursorVisibility();
    std::array<uint32_t, 16> colours{};
    const Surface& screen = Screen();
    for (int c = 0; c < 16; ++c) {
      Rgb8 rgb = screen.Shown(c);
      colours[size_t(c)] = 0xFF000000u | uint32_t(rgb.r) << 16 | uint32_t(rgb.g) << 8 | uint32_t(rgb.b);
    }
    bool changed = screen.dirty() || colours != shown_colours_ || needs_redraw_;
    if (!changed) return;
    uint64_t now = MonotonicUs();
    if (!force && now - last_present_us_ < kFrameIntervalUs) return;
    last_present_us_ = now;
    shown_colours_ = colours;
    needs_redraw_ = false;
    Screen().ClearDirty();
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
      const uint8_t* src = screen.Data();
      for (int y = 0; y < kScreenHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < kScreenWidth; ++x) row[x] = colours[src[x] & 15];
        src += kScreenWidth;
      }
      SDL_UnlockTexture(texture_);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest_);
    SDL_RenderPresent(renderer_);
    if (!first_frame_shown_) {
      first_frame_shown_ = true;
      // For the start-up benchmark: when the first picture reached the screen.
      if (std::getenv("ORVALUX_REPORT_FIRST_FRAME")) {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        std::fprintf(stderr, "first frame at %lld ns\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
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
    if (SDL_GetMouseFocus() == window_) {
      int wx = 0, wy = 0, x = 0, y = 0;
      SDL_GetMouseState(&wx, &wy);
      ToScreen(wx, wy, x, y);
      int cx = std::clamp(x, min_x, max_x), cy = std::clamp(y, min_y, max_y);
      if (cx != x || cy != y)
        SDL_WarpMouseInWindow(window_, ToWindow(dest_.x + cx * factor_ + factor_ / 2, window_w_, output_w_),
                              ToWindow(dest_.y + cy * factor_ + factor_ / 2, window_h_, output_h_));
    }
    if (min_x == 0 && min_y == 0 && max_x == kScreenWidth - 1 && max_y == kScreenHeight - 1) return;
    SDL_Rect rect{ToWindow(dest_.x + min_x * factor_, window_w_, output_w_),
                  ToWindow(dest_.y + min_y * factor_, window_h_, output_h_),
                  std::max(1, ToWindow((max_x - min_x + 1) * factor_, window_w_, output_w_)),
                  std::max(1, ToWindow((max_y - min_y + 1) * factor_, window_h_, output_h_))};
    SDL_SetWindowMouseRect(window_, &rect);
  }

  void Tone(int hz) override { tone_->SetTone(hz); }
  int32_t ClockAtStartCs() const override { return clock_at_start_cs_; }

 private:
  // Where the 640 x 480 picture sits in the window: the largest whole
  // factor that fits, centred, black around it.
  void UpdateGeometry() {
    SDL_GetWindowSize(window_, &window_w_, &window_h_);
    if (SDL_GetRendererOutputSize(renderer_, &output_w_, &output_h_) != 0) {
      output_w_ = window_w_;
      output_h_ = window_h_;
    }
    int factor = std::max(1, std::min(output_w_ / kScreenWidth, output_h_ / kScreenHeight));
    dest_ = {(output_w_ - kScreenWidth * factor) / 2, (output_h_ - kScreenHeight * factor) / 2,
             kScreenWidth * factor, kScreenHeight * factor};
    factor_ = factor;
    int cursor_scale = std::max(1, factor * window_w_ / std::max(1, output_w_));
    if (cursor_scale != cursor_scale_) {
      cursor_scale_ = cursor_scale;
      if (SDL_Cursor* cursor = MakeArrowCursor(cursor_scale)) {
        SDL_SetCursor(cursor);
        if (cursor_) SDL_FreeCursor(cursor_);
        cursor_ = cursor;
      }
    }
    needs_redraw_ = true;
    PointerRangeChanged();
  }

  // Window coordinates to screen pixels, kept on the screen.
  void ToScreen(int wx, int wy, int& x, int& y) const {
    double px = double(wx) * output_w_ / std::max(1, window_w_);
    double py = double(wy) * output_h_ / std::max(1, window_h_);
    x = std::clamp(int((px - dest_.x) / factor_), 0, kScreenWidth - 1);
    y = std::clamp(int((py - dest_.y) / factor_), 0, kScreenHeight - 1);
  }

  // Drawable pixels to window coordinates (they differ on dense displays).
  static int ToWindow(int output_px, int window_size, int output_size) {
    return output_px * window_size / std::max(1, output_size);
  }

  static int PcButton(Uint8 button) {
    switch (button) {
      case SDL_BUTTON_LEFT: return kLeftButton;
      case SDL_BUTTON_RIGHT: return kRightButton;
      case SDL_BUTTON_MIDDLE: return kMiddleButton;
      default: return 0;
    }
  }

  void DrainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
  }

  void Handle(const SDL_Event& event) {
    int x = 0, y = 0;
    switch (event.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateGeometry();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) needs_redraw_ = true;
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
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* cursor_ = nullptr;
  std::unique_ptr<SquareWave> tone_;
  bool video_started_ = false;
  bool closed_ = false;
  bool cursor_shown_ = false;
  bool swallow_text_ = false;
  bool needs_redraw_ = true;
  bool first_frame_shown_ = false;
  int window_w_ = kScreenWidth, window_h_ = kScreenHeight;
  int output_w_ = kScreenWidth, output_h_ = kScreenHeight;
  int factor_ = 1;
  int cursor_scale_ = 0;
  SDL_Rect dest_{0, 0, kScreenWidth, kScreenHeight};
  std::array<uint32_t, 16> shown_colours_{};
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
