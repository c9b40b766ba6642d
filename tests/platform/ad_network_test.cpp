// The advertising network's event queue: events reach their listeners only at a frame start, on
// the main thread, whoever posted them and whenever.
#include "support/scripted_ad_network.h"

#include "platform/component.h"
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using cb::AdEvent;
using cb::test::ScriptedAdNetwork;

namespace {

// What a listener saw. The thread id stays at its "no thread" default until the first event
// arrives.
struct Heard {
  int events = 0;
  std::thread::id thread;
};

// The listener keeps a reference to `heard`, so that object must live for as long as events can
// still be delivered.
cb::AdId listened(ScriptedAdNetwork& net, Heard& heard) {
  return net.create(cb::AdFormat::Interstitial, "unit", [&heard](const AdEvent&) {
    ++heard.events;
    heard.thread = std::this_thread::get_id();
  }, cb::ScreenOrientation::LandscapeLeft);
}

TEST(AdNetwork, AnEventPostedOnAnotherThreadArrivesAtTheNextFrameStartOnTheMainThread) {
  ScriptedAdNetwork net;
  Heard heard;
  const cb::AdId ad = listened(net, heard);
  std::thread network_thread([&] { net.emit(ad, AdEvent::Kind::Closed); });
  // Joining first makes sure the event is queued before the checks and that nothing else touches
  // `heard` while it is read.
  network_thread.join();
  EXPECT_EQ(heard.events, 0);
  EXPECT_EQ(net.pending_events(), 1u);
  net.frame_start(1.0 / 60.0);
  EXPECT_EQ(heard.events, 1);
  EXPECT_EQ(heard.thread, std::this_thread::get_id());
}

TEST(AdNetwork, WhatAListenerCausesWaitsForTheFollowingFrame) {
  ScriptedAdNetwork net;
  int chained = 0;
  // Captured by reference because the first listener is written before the second advert has its
  // id.
  cb::AdId second = 0;
  const cb::AdId first = net.create(cb::AdFormat::Interstitial, "a", [&](const AdEvent&) { net.emit(second, AdEvent::Kind::Loaded); },
                                    cb::ScreenOrientation::LandscapeLeft);
  second = net.create(cb::AdFormat::Interstitial, "b", [&](const AdEvent&) { ++chained; }, cb::ScreenOrientation::LandscapeLeft);
  net.emit(first, AdEvent::Kind::Loaded);
  // This frame start runs the first listener, which posts an event for the second advert. That
  // event must stay queued; delivering it in the same pass would let listeners that answer each
  // other keep one frame going without end.
  net.frame_start(0.0);
  EXPECT_EQ(chained, 0);
  net.frame_start(0.0);
  EXPECT_EQ(chained, 1);
}

TEST(AdNetwork, AppStateReachesSubscribersStillThereAtDelivery) {
  ScriptedAdNetwork net;
  std::vector<cb::AppState> kept, left;
  net.subscribe_app_state([&](cb::AppState s) { kept.push_back(s); });
  const int token = net.subscribe_app_state([&](cb::AppState s) { left.push_back(s); });
  // Posted while both subscribers are registered, yet the second one must not hear it: the
  // subscriber list that counts is the one at delivery, after the unsubscribe below.
  net.app_state(cb::AppState::Background);
  net.unsubscribe_app_state(token);
  net.app_state(cb::AppState::Foreground);
  EXPECT_TRUE(kept.empty());
  net.frame_start(0.0);
  EXPECT_EQ(kept, (std::vector<cb::AppState>{cb::AppState::Background, cb::AppState::Foreground}));
  EXPECT_TRUE(left.empty());
}

// Looks at the flag a listener sets, from its frame update.
class FlagWatcher : public cb::Behaviour {
 public:
  const bool* flag = nullptr;
  std::vector<bool> seen;
  void on_update() override { seen.push_back(*flag); }
};

TEST(AdNetwork, TheEngineDeliversBeforeTheFrameUpdates) {
  cb::Engine engine;
  auto owned = std::make_unique<ScriptedAdNetwork>();
  // Taken before ownership moves to the engine; the object itself stays where it is on the heap,
  // so the reference remains good while the engine holds it.
  ScriptedAdNetwork& net = *owned;
  engine.set_ad_network(std::move(owned));
  bool rewarded = false;
  const cb::AdId ad = net.create(cb::AdFormat::RewardedVideo, "v", [&](const AdEvent& e) {
    if (e.kind == AdEvent::Kind::Rewarded) rewarded = true;
  }, cb::ScreenOrientation::LandscapeLeft);
  FlagWatcher* watcher = nullptr;
  engine.register_scene(0, "Test", [&](cb::Scene& s) {
    watcher = &s.create("Watcher").add<FlagWatcher>();
    watcher->flag = &rewarded;
  });
  engine.load_scene(0);
  engine.frame(1.0 / 60.0);
  net.emit(ad, AdEvent::Kind::Rewarded);
  engine.frame(1.0 / 60.0);
  // One entry per frame. The first frame had no event; the second must see the flag already set,
  // and would record false if updates ran before delivery.
  EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true}));
}

}  // namespace
