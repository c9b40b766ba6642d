/*
 * Checks that the fail panel copies the stored coin balance into its label in the first frame
 * after it is activated, and that a balance changed while the panel stays open leaves the label as
 * it was.
 */
#include "support/engine_fixture.h"

#include "level/fail.h"
#include "platform/ui.h"
#include "state/saved_keys.h"

using cb::test::EngineTest;

namespace {

TEST_F(EngineTest, FailPanelShowsTheBalanceTheFirstTimeItShows) {
  cb::GameObject* panel = nullptr;
  cb::Fail* fail = nullptr;
  load([&](cb::Scene& s) {
    panel = &s.create("FailPanel", false);
    fail = &panel->add<cb::Fail>();
    fail->CoinText = &panel->add_child("Coins").add<cb::Text>();
  });
  engine.store().SetInt(cb::keys::coins, 4500);
  panel->set_active(true);
  engine.frame(1.0 / 60);
  EXPECT_EQ(fail->CoinText->text, "4500");
  engine.store().SetInt(cb::keys::coins, 1);
  engine.frame(1.0 / 60);
  EXPECT_EQ(fail->CoinText->text, "4500");
}

}  // namespace
