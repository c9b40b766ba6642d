/*
 * Shows a route's best result on its menu card: add_route_best builds the strip with two empty
 * texts, and on_start later fills them from the store or hides the strip.
 */
#include "scenes/route_bests.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "score/drive_weights.h"
#include "score/run_log.h"

#include <string>

namespace cb::scenes {

namespace {
constexpr glm::vec4 kStrip{0.05f, 0.06f, 0.09f, 0.82f};
constexpr glm::vec4 kLit{1.0f, 0.78f, 0.2f, 1.0f};

// Lit stars then hollow ones: "★★☆".
std::string stars_text(int stars) {
  std::string s;
  // A count above three still gives three lit stars, and zero or less three hollow ones.
  for (int i = 0; i < 3; ++i) s += i < stars ? "\u2605" : "\u2606";
  return s;
}

}  // namespace

void RouteBest::on_start() {
  const std::optional<int> best = score::best_score(engine().store(), mode, level);
  object().set_active(best.has_value());
  // An empty result must not be dereferenced below.
  if (!best) return;
  if (stars) stars->text = stars_text(score::stars_for(*best));
  if (score) score->text = "Best " + std::to_string(*best);
}

// Anchors count up from the card's bottom, so the picture's foot, 62 % down, is 1 - 0.62 = 0.38.
RouteBest& add_route_best(GameObject& card, int mode, int level) {
  // Across the foot of the picture (which fills the card's top 4 % to 62 %).
  GameObject& strip = ui_panel(card, "Best", UiPlace{{0.04f, 0.38f}, {0.96f, 0.38f}, {0.0f, 0.0f}, {0.0f, 30.0f}}, kStrip);
  auto& best = strip.add<RouteBest>();
  best.mode = mode;
  best.level = level;
  best.stars = &ui_text(strip, "BestStars", "", UiPlace{{0.0f, 0.0f}, {0.5f, 1.0f}, {8.0f, 0.0f}, {0.0f, 0.0f}}, 20);
  best.stars->color = kLit;
  best.score = &ui_text(strip, "BestScore", "", UiPlace{{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-8.0f, 0.0f}}, 18);
  return best;
}

}  // namespace cb::scenes
