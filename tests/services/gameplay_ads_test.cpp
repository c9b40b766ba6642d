// The level scenes' advert request: each activation of its object asks for an interstitial and
// replaces both level banners.
#include "services/ads_fixture.h"

#include "services/gameplay_ads.h"

#include <string>
#include <vector>

using cb::test::AdsTest;
using Calls = std::vector<std::string>;

namespace {

// EngineTest keeps one engine per test, so both activations below run in the same scene and the
// second meets the banners left by the first.
TEST_F(AdsTest, GameplayAdsAskOnEveryActivationAndReplaceBothBanners) {
  ready();
  // The false creates the object inactive. Without it the component could ask during load_scene
  // and the empty-list check would fail.
  engine.register_scene(2, "Level", [](cb::Scene& s) { s.create("Complete", false).add<cb::GameplayAds>(); });
  engine.load_scene(2);
  deliver();
  cb::GameObject& panel = *engine.active_scene()->find("Complete");
  EXPECT_TRUE(net->calls.empty()) << "inactive as authored";

  // The first activation has no banner to replace, so no "destroy banner" entry appears. The
  // comparison is of whole vectors, so order counts as well as content.
  const Calls first = {"load int-2", "load int-1", "load int-0", "banner Adaptive TopRight banner-a",
                       "banner MediumRectangle BottomLeft banner-a"};
  panel.set_active(true);
  EXPECT_EQ(net->only({"load int", "banner ", "destroy banner"}), first);

  // Clearing the recorder leaves the second activation's calls alone in it.
  net->calls.clear();
  panel.set_active(false);
  panel.set_active(true);
  EXPECT_EQ(net->only({"load int", "banner ", "destroy banner"}),
            (Calls{"load int-2", "load int-1", "load int-0", "destroy banner TopRight", "banner Adaptive TopRight banner-a",
                   "destroy banner BottomLeft", "banner MediumRectangle BottomLeft banner-a"}));
}

TEST(GameplayAds, WithoutAFacadeNothingHappens) {
  cb::Engine engine;
  engine.register_scene(2, "Level", [](cb::Scene& s) { s.create("Complete").add<cb::GameplayAds>(); });
  engine.load_scene(2);
  engine.frame(cb::test::kFrame);
  EXPECT_EQ(cb::AdsManager::instance, nullptr);
}

}  // namespace
