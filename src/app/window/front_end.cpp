#include "app/window/front_end.h"

#include "app/window/focus_draw.h"
#include "app/window/gl.h"
#include "app/window/save_notice.h"
#include "app/window/screenshot.h"
#include "app/window/ui_layout.h"
#include "platform/engine.h"
#include "platform/house_ad_network.h"
#include "platform/pause_hook.h"
#include "platform/ui.h"
#include "platform/vehicle_camera.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <thread>

namespace cb::app {

namespace {

// As near the process's start as this program can tell: static objects are made before main runs.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

double ms_between(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The live driving camera of the scene, if any.
VehicleCamera* live_vehicle_camera(Scene* scene) {
  VehicleCamera* found = nullptr;
  if (scene)
    scene->for_each([&](GameObject& o) {
      // The first enabled camera on an active object is kept; later objects fall straight through.
      if (found || !o.active_in_hierarchy()) return;
      if (auto* c = o.get<VehicleCamera>(); c && c->enabled()) found = c;
    });
  return found;
}

// Shows or hides the scenes' debug-overlay widgets.
void show_debug_overlay(const std::vector<Scene*>& scenes, bool on) {
  for (Scene* scene : scenes)
    if (scene)
      scene->for_each([&](GameObject& o) {
        if (o.get<DebugOverlay>()) o.set_active(on);
      });
}

// The engine's own network unless the caller hands in another.
HouseAdNetwork* network_of(Engine& engine, const WindowOptions& options) {
  // Null when the engine's network is of another kind, so a caller has to test the result before
  // using it.
  return options.ads ? options.ads : dynamic_cast<HouseAdNetwork*>(&engine.ads());
}

}  // namespace

// The requested size stands in for both sizes until init() measures the real ones.
FrontEnd::FrontEnd(Engine& engine, const WindowOptions& options, SDL_Window* window, std::ostream& log)
    : engine_(engine),
      options_(options),
      window_(window),
      log_(log),
      adverts_(network_of(engine, options)),
      drawable_{options.width, options.height},
      window_size_{options.width, options.height},
      fullscreen_(options.fullscreen) {}

FrontEnd::~FrontEnd() {
  if (engine_.bindings() == bindings_.get()) engine_.set_bindings(nullptr);
}

bool FrontEnd::init(std::string& error) {
  const std::filesystem::path font_file = find_system_font();
  font_.set_log(&log_);
  if (font_file.empty())
    log_ << "citybus: no system font found (install fonts-dejavu-core); texts "
            "stay blank\n";
  else if (!font_.load(font_file, error))
    log_ << "citybus: " << error << "; texts stay blank\n";
  error.clear();
  if (!renderer_.init(error) || !ui_.init(&font_, error)) return false;
  if (!audio_.open(error)) log_ << "citybus: no sound (" << error << ")\n";
  error.clear();
  KeyBindings bindings = default_bindings();
  if (!options_.bindings_file.empty()) {
    std::string notice;
    bindings = devices_.load(options_.bindings_file, notice);
    if (!notice.empty()) log_ << "citybus: " << notice << "\n";
  }
  // The controls page rebinds through this while the window is open; the devices follow at once.
  bindings_ = std::make_unique<BindingEditor>(std::move(bindings), options_.bindings_file,
                                              [this](const KeyBindings& b) { devices_.use(b); });
  engine_.set_bindings(bindings_.get());
  list_display_modes();
  if (options_.pass_times) renderer_.set_pass_clock(&pass_clock_);
  refresh_size();
  last_start_ = Clock::now();
  if (options_.clock_from != Clock::time_point{} && options_.clock_from < last_start_) last_start_ = options_.clock_from;
  return true;
}

// The drawable is in pixels and the window in its own units; on a high-density display they
// differ, so both are kept.
void FrontEnd::refresh_size() {
  SDL_GL_GetDrawableSize(window_, &drawable_.x, &drawable_.y);
  SDL_GetWindowSize(window_, &window_size_.x, &window_size_.y);
  adverts_.attach(glm::vec2(drawable_));
}

// Mouse events come in window units. With a 1280-wide window and a 2560-wide drawable, x = 100
// becomes 200. The max keeps a zero-sized window from dividing by zero.
glm::vec2 FrontEnd::to_pixels(int x, int y) const {
  return {static_cast<float>(x) * static_cast<float>(drawable_.x) / static_cast<float>(std::max(window_size_.x, 1)),
          static_cast<float>(y) * static_cast<float>(drawable_.y) / static_cast<float>(std::max(window_size_.y, 1))};
}

void FrontEnd::set_background(bool on) {
  // Losing focus and being minimised can both arrive for one switch; the second does nothing.
  if (on == background_) return;
  background_ = on;
  audio_.set_paused(on);
  if (HouseAdNetwork* ads = network_of(engine_, options_))
    ads->report_app_state(on ? AppState::Background : AppState::Foreground);
  // A frame without time lets the game hear the change now (its events arrive
  // at a frame start).
  if (on) engine_.frame(0.0);
  // A game sent to the background may never come back: make its progress
  // durable now.
  if (on) engine_.store().sync();
}

void FrontEnd::list_display_modes() {
  std::vector<Resolution>& offered = engine_.display().offered;
  offered.clear();
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
    const Resolution r{m.w, m.h};
    if (std::find(offered.begin(), offered.end(), r) == offered.end()) offered.push_back(r);  // one per refresh rate
  }
}

void FrontEnd::apply_display() {
  DisplaySettings& d = engine_.display();
  if (d.changes == display_changes_) return;
  display_changes_ = d.changes;
  const std::vector<Resolution>& offered = d.offered;
  if (!d.asked_for && !offered.empty() && std::find(offered.begin(), offered.end(), d.size) == offered.end()) {
    const Resolution near = nearest_resolution(offered, d.size);
    log_ << "citybus: the display does not offer " << d.size.width << "x" << d.size.height << "; using " << near.width
         << "x" << near.height << "\n";
    d.size = near;
  }
  switch (d.mode) {
    case DisplayMode::Windowed:
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowSize(window_, d.size.width, d.size.height);
      break;
    case DisplayMode::Fullscreen: {
      // The display switches to the chosen mode (its nearest rate).
      SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, d.size.width, d.size.height, 0, nullptr}, got{};
      const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
      if (SDL_GetClosestDisplayMode(display, &want, &got)) SDL_SetWindowDisplayMode(window_, &got);
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
      break;
    }
    case DisplayMode::Borderless:
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      break;
  }
  fullscreen_ = d.mode != DisplayMode::Windowed;
  refresh_size();
}

