#pragma once
// The company profile of the main menu: the bus company's name and logo and its owner's name and
// avatar. It fills the menu's badge, top bar and company panel from the saved profile, opens the
// edit panel by itself on the very first visit, lets the player type the two names and pick a logo
// and an avatar, and saves all four.

#include "platform/component.h"

#include <string>
#include <vector>

namespace cb {

class GameObject;
class Image;
class InputField;
class SoundSource;
class Text;

class Profile : public Behaviour {
 public:
  InputField* OwnerNametext = nullptr;    ///< the typed owner name
  InputField* ComapnyNametext = nullptr;  ///< the typed company name
  Text* CompanyNameholder = nullptr;      ///< placeholder of the company-name input: the saved name
  Text* AvatarNameholder = nullptr;       ///< placeholder of the owner-name input: the saved name
  std::string OwnerName;
  std::string CompanyName;
  Text* MenuCompanynameholder = nullptr;
  Text* MenuOwnernameholder = nullptr;
  Text* ComapnyPanelCompanyNameholder = nullptr;
  Text* ComapnyPanelOwnerNameholder = nullptr;
  GameObject* editpanel = nullptr;
  GameObject* mainpnl = nullptr;
  GameObject* CompanyPanel = nullptr;
  GameObject* CompanyLogoPanel = nullptr;
  GameObject* AvatarLogoPanel = nullptr;
  GameObject* MenuProfile = nullptr;  ///< the profile badge on the main menu
  GameObject* Top = nullptr;          ///< the main menu's top bar
  Image* MenuCompanyLogo = nullptr;
  Image* CompanyPanelCompanyLogo = nullptr;
  Image* EditCompanyLogo = nullptr;
  int CompanyLogoIndex = 0;
  int AvatarLogoIndex = 0;
  std::vector<std::string> CompanyPicture;
  SoundSource* ButtonSound = nullptr;
  Image* EditAvatarLogo = nullptr;
  Image* CompanyPanelAvatarLogo = nullptr;
  Image* MenuChrLogo = nullptr;
  std::vector<std::string> AvatarPicture;

  void on_start() override;

  void Company();
  void EditPanelButton();
  void EditCompanyLogoPanel();
  void EditAvatarLogoPanel();
  void SelectCompanyLogo(int pro);
  void SelectAvatarLogo(int pro);
  void whenComapnyNameEdit();
  void whenOwnerNameEdit();
  void save();

 private:
  void click();
};

}  // namespace cb
