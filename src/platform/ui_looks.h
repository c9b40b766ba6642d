#pragma once
// How menus and panels look, said by the scenes as data and drawn by the front end in code:
// widget looks (accent and outlined buttons, cards, dimmed backdrops), card pictures and card
// marks. Without one of these a widget keeps the plain look.

#include "platform/component.h"

#include <glm/glm.hpp>

namespace cb {

enum class LookKind {
  Accent,    ///< the main action: filled in the accent colour
  Outline,   ///< a secondary action: a frame on a light tint
  Card,      ///< a panel's card: fades and slides in when it appears
  Dialog,    ///< a card that dims the screen behind it (pause, completion, failure, toll, fuel)
  Backdrop,  ///< the dimmed screen behind a card: fades in, others may overlap it
  Bar,       ///< the menu's title bar
  Tile,      ///< a menu tile (mode or level) with a picture and words
};

class UiLook : public Component {
 public:
  LookKind kind = LookKind::Accent;
};

/// A picture: a kind (the two modes, the looks a route can have) and a variant that changes the
/// time of day and the layout, so no two cards of a list look alike. It dims on a locked card.
enum class PictureKind { CityRoutes, CountryRoutes, OldTown, Suburb, Countryside, Coast, Highway };

class Picture : public Component {
 public:
  PictureKind kind = PictureKind::CityRoutes;
  int variant = 0;
  /// The share of the widget's box it fills: left, top, right, bottom, from the top-left corner.
  glm::vec4 area{0.0f, 0.0f, 1.0f, 1.0f};
};

/// Small marks drawn in code: a card's padlock, the next card to open, a done route's tick, the
/// coin beside a balance, and the driver's portrait and flag until pictures of their own arrive.
enum class CardMarkKind { Lock, Tick, Next, Coin, Person, Flag };

class CardMark : public Component {
 public:
  CardMarkKind kind = CardMarkKind::Lock;
};

/// Marks the chosen one of a set (the control scheme, the weather, the item on the bus, the open
/// tab, the picked picture): while `on` the widget is drawn filled in the accent colour with a
/// tick in its corner, whatever look it has otherwise.
class Chosen : public Component {
 public:
  bool on = false;
};

/// A text whose number counts up to its value when it appears or changes. The text always holds
/// the value itself; only its drawing counts.
class CountUp : public Component {
 public:
  double seconds = 0.5;
  /// On appearing, count up by this much to the value (0: from zero), as for a balance that has
  /// just been paid a reward.
  long long by = 0;
};

}  // namespace cb
