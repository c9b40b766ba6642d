#pragma once
// Process-wide state lives in static fields of the behaviour classes. Tests call this between
// cases to get back to the zero state a fresh process starts with.

namespace cb {

void reset_process_state();

}  // namespace cb
