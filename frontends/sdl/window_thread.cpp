#include "frontends/sdl/window_thread.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>

#include "frontends/sdl/arrow_cursor.h"
#include "frontends/sdl/key_map.h"
#include "frontends/sdl/x_server_probe.h"
#include "platform/mouse.h"
#include "platform/program_message.h"

namespace platform::sdl {
namespace {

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

int PcButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return kLeftButton;
    case SDL_BUTTON_RIGHT: return kRightButton;
    case SDL_BUTTON_MIDDLE: return kMiddleButton;
    default: return 0;
  }
}

// Alt+Enter and F11 switch between window and fullscreen, as in DOS
// emulators; the program never sees them.
bool TogglesFullscreen(const SDL_Keysym& key) {
  return key.sym == SDLK_F11 || ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
}

void Signal(int fd) {
  const uint64_t one = 1;
  ssize_t ignored = write(fd, &one, sizeof one);
  (void)ignored;
}

// The X display under the window, to sleep on its connection; null on
// other systems.
void* X11Display(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}
int X11Connection(void* display) { return ConnectionNumber(static_cast<Display*>(display)); }
// Events Xlib has read and not yet handed on; no request to the server.
bool X11EventsQueued(void* display) { return QLength(static_cast<Display*>(display)) > 0; }

// SIGINT and SIGTERM close the window, as SDL's own handlers do; those
// only take effect when SDL next takes events, and the signal may reach a
// thread that never does, while the window thread sleeps on.
std::atomic<int> quit_wake_fd{-1};
std::atomic<bool> quit_signalled{false};

void OnQuitSignal(int) {
  quit_signalled = true;
  if (int fd = quit_wake_fd; fd >= 0) Signal(fd);
}

// Copies the rows of from into to.
void CopyRows(const uint8_t* from, uint8_t* to, const RowMask& rows) {
  for (int y = 0; y < kScreenHeight; ++y)
    if (HasRow(rows, y)) std::memcpy(to + size_t(y) * kScreenWidth, from + size_t(y) * kScreenWidth, kScreenWidth);
}

void AddRows(RowMask& to, const RowMask& rows) {
  for (size_t w = 0; w < to.size(); ++w) to[w] |= rows[w];
}

PixelFormat FormatOf(const SDL_PixelFormat& f) {
  return {f.Rshift, f.Gshift, f.Bshift, f.Rloss, f.Gloss, f.Bloss, f.Amask};
}

}  // namespace

WindowThread::~WindowThread() {
  stopping_ = true;
  if (waker_.joinable()) {
    Signal(wake_signal_);
    waker_.join();
  }
  if (thread_.joinable()) {
    Signal(wake_signal_);
    if (wake_event_ != 0) {
      SDL_Event event{};
      event.type = wake_event_;
      SDL_PushEvent(&event);
    }
    thread_.join();
  }
  for (int fd : {wake_signal_, input_signal_})
    if (fd >= 0) close(fd);
}

bool WindowThread::Open(const SdlSettings& settings, std::string& error) {
  wake_signal_ = eventfd(0, EFD_CLOEXEC);
  input_signal_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_signal_ < 0 || input_signal_ < 0) {
    error = std::string("sdl: cannot start the window's thread: ") + std::strerror(errno);
    return false;
  }
  std::promise<std::string> opened;
  std::future<std::string> result = opened.get_future();
  thread_ = std::thread([this, settings, opened = std::move(opened)]() mutable {
    std::string why;
    if (!Start(settings, why)) {
      Finish();
      opened.set_value(why.empty() ? "sdl: cannot open a window" : why);
      return;
    }
    opened.set_value("");
    Run();
    Finish();
  });
  error = result.get();
  if (!error.empty()) return false;
  pthread_setname_np(thread_.native_handle(), "window");
  if (!x_display_) {
    waker_ = std::thread([this] { WakerLoop(); });
    pthread_setname_np(waker_.native_handle(), "window-waker");
  }
  return true;
}

