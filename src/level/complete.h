#pragma once
// The completion panel's labels: the coin balance (the level's reward already included) and the
// distance of the mode-one level, filled the first time the panel shows.

#include "platform/component.h"

#include <optional>
#include <string_view>

namespace cb {

class Text;

class Complete : public Behaviour {
 public:
  Text* CoinText = nullptr;
  Text* Distance_ = nullptr;

  void on_start() override;

  /// The distance label for mode-one level `level`; nullopt leaves the label as authored. The
  /// labels repeat every five levels, starting at level 0, and level 10 shares the last one.
  static std::optional<std::string_view> distance_label(int level);
};

}  // namespace cb
