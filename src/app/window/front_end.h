#pragma once
// One window frame in three steps, so each can change (or be tested) without
// the others:
//   input()    - the window's events: pointer, keys, pads, focus, size; the
//   driving inputs; simulate() - the engine's frame, or a background frame
//   while the game is away (the window out
//                of focus, a full-screen advert over it);
//   present()  - the 3D view, the widgets, the adverts, then the swap and the
//   frame pacing.
// It owns what lives with the GL context (font, renderer, UI batch) and the
// devices; the window itself (SDL window and context) stays with run_window.

#include "app/window/ad_overlay.h"
#include "app/window/audio_out.h"
#include "app/window/binding_editor.h"
#include "app/window/device_input.h"
#include "app/window/frame_times.h"
#include "app/window/pass_clock.h"
#include "app/window/renderer.h"
#include "app/window/text.h"
#include "app/window/ui_draw.h"
#include "app/window/ui_input.h"
#include "app/window/ui_motion.h"
#include "app/window/window.h"
#include "platform/ui_navigation.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cb::app {

class FrontEnd {
 public:
  FrontEnd(Engine& engine, const WindowOptions& options, SDL_Window* window, std::ostream& log);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  /// Font, shaders, sound and bindings; false with `error` when the shaders do
  /// not build.
  bool init(std::string& error);

  /// Starts a frame and handles the window's events; false once the run should
  /// end.
  bool input();
  /// Advances the game one frame (or the background only); false once the run
  /// should end.
  bool simulate(const std::function<bool()>& after_frame);
  /// Draws and shows the frame (with a screenshot when `capture`), then waits
  /// for the next one.
  void present(bool capture);

  /// Draws the current state into the back buffer without showing it, and
  /// writes it to `file`.
  std::string screenshot_to(const std::filesystem::path& file);
  /// Presses a key (by SDL name, "Shift+Tab" with the shift held) or, with `pad`, a gamepad button
  /// (A, B, LB, ...) as the event of a real one is taken.
  void press_named(const std::string& name, bool pad);
  /// The figures --frame-times asks for.
  void report_times();
  bool captured() const { return captured_; }

 private:
  using Clock = std::chrono::steady_clock;

  void refresh_size();
  glm::vec2 to_pixels(int x, int y) const;
  void key_down(const SDL_Event& e);
  void key_pressed(SDL_Keycode key, std::uint16_t mod, bool repeat);
  void pad_button_down(const SDL_Event& e);
  void pad_pressed(std::uint8_t button);
  void pad_stick(const SDL_Event& e);
  /// A gamepad went while a level was being driven: the level pauses and says why.
  void pad_removed();
  /// Navigation from a key or button; true when the screens took it.
  bool navigate_by(NavCommand c, NavDevice device);
  /// The focus ring, eased towards the focused control, and the on-screen keyboard and hints.
  void draw_focus(const UiLayout& layout);
  void set_background(bool on);
  /// The display's own modes into the engine's display settings.
  void list_display_modes();
  /// The engine's display settings onto the window, when they changed since the last time.
  void apply_display();
  bool away() const { return background_ || adverts_.covering(); }
  void render();
  void pace_frame();
  /// Has the GL driver build, in the idle start-up wait, what the first menu frame would wait for.
  void warm_up();
  /// Notes when each scene's first frame was shown (for --frame-times).
  void note_first_frame();

  Engine& engine_;
  const WindowOptions& options_;
  SDL_Window* window_;
  std::ostream& log_;

  Font font_;
  Renderer renderer_;
  UiBatch ui_;
  AudioOut audio_;
  DeviceInput devices_;
  AdOverlay adverts_;
  UiInput pointer_;
  UiMotion motion_;
  std::unique_ptr<BindingEditor> bindings_;
  int display_changes_ = 0;  ///< the display settings' change count last applied
  FrameTimes work_times_, frame_intervals_;
  PassClock pass_clock_;

  glm::ivec2 drawable_{0};
  glm::ivec2 window_size_{0};
  bool fullscreen_ = false;
  bool debug_overlay_ = false;           ///< F3: the scenes' debug widgets show
  const Scene* overlay_scene_ = nullptr;  ///< the scene whose overlay follows debug_overlay_
  bool background_ = false;
  bool captured_ = false;
  bool horn_ = false;
  ScreenBox ring_{};              ///< where the focus ring is drawn now
  double ring_time_ = 0.0;        ///< when the ring was last drawn
  glm::ivec2 mouse_at_{-1};       ///< where the mouse was last seen, in window points
  glm::ivec2 stick_{0};           ///< the left stick's direction as a d-pad press (-1, 0, 1)
  bool pad_lost_ = false;         ///< the level paused because its gamepad went
  int swap_interval_ = -2;
  long frames_ = 0;
  Clock::time_point start_{};
  Clock::time_point last_start_{};
  double real_dt_ = 0.0;
  std::vector<std::pair<std::string, double>> first_frames_;  ///< scene name, ms after launch
};

}  // namespace cb::app
