#include "app/window/window.h"

#include "app/window/ad_overlay.h"
#include "app/window/audio_out.h"
#include "app/window/device_input.h"
#include "app/window/frame_times.h"
#include "app/window/gl.h"
#include "app/window/renderer.h"
#include "app/window/screenshot.h"
#include "app/window/text.h"
#include "app/window/ui_draw.h"
#include "app/window/ui_input.h"
#include "app/window/ui_layout.h"
#include "platform/engine.h"
#include "platform/house_ad_network.h"
#include "platform/ui.h"
#include "platform/vehicle_camera.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <thread>

namespace cb::app {

namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The live driving camera of the scene, if any.
VehicleCamera* live_vehicle_camera(Scene* scene) {
  VehicleCamera* found = nullptr;
  if (scene)
    scene->for_each([&](GameObject& o) {
      if (found || !o.active_in_hierarchy()) return;
      if (auto* c = o.get<VehicleCamera>(); c && c->enabled()) found = c;
    });
  return found;
}

// Presses the scene's button that carries `operation`, when one can be pressed now.
bool press_operation(Scene* scene, std::string_view operation) {
  Button* found = nullptr;
  if (scene)
    scene->for_each([&](GameObject& o) {
      if (found) return;
      if (auto* b = o.get<Button>(); b && b->operation() == operation && b->can_click()) found = b;
    });
  return found && found->click();
}

// Everything that exists only while the window and its GL context do.
struct Session {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Session() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

}  // namespace

std::string display_missing_reason() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x || !*x) && (!wayland || !*wayland)) return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  return {};
}

