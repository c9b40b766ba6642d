#pragma once
// The controller of the mode-one level scene. When its scene starts it picks the view distance for
// the device's memory, puts the chosen bus at the chosen level's start marker and activates that
// level; afterwards it answers the buttons of the level's screens (pause, resume, restart, home,
// next, level list, rewarded videos, toll, fuel panel) and of the cabin (door, air conditioning,
// engine, wipers, mirror, drag switch, speed display), and shows the completion and failure panels
// when the stop controller reports the end of the level.
//
// Per-bus lists are indexed by MainMenu::carNumber (0 to 3), per-level lists by
// MainMenu::LevelNumber - 1; the scene keeps those orders.

#include "level/fuel_purchase.h"
#include "platform/component.h"
#include "platform/routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace cb {

class Camera;
class GameObject;
class Image;
class RigidBody;
class SoundSource;
class Text;

class Gameplay : public Behaviour {
 public:
  // --- process-wide state ---
  /// The running mode-one level controller, set when it is created.
  static inline Gameplay* Instance = nullptr;
  /// 1 while the dashboard shows the speed doubled; back to 0 when a level starts.
  static inline int Speed_2X = 0;
  /// The engine has been started; engine sounds play only while it is set. Never cleared.
  static inline bool EngineSoundOn = false;
  /// Refill-animation requests for the fuel panel's gauge (to 1.0, 0.5 and 0.25).
  static inline bool full = false;
  static inline bool half = false;
  static inline bool quarter = false;
  /// The menu shall open on the mode-one level list.
  static inline bool levels = false;
  /// This controller's refill-animation requests, for the fuel panel's gauge.
  static RefillFlags refill_flags() { return {&full, &half, &quarter}; }
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();

  // --- build indices of the scenes this controller loads ---
  static constexpr int kMenuScene = 1;
  static constexpr int kLevelScene = 2;
  static constexpr int kLastLevel = 10;

  // --- the level (scene-assigned) ---
  std::vector<GameObject*> Level;       ///< one root per level, all inactive as authored
  std::vector<GameObject*> position;    ///< one start marker per level: the bus's start pose
  std::vector<GameObject*> Bus;         ///< the four buses, inactive as authored
  std::vector<GameObject*> Map_canves;  ///< the minimap canvas of each bus
  Camera* DrivingCamera = nullptr;      ///< far clip set from the device's memory
  Text* memoryfar = nullptr;            ///< shows the far-clip distance chosen
  GameObject* TRAFFIC = nullptr;        ///< root of the ambient traffic
  Text* Coins = nullptr;                ///< the coin balance, every frame

  // --- screens (scene-assigned) ---
  GameObject* CompletePanel = nullptr;
  GameObject* PausePanel = nullptr;  ///< carries an animator
  GameObject* FailPanel = nullptr;
  GameObject* DrivingCanvas = nullptr;  ///< the driving HUD
  GameObject* LoadingADPanel = nullptr;
  GameObject* interior = nullptr;  ///< cabin overlay, switched with the camera view
  GameObject* Fuelpanel = nullptr;  ///< the fuel panel, shown in place of the driving HUD
  GameObject* nocoins = nullptr;    ///< the fuel panel's not-enough-coins message

  // --- cabin (scene-assigned; per-bus lists) ---
  std::vector<GameObject*> Ac;                 ///< air-conditioning effect
  std::vector<GameObject*> Wiper_on;           ///< wipers moving
  std::vector<GameObject*> Wiper_off;          ///< wipers at rest
  std::vector<GameObject*> Wiper_off1;         ///< wipers at rest, second part
  std::vector<GameObject*> Rear_cam;           ///< mirror view
  std::vector<GameObject*> StandingConductor;  ///< conductor figure standing in the bus
  std::vector<GameObject*> Conductor;          ///< the conductor that walks the stop sequence
  std::vector<GameObject*> SitCharacter;       ///< seated passenger figures
  SoundSource* BusDoorsound = nullptr;
  GameObject* SPEED_BOOST = nullptr;  ///< the speed panel
  int Panel_Open = 0;                 ///< 0 speed panel closed, 1 open
  std::vector<Image*> IndicatorLights;  ///< the two dashboard indicator arrows

  Gameplay();

  void on_created() override;
  void on_start() override;
  void on_update() override;
  void on_destroyed() override;

  // --- screen buttons ---
  /// Mutes the game, freezes the bus and shows the pause panel; time runs on.
  void Pause();
  /// Closes the pause panel: the bus moves again, time scale and volume back to 1.
  void Resume();
  /// Loads this level again at once.
  void Restart();
  /// Back to the menu through the loading panel and an interstitial.
  void home();
  /// The next level through the loading panel; after the last level, the menu.
  void Next();
  /// Raises the mode-two level number; no sequence of this controller answers it, so it stays here.
  void NextM2();
  /// Straight back to the menu, which then opens on the mode-one level list.
  void Levels();
  /// A rewarded video for the toll.
  void ShowRewarded();
  /// A rewarded video for fuel.
  void ShowRewarded1();
  /// Pays the toll with coins.
  void Plazacoins();
  void Open_URL(std::string_view link);

  // --- fuel panel (the same on both level controllers) ---
  /// Brakes the bus hard and shows the fuel panel in place of the driving HUD.
  void FuelPanelActive();
  /// Hides the fuel panel, brings the HUD back and lets the bus roll.
  void FuelPanelClose();
  /// 100 coins: a full tank from 70 on, else 25 more.
  void Fuel100();
  /// 300 coins: a full tank from 45 on, else 50 more.
  void Fuel300();
  /// 500 coins: a full tank.
  void Fuel500();
  /// A full tank paid by a rewarded video (called by the toll controller).
  void AddFuel500fromvedio();

  // --- end of the level, told by the stop controller ---
  /// Shows the completion panel and stops the music.
  void LevelComplete();
  /// Shows the failure panel, removes the bus and stops the music.
  void LevelFail();

  // --- cabin buttons (all act on the selected bus) ---
  /// Opens the doors at a stop or the finish and sends the conductor out.
  void BusDoorButton();
  void AC();
  /// Starts the engine sound for good and releases the bus.
  void Engine();
  void Wiper();
  void Mirror();
  void dragUp();    ///< drag 0.2
  void dragdown();  ///< drag 0.01
  void Speed1X();   ///< the dashboard shows the plain speed
  void Speed2X();   ///< the dashboard shows the speed doubled
  /// Opens or closes the speed panel.
  void SPED();

  // --- loading-advert sequences, started by name ---
  /// Loading panel, an interstitial, then the menu.
  Routine LoadingADPanelCall();
  /// Loading panel, an interstitial, then this scene again (with the raised level number).
  Routine LoadingADPanelCallNext();

  /// The bus the player drives, `Bus[carNumber]`.
  GameObject* selected_bus() const;
  /// The rigid body of the selected bus.
  RigidBody* selected_body() const;

 private:
  /// Shows the loading panel, then an interstitial, then loads scene `build_index`.
  Routine loading_panel_then(int build_index);
  /// Quality, far clip, its label and the traffic for the device's memory.
  void apply_view_tier();
  void play_click();
  /// Switches the level music on or off (when the scene has a music holder).
  void set_music(bool on);
  void set_body_drag(float drag);
  void set_body_kinematic(bool kinematic);
  /// Buys `offer`, or shows `nocoins` when the balance is short.
  void buy(FuelOffer offer);
  /// The per-bus entry of `list` at carNumber, or nullptr.
  GameObject* for_bus(const std::vector<GameObject*>& list) const;
};

}  // namespace cb
