/*
 * Builds the menu's company profile as widgets around one `Profile` behaviour on its own object
 * under the canvas. The builder stores pointers to the labels, pictures, inputs and panels in that
 * behaviour, and the buttons, apart from the overview's CLOSE, call its methods. A click therefore
 * goes into `Profile`, which has those pointers to show the result through. The pickers hold no
 * choice themselves: their marks read the two logo indices in `Profile`. The picture lists must be
 * filled before the pickers are built from them, and each input before the line that counts its
 * room.
 */
#include "scenes/company_profile_panels.h"

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "profile/profile.h"
#include "scenes/chosen_when.h"
#include "scenes/driver_profile_panel.h"
#include "scenes/ui_kit.h"

#include <string>

namespace cb::scenes {

namespace {

// Alpha 0.92 lets 8% of the menu behind show through. It is the default of `card_on`, and the
// overview is the panel that takes it.
constexpr glm::vec4 kCover{0.0f, 0.0f, 0.0f, 0.92f};
// The editor opens over the driver profile on a first run: nothing of that one shows through.
constexpr glm::vec4 kOpaqueCover{0.02f, 0.03f, 0.05f, 1.0f};
constexpr glm::vec4 kCard{0.11f, 0.13f, 0.18f, 0.97f};
constexpr glm::vec4 kBadge{0.06f, 0.08f, 0.12f, 0.85f};
constexpr glm::vec4 kCaption{0.75f, 0.80f, 0.88f, 1.0f};

// Offsets count from the parent's centre with y upwards, so a positive y is above the middle of
// the card.
UiPlace at(float x, float y, float w, float h) { return box({0.5f, 0.5f}, {w, h}, {x, y}); }

// A panel in the menus' card style: the dimmed screen named `name`, and on it its card.
GameObject& card_on(GameObject& canvas, const std::string& name, const std::string& card_name, const UiPlace& place,
                    const glm::vec4& cover_colour = kCover) {
  // The cover is created inactive and the card is its child, so switching the cover on or off
  // takes the whole panel with it. Callers get the card, to build on, and reach the cover through
  // `parent()`.
  GameObject& cover = with_look(ui_panel(canvas, name, fill(), cover_colour, false), LookKind::Backdrop);
  return with_look(ui_panel(cover, card_name, place, kCard), LookKind::Card);
}

// Names count from 1 while list indices count from 0: `numbered("logo_", 8)` puts "logo_1" at
// index 0 and "logo_8" at index 7. A `count` of 0 gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// A picker of `pictures` in two rows of four; each button passes its picture's index.
GameObject& picker(GameObject& canvas, const std::string& name, const std::string& title,
                   const std::vector<std::string>& pictures, std::function<void(int)> pick,
                   std::function<bool(int)> chosen) {
  // Opaque: on a first run the pickers open over the driver profile, which must not show through.
  GameObject& card = card_on(canvas, name, name + "Card", at(0.0f, -40.0f, 760.0f, 460.0f), kOpaqueCover);
  // `card_on` returned the card, so its parent is the cover, the object that has to be switched to
  // show or hide the picker.
  GameObject& panel = *card.parent();
  ui_text(card, "Title", title, box({0.5f, 1.0f}, {600.0f, 56.0f}, {0.0f, -45.0f}), 36);
  // Column is i % 4 and row is i / 4: picture 5 lands in column 1 of row 1, at x = -255 + 170 =
  // -85 and y = 55 - 160 = -105. A ninth picture would start a third row at y = -265, below the
  // card's lower edge at -230.
  for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
    // The object's name counts from 1, but the action label and the value passed to `pick` count
    // from 0. `pick` is captured by copy because the parameter is gone once this function returns,
    // while the button goes on calling it.
    Button& b = outline_button(ui_button(card, name + std::to_string(i + 1), "",
                          at(-255.0f + 170.0f * static_cast<float>(i % 4), 55.0f - 160.0f * static_cast<float>(i / 4),
                             140.0f, 140.0f),
                          name + "(" + std::to_string(i) + ")", [pick, i] { pick(i); }));
    ui_image(b.object(), "Picture", pictures[static_cast<std::size_t>(i)], box({0.5f, 0.5f}, {120.0f, 120.0f}));
    mark_chosen_when(b.object(), [chosen, i] { return chosen(i); });
  }
  return panel;
}

}  // namespace

