#pragma once
// An advertising network that does only what the test tells it: every request is written to
// `calls`, loads answer when the test says so, and a show only marks the advert shown: the test
// emits the events that follow. Events go through the real queue, so they reach the facade at the
// next frame start like any network's.
//
// Records: "initialise", "create <Format> <unit>", "load <unit>", "show <unit>", "destroy <unit>",
// "banner <Size> <Position> <unit>", "load banner <Position>", "show banner <Position>",
// "hide banner <Position>", "destroy banner <Position>".

#include "platform/ad_network.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cb::test {

class ScriptedAdNetwork : public AdNetwork {
 public:
  struct Advert {
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    AdListener listener;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool loaded = false;
    bool shown = false;
    bool destroyed = false;
  };
  struct Banner {
    std::string unit;
    BannerSize size;
    BannerPosition position = BannerPosition::Top;
    bool destroyed = false;
  };

  std::vector<std::string> calls;
  std::map<AdId, Advert> adverts;
  std::map<AdId, Banner> banners;
  /// Every load succeeds at once (its Loaded event still waits for the next frame).
  bool fill_loads = false;

  void initialise(std::function<void()> ready) override {
    calls.push_back("initialise");
    ready_ = std::move(ready);
  }
  std::string test_unit(AdFormat format) const override { return std::string("test-") + to_string(format); }
  AdId create(AdFormat format, std::string unit, AdListener listener, ScreenOrientation orientation) override {
    calls.push_back(std::string("create ") + to_string(format) + " " + unit);
    const AdId id = next_id_++;
    adverts[id] = Advert{format, std::move(unit), std::move(listener), orientation};
    return id;
  }
  void load(AdId ad) override {
    calls.push_back("load " + adverts.at(ad).unit);
    if (fill_loads) answer_load(ad, true);
  }
  bool is_loaded(AdId ad) const override {
    auto it = adverts.find(ad);
    return it != adverts.end() && it->second.loaded;
  }
  void show(AdId ad) override {
    Advert& a = adverts.at(ad);
    calls.push_back("show " + a.unit);
    if (a.loaded) a.shown = true;
    a.loaded = false;
  }
  void destroy(AdId ad) override {
    calls.push_back("destroy " + adverts.at(ad).unit);
    adverts.at(ad).destroyed = true;
  }
  AdId create_banner(std::string unit, BannerSize size, BannerPosition position) override {
    calls.push_back("banner " + to_string(size) + " " + to_string(position) + " " + unit);
    const AdId id = next_id_++;
    banners[id] = Banner{std::move(unit), size, position};
    return id;
  }
  void load_banner(AdId b) override { calls.push_back(std::string("load banner ") + to_string(banners.at(b).position)); }
  void show_banner(AdId b) override { calls.push_back(std::string("show banner ") + to_string(banners.at(b).position)); }
  void hide_banner(AdId b) override { calls.push_back(std::string("hide banner ") + to_string(banners.at(b).position)); }
  void destroy_banner(AdId b) override {
    calls.push_back(std::string("destroy banner ") + to_string(banners.at(b).position));
    banners.at(b).destroyed = true;
  }

  // --- scripting ---
  /// The network answers its initialisation.
  void become_ready() {
    if (ready_) post(ready_);
  }
  /// The newest advert created on `unit`, or 0.
  AdId newest(std::string_view unit) const {
    AdId found = 0;
    for (const auto& [id, a] : adverts)
      if (a.unit == unit) found = id;
    return found;
  }
  /// The load of `ad` answers.
  void answer_load(AdId ad, bool ok, std::string message = "no fill") {
    adverts.at(ad).loaded = ok;
    emit(ad, ok ? AdEvent::Kind::Loaded : AdEvent::Kind::LoadFailed, std::move(message));
  }
  /// Queues an event of `ad` (safe from another thread while the main one waits).
  void emit(AdId ad, AdEvent::Kind kind, std::string message = "", std::string currency = "", std::int64_t value = 0) {
    post(adverts.at(ad).listener, AdEvent{ad, kind, std::move(message), std::move(currency), value});
  }
  /// Queues the application's state change.
  void app_state(AppState state) { post_app_state(state); }
  /// The calls that start with one of `prefixes`, in order.
  std::vector<std::string> only(std::initializer_list<std::string_view> prefixes) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      for (std::string_view p : prefixes)
        if (c.starts_with(p)) {
          out.push_back(c);
          break;
        }
    return out;
  }

 private:
  std::function<void()> ready_;
  AdId next_id_ = 1;
};

}  // namespace cb::test
