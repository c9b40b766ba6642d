/*
 * Copies the saved look onto the bus's renderers and labels in one pass at start. List choices go
 * through pick, while bought flags count only when they equal 1 and only ever switch objects on.
 */
#include "garage/gameplay_bus_design.h"

#include "garage/garage_catalogue.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene_refs.h"
#include "platform/ui.h"
#include "state/saved_keys.h"

namespace cb {

namespace {

std::string pick(const KeyValueStore& store, std::string_view key, const std::vector<std::string>& list) {
  // An empty list has no stock entry to fall back on, so the sprite name becomes empty.
  if (list.empty()) return {};
  return list[static_cast<std::size_t>(garage::saved_index(store, key, static_cast<int>(list.size())))];
}

}  // namespace

void GameplayBusDesign::on_start() {
  const KeyValueStore& store = engine().store();
  const std::string tyre = pick(store, keys::tyreSpriteLast, tyres);
  for (SpriteRenderer* r : tyreRenderer)
    if (r) r->sprite = tyre;
  const std::string rim = pick(store, keys::rimSpriteLast, rims);
  for (SpriteRenderer* r : rimRenderer)
    if (r) r->sprite = rim;
  if (BusText) BusText->text = store.GetString(keys::CompanyName);
  if (BusLogo) BusLogo->sprite = pick(store, keys::CompanyLogo, CompanyPicture);
  // Design keys count from 1 and the decal list from 0: Design(3) switches on entry 2.
  for (int d = 1; d <= garage::kDesigns; ++d)
    if (store.GetInt(keys::Design(d)) == 1) scene_refs::set_active(scene_refs::entry(Personalize, d - 1), true);
  bool any_logo = false;
  for (int n = 1; n <= garage::kLogos; ++n) any_logo = any_logo || store.GetInt(keys::logo(n)) == 1;
  if (any_logo) {
    scene_refs::set_active(LogoObject, true);
    if (logoRenderer) logoRenderer->sprite = pick(store, keys::logoSprite, logos);
  }
}

}  // namespace cb
