/*
 * Calls the drop-off trigger handler directly, without physics, and shows that a passenger is
 * switched off only when the volume's tag is exactly "dropstop", case included.
 */
#include "passengers/dropstop.h"

#include "platform/object.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

class DropstopTest : public test::EngineTest {};

TEST_F(DropstopTest, APassengerVanishesOnlyInTheDropOffZone) {
  struct Case {
    const char* tag;
    bool vanishes;
  };
  const Case cases[] = {{"dropstop", true}, {"Finish", false}, {"Dropstop", false}};
  load([](Scene& s) {
    s.create("Zone").add<BoxCollider>().trigger = true;
    s.create("Leaver").add<dropstop>();
  });
  GameObject& leaver = find("Leaver");
  GameObject& zone = find("Zone");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // The first row leaves the passenger inactive. Without switching it back on, the later rows
    // would fail on that leftover state.
    leaver.set_active(true);
    zone.set_tag(c.tag);
    leaver.get<dropstop>()->on_trigger_enter(*zone.get<BoxCollider>());
    EXPECT_EQ(leaver.active_self(), !c.vanishes);
  }
}

}  // namespace
}  // namespace cb
