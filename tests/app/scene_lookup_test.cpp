// A kept lookup answers as a fresh walk does after every kind of change to the object trees.
#include "app/scene_lookup.h"

#include "platform/scene.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace cb;

// Two scenes with the same object names, and one lookup that lives through the whole test, so its
// answers can go stale if a change is missed.
class ObjectLookupTest : public ::testing::Test {
 public:  // the table's changes reach in
  Engine engine;
  // Declared after the engine because it is built from it; members are destroyed in reverse, so
  // the lookup also goes first.
  app::ObjectLookup lookup{engine};

  void SetUp() override {
    for (int index : {0, 1})
      engine.register_scene(index, index == 0 ? "First" : "Second", [](Scene& s) {
        // "Ok" exists twice, once under Panel with a Button and once under an inactive root
        // without one, so the bare name is ambiguous and the path is not.
        GameObject& panel = s.create("Panel");
        panel.add_child("Ok").add<Button>();
        s.create("Other").add_child("Item");
        s.create("Hidden", false).add_child("Ok");
      });
    engine.load_scene(0);
    engine.frame(1.0 / 60);
  }
  // The kept answer and a fresh walk, for each name a script might use.
  void expect_agrees(const char* when) {
    SCOPED_TRACE(when);
    for (const char* pattern : {"Ok", "Panel/Ok", "/Panel/Ok", "Item", "Other/Item", "Renamed", "Extra"}) {
      SCOPED_TRACE(pattern);
      // Comparing with a fresh walk means no expected list has to be written for each change.
      EXPECT_EQ(lookup.find(pattern), app::find_objects(engine, pattern));
      Scene* running = engine.active_scene();
      EXPECT_EQ(lookup.first_in_running_scene(pattern), running ? running->find(pattern) : nullptr);
    }
  }
  // The name must exist in the running scene, as the result is dereferenced directly.
  GameObject& object(const char* name) { return *engine.active_scene()->find(name); }
};

TEST_F(ObjectLookupTest, AnswersAsAWalkAfterEveryChangeOfTheTrees) {
  // The order matters, as each change builds on those before: "Item" is renamed and then moved by
  // its new name, and "Extra" is made first and destroyed later.
  const struct {
    const char* change;
    std::function<void(ObjectLookupTest&)> apply;
  } cases[] = {
      {"an object made", [](ObjectLookupTest& t) { t.object("Other").add_child("Extra"); }},
      {"an object renamed", [](ObjectLookupTest& t) { t.object("Item").set_name("Renamed"); }},
      {"an object moved under another parent", [](ObjectLookupTest& t) { t.object("Renamed").set_parent(&t.object("Panel")); }},
      {"an object queued for destruction", [](ObjectLookupTest& t) { t.engine.destroy(t.object("Extra")); }},
      {"the frame that destroys it", [](ObjectLookupTest& t) { t.engine.frame(1.0 / 60); }},
      {"a root kept across loads", [](ObjectLookupTest& t) { t.engine.keep_across_loads(t.object("Other")); }},
      {"a scene load", [](ObjectLookupTest& t) {
         t.engine.load_scene(1);
         t.engine.frame(1.0 / 60);
       }},
      {"a new object named like a kept one", [](ObjectLookupTest& t) { t.engine.instantiate("Ok"); }},
  };
  // Asking once before any change gives the lookup answers to keep, which the later changes must
  // then overturn.
  expect_agrees("at the start");
  for (const auto& c : cases) {
    c.apply(*this);
    expect_agrees(c.change);
  }
}

TEST_F(ObjectLookupTest, PressesOnlyAButtonThatCanBeClickedNow) {
  int pressed = 0;
  Button& ok = *object("Ok").get<Button>();
  ok.bind("ok", [&] { ++pressed; });
  EXPECT_TRUE(lookup.press_button("Panel/Ok"));
  object("Panel").set_active(false);
  // Hiding the parent is enough to rule the button out, though the button itself is untouched.
  EXPECT_EQ(lookup.pressable_button("Ok"), nullptr);
  EXPECT_FALSE(lookup.press_button("Ok"));
  object("Panel").set_active(true);
  EXPECT_EQ(lookup.pressable_button("Ok"), &ok);
  // Only the first press ran the action; the refused press and the two queries left the count
  // alone.
  EXPECT_EQ(pressed, 1);
}

}  // namespace
