#pragma once
// The controller of the menu scene. It runs the first-run steps, shows the driver badge, applies the
// saved control scheme, keeps the coin balance on screen and credits a rewarded video, lets the
// player browse the four buses and buy buses 1 to 3, records the chosen level of either mode and
// starts the level scene through a short loading-advert sequence.
//
// It also owns the process-wide choices that carry the player's mode, level and bus from the menu
// into a level scene and live for the whole run.

#include "platform/component.h"
#include "platform/process_state.h"
#include "platform/routine.h"
#include "state/game_facts.h"

#include <string>
#include <string_view>
#include <vector>

namespace cb {

class GameObject;
class Image;
class Text;

class MainMenu : public Behaviour {
 public:
  // --- process-wide state ---
  static inline int LevelNumber = 0;     ///< chosen level of mode one, 1 to 10
  static inline int LevelNumberM2 = 0;   ///< chosen level of mode two, 1 to 5
  static inline int carNumberdummy = 0;  ///< bus shown in the menu's bus browser, 0 to 3
  static inline int carNumber = 0;       ///< the player's selected bus, 0 to 3
  static inline int mode = 0;            ///< 0 while a mode-one level runs, 1 in mode two
  static inline bool showAd = false;     ///< a rewarded video paid out; the menu credits it
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics() {
    LevelNumber = LevelNumberM2 = carNumberdummy = carNumber = mode = 0;
    showAd = false;
  }

  // --- build indices of the scenes the menu starts ---
  static constexpr int kModeOneScene = facts::kModeOneScene;
  static constexpr int kModeTwoScene = facts::kModeTwoScene;

  // --- coins ---
  static constexpr int kFirstRunBonus = 25000;
  static constexpr int kRewardedCoins = 3000;

  /// The three web pages of the menu's link words, set by the scene from the project's links file.
  struct WebLinks {
    std::string rateus;  ///< the game's store page
    std::string more;    ///< the publisher's page listing its games
    std::string policy;  ///< the privacy policy
  };

  // --- panels (scene-assigned) ---
  GameObject* Main = nullptr;            ///< the main panel
  GameObject* Level = nullptr;           ///< the mode-one level list
  GameObject* LevelM2 = nullptr;         ///< the mode-two level list
  GameObject* ProfilePanel = nullptr;    ///< the driver profile panel, opened on the first start
  GameObject* LoadingADPanel = nullptr;  ///< covers the screen while an interstitial is shown

  // --- driver badge (scene-assigned) ---
  Text* MenuCherName = nullptr;              ///< driver name
  Text* MenuCountry_Name = nullptr;          ///< country name
  Image* MenuProfile = nullptr;              ///< driver picture
  Image* MenuCountryProfile = nullptr;       ///< country flag
  std::vector<std::string> Pictures;         ///< driver picture sprites, by "UserProfile"
  std::vector<std::string> CountryPictures;  ///< country flag sprites, by "CountryProfile"

  // --- top bar and bus browser (scene-assigned) ---
  std::vector<GameObject*> TopButtonGlow;  ///< highlight of each top tab button
  Text* totalCoins = nullptr;              ///< the coin balance, every frame
  Text* CoinsCars = nullptr;               ///< price or ownership of the bus shown
  GameObject* notEnoughMsg = nullptr;      ///< shown when a bus costs more than the balance
  GameObject* SelectBtn = nullptr;         ///< select button, shown for an owned bus
  std::vector<GameObject*> car;            ///< bus models, index = bus number
  std::vector<GameObject*> CarName;        ///< bus name labels, index = bus number
  std::vector<GameObject*> purchase;       ///< buy buttons of buses 1 to 3 (entry i - 1 for bus i)

  /// Pages opened by the "rateus", "more" and "policy" words.
  WebLinks links;

  MainMenu();

  /// First-run steps, driver badge, banner, level-list return and control scheme.
  void on_start() override;
  /// Coin balance on screen, then the credit of a rewarded video that paid out.
  void on_update() override;

  // --- control scheme ---
  /// Steering wheel for every bus; remembered as "Control" 1.
  void ChangeControlSteering();
  /// Touch buttons for every bus; remembered as "Control" 2.
  void ChangeControlbtnz();
  /// Chooses the steering wheel for good ("Steer" 0).
  void steeering();
  /// Chooses the touch buttons for good ("Steer" 1).
  void arrows();

  // --- main panel and level lists ---
  /// Shows the loading panel for an interstitial; loads nothing.
  void play();
  /// A mode-one level button: level `i`, counting from 1.
  void Levels(int i);
  /// A mode-two level button: level `i`, counting from 1.
  void LevelsM2(int i);
  /// The general buttons' fixed words: "play", "playM2", "yes", "rateus", "more", "policy".
  /// Any other word (or none) only clicks.
  void MenuSelection(std::string_view str);
  /// Highlights top tab `glow` alone.
  void Topbtn(int glow);
  /// Opens `link` in the browser (http and https only).
  void Open_URL(std::string_view link);

  // --- bus browser ---
  /// Shows the next bus, wrapping from 3 to 0.
  void CarNumberIncrease();
  /// Shows the previous bus, wrapping from 0 to 3.
  void CarNumberDecrease();
  /// Dresses the browser for the bus shown; an owned bus becomes the selected one.
  void SelectCar();
  /// Buys the bus shown when the balance covers its price, else shows the not-enough message.
  void BuyMethod();

  /// Asks for a rewarded video; its 3000 coins arrive later through `showAd`.
  void ShowRewarded();

  // --- loading-advert sequences (real time), started by name ---
  /// Interstitial behind the loading panel, then the panel closes again.
  Routine LoadingADPanelCall();
  /// Interstitial, then the mode-one level scene.
  Routine LaodingCall();
  /// Interstitial, then the mode-two level scene.
  Routine LaodingCallM2();

  /// Price in coins of bus 1 to 3; 0 for bus 0, which is never sold.
  static int price_of(int bus);
  /// What `CoinsCars` shows for a bus not owned ("10K$"...); "Purchased" for bus 0.
  static std::string_view price_label(int bus);

 private:
  /// 0.2 s, an interstitial, 0.5 s, then a blocking load of scene `build_index`.
  Routine interstitial_then_load(int build_index);
  bool owns(int bus) const;
  void play_click();
};
CITYBUS_PROCESS_RESET(MainMenu, &MainMenu::reset_statics);

}  // namespace cb
