#pragma once
// A small drive used as the start-up job until the level scenes exist: a bus drives down a road
// through a speed zone and stops at a marker.

#include "platform/engine.h"

#include <iosfwd>

namespace cb::app {

/// Registers the demo as scene 0 and plays it headless on the fake clock; prints what happened.
int run_demo(Engine& engine, std::ostream& out);

}  // namespace cb::app
