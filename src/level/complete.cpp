#include "level/complete.h"

#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "state/saved_keys.h"

#include <string>

namespace cb {

std::optional<std::string_view> Complete::distance_label(int level) {
  static constexpr std::string_view kLabels[] = {"50km", "80km", "100km", "120km", "150km"};
  if (level == 10) return kLabels[4];
  if (level < 0 || level > 9) return std::nullopt;
  return kLabels[level % 5];
}

void Complete::on_start() {
  if (CoinText) CoinText->text = std::to_string(engine().store().GetInt(keys::coins));
  // The mode-two panel reads its own level number: mode one's would name another route.
  const int level = MainMenu::mode == 0 ? MainMenu::LevelNumber : MainMenu::LevelNumberM2;
  if (auto label = distance_label(level); label && Distance_) Distance_->text = *label;
}

}  // namespace cb
