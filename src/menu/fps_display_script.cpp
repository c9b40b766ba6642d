#include "menu/fps_display_script.h"

#include "platform/engine.h"
#include "platform/ui.h"

#include <charconv>
#include <string>

namespace cb {

void FPSDisplayScript::on_start() { engine().time().target_frame_rate = -1; }

void FPSDisplayScript::on_update() {
  // Real frame time: the rate the screen shows does not change with the time scale.
  const auto frame_time = static_cast<float>(engine().time().unscaled_delta);
  deltaTime += (frame_time - deltaTime) * 0.1f;
  if (!fpsTitle) return;
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, 1.0f / deltaTime);
  fpsTitle->text = error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace cb