// --- input ---

void FrontEnd::key_down(const SDL_Event& e) { key_pressed(e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0); }

bool FrontEnd::navigate_by(NavCommand c, NavDevice device) {
  engine_.focus().set_last_device(device);
  if (c == NavCommand::None || !options_.player_input) return false;
  // Laid out afresh: a press earlier in this frame (or a script's, after it) may have changed the screens.
  const UiLayout layout = refresh_focus(engine_, glm::vec2(drawable_));
  const UiFocus::Outcome done = navigate(engine_, layout, c, device);
  if (done == UiFocus::Outcome::EditField) pointer_.begin_edit(engine_.focus().focused());
  return done != UiFocus::Outcome::Ignored;
}

void FrontEnd::key_pressed(SDL_Keycode key, std::uint16_t mod, bool repeat) {
  if (pointer_.editing()) {
    using Caret = UiInput::Caret;
    if (key == SDLK_BACKSPACE) pointer_.backspace();
    if (key == SDLK_DELETE) pointer_.delete_forward();
    if (key == SDLK_LEFT) pointer_.move_caret(Caret::Left);
    if (key == SDLK_RIGHT) pointer_.move_caret(Caret::Right);
    if (key == SDLK_HOME) pointer_.move_caret(Caret::Home);
    if (key == SDLK_END) pointer_.move_caret(Caret::End);
    if ((key == SDLK_v && (mod & KMOD_CTRL)) || (key == SDLK_INSERT && (mod & KMOD_SHIFT))) {
      if (char* pasted = SDL_GetClipboardText()) {
        pointer_.text(pasted);
        SDL_free(pasted);
      }
    }
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_TAB) {
      pointer_.end_edit();
      engine_.focus().keys_used();
    }
    return;
  }
  if (adverts_.covering()) {
    if (repeat) return;
    if (key == SDLK_ESCAPE || key == SDLK_RETURN) adverts_.close();
    return;
  }
  if (bindings_ && bindings_->listening() >= 0) {
    if (!repeat) bindings_->take(DeviceInput::key_name(key));  // the controls page waits for this key
    return;
  }
  // A held arrow keeps moving the focus; every other key acts once a press.
  const NavCommand nav = nav_command_for_key(SDL_GetKeyName(key), (mod & KMOD_SHIFT) != 0);
  const bool moves = nav == NavCommand::Up || nav == NavCommand::Down || nav == NavCommand::Left ||
                     nav == NavCommand::Right || nav == NavCommand::Next || nav == NavCommand::Previous;
  if (repeat && !moves) return;
  if (navigate_by(nav, NavDevice::Keyboard)) return;
  if (repeat) return;
  if (devices_.is_action(Action::Fullscreen, key)) {
    // Through the display settings, so the settings page shows the mode in force.
    DisplaySettings& d = engine_.display();
    d.mode = fullscreen_ ? DisplayMode::Windowed : DisplayMode::Borderless;
    d.changed();
  } else if (key == SDLK_F3) {
    debug_overlay_ = !debug_overlay_;
    show_debug_overlay({engine_.active_scene(), &engine_.persistent_scene()}, debug_overlay_);
  } else if (!options_.player_input) {
    return;  // the autoplay driver plays; the keys only watch
  } else if (devices_.is_action(Action::NextView, key)) {
    if (VehicleCamera* cam = live_vehicle_camera(engine_.active_scene())) cam->next_view();
  } else if (devices_.is_action(Action::Pause, key)) {
    request_pause(engine_.active_scene());
  }
}

