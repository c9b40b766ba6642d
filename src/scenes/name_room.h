#pragma once
// Under a name input: how many characters the name may still take ("24 left", "Full"), and,
// when the player typed or pasted past the cap, how many were not kept, so nothing is dropped
// without a word.

#include "platform/component.h"

namespace cb {
class InputField;
class Text;
}  // namespace cb

namespace cb::scenes {

class NameRoom : public Behaviour {
 public:
  InputField* field = nullptr;
  Text* text = nullptr;

  void on_enabled() override { refresh(); }
  void on_update() override { refresh(); }

  /// What the line says for a name of `used` characters of `limit`, `cut` of the last edit not kept.
  static std::string words(int used, int limit, int cut);

 private:
  void refresh();
};

}  // namespace cb::scenes
