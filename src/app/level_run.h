#pragma once
// Plays one level with the autoplay driver on the fake clock, as fast as the machine
// allows: straight into the level scene, as the command line and the end-to-end tests do.

#include "platform/engine.h"
#include "scenes/level_layout.h"

#include <iosfwd>
#include <string>

namespace cb::app {

struct LevelRun {
  bool completed = false;
  double game_seconds = 0.0;
  double real_seconds = 0.0;
  long frames = 0;
  std::string summary;
};

/// Loads the level scene of `mode` (1 or 2) straight into `level` with `bus`, as the menu would
/// have chosen them, with the advertising facade the start-up scene would have made.
void start_level_scene(Engine& engine, int level, int bus, int mode = 1);

/// The level scenes must be registered on `engine`; `layouts` are those of `mode`. `out` gets one
/// line per event (may be null).
LevelRun autoplay_level(Engine& engine, const scenes::LevelLayouts& layouts, int level, int bus, std::ostream* out,
                        double fps = 60.0, int mode = 1);

/// Plays the whole flow from the start-up scene (build index 0) through the menu for `count`
/// levels of `mode` from `first`; every scene must be registered on `engine`.
LevelRun autoplay_flow(Engine& engine, const scenes::LevelLayouts& layouts, int first, int count, int bus,
                       std::ostream* out, double fps = 60.0, int mode = 1);

}  // namespace cb::app
