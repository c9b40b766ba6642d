/*
 * Switches the passenger's own object off, without destroying it or the zone.
 */
#include "passengers/dropstop.h"

#include "platform/object.h"
#include "platform/physics.h"

namespace cb {

void dropstop::on_trigger_enter(BoxCollider& other) {
  if (other.object().tag() == kZoneTag) object().set_active(false);
}

}  // namespace cb
