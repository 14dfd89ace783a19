#pragma once
// The window, on a thread of its own at normal priority. SDL wants the
// thread that starts its video to create the window, draw into it and take
// its events, and drawing waits on the display server, which runs at
// normal priority and falls behind when every core is busy. So the thread
// that keeps the lamps' time never calls SDL's video: it hands this thread
// copies of the picture and takes its input from it, and neither ever
// waits for the other (a hand-over that finds the other side busy is
// simply tried again at the next poll).

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frontends/sdl/frame_painter.h"
#include "frontends/sdl/sdl_front_end.h"
#include "frontends/sdl/window_fit.h"

namespace platform::sdl {

// Host input as the program takes it: pointer positions in picture pixels,
// keys as the old PC's codes.
struct HostInput {
  enum class Kind : uint8_t { kMove, kButtonDown, kButtonUp, kKey, kExtendedKey };
  Kind kind = Kind::kMove;
  int code = 0;  // the button or the key
  int x = 0, y = 0;
};

class WindowThread {
 public:
  WindowThread() = default;
  WindowThread(const WindowThread&) = delete;
  WindowThread& operator=(const WindowThread&) = delete;
  // Closes the window and ends the threads.
  ~WindowThread();

  // Starts the thread and waits until the window is open; false with the
  // reason when it could not be opened.
  bool Open(const SdlSettings& settings, std::string& error);

  // The following never wait; called from the program's thread.

  // Hands over the picture: the rows of frame are new since the last
  // hand-over; the palette and the pointer's visibility as they are now.
  // False when the window thread is just taking the last one: nothing was
  // handed over.
  bool Show(const uint8_t* frame, const RowMask& rows, const Palette& palette, bool pointer_visible);
  // Keeps the host's pointer within these picture pixels.
  void ConfinePointer(int min_x, int max_x, int min_y, int max_y);
  // Appends the input that arrived; false when the window thread is just
  // adding to it (try again later).
  bool TakeInput(std::vector<HostInput>& into);
  bool Closed() const { return closed_; }
  // Readable once input arrived or the window was closed since the last
  // ClearInputSignal: for poll().
  int InputSignal() const { return input_signal_; }
  void ClearInputSignal();
  // Makes InputSignal readable without input, for a wake-up from any thread.
  void WakeProgram();

  // The window's title; may wait briefly, so not for a timing loop.
  void SetTitle(const std::string& title);

 private:
  struct HandOver {
    std::vector<uint8_t> frame = std::vector<uint8_t>(size_t(kScreenWidth) * kScreenHeight, 0);
    RowMask rows{};  // new since the window thread last took them
    Palette palette{};
    bool pointer_visible = false;
    bool pending = false;
  };

  void Run();
  bool Start(const SdlSettings& settings, std::string& error);
  void Finish();
  void Wake();
  void WaitForWork();
  void WakerLoop();
  void Handle(const SDL_Event& event);
  void Queue(const HostInput& input);
  void TakeHandOver();
  void PaintAndSend();
  bool UpdateGeometry();
  void ToggleFullscreen();
  void ApplyConfinement();
  void ApplyTitle();
  void ToScreen(int wx, int wy, int& x, int& y) const;
  int ToWindowX(int px) const;
  int ToWindowY(int py) const;

  std::thread thread_, waker_;
  int wake_signal_ = -1;   // eventfd: the program has something for the window thread
  int input_signal_ = -1;  // eventfd: the window thread has input for the program
  // The X display (Xlib's Display), whose connection the thread sleeps on;
  // null elsewhere, where a waker thread pushes an event instead.
  void* x_display_ = nullptr;
  Uint32 wake_event_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> closed_{false};

  std::mutex hand_over_mutex_;
  HandOver hand_over_;  // under hand_over_mutex_
  std::mutex input_mutex_;
  std::vector<HostInput> input_;  // under input_mutex_
  std::mutex title_mutex_;
  std::string title_;  // under title_mutex_
  bool title_changed_ = false;

  // Where the host's pointer is kept, and how often that changed.
  std::array<std::atomic<int>, 4> confinement_{0, kScreenWidth - 1, 0, kScreenHeight - 1};
  std::atomic<unsigned> confinement_serial_{0};

  // Only the window thread touches these.
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's pixels; SDL owns it
  SDL_Cursor* cursor_ = nullptr;
  bool video_started_ = false;
  bool cursor_shown_ = false;
  bool swallow_text_ = false;
  bool needs_update_ = false;  // the whole window must be sent again
  bool first_frame_shown_ = false;
  int window_w_ = kScreenWidth, window_h_ = kScreenHeight;
  int cursor_scale_ = 0;
  unsigned applied_confinement_ = 0;
  Placement placement_;
  FramePainter painter_;
  std::vector<uint8_t> frame_ = std::vector<uint8_t>(size_t(kScreenWidth) * kScreenHeight, 0);
  RowMask frame_rows_ = AllRows();  // not yet painted
  Palette palette_{};
  bool pointer_visible_ = false;
  bool has_frame_ = false;  // the program handed over a picture since the last paint
  std::vector<SDL_Rect> rects_;
};

}  // namespace platform::sdl