bool WindowThread::Start(const SdlSettings& settings, std::string& error) {
  // A driver the user named is the user's business.
  if (!Set("SDL_VIDEODRIVER")) {
    std::string drivers = DisplayDrivers();
    if (drivers.empty()) {
      error = "sdl: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
              "--video headless runs without a window";
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  quit_signalled = false;
  quit_wake_fd = wake_signal_;
  struct sigaction quit{};
  quit.sa_handler = &OnQuitSignal;
  sigemptyset(&quit.sa_mask);
  for (int sig : {SIGINT, SIGTERM}) sigaction(sig, &quit, nullptr);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* display = std::getenv("DISPLAY");
    if (!Set("SDL_VIDEODRIVER") && display && *display && !XServerAnswers(display))
      error = std::string("sdl: no X server answers on ") + display + " (DISPLAY); --video headless runs without a window";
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
  wake_event_ = SDL_RegisterEvents(1);
  if (wake_event_ == Uint32(-1)) {
    wake_event_ = 0;
    error = "sdl: no event left for the window's thread";
    return false;
  }

  SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) SDL_GetDisplayBounds(0, &bounds);
  const Area usable{bounds.x, bounds.y, bounds.w, bounds.h};
  Size size = FittingWindow(usable);
  if (settings.scale > 0) {
    int scale = settings.scale;
    const int fitting = FittingScale(usable);
    if (scale > fitting) {
      const std::string asked = settings.scale_from.empty() ? "--scale " + std::to_string(scale) : settings.scale_from;
      PrintMessage(asked + " does not fit the screen (" + std::to_string(usable.w) + " x " + std::to_string(usable.h) +
                   " usable); using " + std::to_string(fitting));
      scale = fitting;
    }
    size = {kScreenWidth * scale, kScreenHeight * scale};
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // SDL asks for a position that window managers take as the user's, the
  // frame's corner; centred as SDL would, the title bar pushes the frame
  // off the bottom of a screen the window just fits.
  const int x = usable.x + std::max(0, (usable.w - size.w) / 2);
  const int y = usable.y + std::max(0, (usable.h - kTitleBarPx - size.h) / 2);
  window_ = SDL_CreateWindow("Orvalux", x, y, size.w, size.h, flags);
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
  x_display_ = X11Display(window_);
  return true;
}

void WindowThread::Finish() {
  struct sigaction standard{};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  for (int sig : {SIGINT, SIGTERM}) sigaction(sig, &standard, nullptr);
  quit_wake_fd = -1;
  if (cursor_) SDL_FreeCursor(cursor_);
  cursor_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_started_ = false;
}

void WindowThread::Run() {
  while (!stopping_) {
    WaitForWork();
    if (quit_signalled.exchange(false)) {
      closed_ = true;
      Signal(input_signal_);
    }
    // One look at the host per wake-up: every SDL_PollEvent would look again.
    SDL_PumpEvents();
    SDL_Event events[32];
    int n = 0;
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
      for (int i = 0; i < n; ++i) Handle(events[i]);
    if (stopping_) break;
    ApplyTitle();
    ApplyConfinement();
    TakeHandOver();
    PaintAndSend();
  }
}

// On X11 the thread sleeps on the display's connection and on the
// program's eventfd at once. Presenting reads the server's answers, and
// events that came with them wait in Xlib's queue, not on the connection:
// then it does not sleep.
void WindowThread::WaitForWork() {
  if (!x_display_) {
    SDL_Event event;
    if (SDL_WaitEvent(&event))
      Handle(event);
    else
      SDL_Delay(10);  // the event system failed; never spin on it
    return;
  }
  if (X11EventsQueued(x_display_) || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  pollfd fds[2] = {{X11Connection(x_display_), POLLIN, 0}, {wake_signal_, POLLIN, 0}};
  if (poll(fds, 2, -1) > 0 && (fds[1].revents & POLLIN)) {
    uint64_t count = 0;
    ssize_t ignored = read(wake_signal_, &count, sizeof count);
    (void)ignored;
  }
}

// Elsewhere pushing an event wakes SDL's wait; that takes SDL's locks,
// which the window thread may hold while the scheduler has it wait, so the
// program's thread only counts up an eventfd and this helper turns that
// into the event.
void WindowThread::WakerLoop() {
  for (;;) {
    uint64_t count = 0;
    if (read(wake_signal_, &count, sizeof count) != ssize_t(sizeof count)) {
      if (errno == EINTR) continue;
      return;
    }
    if (stopping_) return;
    SDL_Event event{};
    event.type = wake_event_;
    SDL_PushEvent(&event);
  }
}

void WindowThread::Wake() { Signal(wake_signal_); }

bool WindowThread::Show(const uint8_t* frame, const RowMask& rows, const Palette& palette, bool pointer_visible) {
  if (!hand_over_mutex_.try_lock()) return false;
  HandOver& h = hand_over_;
  CopyRows(frame, h.frame.data(), rows);
  AddRows(h.rows, rows);
  h.palette = palette;
  h.pointer_visible = pointer_visible;
  h.pending = true;
  hand_over_mutex_.unlock();
  Wake();
  return true;
}

void WindowThread::ConfinePointer(int min_x, int max_x, int min_y, int max_y) {
  confinement_[0] = min_x;
  confinement_[1] = max_x;
  confinement_[2] = min_y;
  confinement_[3] = max_y;
  ++confinement_serial_;
  Wake();
}

bool WindowThread::TakeInput(std::vector<HostInput>& into) {
  if (!input_mutex_.try_lock()) return false;
  into.insert(into.end(), input_.begin(), input_.end());
  input_.clear();
  input_mutex_.unlock();
  return true;
}

void WindowThread::ClearInputSignal() {
  uint64_t count = 0;
  ssize_t ignored = read(input_signal_, &count, sizeof count);
  (void)ignored;
}

void WindowThread::WakeProgram() { Signal(input_signal_); }

void WindowThread::SetTitle(const std::string& title) {
  {
    std::lock_guard lock(title_mutex_);
    title_ = title;
    title_changed_ = true;
  }
  Wake();
}

void WindowThread::ApplyTitle() {
  std::lock_guard lock(title_mutex_);
  if (!title_changed_) return;
  title_changed_ = false;
  SDL_SetWindowTitle(window_, title_.c_str());
}

void WindowThread::Queue(const HostInput& input) {
  {
    std::lock_guard lock(input_mutex_);
    input_.push_back(input);
  }
  Signal(input_signal_);
}

void WindowThread::TakeHandOver() {
  std::lock_guard lock(hand_over_mutex_);
  HandOver& h = hand_over_;
  if (!h.pending) return;
  CopyRows(h.frame.data(), frame_.data(), h.rows);
  AddRows(frame_rows_, h.rows);
  palette_ = h.palette;
  pointer_visible_ = h.pointer_visible;
  h.rows = {};
  h.pending = false;
  has_frame_ = true;
}

void WindowThread::PaintAndSend() {
  if (pointer_visible_ != cursor_shown_) {
    SDL_ShowCursor(pointer_visible_ ? SDL_ENABLE : SDL_DISABLE);
    cursor_shown_ = pointer_visible_;
  }
  if (!surface_ || (!has_frame_ && !needs_update_ && frame_rows_ == RowMask{})) return;
  const bool programs_frame = has_frame_;
  has_frame_ = false;
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  PixelTarget target{static_cast<uint8_t*>(surface_->pixels), surface_->pitch, surface_->format->BytesPerPixel,
                     surface_->w, surface_->h, FormatOf(*surface_->format)};
  const std::vector<Area>& changed = painter_.Paint(frame_.data(), palette_, target, frame_rows_);
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  frame_rows_ = {};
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
  if (programs_frame && !first_frame_shown_) {
    first_frame_shown_ = true;
    // For the start-up benchmark: when the first picture reached the screen.
    if (std::getenv("ORVALUX_REPORT_FIRST_FRAME")) {
      timespec ts{};
      clock_gettime(CLOCK_REALTIME, &ts);
      PrintMessage("first frame at " + std::to_string((long long)ts.tv_sec * 1000000000LL + ts.tv_nsec) + " ns");
    }
  }
}

// The window's pixels and where the picture sits in them; called again
// whenever the window's size changes.
bool WindowThread::UpdateGeometry() {
  SDL_GetWindowSize(window_, &window_w_, &window_h_);
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) return false;
  placement_ = PicturePlacement(surface_->w, surface_->h);
  painter_.Invalidate();
  frame_rows_ = AllRows();
  // The arrow grows with the picture, rounded to a whole factor.
  const int64_t across = int64_t(placement_.w) * window_w_;
  const int64_t unit = int64_t(kScreenWidth) * std::max(1, surface_->w);
  int cursor_scale = std::max(1, int((across + unit / 2) / unit));
  if (cursor_scale != cursor_scale_) {
    cursor_scale_ = cursor_scale;
    if (SDL_Cursor* cursor = MakeArrowCursor(cursor_scale)) {
      SDL_SetCursor(cursor);
      if (cursor_) SDL_FreeCursor(cursor_);
      cursor_ = cursor;
    }
  }
  applied_confinement_ = confinement_serial_ - 1;  // again, for the new size
  ApplyConfinement();
  return true;
}

void WindowThread::ToggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Some hosts report no size change when the size stays the same.
  if (!UpdateGeometry()) surface_ = nullptr;
}

void WindowThread::ApplyConfinement() {
  const unsigned serial = confinement_serial_;
  if (serial == applied_confinement_ || !window_) return;
  applied_confinement_ = serial;
  const int min_x = confinement_[0], max_x = confinement_[1], min_y = confinement_[2], max_y = confinement_[3];
  // The host will not warp a confined cursor, so the old confinement goes
  // first: bring the host cursor to where the driver now holds the
  // pointer, then confine it.
  SDL_SetWindowMouseRect(window_, nullptr);
  const Placement& p = placement_;
  if (SDL_GetMouseFocus() == window_) {
    int wx = 0, wy = 0, x = 0, y = 0;
    SDL_GetMouseState(&wx, &wy);
    ToScreen(wx, wy, x, y);
    int cx = std::clamp(x, min_x, max_x), cy = std::clamp(y, min_y, max_y);
    if (cx != x || cy != y)
      SDL_WarpMouseInWindow(window_, ToWindowX((PictureToDrawableX(p, cx) + PictureToDrawableX(p, cx + 1)) / 2),
                            ToWindowY((PictureToDrawableY(p, cy) + PictureToDrawableY(p, cy + 1)) / 2));
  }
  if (min_x == 0 && min_y == 0 && max_x == kScreenWidth - 1 && max_y == kScreenHeight - 1) return;
  const int left = PictureToDrawableX(p, min_x), top = PictureToDrawableY(p, min_y);
  SDL_Rect rect{ToWindowX(left), ToWindowY(top),
                std::max(1, ToWindowX(PictureToDrawableX(p, max_x + 1) - left)),
                std::max(1, ToWindowY(PictureToDrawableY(p, max_y + 1) - top))};
  SDL_SetWindowMouseRect(window_, &rect);
}

// Window coordinates to picture pixels, kept on the picture. The window's
// pixels and its coordinates differ on dense displays.
void WindowThread::ToScreen(int wx, int wy, int& x, int& y) const {
  int sw = surface_ ? surface_->w : window_w_, sh = surface_ ? surface_->h : window_h_;
  DrawableToPicture(placement_, int(int64_t(wx) * sw / std::max(1, window_w_)),
                    int(int64_t(wy) * sh / std::max(1, window_h_)), x, y);
}
int WindowThread::ToWindowX(int px) const {
  return surface_ ? int(int64_t(px) * window_w_ / std::max(1, surface_->w)) : px;
}
int WindowThread::ToWindowY(int py) const {
  return surface_ ? int(int64_t(py) * window_h_ / std::max(1, surface_->h)) : py;
}

void WindowThread::Handle(const SDL_Event& event) {
  int x = 0, y = 0;
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      Signal(input_signal_);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        closed_ = true;
        Signal(input_signal_);
      }
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !UpdateGeometry()) surface_ = nullptr;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) needs_update_ = true;
      break;
    case SDL_MOUSEMOTION:
      ToScreen(event.motion.x, event.motion.y, x, y);
      Queue({HostInput::Kind::kMove, 0, x, y});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = PcButton(event.button.button);
      if (button == 0) break;
      ToScreen(event.button.x, event.button.y, x, y);
      Queue({event.type == SDL_MOUSEBUTTONDOWN ? HostInput::Kind::kButtonDown : HostInput::Kind::kButtonUp, button,
             x, y});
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
      if (KeyDownToPcKey(event.key.keysym, key))
        Queue({key.extended ? HostInput::Kind::kExtendedKey : HostInput::Kind::kKey, key.code, 0, 0});
      break;
    }
    case SDL_TEXTINPUT:
      // The text of Alt+X or Ctrl+C belongs to the shortcut.
      if (swallow_text_) {
        swallow_text_ = false;
        break;
      }
      for (uint8_t code : TextToCodes(event.text.text)) Queue({HostInput::Kind::kKey, code, 0, 0});
      break;
    default:
      break;
  }
}

}  // namespace platform::sdl