void FrontEnd::pad_button_down(const SDL_Event& e) { pad_pressed(e.cbutton.button); }

void FrontEnd::pad_pressed(std::uint8_t button) {
  engine_.focus().set_last_device(NavDevice::Pad);
  if (bindings_ && bindings_->listening() >= 0) {
    bindings_->take(std::string(pad_button_name(button)));  // the controls page waits for it
    return;
  }
  if (!options_.player_input) return;
  if (adverts_.covering()) {
    if (button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_B) adverts_.close();
    return;
  }
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  if (name && navigate_by(nav_command_for_pad(name), NavDevice::Pad)) return;
  if (devices_.is_pad_action(Action::NextView, button)) {
    if (VehicleCamera* cam = live_vehicle_camera(engine_.active_scene())) cam->next_view();
  } else if (devices_.is_pad_action(Action::Pause, button)) {
    request_pause(engine_.active_scene());
  }
}

void FrontEnd::pad_stick(const SDL_Event& e) {
  // The left stick moves the focus as the d-pad does: once as it leaves the middle, again only
  // after it came back.
  constexpr int kOn = 24000, kOff = 12000;
  if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  if (bindings_ && bindings_->listening() >= 0) return;  // a stick is no binding: the page waits on
  int& at = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? stick_.x : stick_.y;
  const int v = e.caxis.value;
  const int now = v > kOn ? 1 : v < -kOn ? -1 : std::abs(v) < kOff ? 0 : at;
  if (now == at) return;
  at = now;
  if (now == 0) return;
  const bool x = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
  pad_pressed(static_cast<std::uint8_t>(x ? (now > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                                          : (now > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP)));
}

void FrontEnd::pad_removed() {
  // Only a level being driven with no card over it pauses; the pause card then says why.
  if (!options_.player_input || !is_driving_scene(engine_.active_scene())) return;
  if (request_pause(engine_.active_scene())) pad_lost_ = true;
}

void FrontEnd::press_named(const std::string& name, bool pad) {
  if (pad) {
    const std::string sdl(pad_button_sdl_name(name));
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(sdl.c_str());
    if (b != SDL_CONTROLLER_BUTTON_INVALID) pad_pressed(static_cast<std::uint8_t>(b));
    return;
  }
  const bool shift = name.rfind("Shift+", 0) == 0 || name.rfind("shift+", 0) == 0;
  const SDL_Keycode key = SDL_GetKeyFromName((shift ? name.substr(6) : name).c_str());
  if (key != SDLK_UNKNOWN) key_pressed(key, shift ? KMOD_LSHIFT : KMOD_NONE, false);
}

bool FrontEnd::input() {
  start_ = Clock::now();
  if (frames_ > 0) frame_intervals_.add(ms_between(last_start_, start_));
  real_dt_ = std::min(0.25, std::chrono::duration<double>(start_ - last_start_).count());
  last_start_ = start_;

  // Frame pacing: vsync when the game asks for the display's rate, else our own
  // wait in present().
  apply_display();
  const int want_interval = engine_.time().target_frame_rate <= 0 && options_.vsync && engine_.display().vsync ? 1 : 0;
  if (want_interval != swap_interval_) {
    if (want_interval == 1 && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (want_interval == 0) SDL_GL_SetSwapInterval(0);
    swap_interval_ = want_interval;
  }

  // A new scene shows its debug overlay as the last one did.
  if (engine_.active_scene() != overlay_scene_) {
    overlay_scene_ = engine_.active_scene();
    show_debug_overlay({engine_.active_scene(), &engine_.persistent_scene()}, debug_overlay_);
  }
  const glm::vec2 screen(drawable_);
  adverts_.sync(engine_.persistent_scene());
  const UiLayout layout = refresh_focus(engine_, screen);
  pointer_.refresh(layout);
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    const std::size_t pads = devices_.pad_count();
    devices_.device_event(e);
    if (e.type == SDL_CONTROLLERDEVICEREMOVED && devices_.pad_count() < pads) pad_removed();
    if (e.type == SDL_CONTROLLERDEVICEADDED && devices_.pad_count() > pads) pad_lost_ = false;
    switch (e.type) {
      case SDL_QUIT:
        running = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          refresh_size();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          // A run with a frame limit or a script keeps going.
          if (options_.frames <= 0 && options_.pause_in_background) set_background(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          set_background(false);
        }
        break;
      case SDL_KEYDOWN:
        key_down(e);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        pad_button_down(e);
        break;
      case SDL_CONTROLLERAXISMOTION:
        pad_stick(e);
        break;
      case SDL_TEXTINPUT:
        pointer_.text(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        engine_.focus().pointer_used();
        if (!adverts_.pointer_down(to_pixels(e.button.x, e.button.y), layout)) {
          const glm::vec2 p = to_pixels(e.button.x, e.button.y);
          // What the pointer pressed has the focus, so a card it opens gives focus back to it.
          if (GameObject* target = pointer_target(layout, p)) engine_.focus().focus(target);
          pointer_.pointer_down(UiInput::kMouse, p, layout);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // The window's own motions (it opened, it gained focus) land where the pointer already
        // was: only a pointer that really moves hides the ring.
        if (mouse_at_.x >= 0 && (std::abs(e.motion.x - mouse_at_.x) > 2 || std::abs(e.motion.y - mouse_at_.y) > 2))
          engine_.focus().pointer_used();
        mouse_at_ = {e.motion.x, e.motion.y};
        pointer_.pointer_move(UiInput::kMouse, to_pixels(e.motion.x, e.motion.y), layout);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        pointer_.pointer_up(UiInput::kMouse, to_pixels(e.button.x, e.button.y), layout);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const glm::vec2 p{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
        const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
        engine_.focus().pointer_used();
        if (e.type == SDL_FINGERDOWN) {
          if (!adverts_.pointer_down(p, layout)) pointer_.pointer_down(id, p, layout);
        } else if (e.type == SDL_FINGERMOTION) {
          pointer_.pointer_move(id, p, layout);
        } else {
          pointer_.pointer_up(id, p, layout);
        }
        break;
      }
      default:
        break;
    }
  }
  if (pointer_.editing() != static_cast<bool>(SDL_IsTextInputActive())) {
    if (pointer_.editing()) {
      // An input method (Chinese, Japanese, ...) shows its candidates under the field being edited.
      if (const ScreenBox* box = box_of(layout, pointer_.state(0).editing)) {
        const glm::vec2 k{static_cast<float>(window_size_.x) / static_cast<float>(std::max(drawable_.x, 1)),
                          static_cast<float>(window_size_.y) / static_cast<float>(std::max(drawable_.y, 1))};
        SDL_Rect r{static_cast<int>(box->min.x * k.x), static_cast<int>(box->min.y * k.y),
                   static_cast<int>(box->size().x * k.x), static_cast<int>(box->size().y * k.y)};
        SDL_SetTextInputRect(&r);
      }
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  if (options_.stop_requested && options_.stop_requested()) running = false;

  horn_ = false;
  const bool player_input_now = options_.player_input && (!options_.player_input_now || options_.player_input_now());
  if (running && !away() && player_input_now) {
    DrivingInput in = devices_.poll();
    const OnScreenDrive touch = pointer_.drive();
    if (touch.active) {
      in.throttle = std::max(in.throttle, touch.throttle);
      in.brake = std::max(in.brake, touch.brake);
      if (touch.steer != 0.0f) in.steer_digital = touch.steer_digital && (in.steer == 0.0f || in.steer_digital);
      in.steer = std::clamp(in.steer + touch.steer, -1.0f, 1.0f);
    }
    engine_.input() = in;
  }
  return running;
}

// --- simulation ---

bool FrontEnd::simulate(const std::function<bool()>& after_frame) {
  if (background_) return true;  // nothing moves until the window comes back
  // A run with a frame limit takes equal steps whatever the machine's speed.
  const double dt = options_.frames > 0 ? options_.fixed_step : real_dt_;
  bool running = true;
  if (options_.before_frame) options_.before_frame();
  if (adverts_.covering()) {
    // A full-screen advert sends the game to the background, as it does on a
    // phone: the level stands still under it, and only the advert's clock (and
    // a script's) runs.
    engine_.background_frame(dt);
    // Clears the inputs, so a throttle held when the advert appeared is not still pressed when it
    // closes.
    engine_.input() = {};
  } else {
    // Read after before_frame, so a horn that a script sets there is heard in the same frame.
    horn_ = engine_.input().horn;
    engine_.frame(dt);
  }
  // Frames under an advert count towards the limit, but background ones do not, as they returned
  // above. With a limit of 3, the third counted call returns false.
  ++frames_;
  if (after_frame && !after_frame()) running = false;
  if (engine_.quit_requested()) running = false;
  if (options_.frames > 0 && frames_ >= options_.frames) running = false;
  return running;
}

// --- presentation ---

void FrontEnd::render() {
  const glm::vec2 screen(drawable_);
  const std::vector<const Scene*> scenes{engine_.active_scene(), &engine_.persistent_scene()};
  if (options_.pass_times) pass_clock_.begin_frame();
  ui_.begin(screen);
  ui_.use_sprite_table(&engine_.render().sprites);
  ui_.set_text_scale(static_cast<float>(std::clamp(engine_.display().interface_scale, kMinInterfaceScale,
                                                   kMaxInterfaceScale)) / 100.0f);
  const UiLayout layout = layout_ui(scenes, screen);
  fit_camera_frames(layout, screen);
  renderer_.draw(engine_, scenes, drawable_, ui_);
  gl::Viewport(0, 0, drawable_.x, drawable_.y);
  UiState state = pointer_.state(engine_.time().unscaled_time);
  if (const OnScreenKeyboard& keys = engine_.keyboard(); keys.is_open()) {
    // The field the on-screen keyboard types into shows its caret at the end.
    state.editing = keys.field();
    state.caret = keys.field()->get<InputField>() ? keys.field()->get<InputField>()->text.size() : 0;
  }
  motion_.update(layout, state.pressed, engine_.time().unscaled_time);
  state.motion = &motion_;
  ui_.widgets(layout, state);
  adverts_.draw(ui_, layout, screen);
  draw_focus(layout);  // over the banner strip, where its hints sit
  draw_save_notice(ui_, save_notice_text(engine_.store()), screen, layout.scale);
  if (background_) {
    ui_.rect({{0.0f, 0.0f}, screen}, {0.0f, 0.0f, 0.0f, 0.5f});
    ui_.text({{0.0f, screen.y * 0.4f}, {screen.x, screen.y * 0.6f}}, "Paused", 48.0f * layout.scale, {1, 1, 1, 1});
  }
  ui_.flush();
  if (options_.pass_times) pass_clock_.mark("2d layer");
}

void FrontEnd::draw_focus(const UiLayout& layout) {
  if (adverts_.covering()) return;  // a full-screen advert takes no keys but its close
  const UiFocus& focus = engine_.focus();
  const OnScreenKeyboard& keyboard = engine_.keyboard();
  const double now = engine_.time().unscaled_time;
  const ScreenBox* at = focus.ring_visible() && !keyboard.is_open() ? box_of(layout, focus.focused()) : nullptr;
  if (at) {
    // The ring eases to its new place over about 100 ms rather than jumping.
    const float dt = static_cast<float>(std::clamp(now - ring_time_, 0.0, 0.25));
    const float follow = ring_time_ <= 0.0 || dt >= 0.25f ? 1.0f : 1.0f - std::exp(-dt / 0.03f);
    ring_.min += (at->min - ring_.min) * follow;
    ring_.max += (at->max - ring_.max) * follow;
    ring_time_ = now;
    draw_focus_ring(ui_, ring_, layout.scale);
  } else {
    ring_time_ = 0.0;
  }
  draw_on_screen_keyboard(ui_, keyboard, layout.screen, layout.scale);
  if (pad_lost_ && !focus.focused()) pad_lost_ = false;  // the card closed: the level drives on
  if (pad_lost_) draw_pad_lost(ui_, layout.screen, layout.scale);
  if (at || keyboard.is_open()) {
    draw_hints(ui_, focus_hints(focus.last_device(), focus.has_back(), focus.has_tabs(), keyboard.is_open()),
               layout.screen, layout.scale);
  }
}

std::string FrontEnd::screenshot_to(const std::filesystem::path& file) {
  // The back buffer holds nothing defined after a swap, so a picture on demand
  // is drawn afresh.
  render();
  std::string why;
  // An empty string means success; otherwise it holds the reason.
  return write_png(file, read_back_buffer(drawable_.x, drawable_.y), why) ? std::string() : why;
}

void FrontEnd::present(bool capture) {
  audio_.sync({engine_.active_scene(), &engine_.persistent_scene()}, engine_.audio().listener_volume, horn_ && !away());
  render();
  if (capture && !options_.screenshot.empty()) {
    std::string why;
    if (write_png(options_.screenshot, read_back_buffer(drawable_.x, drawable_.y), why))
      log_ << "citybus: screenshot " << options_.screenshot.string() << "\n";
    else
      log_ << "citybus: no screenshot: " << why << "\n";
    captured_ = true;
  }
  SDL_GL_SwapWindow(window_);
  if (options_.pass_times) {
    pass_clock_.mark("swap");
    pass_clock_.end_frame();
  }
  note_first_frame();
  if (frames_ == 1) warm_up();
  pace_frame();
}

void FrontEnd::warm_up() {
  // The software rasteriser builds the code for a kind of work the first time it is asked for it:
  // making a picture's mip levels costs it some 40 ms once. Asked for here, once the first frame
  // is on the screen, that falls in the start-up scene's wait rather than on the menu's first frame.
  Pixels p(4, 4);
  p.rgba.assign(p.rgba.size(), 255);
  const unsigned t = upload_texture(p, false);
  gl::DeleteTextures(1, &t);
  gl::Finish();
  // The pads already plugged in arrive as device events from here on.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log_ << "citybus: no gamepads (" << SDL_GetError() << ")\n";
}

void FrontEnd::pace_frame() {
  // Taken before the sleep below, so it leaves out our own wait but includes the swap, where vsync
  // may block. Background frames are left out, as they would distort the figures.
  if (!background_) work_times_.add(ms_between(start_, Clock::now()));
  const int target = engine_.time().target_frame_rate;
  if (background_) {
    SDL_Delay(50);  // nothing moves: no need to spin
  } else if (target > 0) {
    // Counted from the frame's start, not from now: at a target of 30 the frame lasts 33.3 ms, so
    // 12 ms of work leave about 21 ms of sleep. A late frame does not sleep.
    const auto next = start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
    if (next > Clock::now()) std::this_thread::sleep_until(next);
  }
}

void FrontEnd::note_first_frame() {
  const Scene* scene = engine_.active_scene();
  const std::string name = scene ? scene->name() : std::string();
  // Compares with the last entry only: going from scene A to B and back to A gives three entries,
  // while reloading a scene of the same name adds none.
  if (first_frames_.empty() || first_frames_.back().first != name)
    first_frames_.emplace_back(name, ms_between(kProcessStart, Clock::now()));
}

void FrontEnd::report_times() {
  for (const auto& [scene, ms] : first_frames_)
    log_ << "citybus: first frame of " << (scene.empty() ? std::string("no scene") : "\"" + scene + "\"") << " shown "
         << static_cast<long>(ms) << " ms after launch\n";
  log_ << "citybus: " << work_times_.report("frame time (work)") << "\n";
  log_ << "citybus: " << frame_intervals_.report("frame interval") << "\n";
  if (options_.pass_times)
    for (const std::string& line : pass_clock_.report()) log_ << "citybus: " << line << "\n";
}

}  // namespace cb::app
