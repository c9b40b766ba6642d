#include "state/process_state.h"

namespace cb {

void reset_process_state() {}

}  // namespace cb
