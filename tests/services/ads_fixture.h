#pragma once
// The facade on a scripted network: one start-up scene holding it, stepped with the fake clock.

#include "support/must.h"
#include "support/scripted_ad_network.h"

#include "platform/engine.h"
#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

namespace cb::test {

inline constexpr double kFrame = 1.0 / 60.0;

class AdsTest : public ::testing::Test {
 protected:
  Engine engine;
  ScriptedAdNetwork* net = nullptr;

  void SetUp() override {
    auto scripted = std::make_unique<ScriptedAdNetwork>();
    net = scripted.get();
    engine.set_ad_network(std::move(scripted));
  }

  /// Builds the start-up scene with a facade on units "banner-a", "int-0".."int-2", "video",
  /// "rinter" and "appopen", adjusted by `setup`, on a device of `memory_mb`; runs one frame.
  AdsManager& create(const std::function<void(AdsManager&)>& setup = {}, int memory_mb = 4096) {
    auto device = std::make_unique<FakeDevice>();
    device->memory = memory_mb;
    engine.set_device(std::move(device));
    engine.register_scene(0, "Boot", [setup](Scene& s) {
      auto& ads = s.create("AdsManager").add<AdsManager>();
      ads.bannerIds = {"banner-a"};
      ads.interstitialIds = {"int-0", "int-1", "int-2"};
      ads.rewardedVideoID = "video";
      ads.rewardedInterstitialID = "rinter";
      ads.appOpenAdID = "appopen";
      if (setup) setup(ads);
    });
    engine.load_scene(0);
    engine.frame(kFrame);
    return facade();
  }
  /// create(), then the network is ready and every timed load has been asked for; calls cleared.
  AdsManager& ready(const std::function<void(AdsManager&)>& setup = {}) {
    AdsManager& ads = create(setup);
    net->become_ready();
    engine.run_for(6.5);
    net->calls.clear();
    return ads;
  }
  AdsManager& facade() {
    return must(AdsManager::instance, "the advert facade");
  }
  /// One frame: what the network queued so far reaches the facade.
  void deliver() { engine.frame(kFrame); }
  /// The newest advert on `unit` loads, and the facade hears of it; returns that advert.
  AdId load_newest(std::string_view unit) {
    const AdId ad = net->newest(unit);
    net->answer_load(ad, true);
    deliver();
    return ad;
  }
  void emit(AdId ad, AdEvent::Kind kind, std::string message = "") { net->emit(ad, kind, std::move(message)); }
};

}  // namespace cb::test
