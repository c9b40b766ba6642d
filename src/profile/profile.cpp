/*
 * Moves the profile between the store, the menu's widgets and the edit panel. on_start reads the
 * store into the labels and the two logo indices. The Select methods change those indices and the
 * pictures on screen, but nothing in the store; save() writes names and indices back and repaints
 * the menu. The panel methods hide one panel and show another. A widget that is not set is
 * skipped.
 */
#include "profile/profile.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "profile/picture_list.h"
#include "state/saved_keys.h"

namespace cb {

namespace {

void set_active(GameObject* o, bool active) {
  if (o) o->set_active(active);
}

// A missing input reads as empty, so save() then falls back to the placeholder.
std::string typed(const InputField* field) { return field ? field->text : std::string(); }
std::string shown(const Text* label) { return label ? label->text : std::string(); }

}  // namespace

void Profile::click() {
  if (ButtonSound) ButtonSound->play();
}

void Profile::on_start() {
  KeyValueStore& store = engine().store();
  const std::string company = store.GetString(keys::CompanyName);
  const std::string owner = store.GetString(keys::OwnerName);
  // The last entry of each list is an input's placeholder, which save() reads when nothing was
  // typed.
  for (Text* t : {MenuCompanynameholder, ComapnyPanelCompanyNameholder, CompanyNameholder}) show_text(t, company);
  for (Text* t : {MenuOwnernameholder, ComapnyPanelOwnerNameholder, AvatarNameholder}) show_text(t, owner);
  // A saved index outside its list shows (and later saves) the first picture.
  const int logo = checked_picture(store.GetInt(keys::CompanyLogo), CompanyPicture.size(), keys::CompanyLogo);
  const int avatar = checked_picture(store.GetInt(keys::AvatarLogo), AvatarPicture.size(), keys::AvatarLogo);
  // save() sets Setit to 1; until then the images keep the sprites they already have.
  if (store.GetInt(keys::Setit) == 1) {
    for (Image* i : {MenuCompanyLogo, CompanyPanelCompanyLogo, EditCompanyLogo}) show_picture(i, CompanyPicture, logo);
    for (Image* i : {MenuChrLogo, EditAvatarLogo, CompanyPanelAvatarLogo}) show_picture(i, AvatarPicture, avatar);
  }
  // The flag is set when the panel opens, not when the profile is saved, so leaving without saving
  // does not open it again at the next start.
  if (store.GetInt(keys::EditProfile) == 0) {
    set_active(editpanel, true);
    set_active(mainpnl, false);
    set_active(MenuProfile, false);
    set_active(Top, false);
    store.SetInt(keys::EditProfile, 1);
  }
  // Copied whatever Setit says, so that save() without a new pick writes the stored choice back
  // instead of the initial 0.
  CompanyLogoIndex = logo;
  AvatarLogoIndex = avatar;
}

void Profile::Company() {
  set_active(CompanyPanel, true);
  set_active(mainpnl, false);
}

// Does not touch mainpnl: Company() hid it, and save() shows it again.
void Profile::EditPanelButton() {
  click();
  set_active(CompanyPanel, false);
  set_active(editpanel, true);
}

void Profile::EditCompanyLogoPanel() {
  click();
  set_active(CompanyLogoPanel, true);
  set_active(editpanel, false);
}

void Profile::EditAvatarLogoPanel() {
  click();
  set_active(AvatarLogoPanel, true);
  set_active(editpanel, false);
}

void Profile::SelectCompanyLogo(int pro) {
  click();
  // Checked before it is kept, because save() stores the index as it stands: with 5 pictures, a
  // pro of 7 becomes 0.
  CompanyLogoIndex = checked_picture(pro, CompanyPicture.size(), keys::CompanyLogo);
  show_picture(EditCompanyLogo, CompanyPicture, CompanyLogoIndex);
  set_active(CompanyLogoPanel, false);
  set_active(editpanel, true);
}

void Profile::SelectAvatarLogo(int pro) {
  click();
  AvatarLogoIndex = checked_picture(pro, AvatarPicture.size(), keys::AvatarLogo);
  show_picture(EditAvatarLogo, AvatarPicture, AvatarLogoIndex);
  // save() does not repaint this image, so the pick has to reach the company panel here.
  show_picture(CompanyPanelAvatarLogo, AvatarPicture, AvatarLogoIndex);
  set_active(AvatarLogoPanel, false);
  set_active(editpanel, true);
}

void Profile::whenComapnyNameEdit() { show_text(CompanyNameholder, ""); }
void Profile::whenOwnerNameEdit() { show_text(AvatarNameholder, ""); }

void Profile::save() {
  click();
  // An input left untouched keeps the saved name (its placeholder); one edited and emptied saves
  // an empty name, because editing emptied its placeholder.
  OwnerName = typed(OwnerNametext);
  if (OwnerName.empty()) OwnerName = shown(AvatarNameholder);
  CompanyName = typed(ComapnyNametext);
  if (CompanyName.empty()) CompanyName = shown(CompanyNameholder);

  KeyValueStore& store = engine().store();
  store.SetString(keys::OwnerName, OwnerName);
  store.SetString(keys::CompanyName, CompanyName);
  store.SetInt(keys::CompanyLogo, CompanyLogoIndex);
  store.SetInt(keys::AvatarLogo, AvatarLogoIndex);

  // The edit panel's own pictures are left out, as the Select methods have already set them.
  show_picture(MenuCompanyLogo, CompanyPicture, CompanyLogoIndex);
  show_picture(CompanyPanelCompanyLogo, CompanyPicture, CompanyLogoIndex);
  show_picture(MenuChrLogo, AvatarPicture, AvatarLogoIndex);
  show_text(MenuCompanynameholder, CompanyName);
  show_text(ComapnyPanelCompanyNameholder, CompanyName);
  show_text(MenuOwnernameholder, OwnerName);
  show_text(ComapnyPanelOwnerNameholder, OwnerName);

  set_active(editpanel, false);
  set_active(mainpnl, true);
  set_active(MenuProfile, true);
  set_active(Top, true);
  store.SetInt(keys::Setit, 1);
}

}  // namespace cb
