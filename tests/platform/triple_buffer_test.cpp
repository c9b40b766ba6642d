#include "platform/triple_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace cb {
namespace {

TEST(TripleBuffer, TheReaderSeesTheLatestPublishedValueAndKeepsItUntilANewerOne) {
  TripleBuffer<std::string> buffer;
  EXPECT_EQ(buffer.read(), "") << "nothing published yet";
  buffer.back() = "first";
  buffer.publish();
  buffer.back() = "second";
  EXPECT_EQ(buffer.read(), "first") << "a value being filled is not seen";
  buffer.publish();
  buffer.back() = "third";
  buffer.publish();
  EXPECT_EQ(buffer.read(), "third");
  EXPECT_EQ(buffer.read(), "third");
  buffer.back() = "fourth";
  EXPECT_EQ(buffer.read(), "third");
}

// One thread publishes a count with its text, the other reads: every value read is whole and no
// older than the one read before.
TEST(TripleBuffer, AReaderOnAnotherThreadNeverSeesATornOrOlderValue) {
  struct Value {
    int n = 0;
    std::string text = "0";
  };
  constexpr int kValues = 20000;
  TripleBuffer<Value> buffer;
  std::thread writer([&] {
    for (int n = 1; n <= kValues; ++n) {
      Value& v = buffer.back();
      v.n = n;
      v.text = std::to_string(n);
      buffer.publish();
    }
  });
  int last = 0;
  while (last < kValues) {
    const Value& v = buffer.read();
    ASSERT_EQ(v.text, std::to_string(v.n));
    ASSERT_GE(v.n, last);
    last = v.n;
  }
  writer.join();
}

}  // namespace
}  // namespace cb
