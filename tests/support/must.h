#pragma once
// Fixtures hand out references to objects the scene under test should hold. When one is missing,
// the test fails with a message naming it and stops (through an exception GoogleTest reports),
// where dereferencing the null pointer would crash the whole test binary.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace cb::test {

struct MissingObject : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// *p; a failed test when p is null, `what` naming what is missing.
template <class T>
T& must(T* p, std::string_view what) {
  if (!p) {
    ADD_FAILURE() << "missing: " << what;
    throw MissingObject("missing: " + std::string(what));
  }
  return *p;
}

}  // namespace cb::test