// The callbacks hold `p` by reference, so the "Profile" object must live as long as the buttons
// and inputs that call it.
CompanyPanels build_company_profile(GameObject& canvas, GameObject& main, GameObject& top, std::function<void()> back) {
  CompanyPanels out;
  // A child of the canvas and not of a panel, so the behaviour does not go inactive when a panel
  // is closed.
  auto& holder = canvas.add_child("Profile");
  auto& p = holder.add<Profile>();
  auto& sound = holder.add<SoundSource>();
  sound.clip = "click";
  p.ButtonSound = &sound;
  // These lists also feed the pickers further down, so a picker's index i and entry i here are the
  // same picture.
  p.CompanyPicture = numbered("logo_", kCompanyLogoCount);
  p.AvatarPicture = numbered("avatar_", kAvatarCount);
  p.mainpnl = &main;
  p.Top = &top;

  // The company card on the main panel: logo, company and owner; it opens the overview.
  Button& card = ui_button(main, "CompanyBadge", "", box({0.0f, 0.5f}, {300.0f, 90.0f}, {170.0f, -90.0f}), "Company",
                           [&p] { p.Company(); });
  // Replaces the colour the button was built with. The `UiRect` is used unchecked, so the badge
  // must keep one.
  card.object().get<UiRect>()->color = kBadge;
  p.MenuCompanyLogo = &ui_image(card.object(), "MenuCompanyLogo", "logo_1", box({0.0f, 0.5f}, {70.0f, 70.0f}, {45.0f, 0.0f}));
  p.MenuChrLogo = &ui_image(card.object(), "MenuChrLogo", "avatar_1", box({1.0f, 0.5f}, {44.0f, 44.0f}, {-30.0f, -12.0f}));
  p.MenuCompanynameholder = &ui_text(card.object(), "MenuCompanynameholder", "", box({0.5f, 0.68f}, {170.0f, 30.0f}, {10.0f, 0.0f}), 22);
  // An input takes up to 24 characters and this label is 170 wide: it ends at x = 245 on the 300
  // wide badge, just short of the avatar that begins at 248. Hence the names are set to shorten.
  p.MenuCompanynameholder->shorten = true;
  p.MenuOwnernameholder = &ui_text(card.object(), "MenuOwnernameholder", "", box({0.5f, 0.3f}, {170.0f, 26.0f}, {10.0f, 0.0f}), 18);
  p.MenuOwnernameholder->shorten = true;
  p.MenuOwnernameholder->color = kCaption;
  p.MenuProfile = &card.object();
  out.card = &card.object();

  // The overview.
  GameObject& oc = card_on(canvas, "CompanyPanel", "CompanyCard", at(0.0f, -40.0f, 760.0f, 460.0f));
  // The cover again: this is what both `Profile` and the caller receive, so either of them
  // switches the same object.
  GameObject& overview = *oc.parent();
  ui_text(oc, "Title", "MY COMPANY", box({0.5f, 1.0f}, {600.0f, 56.0f}, {0.0f, -45.0f}), 36);
  p.CompanyPanelCompanyLogo = &ui_image(oc, "CompanyPanelCompanyLogo", "logo_1", at(-220.0f, 40.0f, 160.0f, 160.0f));
  p.CompanyPanelAvatarLogo = &ui_image(oc, "CompanyPanelAvatarLogo", "avatar_1", at(-220.0f, -110.0f, 90.0f, 90.0f));
  ui_text(oc, "CompanyCaption", "COMPANY", at(90.0f, 90.0f, 380.0f, 28.0f), 20).color = kCaption;
  p.ComapnyPanelCompanyNameholder = &ui_text(oc, "ComapnyPanelCompanyNameholder", "", at(90.0f, 50.0f, 380.0f, 40.0f), 30);
  p.ComapnyPanelCompanyNameholder->shorten = true;
  ui_text(oc, "OwnerCaption", "OWNER", at(90.0f, -70.0f, 380.0f, 28.0f), 20).color = kCaption;
  p.ComapnyPanelOwnerNameholder = &ui_text(oc, "ComapnyPanelOwnerNameholder", "", at(90.0f, -110.0f, 380.0f, 36.0f), 26);
  p.ComapnyPanelOwnerNameholder->shorten = true;
  accent_button(ui_button(oc, "EditPanelButton", "EDIT", box({0.5f, 0.0f}, {200.0f, 56.0f}, {120.0f, 40.0f}),
                          "EditPanelButton", [&p] { p.EditPanelButton(); }));
  // Closing goes to the caller's `back` and not to `Profile`. `back` is moved into the button
  // here, so nothing below may use it.
  back_step(outline_button(ui_button(oc, "CloseCompany", "CLOSE", box({0.5f, 0.0f}, {200.0f, 56.0f}, {-120.0f, 40.0f}),
                                     "CloseCompany", std::move(back))));
  p.CompanyPanel = &overview;
  out.overview = &overview;

  // The edit panel.
  GameObject& ec = card_on(canvas, "EditProfilePanel", "EditCard", at(0.0f, -40.0f, 860.0f, 500.0f), kOpaqueCover);
  GameObject& edit = *ec.parent();
  ui_text(ec, "Title", "EDIT COMPANY", box({0.5f, 1.0f}, {600.0f, 56.0f}, {0.0f, -45.0f}), 36);
  ui_text(ec, "Purpose", "Name your bus company: its name and logo ride on every bus.",
          box({0.5f, 1.0f}, {780.0f, 26.0f}, {0.0f, -87.0f}), 18)
      .color = kCaption;
  ui_text(ec, "CompanyNameCaption", "COMPANY NAME", at(-130.0f, 130.0f, 440.0f, 28.0f), 20).color = kCaption;
  // The callback carries no text. `Profile` gets the input itself through this pointer and has to
  // read the name from there.
  p.ComapnyNametext = &name_input(ec, "CompanyNameInput", at(-130.0f, 92.0f, 460.0f, 48.0f), [&p] { p.whenComapnyNameEdit(); });
  // Under the input: the saved name on the left, the room left on the right.
  p.CompanyNameholder = &ui_text(ec, "CompanyNameholder", "", at(-210.0f, 55.0f, 290.0f, 24.0f), 18);
  p.CompanyNameholder->color = kCaption;
  p.CompanyNameholder->shorten = true;
  // Needs the input to exist already, since it is passed by reference. Its right edge, 25 + 75 =
  // 100, lines up with the input's, -130 + 230 = 100.
  name_room(ec, "CompanyNameRoom", *p.ComapnyNametext, at(25.0f, 55.0f, 150.0f, 24.0f));
  ui_text(ec, "OwnerNameCaption", "OWNER NAME", at(-130.0f, 10.0f, 440.0f, 28.0f), 20).color = kCaption;
  p.OwnerNametext = &name_input(ec, "OwnerNameInput", at(-130.0f, -28.0f, 460.0f, 48.0f), [&p] { p.whenOwnerNameEdit(); });
  p.AvatarNameholder = &ui_text(ec, "AvatarNameholder", "", at(-210.0f, -65.0f, 290.0f, 24.0f), 18);
  p.AvatarNameholder->color = kCaption;
  p.AvatarNameholder->shorten = true;
  name_room(ec, "OwnerNameRoom", *p.OwnerNametext, at(25.0f, -65.0f, 150.0f, 24.0f));
  // The button has no label of its own; the picture placed on it as a child shows the logo, and
  // pressing it asks `Profile` for the logo picker.
  Button& logo = outline_button(ui_button(ec, "EditCompanyLogoPanel", "", at(260.0f, 80.0f, 130.0f, 130.0f),
                                          "EditCompanyLogoPanel", [&p] { p.EditCompanyLogoPanel(); }));
  p.EditCompanyLogo = &ui_image(logo.object(), "EditCompanyLogo", "logo_1", box({0.5f, 0.5f}, {110.0f, 110.0f}));
  ui_text(ec, "LogoCaption", "LOGO", at(260.0f, 0.0f, 160.0f, 26.0f), 18).color = kCaption;
  Button& avatar = outline_button(ui_button(ec, "EditAvatarLogoPanel", "", at(260.0f, -95.0f, 100.0f, 100.0f),
                                            "EditAvatarLogoPanel", [&p] { p.EditAvatarLogoPanel(); }));
  p.EditAvatarLogo = &ui_image(avatar.object(), "EditAvatarLogo", "avatar_1", box({0.5f, 0.5f}, {84.0f, 84.0f}));
  ui_text(ec, "AvatarCaption", "AVATAR", at(260.0f, -160.0f, 160.0f, 26.0f), 18).color = kCaption;
  accent_button(ui_button(ec, "save", "SAVE", box({0.5f, 0.0f}, {220.0f, 56.0f}, {0.0f, 40.0f}), "save", [&p] { p.save(); }));
  p.editpanel = &edit;
  out.edit = &edit;

  // The pickers mark the picture chosen so far in this edit.
  out.logos = &picker(canvas, "SelectCompanyLogo", "COMPANY LOGO", p.CompanyPicture, [&p](int i) { p.SelectCompanyLogo(i); },
                      [&p](int i) { return p.CompanyLogoIndex == i; });
  // The marks compare against the index in `Profile` each frame, so a pick needs no message to the
  // other buttons. At most one button matches, and an index outside 0 to 7 marks none.
  out.avatars = &picker(canvas, "SelectAvatarLogo", "AVATAR", p.AvatarPicture, [&p](int i) { p.SelectAvatarLogo(i); },
                        [&p](int i) { return p.AvatarLogoIndex == i; });
  // `Profile` needs the picker panels too, as the edit panel's two picture buttons go through its
  // methods.
  p.CompanyLogoPanel = out.logos;
  p.AvatarLogoPanel = out.avatars;
  return out;
}

}  // namespace cb::scenes
