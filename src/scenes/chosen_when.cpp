/*
 * Keeps an object's Chosen mark in step with a test: marking attaches both components, and each
 * refresh copies the test's answer.
 */
#include "scenes/chosen_when.h"

#include "platform/object.h"
#include "platform/ui_looks.h"

namespace cb::scenes {

void ChosenWhen::refresh() {
  Chosen* mark = object().get<Chosen>();
  // Calling an empty std::function throws, so without a test the mark stays as it was.
  if (mark && test) mark->on = test();
}

void mark_chosen_when(GameObject& o, std::function<bool()> test) {
  if (!o.get<Chosen>()) o.add<Chosen>();
  o.add<ChosenWhen>().test = std::move(test);
}

}  // namespace cb::scenes
