/*
 * Builds the menu's card lists from two fixed tables, words route lengths and ticks driven routes.
 * A card's place in its table decides its number and picture variant, so reordering a table
 * renumbers its routes.
 */
#include "scenes/route_cards.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "scenes/level_layout.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace cb::scenes {

namespace {

struct Named {
  const char* name;
  PictureKind look;
};

// Two routes of every look, each pair far apart in the list so neighbours differ.
constexpr std::array<Named, 10> kModeOne{{
    {"Market Square", PictureKind::OldTown},
    {"Garden Lane", PictureKind::Suburb},
    {"Mill Road", PictureKind::Countryside},
    {"Harbour Front", PictureKind::Coast},
    {"Ring Motorway", PictureKind::Highway},
    {"Cathedral Loop", PictureKind::OldTown},
    {"Orchard Hill", PictureKind::Suburb},
    {"Barn Valley", PictureKind::Countryside},
    {"Lighthouse Bay", PictureKind::Coast},
    {"Airport Express", PictureKind::Highway},
}};

constexpr std::array<Named, 5> kModeTwo{{
    {"Village Green", PictureKind::Countryside},
    {"Cliff Road", PictureKind::Coast},
    {"Hop Farm Lane", PictureKind::Countryside},
    {"Valley Pass", PictureKind::Highway},
    {"Old Ferry", PictureKind::Coast},
}};

}  // namespace

std::vector<RouteCard> mode_one_cards(const LevelLayouts* layouts) {
  std::vector<RouteCard> cards;
  for (std::size_t i = 0; i < kModeOne.size(); ++i) {
    RouteCard c{static_cast<int>(i) + 1, kModeOne[i].name, kModeOne[i].look, 0.0f, static_cast<int>(i) + 1};
    // With no layouts, or fewer levels than cards, the length stays 0, which means not known.
    if (layouts && i < layouts->levels.size()) c.length = layouts->levels[i].length;
    cards.push_back(c);
  }
  return cards;
}

std::vector<RouteCard> mode_two_cards() {
  std::vector<RouteCard> cards;
  // Variants carry on after mode one's ten, so these five get 11 to 15 while their numbers restart
  // at 1.
  for (std::size_t i = 0; i < kModeTwo.size(); ++i)
    cards.push_back({static_cast<int>(i) + 1, kModeTwo[i].name, kModeTwo[i].look, 0.0f,
                     static_cast<int>(kModeOne.size() + i) + 1});
  return cards;
}

std::string length_label(float metres) {
  char text[32];
  // Rounds to 50 m. The limit is 950 because rounding to tenths gives "1.0 km" from there on, so
  // "1000 m" never appears; 949 still reads "950 m".
  if (metres < 950.0f) std::snprintf(text, sizeof text, "%d m", static_cast<int>(std::lround(metres / 50.0f) * 50));
  else {
    const long tenths = std::lround(metres / 100.0f);  // whole tenths of a kilometre
    std::snprintf(text, sizeof text, "%ld.%ld km", tenths / 10, tenths % 10);
  }
  return text;
}

void RouteTicks::on_start() {
  const int open = engine().store().GetInt(key);
  for (std::size_t i = 0; i < ticks.size(); ++i)
    if (ticks[i]) ticks[i]->set_active(static_cast<int>(i) + 1 < open);
}

}  // namespace cb::scenes
