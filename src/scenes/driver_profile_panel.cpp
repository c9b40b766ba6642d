/*
 * Builds the driver profile panel and the two name widgets that the company panels share with it.
 * One `User_Profile` behaviour is at the centre: it is given the menu's badge widgets, the panel's
 * own inputs and previews, the save button and the guiding hands. Each finished edit, pick or save
 * calls it, with a `hands` step at the end of the callback. The marks on pictures and flags are
 * worked out from its flags and the key-value store. The menu must have its widgets and picture
 * lists set before the panel is built, because they are read during the build.
 */
#include "scenes/driver_profile_panel.h"

#include "platform/object.h"
#include "platform/ui.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "profile/user_profile.h"
#include "state/saved_keys.h"
#include "scenes/chosen_when.h"
#include "scenes/name_room.h"
#include "scenes/ui_kit.h"

#include <string>

namespace cb::scenes {

namespace {

constexpr glm::vec4 kCover{0.0f, 0.0f, 0.0f, 0.95f};
constexpr glm::vec4 kCard{0.11f, 0.13f, 0.18f, 0.97f};
constexpr glm::vec4 kCaption{0.75f, 0.80f, 0.88f, 1.0f};

UiPlace at(float x, float y, float w, float h) { return box({0.5f, 0.5f}, {w, h}, {x, y}); }

// Hand 0 is the one created active, so the guide starts at the driver name. The panel colour is
// fully transparent, leaving just the sprite visible. Each hand sits right of its control: the
// name input ends at x = -150 + 190 = 40, and hand 0 begins at 80 - 28 = 52.
GameObject& hand_at(GameObject& parent, int k, float x, float y) {
  GameObject& hand = ui_panel(parent, "hand" + std::to_string(k), at(x, y, 56.0f, 56.0f), glm::vec4(0.0f), k == 0);
  hand.add<Image>().sprite = "hand_point";
  return hand;
}

}  // namespace

// The text that the field reports is dropped, so `edited` has to read it from the returned field.
// The limit is set here for every input built this way, driver and company alike.
InputField& name_input(GameObject& parent, std::string name, const UiPlace& place, std::function<void()> edited) {
  GameObject& o = ui_panel(parent, std::move(name), place, glm::vec4(0.0f));
  auto& field = o.add<InputField>();
  field.character_limit = kNameInputLimit;
  field.on_end_edit = [edited = std::move(edited)](const std::string&) { edited(); };
  return field;
}

// The counter keeps plain pointers to the field and to its own text, so the field must not be
// destroyed while this line is still updating.
Text& name_room(GameObject& parent, std::string name, InputField& field, const UiPlace& place) {
  Text& t = ui_text(parent, std::move(name), "", place, 16);
  auto& room = t.object().add<NameRoom>();
  room.field = &field;
  room.text = &t;
  return t;
}

// The callbacks hold `profile` by reference, so the "User_Profile" object has to outlive the
// panel's controls. `menu` is not captured by any of them and is needed during the build alone.
GameObject& build_driver_profile_panel(GameObject& canvas, MainMenu& menu, std::function<void()> close) {
  GameObject& panel = with_look(ui_panel(canvas, "ProfilePanel", fill(), kCover, false), LookKind::Backdrop);
  // The behaviour sits beside the panel: it reads the saved driver when the menu starts, whether
  // or not the panel is open.
  auto& profile = canvas.add_child("User_Profile").add<User_Profile>();
  // From here the menu's members are assigned as they stand at this moment; a widget set on `menu`
  // later would not reach `profile`.
  profile.InfoPanel = &panel;
  profile.Manupanel = menu.Main;
  profile.MenuName = menu.MenuCherName;
  profile.MenuCountryName = menu.MenuCountry_Name;
  profile.MenuProfile = menu.MenuProfile;
  profile.MenuCountryProfile = menu.MenuCountryProfile;
  profile.Pictures = menu.Pictures;
  profile.CountryPictures = menu.CountryPictures;

  GameObject& card = with_look(ui_panel(panel, "ProfileCard", at(0.0f, -30.0f, 1120.0f, 560.0f), kCard), LookKind::Card);
  ui_text(card, "Title", "DRIVER PROFILE", box({0.5f, 1.0f}, {600.0f, 48.0f}, {0.0f, -30.0f}), 36);
  ui_text(card, "Purpose", "Who drives? Your name, picture and flag show on the menu.",
          box({0.5f, 1.0f}, {720.0f, 26.0f}, {-180.0f, -74.0f}), 18)
      .color = kCaption;

  // Each caption on the left of its input, with the room the name has left under it.
  ui_text(card, "NameCaption", "DRIVER NAME", at(-440.0f, 171.0f, 180.0f, 22.0f), 18).color = kCaption;
  // The input is stored in `profile` first and then passed on by reference to the room line, so
  // these two statements cannot change places.
  profile.P_NameText = &name_input(card, "NameInput", at(-150.0f, 160.0f, 380.0f, 48.0f), [&profile] { profile.hands0(); });
  name_room(card, "NameRoom", *profile.P_NameText, at(-440.0f, 148.0f, 180.0f, 20.0f));
  ui_text(card, "CountryCaption", "COUNTRY", at(-440.0f, 111.0f, 180.0f, 22.0f), 18).color = kCaption;
  profile.P_CountryNameText =
      &name_input(card, "CountryInput", at(-150.0f, 100.0f, 380.0f, 48.0f), [&profile] { profile.hands1(); });
  name_room(card, "CountryRoom", *profile.P_CountryNameText, at(-440.0f, 88.0f, 180.0f, 20.0f));

  // Preview of the driver as the badge will show it.
  profile.InfoProfile = &ui_image(card, "InfoProfile", "driver_1", at(440.0f, 150.0f, 100.0f, 100.0f));
  profile.InfoCountryProfile = &ui_image(card, "InfoCountryProfile", "flag_1", at(440.0f, 72.0f, 60.0f, 40.0f));
  // The preview names are set to shorten because 24 characters may not fit in 210 units before the
  // picture that begins at x = 390.
  profile.getname = &ui_text(card, "getname", "", at(255.0f, 160.0f, 210.0f, 30.0f), 22);
  profile.getname->shorten = true;
  profile.P_CountryName_getname = &ui_text(card, "P_CountryName_getname", "", at(255.0f, 120.0f, 210.0f, 26.0f), 18);
  profile.P_CountryName_getname->shorten = true;

  ui_text(card, "PictureCaption", "PICTURE", at(-400.0f, 32.0f, 200.0f, 28.0f), 20).color = kCaption;
  // The buttons run from x = -350 to -350 + 700 = 350. `menu.Pictures` is indexed without a check,
  // so it must hold at least `kDriverPictureCount` entries.
  for (int i = 0; i < kDriverPictureCount; ++i) {
    Button& pick = outline_button(ui_button(card, "Picture" + std::to_string(i + 1), "",
                             at(-350.0f + 100.0f * static_cast<float>(i), -30.0f, 80.0f, 80.0f),
                             "SelectProfile(" + std::to_string(i) + ")", [&profile, i] {
                               // The pick goes first, so the hand step runs on a state that
                               // already includes it.
                               profile.SelectProfile(i);
                               profile.hands2();
                             }));
    ui_image(pick.object(), "Picture", menu.Pictures[static_cast<std::size_t>(i)], box({0.5f, 0.5f}, {70.0f, 70.0f}));
    // The picture on the badge: picked in this visit, or saved by an earlier complete save.
    mark_chosen_when(pick.object(), [&profile, i] {
      // A matching index is not enough, because 0 is a real picture: with no pick in this visit
      // and `User_Profile` not 1, a stored 0 leaves the first picture unmarked. The mark follows
      // the store, so it moves when the stored index changes.
      const KeyValueStore& store = profile.engine().store();
      return (profile.profileeeee || store.GetInt(keys::User_Profile) == 1) && store.GetInt(keys::UserProfile) == i;
    });
  }
  ui_text(card, "FlagCaption", "FLAG", at(-400.0f, -85.0f, 200.0f, 28.0f), 20).color = kCaption;
  for (int i = 0; i < kCountryFlagCount; ++i) {
    // Ten flags to a row: flag 13 is in column 3 of row 1, at x = -378 + 252 = -126 and y = -125 -
    // 56 = -181. The second row ends at y = -206, just above the buttons' top edge at -212, so a
    // third row has no space. `menu.CountryPictures` needs at least `kCountryFlagCount` entries.
    const float x = -378.0f + 84.0f * static_cast<float>(i % 10);
    const float y = -125.0f - 56.0f * static_cast<float>(i / 10);
    Button& pick = outline_button(ui_button(card, "Flag" + std::to_string(i + 1), "", at(x, y, 74.0f, 50.0f),
                             "SelectCountry(" + std::to_string(i) + ")", [&profile, i] {
                               profile.SelectCountry(i);
                               profile.hands3();
                             }));
    ui_image(pick.object(), "Flag", menu.CountryPictures[static_cast<std::size_t>(i)], box({0.5f, 0.5f}, {62.0f, 40.0f}));
    mark_chosen_when(pick.object(), [&profile, i] {
      const KeyValueStore& store = profile.engine().store();
      // Same rule as for the pictures, with the flag's own pick flag and key. `User_Profile` is
      // shared, so one complete save vouches for both choices.
      return (profile.cuntryyyyy || store.GetInt(keys::User_Profile) == 1) && store.GetInt(keys::CountryProfile) == i;
    });
  }

  // `close` is moved into the button and is empty afterwards for any code below.
  back_step(outline_button(ui_button(card, "CloseProfile", "CLOSE", box({0.5f, 0.0f}, {200.0f, 56.0f}, {-120.0f, 40.0f}),
                                     "CloseProfile", std::move(close))));
  // Created inactive, and `profile` receives the button's object, not the `Button`, so that it can
  // switch the whole control on.
  profile.save_buttn = &accent_button(ui_button(
                                          card, "SaveProfile", "SAVE", box({0.5f, 0.0f}, {200.0f, 56.0f}, {120.0f, 40.0f}),
                                          "Save",
                                          [&profile] {
                                            // Saving comes before the last hand step, as in the
                                            // pick callbacks.
                                            profile.Save();
                                            profile.hands4();
                                          },
                                          false))
                            .object();

  // The hands, one at a time, beside the control to use next.
  profile.hand = {&hand_at(card, 0, 80.0f, 160.0f),   &hand_at(card, 1, 80.0f, 100.0f),
                  &hand_at(card, 2, 440.0f, -30.0f),  &hand_at(card, 3, 460.0f, -125.0f),
                  &hand_at(card, 4, 265.0f, -240.0f), &card.add_child("hand5", false)};
  // The cover is returned still inactive; the caller decides when to open it.
  return panel;
}

}  // namespace cb::scenes
