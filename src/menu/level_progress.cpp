/*
 * Keeps one number of open levels per mode in the store and turns it into button states.
 * record_level_progress raises it, saved_open_levels reads it back within bounds, and
 * unlock_level_buttons dresses the list from the result.
 */
#include "menu/level_progress.h"

#include "platform/log.h"
#include "platform/scene_refs.h"
#include "platform/key_value_store.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace cb {

namespace {

void set_child_active(GameObject* button, std::size_t child, bool active) {
  if (button) scene_refs::set_active(button->child(child), active);
}

void enable_button(GameObject* button) {
  if (!button) return;
  if (auto* image = button->get<Image>()) image->set_enabled(true);
  if (auto* press = button->get<Button>()) press->set_enabled(true);
}

}  // namespace

void record_level_progress(KeyValueStore& store, std::string_view key, int played, int last_level) {
  if (played > last_level - 1) return;
  // Completing level 3 with 3 saved stores 4; replaying level 1 then compares 4 with 2 and writes
  // nothing.
  if (store.GetInt(key) < played + 1) store.SetInt(key, played + 1);
}

int saved_open_levels(const KeyValueStore& store, std::string_view key, int last_level) {
  const int saved = store.GetInt(key);
  const int open = std::clamp(saved, 0, last_level);
  if (open != saved) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> logged;
    // The set of logged keys is shared by all callers for the whole run, so it is touched only
    // under the lock.
    std::lock_guard lock(mutex);
    if (logged.insert(std::string(key)).second)
      debug_log("saved \"" + std::string(key) + "\" " + std::to_string(saved) + " is outside 0 to " +
                std::to_string(last_level) + "; using " + std::to_string(open));
  }
  return open;
}

void unlock_level_buttons(const std::vector<GameObject*>& buttons, int open) {
  // Bounded by the list, so a huge count cannot spin (or overflow the counter).
  open = std::min(open, static_cast<int>(buttons.size()));
  // The order matters: with open = 2, the first pass marks button 1 as locked and the second opens
  // it again and marks button 2. Run backwards, button 1 would end up open but still marked.
  for (int i = 1; i <= open; ++i) {
    GameObject* opened = scene_refs::entry(buttons, i - 1);
    set_child_active(opened, 1, false);
    enable_button(opened);
    GameObject* next = scene_refs::entry(buttons, i);
    set_child_active(next, 0, false);
    set_child_active(next, 1, true);
  }
}

}  // namespace cb
