#pragma once
// What the level controllers of both modes share: the level's screens (pause, end, loading
// panels), the cabin buttons, the fuel panel and the loading-advert sequences. `Gameplay` (mode
// one) and `Mode_Two` (mode two) derive from it and hold only their differences: which scene they
// reload, how many levels there are, which level number they read, how the device's memory sets
// the view, which stop controller the door button talks to, and their own process-wide flags.
//
// Per-bus lists are indexed by MainMenu::carNumber (0 to 3); the scene keeps that order.

#include "level/fuel_purchase.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "state/game_facts.h"

#include <string_view>
#include <vector>

namespace cb {

class GameObject;
class Image;
class RigidBody;
class SoundSource;
class StopController;
class Text;

/// The process-wide fields one mode keeps for its level controller; the shared code reaches them
/// through this so each mode's names stay on its own class.
struct LevelStatics {
  int* Speed_2X = nullptr;       ///< 1 while the dashboard shows the speed doubled
  bool* EngineSoundOn = nullptr;  ///< engine sounds play only while set
  RefillFlags refill;            ///< the fuel panel gauge's refill-animation requests
};

class LevelController : public Behaviour {
 public:
  // --- build index of the menu, which every level scene returns to ---
  static constexpr int kMenuScene = facts::kMenuScene;

  // --- the level (scene-assigned) ---
  std::vector<GameObject*> position;  ///< one start marker per level: the bus's start pose
  std::vector<GameObject*> Bus;       ///< the four buses, inactive as authored
  Text* Coins = nullptr;              ///< the coin balance, every frame

  // --- screens (scene-assigned) ---
  GameObject* CompletePanel = nullptr;
  GameObject* PausePanel = nullptr;  ///< carries an animator
  GameObject* FailPanel = nullptr;
  GameObject* DrivingCanvas = nullptr;  ///< the driving HUD
  GameObject* LoadingADPanel = nullptr;
  GameObject* Fuelpanel = nullptr;  ///< the fuel panel, shown in place of the driving HUD
  GameObject* nocoins = nullptr;    ///< the fuel panel's not-enough-coins message

  // --- cabin (scene-assigned; per-bus lists) ---
  std::vector<GameObject*> Ac;                 ///< air-conditioning effect
  std::vector<GameObject*> Wiper_on;           ///< wipers moving
  std::vector<GameObject*> Wiper_off;          ///< wipers at rest
  std::vector<GameObject*> Wiper_off1;         ///< wipers at rest, second part
  std::vector<GameObject*> StandingConductor;  ///< conductor figure standing in the bus
  std::vector<GameObject*> Conductor;          ///< the conductor that walks the stop sequence
  std::vector<GameObject*> SitCharacter;       ///< seated passenger figures
  SoundSource* BusDoorsound = nullptr;
  GameObject* SPEED_BOOST = nullptr;  ///< the speed panel
  int Panel_Open = 0;                 ///< 0 speed panel closed, 1 open

  void on_update() override;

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
  /// Straight back to the menu, raising this mode's level-list flag.
  void Levels();
  /// A rewarded video for the toll.
  void ShowRewarded();
  /// A rewarded video for fuel.
  void ShowRewarded1();
  /// Pays the toll with coins.
  void Plazacoins();
  void Open_URL(std::string_view link);

  // --- fuel panel ---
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
  void Speed1X();  ///< the dashboard shows the plain speed
  void Speed2X();  ///< the dashboard shows the speed doubled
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
  /// The cabin overlay that the camera view switches (none when the mode has none).
  virtual GameObject* cabin_overlay() const = 0;

 protected:
  explicit LevelController(LevelStatics statics);

  // --- what each mode answers differently ---
  /// Build index of this mode's level scene.
  virtual int level_scene() const = 0;
  /// Number of levels of the mode.
  virtual int last_level() const = 0;
  /// The cross-scene level number this mode reads (1-based).
  virtual int& level_number() const = 0;
  /// The stop controller on the bus, for the door button.
  virtual StopController* stop_controller() const = 0;
  /// Raises the flag that tells the menu which level list to open.
  virtual void raise_levels_flag() = 0;

  /// Shows the selected bus at the start marker of `level` (1-based) and activates that level's
  /// root in `roots`.
  void place_bus(const std::vector<GameObject*>& roots, int level);
  void play_click();
  /// Switches the level music on or off (when the scene has a music holder).
  void set_music(bool on);
  void set_body_drag(float drag);
  void set_body_kinematic(bool kinematic);
  /// A toll booth holds the bus until the toll is paid.
  static bool toll_due();
  /// The stop, the finish or a toll booth holds the bus: buttons must not release it.
  bool bus_held() const;
  /// The per-bus entry of `list` at carNumber, or nullptr.
  GameObject* for_bus(const std::vector<GameObject*>& list) const;

 private:
  /// Shows the loading panel, then an interstitial, then loads scene `build_index`.
  Routine loading_panel_then(int build_index);
  /// Buys `offer`, or shows `nocoins` when the balance is short.
  void buy(FuelOffer offer);

  LevelStatics statics_;
};

}  // namespace cb
