#pragma once
// The start-up scene's controller: after a short pause it loads the menu in the background and
// waits for it. The pause counts real time, so it ends whatever the time scale.

#include "platform/component.h"
#include "platform/routine.h"

#include <string_view>

namespace cb {

class Loading : public Behaviour {
 public:
  /// The scene the start-up scene hands over to, loaded by name.
  static constexpr std::string_view kMenuSceneName = "MainMenu";
  /// Real seconds before the menu load starts.
  static constexpr double kPause = 0.5;

  Loading();

  /// Time scale back to 1, then the menu load.
  void on_start() override;

  /// Waits, loads the menu in the background and checks once per frame until it is in.
  Routine LoadYourAsyncScene();
};

}  // namespace cb
