/*
 * Feeds broken JSON, a missing path, a folder and an endless device to the data file readers and
 * checks the message left behind. The functions ending in _or_log report through the log, which a
 * LogCapture collects while it is in scope, whereas read_data_file hands its message back in a
 * string. Escaping is checked by itself first and then through the log lines.
 */
#include "platform/data_file.h"

#include "platform/input_file.h"
#include "platform/log.h"
#include "support/hostile_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace cb {
namespace {

TEST(DataFile, EveryFailureIsOneLineNamingTheFileAndThePlace) {
  struct Case {
    const char* name;
    const char* text;
    const char* starts;
  };
  // Lines and columns count from 1. In {"a": [1,]} the closing bracket is the tenth character and
  // arrives where a value is due, hence column 10.
  const Case cases[] = {
      {"empty", "", "f.json: line 1, column 1: invalid JSON: "},
      {"cut short", "{\n  \"a\": [\n  }\n", "f.json: line 3, column 3: invalid JSON: "},
      {"trailing comma", "{\"a\": [1,]}", "f.json: line 1, column 10: invalid JSON: "},
      {"not an object", "[1, 2]", "f.json: top level: expected an object; we fall back"},
      {"a number beyond a double", "{\"a\":\n 1e400}", "f.json: line 2, column 2: invalid JSON: number overflow parsing '1e400'"},
      {"nesting without end", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "f.json: line 1, column 33: nested deeper than 32"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(parse_data_object_or_log(c.text, "f.json", "we fall back")) << c.name;
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    const std::string line = log.lines()[0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(line.rfind(c.starts, 0), 0u) << c.name << ": " << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << c.name << ": " << line;
    EXPECT_TRUE(line.ends_with("; we fall back")) << c.name << ": " << line;
  }
}

TEST(DataFile, AFileIsReadWholeOrNamedAsUnreadable) {
  test::TempDir dir;
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(dir / "f.json", std::ios::binary) << "{\"a\": \"b\\u0000c\"}";
  const auto doc = read_data_object_or_log(dir / "f.json", "unused");
  ASSERT_TRUE(doc);
  // The length is given because a plain C string would end at the zero byte and leave just "b".
  EXPECT_EQ((*doc)["a"].get<std::string>(), std::string("b\0c", 3));

  LogCapture log;
  EXPECT_FALSE(read_data_object_or_log(dir / "missing.json", "the defaults stay"));
  EXPECT_EQ(log.lines(), std::vector<std::string>{(dir / "missing.json").string() + ": cannot be read (No such file or directory); the defaults stay"});
  std::string error;
  EXPECT_FALSE(read_data_file(dir.path(), error)) << "a folder is not a file";
  EXPECT_EQ(error, dir.path().string() + ": is a folder, not a file");
  EXPECT_FALSE(read_data_file("/dev/zero", error)) << "endless input is refused at the size cap";
  EXPECT_EQ(error, "/dev/zero: larger than 16 MB; refused");
}

TEST(DataFile, PrintableEscapesEveryControlCharacterAndKeepsLetters) {
  for (const test::HostileText& t : test::kHostileTexts) EXPECT_EQ(printable(t.text), t.shown) << t.name;
  // The euro sign is the bytes e2 82 ac, and 82 taken alone would be a C1 control, so whole
  // characters have to be judged, not single bytes.
  EXPECT_EQ(printable("Zo\xc3\xab \xc2\xa0\xe2\x82\xac"), "Zo\xc3\xab \xc2\xa0\xe2\x82\xac");  // U+00A0 is no control
  EXPECT_EQ(printable("\xc2"), "\\xc2");
}

TEST(DataFile, WhatAFileOrItsNameHoldsIsShownEscaped) {
  test::TempDir dir;
  for (const test::HostileText& t : test::kHostileTexts) {
    SCOPED_TRACE(t.name);
    LogCapture log;
    // The parser quotes what it last read: here the control character itself.
    EXPECT_FALSE(parse_data_object_or_log("{\"a\": " + t.text.substr(1) + "}", "f.json", "we fall back"));
    EXPECT_FALSE(read_data_object_or_log(dir / ("links" + t.text + ".json"), "we fall back"));
    // One line comes from the parse and one from the missing file, whose name carries the hostile
    // text.
    ASSERT_EQ(log.lines().size(), 2u);
    for (const std::string& line : log.lines()) EXPECT_TRUE(test::safe_to_print(line)) << line;
    EXPECT_NE(log.lines()[1].find("links" + t.shown + ".json: cannot be read"), std::string::npos) << log.lines()[1];
  }
}

}  // namespace
}  // namespace cb
