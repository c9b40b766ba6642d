#pragma once
// The driver profile panel shows what the menu's driver badge shows (picture, name, flag and
// country), kept in step while the panel is up; its editing arrives with the driver profile.

#include "platform/component.h"

namespace cb {
class Image;
class Text;
}  // namespace cb

namespace cb::scenes {

class ProfileCard : public Behaviour {
 public:
  const Text* badge_name = nullptr;
  const Text* badge_country = nullptr;
  const Image* badge_picture = nullptr;
  const Image* badge_flag = nullptr;
  Text* name = nullptr;
  Text* country = nullptr;
  Image* picture = nullptr;
  Image* flag = nullptr;

  void on_update() override;
};

}  // namespace cb::scenes
