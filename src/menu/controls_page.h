#pragma once
// The settings' controls page: every action with its two keys and its gamepad button. Pressing a
// slot waits for the next key or button (the window hears it); one that another action holds is
// refused with a message naming that action; RESET TO DEFAULTS puts the defaults back. Without a
// window there is nothing to hear, and the page says so.

#include "platform/component.h"

#include <vector>

namespace cb {

class GameObject;
class Text;
class UiLook;

/// The slots of one action's row: keys 0 and 1, then the gamepad button.
inline constexpr int kBindingSlots = 3;

class ControlsPage : public Behaviour {
 public:
  struct Row {
    GameObject* row = nullptr;
    Text* action = nullptr;
    Text* slot_text[kBindingSlots] = {};
    UiLook* slot_look[kBindingSlots] = {};
  };
  std::vector<Row> Rows;
  Text* Message = nullptr;
  GameObject* Reset = nullptr;

  void on_update() override { show(); }
  void on_disabled() override;
  /// Slot `slot` (0, 1 keys; 2 the gamepad button) of action `row` waits for its key or button.
  void Pick(int row, int slot);
  void ResetToDefaults();

 private:
  void show();
  int shown_ = -1;         ///< the bindings' change count last shown
  int waiting_slot_ = -1;  ///< the slot picked last
};

}  // namespace cb
