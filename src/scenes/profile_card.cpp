/*
 * Copies the badge's texts and sprites into the panel on each update, skipping a pair when either
 * pointer is null and filling empty texts with placeholders.
 */
#include "scenes/profile_card.h"

#include "platform/ui.h"

namespace cb::scenes {

void ProfileCard::on_update() {
  if (name && badge_name) name->text = badge_name->text.empty() ? "Driver" : badge_name->text;
  if (country && badge_country)
    country->text = badge_country->text.empty() ? "No country chosen yet" : badge_country->text;
  if (picture && badge_picture) picture->sprite = badge_picture->sprite;
  if (flag && badge_flag) flag->sprite = badge_flag->sprite;
}

}  // namespace cb::scenes
