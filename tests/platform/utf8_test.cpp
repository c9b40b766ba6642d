/*
 * Exercises walking, decoding and cleaning of UTF-8 text, including broken input. The
 * parameterised test checks that counting, stepping forward and stepping back agree on where
 * characters start, and the plain tests cover code point values and one-line clean-up.
 */
#include "platform/utf8.h"

#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace cb {
namespace {

struct Walk {
  const char* name;
  std::string text;
  std::size_t characters;
  std::string first_dropped;  ///< the text after the first character is taken away from the end
};
CITYBUS_ROWS_PRINT_AS_NAME(Walk)

class Utf8Walk : public ::testing::TestWithParam<Walk> {};

TEST_P(Utf8Walk, StepsByCharacterForwardAndBack) {
  const Walk& w = GetParam();
  EXPECT_EQ(utf8_count(w.text), w.characters);
  // Forward and backward walks meet the same character starts.
  std::vector<std::size_t> forward, backward;
  for (std::size_t i = 0; i < w.text.size(); i = utf8_next(w.text, i)) forward.push_back(i);
  // The assignment inside the call moves i back and yields the start just found. Inserting at the
  // front leaves the list ascending, ready to compare with the forward walk.
  for (std::size_t i = w.text.size(); i > 0;) backward.insert(backward.begin(), i = utf8_prev(w.text, i));
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(w.text.substr(0, utf8_prev(w.text, w.text.size())), w.first_dropped);
}

// In the broken rows each stray byte counts as one character: "ab" plus two bytes of an unfinished
// sequence gives 4, and stepping back from the end removes one byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Walk,
    ::testing::Values(Walk{"ascii", "Bus", 3, "Bu"}, Walk{"latin", "Jos\xc3\xa9", 4, "Jos"},
                      Walk{"cyrillic", "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd", 4, "\xd0\x98\xd0\xb2\xd0\xb0"},
                      Walk{"cjk", "\xe7\x8e\x8b\xe5\xb0\x8f", 2, "\xe7\x8e\x8b"},
                      Walk{"emoji", "a\xf0\x9f\x9a\x8c", 2, "a"},
                      Walk{"cut_sequence", "ab\xe7\x8e", 4, "ab\xe7"},
                      Walk{"lone_continuation", "\x80x\xbf", 3, "\x80x"},
                      Walk{"overlong_slash", "\xc0\xaf", 2, "\xc0"},
                      Walk{"surrogate", "\xed\xa0\x80", 3, "\xed\xa0"},
                      Walk{"past_10ffff", "\xf4\x90\x80\x80", 4, "\xf4\x90\x80"},
                      Walk{"empty", "", 0, ""}),
    cb::test::RowName{});

TEST(Utf8, DecodesCodePointsAndReplacesBrokenBytes) {
  const std::string s = "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x9a\x8c\xff";
  std::size_t i = 0;
  std::vector<std::uint32_t> got;
  while (i < s.size()) got.push_back(utf8_decode_at(s, i));
  EXPECT_EQ(got, (std::vector<std::uint32_t>{'A', 0xe9, 0x20ac, 0x1f68c, 0xfffd}));
}

TEST(Utf8, OneLineKeepsLettersAndDropsWhatANameCannotHold) {
  EXPECT_EQ(utf8_one_line("Ivan\nPetrov\tJr"), "Ivan Petrov Jr");
  // The literals are split because a hex escape takes as many hex digits as follow: "\xffb" would
  // be read as one escape.
  EXPECT_EQ(utf8_one_line("a\xff" "b\x01\x7f" "c"), "abc");
  EXPECT_EQ(utf8_one_line("\xc2\x85" "\xe7\x8e\x8b"), "\xe7\x8e\x8b");  // a C1 control goes, the letter stays
}

}  // namespace
}  // namespace cb
