#pragma once
// The house advertising network on screen. Banners sit in the banner strip
// along the bottom of the window, which the layout keeps free of widgets in
// every scene, so a banner never covers or blocks a control: one asked for on
// the left sits at the strip's left end, one on the right at its right end, any
// other in its middle. A full-screen advert (interstitial, rewarded, app-open)
// covers everything and takes the pointer; its close button is a real button
// ("CloseAdvert", in the scene that survives loads) that appears after a few
// seconds, so scripts press it as a player does. A rewarded advert shows its
// progress; closing it early earns nothing (the network decides).

#include "app/window/ui_layout.h"
#include "platform/house_ad_network.h"
#include "platform/object.h"

#include <glm/glm.hpp>

#include <string>

namespace cb {
class Scene;
}  // namespace cb

namespace cb::app {

class UiBatch;

class AdOverlay {
 public:
  /// Real seconds a full-screen advert runs before its close button appears
  /// (sooner when the advert itself is shorter).
  static constexpr double kCloseDelay = 3.0;
  static constexpr const char* kScreenName = "AdvertScreen";
  static constexpr const char* kCloseName = HouseAdNetwork::kCloseButton;

  /// What the countdown to the close button says with `seconds` left: "Continue in 3".
  static std::string countdown_label(double seconds);

  /// `ads` may be null: then the overlay draws nothing.
  explicit AdOverlay(HouseAdNetwork* ads);
  /// Tells the network that the window draws and closes its adverts, and the
  /// strip's width.
  void attach(glm::vec2 screen);

  /// Keeps the advert screen and its close button in `persistent` in step with
  /// the advert shown (call once per frame, before the layout).
  void sync(Scene& persistent);

  /// True while a full-screen advert covers the game.
  bool covering() const;
  /// A press at `p`: true when the overlay took it (a full-screen advert is up,
  /// or a banner was hit).
  bool pointer_down(glm::vec2 p, const UiLayout& layout);
  /// Enter or Escape: closes the full-screen advert once its close button is
  /// there.
  void close();
  void draw(UiBatch& ui, const UiLayout& layout, glm::vec2 screen);

  /// Where a banner `width` points wide asked for at `position` (0 Top .. 6
  /// Center) sits in the strip.
  static ScreenBox banner_box(int position, int width, glm::vec2 screen);

 private:
  HouseAdNetwork* ads_;
  ObjectHandle screen_;
  ObjectHandle close_;
};

}  // namespace cb::app
