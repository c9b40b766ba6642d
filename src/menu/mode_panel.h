#pragma once
// Sits on the menu's mode-choice panel. It holds the panel's mode pictures and a cycle length for
// the scene; no code acts on them, so it has no behaviour of its own.

#include "platform/component.h"

#include <vector>

namespace cb {

class GameObject;

class mode_panel : public Behaviour {
 public:
  std::vector<GameObject*> mode1img;  ///< the mode pictures of the panel
  float _cyclelength = 0.0f;          ///< seconds per picture cycle, as authored
};

}  // namespace cb
