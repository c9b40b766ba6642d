/*
 * Moves the player's names and pictures between the controls and the key-value store. Picture
 * choices are stored the moment they are made, typed texts only by Save. The stored User_Profile
 * number picks the path through Save: while it is 0, four session flags must all be set before
 * WinCall is started, and afterwards Save closes the panel itself.
 */
#include "profile/user_profile.h"

#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "profile/picture_list.h"
#include "state/coins.h"
#include "state/saved_keys.h"

namespace cb {

namespace {

}  // namespace

// Save starts the routine by this same string, so the two must stay equal.
User_Profile::User_Profile() { register_routine("WinCall", &User_Profile::WinCall); }

std::string User_Profile::typed_name() const { return P_NameText ? P_NameText->text : std::string(); }
std::string User_Profile::typed_country() const {
  return P_CountryNameText ? P_CountryNameText->text : std::string();
}

void User_Profile::on_start() {
  KeyValueStore& store = engine().store();
  if (store.GetInt(keys::User_Profile) != 1) return;
  // The hands guide a first-time player only.
  for (GameObject* h : hand)
    if (h) h->set_active(false);
  show_picture(InfoCountryProfile, CountryPictures,
       checked_picture(store.GetInt(keys::CountryProfile), CountryPictures.size(), keys::CountryProfile));
  show_text(P_CountryName_getname, store.GetString(keys::CountryName));
  show_text(getname, store.GetString(keys::UserName));
  show_picture(InfoProfile, Pictures, checked_picture(store.GetInt(keys::UserProfile), Pictures.size(), keys::UserProfile));
}

void User_Profile::on_update() {
  // Both pictures must be picked in this session. A missing country name does not hold the button
  // back; Save checks for it.
  if (cuntryyyyy && profileeeee && !typed_name().empty() && save_buttn) save_buttn->set_active(true);
}

void User_Profile::SelectProfile(int Index) {
  engine().store().SetInt(keys::UserProfile, Index);
  // The store keeps the index as given. The checked one only decides what is shown, and on_start
  // checks the stored value again.
  const int shown = checked_picture(Index, Pictures.size(), keys::UserProfile);
  show_picture(MenuProfile, Pictures, shown);
  show_picture(InfoProfile, Pictures, shown);
  profileeeee = true;
}

void User_Profile::SelectCountry(int Index) {
  engine().store().SetInt(keys::CountryProfile, Index);
  const int shown = checked_picture(Index, CountryPictures.size(), keys::CountryProfile);
  show_picture(InfoCountryProfile, CountryPictures, shown);
  show_picture(MenuCountryProfile, CountryPictures, shown);
  cuntryyyyy = true;
}

void User_Profile::close() {
  if (InfoPanel) InfoPanel->set_active(false);
  if (Manupanel) Manupanel->set_active(true);
}

void User_Profile::Save() {
  KeyValueStore& store = engine().store();
  const std::string name = typed_name();
  const std::string country = typed_country();
  if (store.GetInt(keys::User_Profile) != 0) {
    close();
    // Either text typed stores both, so a country left empty is saved empty.
    if (!name.empty() || !country.empty()) {
      store.SetString(keys::UserName, name);
      store.SetString(keys::CountryName, country);
    }
  } else {
    // The flags outlast an incomplete Save, which returns before anything is written.
    if (!name.empty()) nameeeee = true;
    if (!country.empty()) Country_nameeeee = true;
    if (!(nameeeee && Country_nameeeee && cuntryyyyy && profileeeee)) return;
    start_routine("WinCall");
    // From here on Save takes the branch above, so WinCall is not started a second time.
    store.SetInt(keys::User_Profile, 1);
    nameeeee = Country_nameeeee = cuntryyyyy = profileeeee = false;
    store.SetString(keys::UserName, name);
    store.SetString(keys::CountryName, country);
  }
  // Read back from the store because a later save with both fields empty keeps the old names.
  show_text(MenuName, store.GetString(keys::UserName));
  show_text(MenuCountryName, store.GetString(keys::CountryName));
}

Routine User_Profile::WinCall() {
  co_await wait_game{kCloseDelaySeconds};
  close();
  credit_dollars(engine().store(), kBonusDollars);
}

void User_Profile::hands(int k) {
  // A negative k turns into a huge index and fails the range check below.
  const auto i = static_cast<std::size_t>(k);
  // A hand that is not showing leaves the sequence where it is, so controls used out of order do
  // not skip a step.
  if (i < hand.size() && hand[i] && hand[i]->active_in_hierarchy()) {
    hand[i]->set_active(false);
    if (i + 1 < hand.size() && hand[i + 1]) hand[i + 1]->set_active(true);
    debug_log("hand0active");
  } else {
    debug_log("hand0notactive");
  }
}

}  // namespace cb
