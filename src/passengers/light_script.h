#pragma once
// A street light that comes on while a vehicle is near it: its first child (the lamp's glow and
// the pool of light on the road) is shown when the player's bus or a traffic car drives into the
// light's trigger volume and hidden when one drives out. It keeps no count, so the first vehicle
// out switches it off even while another is still inside.

#include "platform/component.h"

#include <string_view>

namespace cb {

class Light_Script : public Behaviour {
 public:
  static constexpr std::string_view kCarTag = "Car";
  static constexpr std::string_view kPlayerTag = "Player";

  void on_trigger_enter(BoxCollider& other) override;
  void on_trigger_exit(BoxCollider& other) override;

 private:
  void switch_light(const BoxCollider& other, bool on);
};

}  // namespace cb
