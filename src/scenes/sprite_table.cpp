#include "scenes/sprite_table.h"

#include "platform/sprite_art.h"
#include "scenes/company_profile_panels.h"
#include "scenes/driver_profile_panel.h"
#include "scenes/garage_art.h"

#include <string>

namespace cb::scenes {

namespace {

void numbered(SpriteTable& table, const std::string& prefix, int count, SpriteKind kind) {
  for (int n = 1; n <= count; ++n) table.set(prefix + std::to_string(n), {kind, n});
}

}  // namespace

void declare_sprites(SpriteTable& table) {
  // The driving controls and the HUD.
  table.set("arrow_left", {SpriteKind::Arrow, -1});
  table.set("arrow_right", {SpriteKind::Arrow, 1});
  table.set("Indicator Arrow Left", {SpriteKind::Arrow, -1});
  table.set("Indicator Arrow Right", {SpriteKind::Arrow, 1});
  table.set("steering_wheel", {SpriteKind::SteeringWheel});
  table.set("pedal_accelerator", {SpriteKind::Pedal});
  table.set("gear_neutral", {SpriteKind::Ring});
  table.set("cabin_overlay", {SpriteKind::CabinOverlay});
  table.set("minimap_frame", {SpriteKind::FrameRing});
  table.set("fuel_gauge", {SpriteKind::Tile});
  // Menus and rewards.
  table.set("level_button", {SpriteKind::Tile});
  table.set("coin", {SpriteKind::Coin});
  // The player's pictures: portraits, flags, company logos, avatars, the guiding hand.
  numbered(table, "driver_", kDriverPictureCount, SpriteKind::Portrait);
  numbered(table, "flag_", kCountryFlagCount, SpriteKind::Flag);
  numbered(table, "logo_", kCompanyLogoCount, SpriteKind::CompanyLogo);
  numbered(table, "avatar_", kAvatarCount, SpriteKind::Avatar);
  table.set("hand_point", {SpriteKind::PointingHand});
  // The garage's items, painted into the art library.
  garage_art::declare_sprites(table);
}

}  // namespace cb::scenes
