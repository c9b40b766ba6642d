#pragma once
// The player's rain-drop settings on a camera: on/off and the drop buffers' quality, read from
// saved data when the camera starts and laid over the scene's own settings through a volume of
// the highest priority. add_rain_drops() sets a camera up for the effect.

#include "platform/component.h"

namespace cb {

class GameObject;
class PostProcessVolume;

class RainDropOptions : public Behaviour {
 public:
  /// The camera's own volume that carries the player's overrides.
  PostProcessVolume* volume = nullptr;
  void on_start() override { apply(); }
  void on_enabled() override { apply(); }
  /// Reads "RainDropsOff" and "RainDropQuality" into the volume.
  void apply();
};

/// Gives `camera` a stack layer listening to a rain-drop volume on `rain` (on while `rain` is
/// active, with the effect's defaults) and to the player's options.
void add_rain_drops(GameObject& camera, GameObject& rain);
/// Lets `other`'s layer also listen to the rain-drop volume on `camera`'s rain, so `other` shows
/// drops whenever `camera`'s rain is on (the pick-up cameras follow the driving camera's weather).
void share_rain_drops(GameObject& camera, GameObject& other);

}  // namespace cb
