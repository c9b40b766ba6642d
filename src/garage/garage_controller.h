#pragma once
// What both garage controllers share: the cosmetic catalogue (preview, buy, apply, leave a panel),
// the upgrade shop, the garage camera's view flags and the hiring of drivers. Each controller
// class keeps its own process-wide choices (GarageStatics); everything else is in the saved data
// and on the shared bus materials, so a purchase in one garage is seen by the other.
//
// The bus being dressed is always MainMenu::carNumber; no operation changes it.

#include "platform/component.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace cb {

class Animator;
class GameObject;
class KeyValueStore;
class SpriteRenderer;
class Text;
struct Material;

/// The last choices and the camera view of one garage controller class; zero at process start.
struct GarageStatics {
  int selectskin = 0;
  int selectcolor1 = 0;  ///< colour last applied to bus 0 (second garage only)
  int selectcolor2 = 0;
  int selectcolor3 = 0;
  int selectseat = 0;
  int selecttyre = 0;
  int selectrim = 0;
  int selectlogo = 0;  ///< logo list index + 1 last applied or bought; 0 none
  int target = 0;      ///< argument of the last Cameratargets call
};

class GarageController : public Behaviour {
 public:
  struct SkinSetting {
    std::vector<std::string> BusTexture;  ///< this bus's skin textures, index = skin number
  };
  struct SeatSetting {
    std::vector<std::string> BusSeatTexture;  ///< index = seat number
  };
  struct TyreSetting {
    std::vector<SpriteRenderer*> TyreRenderer;  ///< the bus's six tyre pictures
  };
  struct RimSetting {
    std::vector<SpriteRenderer*> RimRenderer;  ///< the bus's six rim pictures
  };

  // --- catalogue (scene-assigned) ---
  Text* youHave = nullptr;                        ///< the garage's coin balance
  std::vector<std::string> skinWhiteTextures;     ///< plain white body under paints, per bus
  std::vector<GameObject*> skinbar, seatbar;      ///< item bars of each bus
  std::vector<Material*> SkinMat;                 ///< body material each bus wears
  std::vector<Material*> SkinLockMat;             ///< body material as shown in the garage
  std::vector<SkinSetting> SkinTextures;          ///< per bus
  std::vector<Material*> SeatMat, SeatLockMat;    ///< seat material worn / as shown
  std::vector<SeatSetting> SeatTextures;          ///< per bus
  std::vector<std::string> tyres;                 ///< tyre pictures, index = tyre number
  std::vector<TyreSetting> TyreTextures;          ///< per bus
  std::vector<std::string> rims;                  ///< rim pictures, index = rim number
  std::vector<RimSetting> RimTextures;            ///< per bus
  std::vector<std::string> logos;                 ///< logo pictures, 0-based
  std::vector<SpriteRenderer*> logoRenderer;      ///< where each bus shows its logo
  std::vector<GameObject*> LogoObject;            ///< each bus's logo holder
  std::vector<GameObject*> BuySkinButton, BuyColorButton, BuySeatButton, BuyTyreButton, BuyRimButton,
      BuyLogoButton, BuyDesignButton;
  std::vector<GameObject*> SkinUnlockButton, ColorUnlockButton, SeatUnlockButton, TyreUnlockButton,
      RimUnlockButton, LogoUnlockButton;
  std::vector<GameObject*> DesignUnlockButton;  ///< unlock prompt of each design
  std::vector<GameObject*> Personalize;         ///< decals: bus * 5 + design, buses 0 to 2
  bool IfClicked = false;  ///< a skin, seat or colour preview or choice changed the garage materials
  GameObject* ButtonSound = nullptr;   ///< holds the click sound source
  GameObject* notEnoughMsg = nullptr;  ///< the balance is too low

  // --- upgrades (scene-assigned) ---
  GameObject* upgradePanal = nullptr;  ///< child 0: four rows, each level label then price label
  std::string upgrade = "upgrade";     ///< clip after a bought step
  std::string error = "error";         ///< clip when a step is refused

  // --- camera and drivers (scene-assigned) ---
  std::vector<GameObject*> DriverHire;     ///< hire button of each driver
  std::vector<GameObject*> DriverEmploye;  ///< employed badge of each driver
  Animator* CameraAnim = nullptr;

  /// Each time the garage is shown: every bought item of every family shows as bought, the
  /// balance and the hired drivers are on screen.
  void on_enabled() override;

  // --- buy ---
  void BuySkinMethod(int buy);
  void BuyColorMethod(int buy);
  void BuySeatMethod(int buy);
  void BuyTyreMethod(int buy);
  void BuyRimMethod(int buy);
  void BuyLogoMethod(int buy);
  void BuyDesignMethod(int buy);
  // --- apply a bought item to the current bus and save the choice ---
  void SkinTex(int skin);
  void SeatTex(int seat);
  void TyreTex(int tyre);
  void RimTex(int rim);
  void LogoTex(int logo);  ///< 0-based list index
  // --- preview an item that is not bought ---
  void SkinLockTex(int skinLock);
  void SeatLockTex(int seatLock);
  void TyreLockTex(int tyreLock);
  void RimLockTex(int rimLock);
  void LogoLockTex(int logoLock);
  void PersonalizeFun(int obj);
  // --- leave a panel: undo previews, show the saved state ---
  void backSkin();
  void backColor();
  void backSeat();
  void backTyre();
  void backRim();
  void backLogo();
  void PersonalizeBack();
  void SkinPanels();
  void SeatPanels();
  /// Shows every stored purchase as bought: the apply button on, the buy button's parent off.
  void RestorePurchases();

  // --- upgrades of the current bus ---
  void EngineUpgrade();
  void NitroUpgrade();
  void HandlingUpgrade();
  void SpeedUpgrade();

  // --- camera views and drivers ---
  void Cameratargets(int Camtarget);
  void Driver();
  void DiverHiring(int hire);

 protected:
  explicit GarageController(GarageStatics& statics) : statics_(statics) {}
  GarageStatics& statics_;

  int car() const;
  KeyValueStore& store() const;
  void click() const;
  /// Takes `price` when the balance allows: true and the balance label updated; else the
  /// not-enough message and false.
  bool pay(int price);
  /// Deactivates every entry of a buy-button list.
  static void hide_all(const std::vector<GameObject*>& buttons);
  /// The saved skin texture of bus `b` (0 to 2).
  std::string saved_skin(int b) const;
  /// Sets the main texture of `m` when both are there.
  static void set_texture(Material* m, const std::string& texture);
  /// Writes a paint tint: "_Color" as given, the drawn colour opaque.
  static void set_tint(Material* m, const glm::vec4& tint);

 private:
  /// The purchase rule: click, pay, switch the item's buttons (list entry `index`), the family's
  /// extras, then the bought key (empty outside the sale range).
  void buy_item(int price, const std::vector<GameObject*>& buy_buttons, const std::vector<GameObject*>& apply_buttons,
                int index, const std::string& bought_key, const std::function<void()>& extras = nullptr);
  void show_on(const std::vector<SpriteRenderer*>& renderers, const std::string& sprite);
  /// Each of buses 0 to 2 shows its saved tyre (or rim) on its renderers.
  template <class Setting>
  void restore_wheels(const std::vector<std::string>& sprites, const std::vector<Setting>& settings,
                      std::vector<SpriteRenderer*> Setting::*renderers, std::string (*key)(int));
  void upgrade_step(int row);
  void show_bought(const std::vector<GameObject*>& buy_buttons, const std::vector<GameObject*>& apply_buttons,
                   int entry, bool bought);
};

}  // namespace cb
