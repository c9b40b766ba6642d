#pragma once
// The level's weather at its start: one of the five presets drawn at random (or the one the
// player asked for on the command line). It only switches things on: the rain and snow start
// inactive, and the night glow of the shared building materials stays as the last change left it.

#include "platform/component.h"
#include "platform/process_state.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace cb {

class GameObject;
struct Material;

class GameScene : public Behaviour {
 public:
  /// Whole number in [min, max); the engine's random source unless replaced (tests fix it).
  using RandomSource = std::function<int(int min_inclusive, int max_exclusive)>;
  static inline RandomSource random_source;
  /// The preset every level start takes instead of a random one (-1: random); `--weather NAME`.
  static inline int forced_preset = -1;

  GameObject* lt = nullptr;
  GameObject* Rain = nullptr;
  GameObject* snow = nullptr;
  std::vector<std::shared_ptr<Material>> skyboxes;
  std::vector<glm::vec4> fogColor;
  std::vector<glm::vec4> ltColor;
  std::vector<GameObject*> position_lt;
  int RamndomRange = 0;  ///< the preset drawn

  void on_start() override;
};

CITYBUS_PROCESS_RESET(GameScene, [] {
  GameScene::random_source = nullptr;
  GameScene::forced_preset = -1;
});

}  // namespace cb
