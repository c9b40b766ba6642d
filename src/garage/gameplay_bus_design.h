#pragma once
// Dresses the driven bus in a level once, when it starts: the tyre and rim bought last, the
// company name and logo, the bought design decals and the garage logo. Reads saved data only.

#include "platform/component.h"

#include <string>
#include <vector>

namespace cb {

class GameObject;
class Image;
class SpriteRenderer;
class Text;

class GameplayBusDesign : public Behaviour {
 public:
  Text* BusText = nullptr;                  ///< the company name on the bus
  Image* BusLogo = nullptr;                 ///< the company logo on the bus
  GameObject* LogoObject = nullptr;         ///< holder of the garage logo; starts inactive
  SpriteRenderer* logoRenderer = nullptr;   ///< draws the garage logo
  std::vector<std::string> logos;           ///< garage logos, in the garage's order
  std::vector<std::string> tyres;           ///< tyre pictures, in the garage's order
  std::vector<SpriteRenderer*> tyreRenderer;
  std::vector<std::string> rims;            ///< rim pictures, in the garage's order
  std::vector<SpriteRenderer*> rimRenderer;
  std::vector<GameObject*> Personalize;     ///< the five design decals; start inactive
  std::vector<std::string> CompanyPicture;  ///< company logos, in the profile's order

  void on_start() override;
};

}  // namespace cb
