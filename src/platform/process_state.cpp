#include "platform/process_state.h"

#include <vector>

namespace cb {
namespace {

struct Entry {
  const char* name;
  ProcessReset reset;
};

// A function-local static: registrations run during static initialisation, in any order.
std::vector<Entry>& registry() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

bool register_process_reset(const char* name, ProcessReset reset) {
  registry().push_back({name, reset});
  return true;
}

void reset_process_state() {
  for (const Entry& e : registry()) e.reset();
}

}  // namespace cb
