#pragma once
// A small menu-like scene for the script tests: buttons (named, labelled, twins, disabled,
// hidden), a panel that a behaviour shows one real second after "play", a coin label that follows
// the saved data, an input field, a slider, a quit button, and a recorder of the driving inputs.
//
//   Canvas
//     Main:    play ("PLAY", adds a coin), Locked ("LOCKED", disabled), Exit (quits),
//              Coins (label), NameField (input -> "UserName"), MusicSlider (0..1 -> "Music")
//     Hidden (inactive): Secret ("SECRET"), OkA ("OK")
//     Other:   OkB ("OK")
//   Director:  shows Hidden 1 s after play, records the inputs of every frame

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "state/saved_keys.h"

#include <string>
#include <vector>

namespace cb::test {

/// Shows Hidden one real second after play was pressed; keeps Coins and the input log current.
class ScriptDirector : public Behaviour {
 public:
  GameObject* hidden = nullptr;
  Text* coins = nullptr;
  /// Frame by frame: throttle, brake and steer as the frame saw them.
  std::vector<DrivingInput> inputs;
  int presses = 0;

  void pressed() {
    ++presses;
    engine().store().SetInt(keys::coins, presses);
    start_routine(show_later());
  }
  void on_update() override {
    coins->text = std::to_string(engine().store().GetInt(keys::coins));
    inputs.push_back(engine().input());
  }

 private:
  Routine show_later() {
    co_await wait_real{1.0};
    hidden->set_active(true);
  }
};

inline Button& add_button(GameObject& parent, const std::string& name, const std::string& label,
                          std::function<void()> fn) {
  GameObject& o = parent.add_child(name);
  auto& b = o.add<Button>();
  b.bind(name, std::move(fn));
  o.add_child("Label").add<Text>().text = label;
  return b;
}

inline void build_script_scene(Scene& s) {
  auto& director = s.create("Director").add<ScriptDirector>();
  GameObject& canvas = s.create("Canvas");
  GameObject& main = canvas.add_child("Main");
  add_button(main, "play", "PLAY", [&director] { director.pressed(); });
  add_button(main, "Locked", "LOCKED", [] {}).set_enabled(false);
  add_button(main, "Exit", "EXIT", [&s] { s.engine().quit(); });
  GameObject& coins = main.add_child("Coins");
  coins.set_tag("Score");
  director.coins = &coins.add<Text>();
  director.coins->text = "0";
  auto& field = main.add_child("NameField").add<InputField>();
  field.character_limit = 12;
  field.on_end_edit = [&s](const std::string& t) { s.engine().store().SetString(keys::UserName, t); };
  auto& slider = main.add_child("MusicSlider").add<Slider>();
  slider.set_value(1.0f);
  slider.on_changed = [&s](float v) { s.engine().store().SetFloat(keys::Music, v); };

  GameObject& hidden = canvas.add_child("Hidden", false);
  add_button(hidden, "Secret", "SECRET", [&s] { s.engine().store().SetInt(keys::car1, 1); });
  add_button(hidden, "OkA", "OK", [] {});
  director.hidden = &hidden;
  GameObject& other = canvas.add_child("Other");
  add_button(other, "OkB", "OK", [] {});
}

}  // namespace cb::test
