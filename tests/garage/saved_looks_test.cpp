// Mended: the saved skin, seat and paint of buses 0 to 2 are on the bus materials from the start.

#include "support/engine_fixture.h"

#include "garage/bus_materials.h"
#include "platform/render.h"
#include "scenes/bus_looks.h"
#include "scenes/garage_art.h"

namespace cb::test {
namespace {

class SavedLooks : public EngineTest {
 protected:
};

TEST_F(SavedLooks, TheStartDressesEachSavedBusAsTheGarageLeftIt) {
  KeyValueStore& s = engine.store();
  s.SetInt("skinZ1", 6);
  s.SetInt("seatZ1", 3);
  s.SetInt("colorZ2", 7);
  s.SetInt("skinZ3", 99);  // out of range: the stock skin
  scenes::dress_buses_from_saved(s);
  namespace art = scenes::garage_art;
  EXPECT_EQ(bus_materials(0).body->main_texture, art::skin_texture(0, 6));
  EXPECT_EQ(bus_materials(0).body_garage->main_texture, art::skin_texture(0, 6));
  EXPECT_EQ(bus_materials(0).seat->main_texture, art::seat_texture(3));
  EXPECT_EQ(bus_materials(1).body->main_texture, art::white_texture(1));
  EXPECT_EQ(bus_materials(1).body->get_color("_Color"), glm::vec4(0, 12, 176, 0) / 255.0f);
  EXPECT_EQ(bus_materials(2).body->main_texture, art::skin_texture(2, 0));
  EXPECT_EQ(s.GetInt("skinZ3"), 99);
  // Bus 3's choices are never saved: it keeps the stock look.
  EXPECT_EQ(scenes::bus_look(3).body->main_texture, art::skin_texture(3, 0));
}

}  // namespace
}  // namespace cb::test
