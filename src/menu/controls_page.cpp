/*
 * Draws the table of bindings and passes slot presses on to ControlBindings, which does the
 * listening and holds the bindings. show() is called every frame but redraws only when the
 * bindings' change count differs from the one last drawn. The waiting slot is found from two
 * sources: the row comes from listening(), the slot from the last Pick.
 */
#include "menu/controls_page.h"

#include "platform/control_bindings.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_looks.h"

namespace cb {

namespace {
constexpr const char* kEmptySlot = "-";
constexpr const char* kWaiting = "...";

// Under the PAD heading a button needs no "Pad " before its name.
std::string pad_text(const std::string& name) { return name.starts_with("Pad ") ? name.substr(4) : name; }
}  // namespace

void ControlsPage::on_disabled() {
  // Leaving the page gives up a wait: a key pressed elsewhere must do what it always does.
  if (ControlBindings* b = engine().bindings()) b->cancel();
}

void ControlsPage::Pick(int row, int slot) {
  ControlBindings* b = engine().bindings();
  if (!b || slot < 0 || slot >= kBindingSlots) return;
  // The last slot is the gamepad's: slot 2 is sent as index 0 with the flag true, while slots 0
  // and 1 keep their index with it false.
  b->listen(row, slot == kBindingSlots - 1 ? 0 : slot, slot == kBindingSlots - 1);
  waiting_slot_ = slot;
  show();
}

void ControlsPage::ResetToDefaults() {
  if (ControlBindings* b = engine().bindings()) b->reset_to_defaults();
  show();
}

void ControlsPage::show() {
  ControlBindings* b = engine().bindings();
  if (!b) {
    for (const Row& r : Rows)
      if (r.row) r.row->set_active(false);
    if (Reset) Reset->set_active(false);
    if (Message) Message->text = "Keys and buttons can be changed while the game runs in a window";
    // Forgets the count last drawn, so bindings that appear later are not taken for ones already
    // shown.
    shown_ = -1;
    return;
  }
  if (b->changes() == shown_) return;
  shown_ = b->changes();
  if (Reset) Reset->set_active(true);
  const std::vector<BindingRow> rows = b->rows();
  const int waiting = b->listening();
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    const Row& r = Rows[i];
    if (r.row) r.row->set_active(i < rows.size());
    if (i >= rows.size()) continue;
    const BindingRow& row = rows[i];
    if (r.action) r.action->text = row.action;
    for (int s = 0; s < kBindingSlots; ++s) {
      std::string text;
      // A key slot past the end of the action's key list shows the dash.
      if (s < kBindingSlots - 1) text = static_cast<std::size_t>(s) < row.keys.size() ? row.keys[s] : kEmptySlot;
      else text = !row.pads.empty() ? pad_text(row.pads.front()) : !row.fixed_pad.empty() ? row.fixed_pad : kEmptySlot;
      const bool waits_here = waiting == static_cast<int>(i) && s == waiting_slot_;
      if (r.slot_text[s]) r.slot_text[s]->text = waits_here ? kWaiting : text;
      if (r.slot_look[s]) r.slot_look[s]->kind = waits_here ? LookKind::Accent : LookKind::Outline;
    }
  }
  if (Message) Message->text = b->message();
}

}  // namespace cb
