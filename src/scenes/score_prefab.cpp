/*
 * Wires the driving score into a level scene. Each level's layout is boiled down to plain facts
 * once, and every bus gets a recorder holding those facts for all levels, together with its own
 * stop and the shared road watch. The completion card, where there is one, gets a block of
 * initially blank texts and dim stars whose pointers are handed to a ScoreCard.
 */
#include "scenes/score_prefab.h"

#include "level/level_controller.h"
#include "level/off_road_watch.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_looks.h"
#include "scenes/bus_prefab.h"
#include "scenes/fuel_stop_prefab.h"
#include "scenes/level_layout.h"
#include "scenes/panels_prefab.h"
#include "scenes/route_geometry.h"
#include "scenes/slow_zones.h"
#include "scenes/ui_kit.h"
#include "score/drive_recorder.h"
#include "score/drive_weights.h"
#include "score/score_card.h"

#include <algorithm>

namespace cb::scenes {

namespace {

using score::DriveRecorder;

constexpr float kZoneHalfWidth = 9.0f;  // both lanes and the verge
/// What the completion card grows by to hold the score.
constexpr float kCardGrowth = 90.0f;

// Adds the stretch from `from` to `to` as straight pieces: -5 to 25 becomes 0 to 10, 10 to 20 and
// 20 to 25. The zone array has a fixed size, and once it is full the remaining pieces are dropped
// silently, so earlier stretches take precedence.
void add_zone(DriveRecorder::LevelFacts& facts, const LevelLayout& level, float from, float to) {
  // A zone follows the road: one piece per 10 m, so a bend before a toll plaza is covered too.
  from = std::max(0.0f, from);
  for (float a = from; a < to && facts.zone_count < facts.zones.size(); a += 10.0f) {
    const float b = std::min(to, a + 10.0f);
    facts.zones[facts.zone_count++] = {route_at(level.route, a).position, route_at(level.route, b).position,
                                       kZoneHalfWidth};
  }
}

DriveRecorder::LevelFacts facts_of(const LevelLayout& level) {
  DriveRecorder::LevelFacts f;
  f.par_seconds = level.par_time;
  // The route supplies only the heading here. The bay's position comes from the layout, and the
  // stop line is measured from that position along this heading.
  const RouteSpot bay = route_at(level.route, level.stop.distance);
  f.bay_centre = level.stop.position;
  f.bay_forward = bay.direction;
  f.stop_line = level.stop.position + bay.direction * kStopLineAhead;
  for (const SlowStretch& s : slow_stretches(level)) add_zone(f, level, s.from, s.to);
  return f;
}

}  // namespace

void add_drive_score(LevelController& game, const std::vector<BusParts>& buses, const LevelLayouts& layouts,
                     const PanelParts& panels, const FuelScreens& fuel) {
  // Kept in the order of the layouts, one entry per level.
  std::vector<DriveRecorder::LevelFacts> levels;
  for (const LevelLayout& level : layouts.levels) levels.push_back(facts_of(level));
  const OffRoadWatch* road = game.object().get_in_children<OffRoadWatch>();
  for (const BusParts& b : buses) {
    // A slot without a bus object is passed over and gets no recorder.
    if (!b.bus) continue;
    auto& recorder = b.bus->add<DriveRecorder>();
    recorder.levels = levels;
    recorder.stop = b.stop;
    recorder.road = road;
    recorder.not_driving = {panels.pause, fuel.panel};
  }
  if (panels.complete) add_score_card(*panels.complete);
}

void add_score_card(GameObject& complete) {
  // `complete` must carry a UiRect, as the pointer is not checked. The card grows 45 px at the top
  // and 45 at the bottom, so its middle stays put. A second call would grow it again and add a
  // second block.
  UiRect& rect = *complete.get<UiRect>();
  rect.offset_min.y -= kCardGrowth / 2.0f;
  rect.offset_max.y += kCardGrowth / 2.0f;

  // Under the rules' three rows (they end 216 px under the card's top).
  GameObject& section =
      ui_panel(complete, "DriveScore", UiPlace{{0.0f, 1.0f}, {1.0f, 1.0f}, {32.0f, -342.0f}, {-32.0f, -222.0f}},
               glm::vec4(0.0f));
  ui_panel(section, "Rule", UiPlace{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -2.0f}, {0.0f, 0.0f}},
           {1.0f, 1.0f, 1.0f, 0.12f});
  auto& card = section.add<score::ScoreCard>();
  card.section = &section;
  for (int i = 0; i < 3; ++i) {
    Text& star = ui_text(section, "Star" + std::to_string(i + 1), "\u2605",
                         box({0.0f, 1.0f}, {40.0f, 42.0f}, {22.0f + 42.0f * static_cast<float>(i), -25.0f}), 34);
    // Grey is the look before a score is shown.
    star.color = {0.35f, 0.37f, 0.43f, 1.0f};
    card.stars[static_cast<std::size_t>(i)] = &star;
  }
  card.score_text = &ui_text(section, "Score", "", box({0.5f, 1.0f}, {170.0f, 40.0f}, {0.0f, -25.0f}), 28);
  card.score_text->object().add<CountUp>();  // as the reward counts
  card.best_text = &ui_text(section, "Best", "", box({1.0f, 1.0f}, {130.0f, 34.0f}, {-65.0f, -25.0f}), 20);
  // The rows are 22 px high at a pitch of 24. The first starts 50 px down, under the stars and the
  // score, and the third ends at 120, exactly the section's height, so a fourth would not fit.
  for (int i = 0; i < 3; ++i) {
    Text& line = ui_text(section, "Deduction" + std::to_string(i + 1), "",
                         UiPlace{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -72.0f - 24.0f * static_cast<float>(i)},
                                 {0.0f, -50.0f - 24.0f * static_cast<float>(i)}},
                         18);
    line.color = {1.0f, 0.72f, 0.62f, 1.0f};
    card.deductions[static_cast<std::size_t>(i)] = &line;
  }
}

}  // namespace cb::scenes
