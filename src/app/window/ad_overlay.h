#pragma once
// The house advertising network on screen: its banners at their positions and its full-screen
// adverts (interstitial, rewarded, app-open) over everything, each with a close button; a rewarded
// advert shows its progress, and closing it early earns nothing (the network decides). The
// overlay takes the pointer while a full-screen advert is up.

#include "app/window/ui_layout.h"

#include <glm/glm.hpp>

namespace cb {
class HouseAdNetwork;
}

namespace cb::app {

class UiBatch;

class AdOverlay {
 public:
  /// `ads` may be null: then the overlay draws nothing.
  explicit AdOverlay(HouseAdNetwork* ads);
  /// Tells the network that the window draws and closes its adverts, and the screen width.
  void attach(glm::vec2 screen);

  /// True while a full-screen advert covers the game.
  bool covering() const;
  /// A press at `p`: true when the overlay took it (a full-screen advert is up, or a banner was hit).
  bool pointer_down(glm::vec2 p, glm::vec2 screen);
  /// Enter or Escape closes the full-screen advert, as its button does.
  void close();
  void draw(UiBatch& ui, glm::vec2 screen);

  /// Where the close button of the full-screen advert sits.
  static ScreenBox close_button(glm::vec2 screen);
  /// Where a banner of `width` x `height` points sits at `position` (0 Top .. 6 Center).
  static ScreenBox banner_box(int position, int width, int height, glm::vec2 screen);

 private:
  HouseAdNetwork* ads_;
};

}  // namespace cb::app
