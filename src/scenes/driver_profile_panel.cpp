/*
 * Builds the driver profile panel and connects it to a User_Profile component, which gets pointers
 * to the widgets and to the menu's own badge. Choosing a picture or flag, finishing a text or
 * saving calls into that component, followed by or consisting of a numbered hands call that
 * belongs to the pointing hands placed beside the controls. The menu's fields are read while
 * building, so they must be filled before build_driver_profile_panel is called. The name input
 * made here also serves other panels.
 */
#include "scenes/driver_profile_panel.h"

#include "platform/object.h"
#include "platform/ui.h"
#include "profile/user_profile.h"
#include "scenes/ui_kit.h"

#include <string>

namespace cb::scenes {

namespace {

constexpr glm::vec4 kCover{0.0f, 0.0f, 0.0f, 0.95f};
constexpr glm::vec4 kCard{0.11f, 0.13f, 0.18f, 0.97f};
constexpr glm::vec4 kCaption{0.75f, 0.80f, 0.88f, 1.0f};

UiPlace at(float x, float y, float w, float h) { return box({0.5f, 0.5f}, {w, h}, {x, y}); }

GameObject& hand_at(GameObject& parent, int k, float x, float y) {
  // Just hand 0 starts visible. The numbers follow the order of the form: 0 by the name, 1 by the
  // country, 2 by the pictures, 3 by the flags and 4 by the save button. The panel itself is
  // transparent, so only the sprite shows.
  GameObject& hand = ui_panel(parent, "hand" + std::to_string(k), at(x, y, 56.0f, 56.0f), glm::vec4(0.0f), k == 0);
  hand.add<Image>().sprite = "hand_point";
  return hand;
}

}  // namespace

// A text field without a background of its own, limited to kNameInputLimit characters. The caller
// gets the field so that it can be stored where the text is needed.
InputField& name_input(GameObject& parent, std::string name, const UiPlace& place, std::function<void()> edited) {
  GameObject& o = ui_panel(parent, std::move(name), place, glm::vec4(0.0f));
  auto& field = o.add<InputField>();
  field.character_limit = kNameInputLimit;
  // The field reports its text, but the callers' handlers take no argument, so the text is dropped
  // here. The function is moved into the handler and lives as long as the field.
  field.on_end_edit = [edited = std::move(edited)](const std::string&) { edited(); };
  return field;
}

GameObject& build_driver_profile_panel(GameObject& canvas, MainMenu& menu, std::function<void()> close) {
  GameObject& panel = with_look(ui_panel(canvas, "ProfilePanel", fill(), kCover, false), LookKind::Backdrop);
  // The behaviour sits beside the panel: it reads the saved driver when the menu starts, whether
  // or not the panel is open.
  auto& profile = canvas.add_child("User_Profile").add<User_Profile>();
  // The menu's pointers and picture lists are taken over once, here; a widget the menu sets later
  // would not reach this component.
  profile.InfoPanel = &panel;
  profile.Manupanel = menu.Main;
  profile.MenuName = menu.MenuCherName;
  profile.MenuCountryName = menu.MenuCountry_Name;
  profile.MenuProfile = menu.MenuProfile;
  profile.MenuCountryProfile = menu.MenuCountryProfile;
  profile.Pictures = menu.Pictures;
  profile.CountryPictures = menu.CountryPictures;

  GameObject& card = with_look(ui_panel(panel, "ProfileCard", at(0.0f, -30.0f, 1120.0f, 560.0f), kCard), LookKind::Card);
  ui_text(card, "Title", "DRIVER PROFILE", box({0.5f, 1.0f}, {600.0f, 56.0f}, {0.0f, -40.0f}), 40);

  ui_text(card, "NameCaption", "DRIVER NAME", at(-250.0f, 194.0f, 400.0f, 28.0f), 20).color = kCaption;
  // The handlers capture the component by reference, so it must live as long as the panel's
  // widgets.
  profile.P_NameText = &name_input(card, "NameInput", at(-250.0f, 155.0f, 420.0f, 48.0f), [&profile] { profile.hands0(); });
  ui_text(card, "CountryCaption", "COUNTRY", at(-250.0f, 114.0f, 400.0f, 28.0f), 20).color = kCaption;
  profile.P_CountryNameText =
      &name_input(card, "CountryInput", at(-250.0f, 75.0f, 420.0f, 48.0f), [&profile] { profile.hands1(); });

  // Preview of the driver as the badge will show it.
  profile.InfoProfile = &ui_image(card, "InfoProfile", "driver_1", at(300.0f, 140.0f, 120.0f, 120.0f));
  profile.InfoCountryProfile = &ui_image(card, "InfoCountryProfile", "flag_1", at(300.0f, 55.0f, 66.0f, 44.0f));
  profile.getname = &ui_text(card, "getname", "", at(140.0f, 140.0f, 180.0f, 32.0f), 24);
  profile.P_CountryName_getname = &ui_text(card, "P_CountryName_getname", "", at(140.0f, 100.0f, 180.0f, 28.0f), 20);

  ui_text(card, "PictureCaption", "PICTURE", at(-400.0f, 32.0f, 200.0f, 28.0f), 20).color = kCaption;
  // One row, 100 apart, starting at x -350. The menu's list is indexed without a check, so it
  // needs at least kDriverPictureCount entries.
  for (int i = 0; i < kDriverPictureCount; ++i) {
    Button& pick = outline_button(ui_button(card, "Picture" + std::to_string(i + 1), "",
                             at(-350.0f + 100.0f * static_cast<float>(i), -30.0f, 80.0f, 80.0f),
                             "SelectProfile(" + std::to_string(i) + ")", [&profile, i] {
                               // The choice is applied before the hands call, so that call already
                               // finds the new picture selected.
                               profile.SelectProfile(i);
                               profile.hands2();
                             }));
    ui_image(pick.object(), "Picture", menu.Pictures[static_cast<std::size_t>(i)], box({0.5f, 0.5f}, {70.0f, 70.0f}));
  }
  ui_text(card, "FlagCaption", "FLAG", at(-400.0f, -85.0f, 200.0f, 28.0f), 20).color = kCaption;
  // Like the pictures, the flags index the menu's list unchecked, so it must hold at least
  // kCountryFlagCount entries.
  for (int i = 0; i < kCountryFlagCount; ++i) {
    // Ten flags to a row, centred on the card from x -378 to 378. Flag 13 is column 3 of row 1, so
    // x is -126 and y is -181.
    const float x = -378.0f + 84.0f * static_cast<float>(i % 10);
    const float y = -125.0f - 56.0f * static_cast<float>(i / 10);
    Button& pick = outline_button(ui_button(card, "Flag" + std::to_string(i + 1), "", at(x, y, 74.0f, 50.0f),
                             "SelectCountry(" + std::to_string(i) + ")", [&profile, i] {
                               profile.SelectCountry(i);
                               profile.hands3();
                             }));
    ui_image(pick.object(), "Flag", menu.CountryPictures[static_cast<std::size_t>(i)], box({0.5f, 0.5f}, {66.0f, 44.0f}));
  }

  // The caller's function is moved into this button, so close must not be used after this line.
  outline_button(ui_button(card, "CloseProfile", "CLOSE", box({0.5f, 0.0f}, {200.0f, 56.0f}, {-120.0f, 40.0f}),
                           "CloseProfile", std::move(close)));
  // Profile keeps the button's object rather than the Button, hence the object() call at the end
  // of this chain.
  profile.save_buttn = &accent_button(ui_button(
                                          card, "SaveProfile", "SAVE", box({0.5f, 0.0f}, {200.0f, 56.0f}, {120.0f, 40.0f}),
                                          "Save",
                                          [&profile] {
                                            // Saving comes first, and the last of the numbered
                                            // hands calls follows it.
                                            profile.Save();
                                            profile.hands4();
                                          },
                                          false))
                            .object();

  // The hands, one at a time, beside the control to use next.
  profile.hand = {&hand_at(card, 0, 0.0f, 155.0f),    &hand_at(card, 1, 0.0f, 75.0f),
                  &hand_at(card, 2, 440.0f, -30.0f),  &hand_at(card, 3, 460.0f, -125.0f),
                  &hand_at(card, 4, 265.0f, -240.0f), &card.add_child("hand5", false)};
  // The whole cover is returned, still inactive, so the caller decides when the panel opens.
  return panel;
}

}  // namespace cb::scenes
