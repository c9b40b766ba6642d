/*
 * Writes the stored coin count as text at start, if a label is assigned.
 */
#include "level/fail.h"

#include "platform/engine.h"
#include "platform/ui.h"
#include "state/saved_keys.h"

#include <string>

namespace cb {

void Fail::on_start() {
  if (CoinText) CoinText->text = std::to_string(engine().store().GetInt(keys::coins));
}

}  // namespace cb
