// The facade's start-up object: settings from the ads file, our network tuned from it, and one
// facade for the whole run.
#include "scenes/ads_prefab.h"

#include "support/scripted_ad_network.h"

#include "platform/engine.h"
#include "services/ads_manager.h"

#include <gtest/gtest.h>

namespace {

// Leaves out the rewarded interstitial id on purpose of the first test, which expects the facade
// to fill in the test unit there.
cb::scenes::AdsConfig config() {
  cb::scenes::AdsConfig c;
  c.banner_ids = {"b"};
  c.interstitial_ids = {"i0", "i1", "i2"};
  c.rewarded_video_id = "v";
  c.show_app_open_ad = true;
  c.stop_showing_ads_on_low_end_devices = true;
  c.app_open_orientation = cb::ScreenOrientation::Portrait;
  // Load latency, share of failed loads, seconds shown and the adverts, in that order.
  c.house = cb::HouseAdSettings{0.5, 0.2, 3.0, {{"Title", "Text"}}};
  return c;
}

class AdsPrefab : public ::testing::Test {
 protected:
  cb::Engine engine;
  // Scene 1 has no facade of its own, so one that is found after moving there has survived the
  // change of scene.
  void boot() {
    engine.register_scene(0, "Loading", [](cb::Scene& s) { cb::scenes::add_ads_manager(s, config()); });
    engine.register_scene(1, "MainMenu", [](cb::Scene& s) { s.create("Menu"); });
    engine.load_scene(0);
    engine.frame(1.0 / 60.0);
  }
};

TEST_F(AdsPrefab, TheFacadeTakesTheSettingsAndOurNetworkItsValues) {
  boot();
  cb::AdsManager* ads = cb::AdsManager::instance;
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->object().name(), "AdsManager");
  EXPECT_EQ(ads->bannerIds, std::vector<std::string>{"b"});
  EXPECT_EQ(ads->interstitialIds, (std::vector<std::string>{"i0", "i1", "i2"}));
  EXPECT_EQ(ads->rewardedVideoID, "v");
  EXPECT_EQ(ads->rewardedInterstitialID, cb::HouseAdNetwork::kTestRewardedInterstitial) << "filled";
  EXPECT_TRUE(ads->showAppOpenAd);
  EXPECT_TRUE(ads->StopShowingAdsOnLowEndDevices);
  EXPECT_EQ(ads->screenOrientationForAppOpenAd, cb::ScreenOrientation::Portrait);
  // Gives null for any other kind of network, so the assertion below also proves that the engine's
  // default is ours.
  auto* house = dynamic_cast<cb::HouseAdNetwork*>(&engine.ads());
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->settings().load_latency, 0.5);
  EXPECT_EQ(house->settings().failed_load_share, 0.2);
  EXPECT_EQ(house->settings().shown_seconds, 3.0);
}

TEST_F(AdsPrefab, TheFacadeOutlivesTheStartUpSceneAndAnotherStartUpAddsNoSecond) {
  boot();
  cb::AdsManager* ads = cb::AdsManager::instance;
  engine.load_scene(1);
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(cb::AdsManager::instance, ads);
  // The facade sits in the persistent scene, which is why loading another scene does not remove
  // it.
  EXPECT_EQ(engine.persistent_scene().find("AdsManager"), &ads->object());
  // The start-up scene is built a second time and adds its object again. After two frames the
  // first facade must still be the instance and the active scene must hold no other.
  engine.load_scene(0);
  engine.frame(1.0 / 60.0);
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(cb::AdsManager::instance, ads);
  EXPECT_EQ(engine.active_scene()->find("AdsManager"), nullptr);
}

TEST_F(AdsPrefab, AnotherNetworkKeepsItsOwnBehaviour) {
  auto scripted = std::make_unique<cb::test::ScriptedAdNetwork>();
  // Taken before the pointer is moved into the engine, which owns the network from then on. The
  // reference stays valid because the object itself does not move.
  cb::test::ScriptedAdNetwork& net = *scripted;
  // Has to come before boot(), since the start-up object works with the network that it finds.
  engine.set_ad_network(std::move(scripted));
  boot();
  EXPECT_EQ(net.calls, std::vector<std::string>{"initialise"});
}

}  // namespace
