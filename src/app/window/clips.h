#pragma once
// Sound clips made in code for the names the scenes use: the engine hum (loops seamlessly; the
// vehicle sets its pitch and volume from the speed), horns, the bus door, clicks, announcement
// chimes, city ambience and the menu and level music. An unknown name gets a short beep.

#include <memory>
#include <string_view>
#include <vector>

namespace cb::app {

struct Clip {
  int rate = 44100;
  std::vector<float> samples;  ///< mono, -1..1
  double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

/// The clip called `name` at `rate` samples per second.
std::shared_ptr<const Clip> make_clip(std::string_view name, int rate = 44100);

}  // namespace cb::app
