#pragma once
// The mark of the chosen one of a set (the control scheme, the open tab, the weather, the picked
// picture and flag, the item on the bus, the garage view), kept from what the game holds: the
// saved key or the state the rules change, read again every frame, so the mark never disagrees
// with it.

#include "platform/component.h"

#include <functional>

namespace cb {
class GameObject;
}

namespace cb::scenes {

class ChosenWhen : public Behaviour {
 public:
  std::function<bool()> test;  ///< whether this object's choice is the one in force

  void on_enabled() override { refresh(); }
  void on_update() override { refresh(); }

 private:
  void refresh();
};

/// Gives `o` a Chosen mark that `test` keeps.
void mark_chosen_when(GameObject& o, std::function<bool()> test);

}  // namespace cb::scenes
