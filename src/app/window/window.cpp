/*
 * Opens an SDL window with its GL context and runs the front end's loop of input, simulation and
 * drawing until one of the steps says stop. Setup goes strictly in order, as each step needs the
 * one before; a failure returns with `opened` false and the reason filled in. Session then undoes
 * whatever had been created.
 */
#include "app/window/window.h"

#include "app/window/front_end.h"
#include "app/window/gl.h"
#include "platform/engine.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <ostream>

namespace cb::app {

namespace {

// Everything that exists only while the window and its GL context do.
struct Session {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // The context goes before its window, and both before SDL shuts down; null members are skipped,
  // so a half-finished setup unwinds too.
  ~Session() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

}  // namespace

// A variable that is set but empty counts as missing.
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
  // Gamepads are looked for once the first frame shows (FrontEnd::warm_up): scanning the devices
  // would only hold the window up.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    // The message is copied before SDL_Quit, which is called by hand because no Session exists
    // yet.
    run.reason = std::string("SDL cannot start: ") + SDL_GetError();
    SDL_Quit();
    return run;
  }
  Session session;
  // SDL reads these attributes when it creates the window and context, so they must be set first.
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

  // Declared after `session` and so destroyed before it, while the GL context still exists.
  FrontEnd front(engine, options, session.window, log);
  if (!front.init(error)) {
    run.reason = "the shaders do not build: " + error;
    return run;
  }
  run.opened = true;
  log << "citybus: window " << options.width << "x" << options.height << ", OpenGL "
      << reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) << " ("
      << reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)) << ")\n";

  // Both functions handed out hold a reference to `front`, so they are replaced by empty ones
  // before this function returns.
  if (options.provide_screenshot)
    options.provide_screenshot([&](const std::filesystem::path& file) { return front.screenshot_to(file); });
  if (options.provide_press)
    options.provide_press([&](const std::string& name, bool pad) { front.press_named(name, pad); });
  bool running = true;
  while (running) {
    running = front.input();
    if (!running) break;
    running = front.simulate(after_frame);
    // When simulate() ends the run, its last frame is still drawn, flagged as final.
    front.present(!running);
  }
  // A stop from input() leaves the loop without a final present, so a requested screenshot not yet
  // captured is drawn here.
  if (!front.captured() && !options.screenshot.empty()) front.present(true);
  if (options.frame_times || options.pass_times) front.report_times();
  if (options.provide_screenshot) options.provide_screenshot({});
  if (options.provide_press) options.provide_press({});
  run.status = 0;
  return run;
}

}  // namespace cb::app
