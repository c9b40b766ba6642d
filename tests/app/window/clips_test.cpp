/*
 * Generates clips by name and inspects their samples directly, without playing any sound.
 */
#include "app/window/clips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cb::app {
namespace {

TEST(Clips, EveryNameTheScenesUseSoundsWithinRange) {
  // Every name has to give an audible clip, "who_knows" included. A peak above 1 would clip on
  // output, and one below 0.05 would pass for silence.
  for (const char* name : {"bus_engine", "bus_door", "click", "take_your_seats", "safe_journey", "traffic_horn",
                           "car_horn", "city_traffic", "menu_theme_1", "level_music", "who_knows"}) {
    const auto c = make_clip(name, 22050);
    ASSERT_FALSE(c->samples.empty()) << name;
    float peak = 0.0f;
    for (float s : c->samples) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(peak, 0.05f) << name;
  }
}

TEST(Clips, TheEngineHumLoopsWithoutASeam) {
  const auto c = make_clip("bus_engine", 44100);
  // A whole number of seconds lets each whole-hertz partial finish its last cycle.
  EXPECT_NEAR(c->seconds(), 1.0, 1e-6);
  // The partials are whole hertz: the sample after the last is the first again.
  EXPECT_NEAR(c->samples.front(), c->samples.back(), 0.1f);
}

TEST(Clips, TheMusicOfThePlaylistDiffers) {
  EXPECT_NE(make_clip("menu_theme_1", 8000)->samples, make_clip("menu_theme_2", 8000)->samples);
}

}  // namespace
}  // namespace cb::app
