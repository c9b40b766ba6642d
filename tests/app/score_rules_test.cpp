// The driving score sits beside the rules and changes none of them: a level played with the
// score and with the score switched off ends on the same completion card (every rule-given text
// the same) and the same coins, and the score writes only keys of its own.

#include "app/autoplay.h"
#include "app/level_run.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/process_state.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/scene_registry.h"
#include "score/drive_recorder.h"
#include "score/score_card.h"
#include "state/saved_keys.h"
#include "state/score_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace cb {
namespace {

struct Finish {
  std::map<std::string, std::string> rule_texts;  ///< the card's texts outside the score's block
  std::map<std::string, std::string> score_texts;
  bool score_shown = false;
  int score = -1;  ///< as the card says, when it showed one
  std::vector<StoreEntry> saved;
};

std::string path_of(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p && p->name() != "CompletePanel"; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

Finish play_level_one(bool with_score) {
  reset_process_state();
  Engine engine;
  const scenes::SceneData data = scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
  app::start_level_scene(engine, 1, 0);
  engine.frame(1.0 / 60.0);
  if (!with_score)
    engine.active_scene()->for_each([](GameObject& o) {
      if (auto* r = o.get<score::DriveRecorder>()) r->set_enabled(false);
    });
  app::Autoplay driver(engine, data.mode_one->levels.at(0), 0, nullptr);
  for (int frame = 0; frame < 60 * 600 && driver.after_frame(); ++frame) engine.frame(1.0 / 60.0);
  EXPECT_TRUE(driver.completed()) << driver.summary();
  engine.run_for(2.0, 60.0);  // the card settles: stars lit, counts done

  Finish f;
  GameObject* card = engine.active_scene()->find("CompletePanel");
  EXPECT_NE(card, nullptr);
  if (!card) return f;
  GameObject* block = card->find("DriveScore");
  f.score_shown = block && block->active_in_hierarchy();
  engine.active_scene()->for_each([&](GameObject& o) {
    const Text* t = o.get<Text>();
    if (!t || !o.active_in_hierarchy()) return;
    bool in_card = false, in_block = false;
    for (const GameObject* p = &o; p; p = p->parent()) {
      in_card |= p == card;
      in_block |= p == block;
    }
    if (in_card) (in_block ? f.score_texts : f.rule_texts)[path_of(o)] = t->text;
  });
  f.saved = engine.store().entries();
  if (score::ScoreCard::last()) f.score = score::ScoreCard::last()->score.score;
  reset_process_state();
  return f;
}

TEST(ScoreRules, TheCompletionCardAndTheCoinsAreTheSameWithAndWithoutTheScore) {
  const Finish with = play_level_one(true);
  const Finish without = play_level_one(false);

  EXPECT_TRUE(with.score_shown);
  EXPECT_FALSE(without.score_shown);
  EXPECT_EQ(with.rule_texts, without.rule_texts);
  EXPECT_EQ(with.rule_texts.at("Title"), "Level Complete");
  EXPECT_EQ(with.rule_texts.at("Reward"), "Reward +5000");
  EXPECT_EQ(with.rule_texts.at("CoinText"), "5000");
  EXPECT_EQ(with.rule_texts.at("Distance_"), "80km");
  EXPECT_EQ(with.score_texts.at("DriveScore/Score"), "Score " + std::to_string(with.score));
  EXPECT_EQ(without.score, -1);
  EXPECT_TRUE(without.score_texts.empty());

  // Every rule key holds the same; the score only added keys of its own.
  std::map<std::string, StoredValue> rules_with, rules_without;
  for (const StoreEntry& e : without.saved) {
    EXPECT_NE(find_key(e.key), nullptr) << e.key;
    rules_without[e.key] = e.value;
  }
  for (const StoreEntry& e : with.saved) {
    const bool ours = e.key == keys::DriveRuns || e.key.rfind("Career", 0) == 0 || e.key.rfind("BestScore", 0) == 0;
    if (!ours) rules_with[e.key] = e.value;
  }
  EXPECT_EQ(rules_with, rules_without);
  EXPECT_EQ(std::get<int>(rules_with.at(std::string(keys::coins))), 5000);
}

}  // namespace
}  // namespace cb
