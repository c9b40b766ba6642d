#pragma once
// The driver profile panel of the menu: the player types a driver name and a country name, picks a
// driver picture and a country flag, and saves. The first complete save pays a one-time bonus and
// closes the panel a second later; later saves close it at once. Pointing hands lead a first-time
// player from one control to the next.

#include "platform/component.h"

#include <string>
#include <vector>

namespace cb {

class GameObject;
class Image;
class InputField;
class Text;

class User_Profile : public Behaviour {
 public:
  static constexpr int kBonusDollars = 100;
  static constexpr double kCloseDelaySeconds = 1.0;

  Text* MenuName = nullptr;             ///< driver name on the menu badge
  Text* MenuCountryName = nullptr;      ///< country on the menu badge
  InputField* P_NameText = nullptr;     ///< the typed driver name
  InputField* P_CountryNameText = nullptr;  ///< the typed country name
  Text* getname = nullptr;              ///< name shown inside the panel
  Text* P_CountryName_getname = nullptr;  ///< country shown inside the panel
  Image* MenuProfile = nullptr;         ///< driver picture on the badge
  Image* InfoProfile = nullptr;         ///< driver picture in the panel
  Image* InfoCountryProfile = nullptr;  ///< flag in the panel
  Image* MenuCountryProfile = nullptr;  ///< flag on the badge
  GameObject* InfoPanel = nullptr;      ///< the profile panel
  GameObject* Manupanel = nullptr;      ///< the main menu panel
  GameObject* save_buttn = nullptr;     ///< hidden until the panel is complete
  std::vector<std::string> Pictures;         ///< driver pictures
  std::vector<std::string> CountryPictures;  ///< country flags
  std::vector<GameObject*> hand;             ///< the pointing hands, one shown at a time

  // Not saved: what the player has done in the panel since the scene started.
  bool nameeeee = false;
  bool Country_nameeeee = false;
  bool cuntryyyyy = false;
  bool profileeeee = false;

  User_Profile();

  void on_start() override;
  void on_update() override;

  void SelectProfile(int Index);
  void SelectCountry(int Index);
  void Save();
  /// 1 s of game time, then the panel closes and the bonus is paid.
  Routine WinCall();

  void hands0() { hands(0); }
  void hands1() { hands(1); }
  void hands2() { hands(2); }
  void hands3() { hands(3); }
  void hands4() { hands(4); }

 private:
  void hands(int k);
  void close();
  std::string typed_name() const;
  std::string typed_country() const;
};

}  // namespace cb