WindowRun run_window(Engine& engine, const WindowOptions& options, const std::function<bool()>& after_frame,
                     std::ostream& log) {
  WindowRun run;
  if (std::string why = display_missing_reason(); !why.empty()) {
    run.reason = why;
    return run;
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the game's own handlers end the run cleanly
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    run.reason = std::string("SDL cannot start: ") + SDL_GetError();
    SDL_Quit();
    return run;
  }
  Session session;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  session.window = SDL_CreateWindow("citybus", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, flags);
  if (!session.window) {
    run.reason = std::string("cannot open a window: ") + SDL_GetError();
    return run;
  }
  session.context = SDL_GL_CreateContext(session.window);
  if (!session.context) {
    run.reason = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return run;
  }
  std::string error;
  if (!gl::load(error)) {
    run.reason = "the OpenGL driver lacks " + error;
    return run;
  }

  Font font;
  const std::filesystem::path font_file = find_system_font();
  if (font_file.empty()) log << "citybus: no system font found (install fonts-dejavu-core); texts stay blank\n";
  else if (!font.load(font_file, error)) log << "citybus: " << error << "; texts stay blank\n";
  Renderer renderer;
  UiBatch ui;
  if (!renderer.init(error) || !ui.init(&font, error)) {
    run.reason = "the shaders do not build: " + error;
    return run;
  }
  run.opened = true;
  log << "citybus: window " << options.width << "x" << options.height << ", OpenGL "
      << reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) << " ("
      << reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)) << ")\n";

  AudioOut audio;
  if (!audio.open(error)) log << "citybus: no sound (" << error << ")\n";
  DeviceInput devices;
  if (!options.bindings_file.empty()) {
    std::string notice;
    devices.load(options.bindings_file, notice);
    if (!notice.empty()) log << "citybus: " << notice << "\n";
  }
  // The engine's own network unless the caller hands in another.
  HouseAdNetwork* ads = options.ads ? options.ads : dynamic_cast<HouseAdNetwork*>(&engine.ads());
  AdOverlay adverts(ads);
  UiInput pointer;
  FrameTimes work_times, frame_intervals;

  glm::ivec2 drawable{options.width, options.height};
  glm::ivec2 window_size{options.width, options.height};
  auto refresh_size = [&] {
    SDL_GL_GetDrawableSize(session.window, &drawable.x, &drawable.y);
    SDL_GetWindowSize(session.window, &window_size.x, &window_size.y);
  };
  refresh_size();
  adverts.attach(glm::vec2(drawable));
  auto to_pixels = [&](int x, int y) {
    return glm::vec2(static_cast<float>(x) * static_cast<float>(drawable.x) / static_cast<float>(std::max(window_size.x, 1)),
                     static_cast<float>(y) * static_cast<float>(drawable.y) / static_cast<float>(std::max(window_size.y, 1)));
  };
  auto scenes = [&] { return std::vector<const Scene*>{engine.active_scene(), &engine.persistent_scene()}; };
  auto live_scenes = [&] { return std::vector<Scene*>{engine.active_scene(), &engine.persistent_scene()}; };

  bool fullscreen = options.fullscreen;
  bool background = false;
  bool running = true;
  bool captured = false;
  int swap_interval = -2;
  long frames = 0;
  auto last_start = Clock::now();

  auto set_background = [&](bool on) {
    if (on == background) return;
    background = on;
    audio.set_paused(on);
    if (ads) ads->report_app_state(on ? AppState::Background : AppState::Foreground);
    // A frame without time lets the game hear the change now (its events arrive at a frame start).
    if (on) engine.frame(0.0);
    // A game sent to the background may never come back: make its progress durable now.
    if (on) engine.store().sync();
  };

  // Draws the current state into the back buffer, without showing it.
  auto render = [&] {
    const glm::vec2 screen(drawable);
    ui.begin(screen);
    renderer.draw(engine, scenes(), drawable, ui);
    const UiLayout layout = layout_ui(scenes(), screen);
    gl::Viewport(0, 0, drawable.x, drawable.y);
    ui.widgets(layout, pointer.state(engine.time().unscaled_time));
    adverts.draw(ui, screen);
    if (background) {
      ui.rect({{0.0f, 0.0f}, screen}, {0.0f, 0.0f, 0.0f, 0.5f});
      ui.text({{0.0f, screen.y * 0.4f}, {screen.x, screen.y * 0.6f}}, "Paused", 48.0f * layout.scale, {1, 1, 1, 1});
    }
    ui.flush();
  };
  auto draw = [&](bool capture) {
    render();
    if (capture && !options.screenshot.empty()) {
      std::string why;
      if (write_png(options.screenshot, read_back_buffer(drawable.x, drawable.y), why))
        log << "citybus: screenshot " << options.screenshot.string() << "\n";
      else
        log << "citybus: no screenshot: " << why << "\n";
      captured = true;
    }
    SDL_GL_SwapWindow(session.window);
  };

  // The back buffer holds nothing defined after a swap, so a picture on demand is drawn afresh.
  if (options.provide_screenshot)
    options.provide_screenshot([&](const std::filesystem::path& file) {
      render();
      std::string why;
      return write_png(file, read_back_buffer(drawable.x, drawable.y), why) ? std::string() : why;
    });
  auto player_input_now = [&] {
    return options.player_input && (!options.player_input_now || options.player_input_now());
  };

  while (running) {
    const auto start = Clock::now();
    if (frames > 0) frame_intervals.add(ms_between(last_start, start));
    const double real_dt = std::min(0.25, std::chrono::duration<double>(start - last_start).count());
    last_start = start;

    // Frame pacing: vsync when the game asks for the display's rate, else our own wait below.
    const int target = engine.time().target_frame_rate;
    const int want_interval = target <= 0 && options.vsync ? 1 : 0;
    if (want_interval != swap_interval) {
      if (want_interval == 1 && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
      if (want_interval == 0) SDL_GL_SetSwapInterval(0);
      swap_interval = want_interval;
    }

    const UiLayout layout = layout_ui(scenes(), glm::vec2(drawable));
    pointer.refresh(layout);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      devices.device_event(e);
      switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            refresh_size();
            adverts.attach(glm::vec2(drawable));
          } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            // A run with a frame limit or a script keeps going.
            if (options.frames <= 0 && options.pause_in_background) set_background(true);
          } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
            set_background(false);
          }
          break;
        case SDL_KEYDOWN: {
          const SDL_Keycode key = e.key.keysym.sym;
          if (pointer.editing()) {
            if (key == SDLK_BACKSPACE) pointer.backspace();
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) pointer.end_edit();
            break;
          }
          if (e.key.repeat) break;
          if (adverts.covering() && (key == SDLK_ESCAPE || key == SDLK_RETURN)) {
            adverts.close();
            break;
          }
          if (devices.is_action(Action::Fullscreen, key)) {
            fullscreen = !fullscreen;
            SDL_SetWindowFullscreen(session.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
          } else if (!options.player_input) {
            break;  // the autoplay driver plays; the keys only watch
          } else if (devices.is_action(Action::NextView, key)) {
            if (VehicleCamera* cam = live_vehicle_camera(engine.active_scene())) cam->next_view();
          } else if (devices.is_action(Action::Pause, key)) {
            press_operation(engine.active_scene(), "Pause");
          }
          break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
          if (!options.player_input) break;
          if (DeviceInput::is_pad_action(Action::NextView, e.cbutton.button)) {
            if (VehicleCamera* cam = live_vehicle_camera(engine.active_scene())) cam->next_view();
          } else if (DeviceInput::is_pad_action(Action::Pause, e.cbutton.button)) {
            press_operation(engine.active_scene(), "Pause");
          }
          break;
        case SDL_TEXTINPUT: pointer.text(e.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          if (!adverts.pointer_down(to_pixels(e.button.x, e.button.y), glm::vec2(drawable)))
            pointer.pointer_down(UiInput::kMouse, to_pixels(e.button.x, e.button.y), layout);
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          pointer.pointer_move(UiInput::kMouse, to_pixels(e.motion.x, e.motion.y), layout);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          pointer.pointer_up(UiInput::kMouse, to_pixels(e.button.x, e.button.y), layout);
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          const glm::vec2 p{e.tfinger.x * static_cast<float>(drawable.x), e.tfinger.y * static_cast<float>(drawable.y)};
          const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
          if (e.type == SDL_FINGERDOWN) {
            if (!adverts.pointer_down(p, glm::vec2(drawable))) pointer.pointer_down(id, p, layout);
          } else if (e.type == SDL_FINGERMOTION) {
            pointer.pointer_move(id, p, layout);
          } else {
            pointer.pointer_up(id, p, layout);
          }
          break;
        }
        default: break;
      }
    }
    if (pointer.editing() != static_cast<bool>(SDL_IsTextInputActive())) {
      if (pointer.editing()) SDL_StartTextInput();
      else SDL_StopTextInput();
    }
    if (options.stop_requested && options.stop_requested()) running = false;
    if (!running) break;

    bool horn = false;
    if (!background) {
      if (player_input_now()) {
        DrivingInput in = devices.poll();
        const OnScreenDrive touch = pointer.drive();
        if (touch.active) {
          in.throttle = std::max(in.throttle, touch.throttle);
          in.brake = std::max(in.brake, touch.brake);
          in.steer = std::clamp(in.steer + touch.steer, -1.0f, 1.0f);
        }
        engine.input() = in;
      }
      if (options.before_frame) options.before_frame();
      horn = engine.input().horn;
      engine.frame(options.frames > 0 ? options.fixed_step : real_dt);
      ++frames;
      if (after_frame && !after_frame()) running = false;
      if (engine.quit_requested()) running = false;
      if (options.frames > 0 && frames >= options.frames) running = false;
    }
    audio.sync(live_scenes(), engine.audio().listener_volume, horn && !background);

    draw(!running);
    const auto done = Clock::now();
    if (!background) work_times.add(ms_between(start, done));

    if (background) {
      SDL_Delay(50);  // nothing moves: no need to spin
    } else if (target > 0) {
      const auto next = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
      if (next > Clock::now()) std::this_thread::sleep_until(next);
    }
  }
  if (!captured && !options.screenshot.empty()) draw(true);
  if (options.frame_times) {
    log << "citybus: " << work_times.report("frame time (work)") << "\n";
    log << "citybus: " << frame_intervals.report("frame interval") << "\n";
  }
  if (options.provide_screenshot) options.provide_screenshot({});
  run.status = 0;
  return run;
}

}  // namespace cb::app
