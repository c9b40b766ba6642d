/*
 * Compares the text dump of a scene with an exact listing, then checks the dump command that
 * starts from the loading scene. That command runs frames until another scene takes over and
 * prints that one, or gives up after a time limit.
 */
#include "app/scene_dump.h"

#include "app/script_scene.h"
#include "scenes/loading_scene.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace cb;

class SceneDump : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(SceneDump, ShowsActiveObjectsWithWhatAScriptCanAddress) {
  engine.register_scene(0, "Fixture", test::build_script_scene);
  engine.load_scene(0);
  engine.frame(1.0 / 60);
  std::ostringstream out;
  app::dump_scene(engine, out);
  // Children are indented by two spaces under their parent. An inactive object takes one line with
  // a count of what it holds: the 4 under Hidden are the buttons Secret and OkA and a Label in
  // each.
  EXPECT_EQ(out.str(),
            "scene Fixture (build index 0)\n"
            "Director\n"
            "Canvas\n"
            "  Main\n"
            "    play  button=play\n"
            "      Label  text=\"PLAY\"\n"
            "    Locked  button=Locked (disabled)\n"
            "      Label  text=\"LOCKED\"\n"
            "    Exit  button=Exit\n"
            "      Label  text=\"EXIT\"\n"
            "    Coins  tag=Score  text=\"0\"\n"
            "    NameField  input=\"\"\n"
            "    MusicSlider  slider=1 (0..1)\n"
            "  Hidden  inactive  (+4 inside)\n"
            "  Other\n"
            "    OkB  button=OkB\n"
            "      Label  text=\"OK\"\n");
}

TEST_F(SceneDump, WithoutAScriptDumpsTheSceneTheStartUpHandsOverTo) {
  scenes::register_loading_scene(engine);
  engine.register_scene(1, "MainMenu", test::build_script_scene);
  engine.load_scene(0);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(app::run_dump(engine, out, err), 0) << err.str();
  EXPECT_TRUE(out.str().starts_with("scene MainMenu (build index 1)\nDirector\nCanvas\n")) << out.str();
  // Objects that survive scene loads are listed under a heading of their own, after the scene's.
  EXPECT_NE(out.str().find("\nkept across scene loads\nAdsManager"), std::string::npos) << out.str();

  // A start-up that never hands over is reported, not waited for.
  Engine stuck;
  stuck.register_scene(0, "Loading", [](Scene& s) { s.create("Spinner"); });
  stuck.load_scene(0);
  std::ostringstream nothing;
  // The last argument is the limit in seconds, repeated in the message. Nothing goes to the output
  // stream on failure, so a partial dump cannot be taken for a result.
  EXPECT_EQ(app::run_dump(stuck, nothing, err, 60.0, 2.0), 1);
  EXPECT_EQ(nothing.str(), "");
  EXPECT_NE(err.str().find("did not hand over to another scene within 2 s"), std::string::npos) << err.str();
}

}  // namespace
