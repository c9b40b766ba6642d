/*
 * Exercises moving saved data between a game directory's SQLite store and a JSON file, and listing
 * it as text. The tests put rows in a store, call the export, import or show function with string
 * streams for its output, then compare exit status, messages, file text and the store reopened
 * from disk. Stores are opened in short scopes, because an import is refused while another opening
 * holds the directory. A refused import must leave the stored rows equal to what they were, which
 * many tests check against one shared set of rows.
 */
#include "state/save_transfer.h"

#include "platform/input_file.h"
#include "platform/key_value_store.h"
#include "platform/sqlite_backend.h"
#include "support/faulty_vfs.h"
#include "support/file_bytes.h"
#include "support/saved_rows.h"
#include "support/hostile_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace cb {
namespace {

namespace fs = std::filesystem;

// The order matters: entries() is compared with this vector element by element, and rows come back
// sorted by key bytes, so capitals precede small letters ("UserName" before "coins"). Tests also
// rely on positions and count: index 1 is Music, index 5 is coins, and the export message says 7
// keys.
const std::vector<StoreEntry> kSaved = {
    {"LvlEngine2", 7},
    {"Music", 0.1f},
    {"Rewardscore", 3.0f},
    {"SavedDate", std::string("6/1/2024 12:00:00 PM")},
    {"UserName", std::string("Zoë \"Z\" Ünal")},
    {"coins", 25000},
    {"levels", 4},
};

// Replaces the whole store, so keys from an earlier call do not linger. The store closes when
// `opening` goes out of scope, which frees the directory for the next open. A failed ASSERT
// returns from this helper only; the calling test runs on.
void save(const fs::path& dir, std::vector<StoreEntry> entries) {
  StoreOpening opening = open_saved_store(dir);
  ASSERT_TRUE(opening.saving) << opening.message;
  opening.store->replace_all(std::move(entries));
  ASSERT_TRUE(opening.store->sync());
}

// Reopens the store, so the result reflects what reached the disk. It uses EXPECT because ASSERT
// cannot be used in a function that returns a value, and a null store therefore yields an empty
// list instead of a dereference.
std::vector<StoreEntry> saved(const fs::path& dir) {
  StoreOpening opening = open_saved_store(dir);
  EXPECT_TRUE(opening.saving) << opening.message;
  return opening.store ? opening.store->entries() : std::vector<StoreEntry>{};
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the next call reads it.
void write_text(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// A missing file and an empty one both give an empty string.
std::string read_text(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct SaveTransfer : testing::Test {
  test::TempDir tmp;
  // Members are initialised in declaration order, so `tmp` has to stay above the two paths built
  // from it. The export file lies beside the game directory, not in it.
  fs::path game = tmp / "game";
  fs::path file = tmp / "save.json";
  // Both streams keep collecting across calls; a test that makes several calls empties them with
  // str("") before checking the text of one.
  std::ostringstream out, err;
};

TEST_F(SaveTransfer, ExportThenImportRestoresEveryKeyWithItsType) {
  save(game, kSaved);
  ASSERT_EQ(export_saved_data(game, file, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "exported 7 saved keys to " + file.string() + "\n");

  // The import has to undo both changes: coins goes from 1 back to 25000, and car1, absent from
  // the file, disappears.
  save(game, {{"coins", 1}, {"car1", 1}});  // played on after the export
  ASSERT_EQ(import_saved_data(game, file, out, err), 0) << err.str();
  EXPECT_EQ(saved(game), kSaved) << "values and types back, and keys not in the file gone";

  // Nothing has created this directory yet, so the import also has to work where no store exists.
  const fs::path other = tmp / "other";
  ASSERT_EQ(import_saved_data(other, file, out, err), 0) << err.str();
  EXPECT_EQ(saved(other), kSaved);
  EXPECT_EQ(err.str(), "");
}

TEST_F(SaveTransfer, TheExportedFileIsPlainJsonWithTypedEntries) {
  save(game, kSaved);
  ASSERT_EQ(export_saved_data(game, file, out, err), 0) << err.str();
  const std::string text = read_text(file);
  auto json = nlohmann::json::parse(text);
  EXPECT_EQ(json["format"], "citybus-save");
  EXPECT_EQ(json["version"], 1);
  ASSERT_EQ(json["entries"].size(), kSaved.size());
  // 0.1f widened to double is about 0.10000000149, which would not equal the 0.1 here. The
  // comparison holds only when the float is written as the short text 0.1.
  EXPECT_EQ(json["entries"][1], nlohmann::json({{"key", "Music"}, {"type", "float"}, {"value", 0.1}}));
  EXPECT_NE(text.find("\"value\": 0.1\n"), std::string::npos) << "floats in their shortest form";
  EXPECT_EQ(json["entries"][5], nlohmann::json({{"key", "coins"}, {"type", "integer"}, {"value", 25000}}));
}

TEST_F(SaveTransfer, ABadFileIsRefusedWithWhatIsWrongAndChangesNothing) {
  struct Case {
    const char* name;
    std::string entries;  // the "entries" value, or a whole file when it does not start with '['
    std::string says;
  };
  const Case cases[] = {
      {"malformed JSON", "{\"format\": \"citybus-save\", \"version\": 1, \"entries\": [", "not valid JSON"},
      {"not an object", "[1, 2]", "\"entries\" must be an array"},
      {"unknown key", R"([{"key": "gems", "type": "integer", "value": 5}])",
       "entry 1, key \"gems\": unknown key"},
      {"wrong type", R"([{"key": "coins", "type": "float", "value": 5}])",
       "key \"coins\": type float is wrong; this key holds integer"},
      {"negative coins", R"([{"key": "coins", "type": "integer", "value": -1}])",
       "key \"coins\": value -1 is negative"},
      {"a level past the mode's last", R"([{"key": "levels", "type": "integer", "value": 11}])",
       "key \"levels\": value 11 is outside 0 to 10"},
      {"a negative price", R"([{"key": "priceEngine0", "type": "integer", "value": -1000000}])",
       "key \"priceEngine0\": value -1000000 is outside 0 to 10000"},
      {"fraction for an integer", R"([{"key": "levels", "type": "integer", "value": 2.5}])",
       "key \"levels\": value 2.5 is not a whole number"},
      {"integer out of range", R"([{"key": "levels", "type": "integer", "value": 2147483648}])",
       "key \"levels\": value 2147483648 is not a whole number"},
      {"number for a string", R"([{"key": "UserName", "type": "string", "value": 3}])",
       "key \"UserName\": value 3 is not a string"},
      {"key twice", R"([{"key": "car1", "type": "integer", "value": 1}, {"key": "car1", "type": "integer", "value": 0}])",
       "entry 2, key \"car1\": appears more than once"},
      {"bad entry after good ones",
       R"([{"key": "coins", "type": "integer", "value": 10}, {"key": "Music", "type": "float", "value": "loud"}])",
       "entry 2, key \"Music\": value \"loud\" is not a number"},
      {"wrong format", R"({"format": "other", "version": 1, "entries": []})", "\"format\" must be \"citybus-save\""},
      {"a number beyond any double", R"([{"key": "coins", "type": "integer", "value": 1e400}])",
       "not valid JSON at line 1, column 99: number overflow parsing '1e400'"},
      {"a float beyond a float", R"([{"key": "Music", "type": "float", "value": 1e300}])",
       "key \"Music\": value 1e+300 is not a number in the range of a float"},
      {"an integer beyond 64 bits", R"([{"key": "coins", "type": "integer", "value": 99999999999999999999}])",
       "key \"coins\": value 1e+20 is not a whole number"},
      {"nesting without end", std::string(5000, '['), "nested deeper than 32 levels"},
      {"invalid UTF-8", "[{\"key\": \"UserName\", \"type\": \"string\", \"value\": \"\xff\"}]", "not valid JSON"},
      {"a big array for a value", R"([{"key": "coins", "type": "integer", "value": [1, 2, 3]}])",
       "key \"coins\": value [...] is not a whole number"},
      {"a control byte in a key", "[{\"key\": \"co\\u001bins\", \"type\": \"integer\", \"value\": 1}]",
       "key \"co\\u001bins\": unknown key"},
  };
  save(game, kSaved);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Entries starting with '[' are wrapped in a valid header; others, such as the malformed case,
    // are written as they are. The "not an object" case is picked out by name: its own "[1, 2]" is
    // not used, and a complete document whose "entries" is an object takes its place.
    const bool whole = c.entries[0] != '[' || c.name == std::string("not an object");
    const std::string body = c.name == std::string("not an object")
                                 ? R"({"format": "citybus-save", "version": 1, "entries": {"coins": 1}})"
                                 : c.entries;
    // The wrapper's exact spacing matters to the 1e400 case: 52 characters of header and 46 of
    // entry come before the number, so it starts at column 99, the column its message must name.
    write_text(file, whole ? body : R"({"format": "citybus-save", "version": 1, "entries": )" + body + "}");
    // Without this, a message left from an earlier case could satisfy the searches below.
    err.str("");
    EXPECT_EQ(import_saved_data(game, file, out, err), 1);
    EXPECT_NE(err.str().find("nothing was changed"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    // The store is filled once, before the loop, so a case that did change it would make the later
    // cases fail here as well.
    EXPECT_EQ(saved(game), kSaved);
  }
}

// Each line of `text` (which ends in a line break) safe to print.
void expect_lines_safe(const std::string& text) {
  // getline removes the line breaks, which the check would otherwise reject as control characters.
  // A raw break inside an echoed text would only split a line here; the searches for the escaped
  // form catch that.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) EXPECT_TRUE(test::safe_to_print(line)) << line;
}

TEST_F(SaveTransfer, WhatAnImportEchoesFromTheFileAndItsNameIsShownEscaped) {
  struct Row {
    const char* name;
    std::string text;
    std::string in_json;  ///< the text as the problems quote it
  };
  // Two literals are split because a hex escape swallows every hex digit after it: "\x7fb" would
  // be read as one escape, not as DEL followed by b.
  const Row rows[] = {
      {"escape", "a\x1b[2Jb", "\"a\\u001b[2Jb\""},
      {"newline", "a\nb", "\"a\\nb\""},
      {"delete", "a\x7f" "b", "\"a\\u007fb\""},
      {"c1_control", "a\xc2\x9b" "2Jb", "\"a\\u009b2Jb\""},
  };
  save(game, kSaved);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    using nlohmann::json;
    // One import gets the text in three places: as an unknown key, as an extra field name and as
    // the value of an integer key. The first two are searched for by their exact quoting; the
    // third is covered by the check of every printed line.
    const json entries = json::array({json{{"key", row.text}, {"type", "integer"}, {"value", 1}},
                                      json{{"key", "coins"}, {"type", "integer"}, {"value", 1}, {row.text, 0}},
                                      json{{"key", "levels"}, {"type", "integer"}, {"value", row.text}}});
    const fs::path named = tmp / ("save" + row.text + ".json");
    // dump() writes the escape byte and the line break as JSON escapes, so the file parses and the
    // refusal comes from its entries.
    write_text(named, json{{"format", "citybus-save"}, {"version", 1}, {"entries", entries}}.dump());
    err.str("");
    EXPECT_EQ(import_saved_data(game, named, out, err), 1);
    const std::string says = err.str();
    EXPECT_NE(says.find("key " + row.in_json + ": unknown key"), std::string::npos) << says;
    EXPECT_NE(says.find("unexpected field " + row.in_json), std::string::npos) << says;
    EXPECT_NE(says.find("save" + printable(row.text) + ".json was not imported"), std::string::npos) << says;
    expect_lines_safe(says);
    err.str("");
    // A file that does not exist takes another error path, which has to escape the name too.
    EXPECT_EQ(import_saved_data(game, tmp / ("none" + row.text + ".json"), out, err), 1);
    EXPECT_NE(err.str().find("none" + printable(row.text) + ".json: cannot be read"), std::string::npos) << err.str();
    expect_lines_safe(err.str());
  }
  EXPECT_EQ(saved(game), kSaved);
  // What `save show` prints of a saved text.
  save(game, {{"UserName", rows[0].text + rows[1].text + rows[2].text + rows[3].text}});
  out.str("");
  ASSERT_EQ(show_saved_data(game, out, err), 0) << err.str();
  expect_lines_safe(out.str());
  EXPECT_EQ(out.str(), "UserName  string   \"a\\u001b[2Jba\\nba\\u007fba\\u009b2Jb\"\n");
}

TEST_F(SaveTransfer, AFileBeyondTheSizeCapIsRefusedWithoutReadingIt) {
  save(game, kSaved);
  // This device never reaches an end, so an import that first read the whole file would not
  // return.
  EXPECT_EQ(import_saved_data(game, "/dev/zero", out, err), 1);
  EXPECT_EQ(err.str(), "citybus: /dev/zero: larger than 16 MB; refused; nothing was changed\n");
  EXPECT_EQ(saved(game), kSaved);
}

TEST_F(SaveTransfer, TextsWithInvalidUtf8ExportAsValidJsonAndImportTheSameWay) {
  // \xff and the unfinished \xc3 are each replaced by U+FFFD (bytes ef bf bd), while the valid
  // euro sign passes unchanged. The replacement is permanent after the import: the store then
  // holds the two substitutes, not the original bytes.
  save(game, {{"UserName", std::string("Ann\xff\xc3")}, {"CompanyName", std::string("ok \xe2\x82\xac")}});
  ASSERT_EQ(show_saved_data(game, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("\"Ann\xef\xbf\xbd\xef\xbf\xbd\""), std::string::npos) << out.str();
  ASSERT_EQ(export_saved_data(game, file, out, err), 0) << err.str();
  ASSERT_EQ(import_saved_data(game, file, out, err), 0) << err.str();
  const std::vector<StoreEntry> expected = {{"CompanyName", std::string("ok \xe2\x82\xac")},
                                            {"UserName", std::string("Ann\xef\xbf\xbd\xef\xbf\xbd")}};
  EXPECT_EQ(saved(game), expected);
}

TEST_F(SaveTransfer, AFailedExportLeavesTheOldFileWholeAndLeavesNoTemporaryFile) {
  save(game, kSaved);
  write_text(file, "an older backup");
  // Without write permission on the directory no file can be created or renamed in it, yet the
  // existing file itself can still be opened for writing. An export that overwrote it in place
  // would succeed and fail this test.
  fs::permissions(tmp.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const int status = export_saved_data(game, file, out, err);
  // Permissions come back before any check, so the directory's contents can be removed again even
  // if a check fails.
  fs::permissions(tmp.path(), fs::perms::owner_all);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("cannot write " + file.string()), std::string::npos) << err.str();
    EXPECT_EQ(read_text(file), "an older backup");
  }
  std::size_t files = 0;
  // The game directory is not a regular file and adds 0, leaving save.json as the single 1.
  for (const auto& e : fs::directory_iterator(tmp.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temporary file left beside the export";
}

TEST_F(SaveTransfer, ExportToADashWritesTheFileToStandardOutput) {
  save(game, kSaved);
  ASSERT_EQ(export_saved_data(game, "-", out, err), 0) << err.str();
  // Exact equality also shows that the "exported 7 saved keys" message is not mixed into the JSON
  // on standard output.
  EXPECT_EQ(out.str(), save_file_text(kSaved));
  EXPECT_FALSE(fs::exists("-"));
}

TEST_F(SaveTransfer, ShowAndExportWorkOnASaveThatCannotBeWritten) {
  save(game, kSaved);
  test::FaultyVfs vfs;
  // The rows were saved before this is set, since it affects files opened from now on. It stays in
  // force until the end of the test, so the final import meets it too.
  vfs.read_only = true;
  ASSERT_EQ(show_saved_data(game, out, err), 0) << err.str();
  // The key column is as wide as the longest key plus two spaces: Rewardscore has 11 letters, so
  // the 5 of coins are followed by 8 spaces.
  EXPECT_NE(out.str().find("coins        integer  25000"), std::string::npos) << out.str();
  ASSERT_EQ(export_saved_data(game, file, out, err), 0) << err.str();
  EXPECT_EQ(read_text(file), save_file_text(kSaved));
  EXPECT_EQ(import_saved_data(game, file, out, err), 1) << "nothing can be written there";
}

// What the game uses and what an import accepts are the same rules: a stored row that an import
// would refuse is ignored on load (and left in the file), so every export imports again.
TEST_F(SaveTransfer, AnExportOfAnyStoreTheGamePlaysOnImportsAgain) {
  // Three of the four rows break a rule: coins is negative, gems is unknown and Music holds a
  // string instead of a float. Only levels remains usable.
  save(game, {{"coins", -2147478648}, {"gems", 5}, {"Music", std::string("loud")}, {"levels", 3}});
  StoreOpening opening = open_saved_store(game, saved_entry_ignored);
  ASSERT_TRUE(opening.saving) << opening.message;
  EXPECT_EQ(opening.store->entries(), (std::vector<StoreEntry>{{"levels", 3}}));
  EXPECT_EQ(opening.message, "");
  EXPECT_EQ(opening.ignored.size(), 3u);
  // Closes the store; while it is open, the import below would be refused.
  opening.store.reset();
  ASSERT_EQ(export_saved_data(game, file, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "citybus: left out 3 saved rows the game ignores (an import would refuse them); the saved "
                       "data keeps them\n");
  ASSERT_EQ(import_saved_data(game, file, out, err), 0) << err.str();
  EXPECT_EQ(saved(game), (std::vector<StoreEntry>{{"levels", 3}})) << "an import replaces everything";
}

// A store written by a newer citybus, or edited by hand: started, played, exported and started
// again, its rows this game cannot use come through byte for byte and are named once per start.
TEST_F(SaveTransfer, AStoreWithAnUnknownKeyAndNegativeCoinsSurvivesPlayAndExportByteForByte) {
  save(game, {{"levels", 2}, {"onceOnce", 1}});
  // Planting rows with SQL allows a type name, "bool", that the program does not read. The
  // baseline is taken afterwards, so it includes these five rows.
  test::plant_rows(game / "citybus.db",
                   "('futureKey', 'integer', 7), ('coins', 'integer', -5), ('LvlEngine0', 'integer', 11), "
                   "('Music', 'string', 'loud'), ('newBool', 'bool', 1)");
  std::map<std::string, std::string> before = test::raw_rows(game / "citybus.db");
  // Sorted by key, as the rows are read, because the whole vector is compared with `ignored`.
  const std::vector<std::string> lines = {
      "saved key \"LvlEngine0\" holds 11, outside 0 to 10; the game ignores it and keeps it as it is",
      "saved key \"Music\" holds a string, but this citybus keeps a float there; the game ignores it and keeps it as "
      "it is",
      "saved key \"coins\" holds -5, outside 0 to 2147483647; the game ignores it and keeps it as it is",
      "saved key \"futureKey\" is not one this citybus uses; the game ignores it and keeps it as it is",
      "saved key \"newBool\" has type \"bool\", which this citybus does not read; the game ignores it and keeps it "
      "as it is",
  };
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    StoreOpening opening = open_saved_store(game, saved_entry_ignored);
    ASSERT_TRUE(opening.saving) << opening.message;
    EXPECT_EQ(opening.ignored, lines);
    // An ignored row reads as if it were missing, so the game sees 0 and not the stored -5.
    EXPECT_EQ(opening.store->GetInt("coins"), 0);
    // Levels becomes 3 in the first pass and 4 in the second, so each export must show a fresh
    // value, and the final listing shows 4.
    opening.store->SetInt("levels", 2 + start);
    opening.store->SetInt("car1", 1);
    opening.store->flush();
    ASSERT_TRUE(opening.store->sync());
    opening.store.reset();

    err.str("");
    ASSERT_EQ(export_saved_data(game, file, out, err), 0) << err.str();
    EXPECT_NE(err.str().find("left out 5 saved rows"), std::string::npos) << err.str();
    EXPECT_EQ(read_text(file), save_file_text({{"car1", 1}, {"levels", 2 + start}, {"onceOnce", 1}}));
    const std::map<std::string, std::string> after = test::raw_rows(game / "citybus.db");
    // Only the ignored rows are compared; levels and car1 are meant to change.
    for (const char* key : {"futureKey", "coins", "LvlEngine0", "Music", "newBool"}) {
      EXPECT_EQ(after.at(key), before.at(key)) << key;
    }
  }
  out.str("");
  err.str("");
  ASSERT_EQ(show_saved_data(game, out, err), 0);
  EXPECT_EQ(out.str(), "car1      integer  1\nlevels    integer  4\nonceOnce  integer  1\n");
  std::string said;
  for (const std::string& line : lines) said += "citybus: " + line + "\n";
  EXPECT_EQ(err.str(), said);
}

// `save show` and `save export` look at the file as it is: a damaged store is not moved aside (the
// game does that when it next starts), and nothing is written, not even the log's companions.
TEST_F(SaveTransfer, ShowAndExportLeaveADamagedStoreWhereItIsAndWriteNothing) {
  struct Case {
    const char* name;
    // Applied to the database file after a normal save; `says` is the message text that follows
    // the file's path, empty when no message is expected.
    std::function<void(const fs::path&)> damage;
    const char* says;
    int status;
  };
  const Case cases[] = {
      {"whole", [](const fs::path&) {}, "", 0},
      {"truncated", [](const fs::path& db) { test::write_bytes(db, test::read_bytes(db).substr(0, 50)); },
       " is damaged (the file is only 50 bytes long); 0 saved keys still read; the file stays where it is", 0},
      {"not a database", [](const fs::path& db) { test::write_bytes(db, std::string(5000, 'x')); },
       " is damaged (file is not a database); 0 saved keys still read", 0},
      {"another program's",
       [](const fs::path& db) {
         // The old file goes first so that the SQL creates a new, intact database with a foreign
         // table. That is an error with status 1, whereas damage still gives status 0.
         fs::remove(db);
         test::run_sql(db, "CREATE TABLE scores (name, points)");
       },
       " is not a citybus save (not a citybus save)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    save(dir.path(), kSaved);
    c.damage(dir / "citybus.db");
    // Maps each file name to its bytes, so a moved, added or altered file makes two listings
    // differ.
    auto listing = [&] {
      std::map<std::string, std::string> files;
      for (const auto& e : fs::directory_iterator(dir.path())) files[e.path().filename()] = test::read_bytes(e.path());
      return files;
    };
    const auto files = listing();
    std::ostringstream shown, show_err, exported, export_err;
    EXPECT_EQ(show_saved_data(dir.path(), shown, show_err), c.status);
    // The export goes to the outer temporary directory; in `dir` it would itself change the
    // listing.
    EXPECT_EQ(export_saved_data(dir.path(), tmp / "out.json", exported, export_err), c.status);
    const auto now = listing();
    std::string names;
    for (const auto& [name, bytes] : now) names += name + " ";
    // EXPECT_TRUE on the comparison keeps a failure from printing whole database files; the names
    // are enough.
    EXPECT_TRUE(now == files) << "no file moved, written or made; there now: " << names;
    if (*c.says) {
      const std::string line = "citybus: saved data " + (dir / "citybus.db").string() + c.says;
      // Position 0 means the message must open the output; more text may follow it.
      EXPECT_EQ(show_err.str().find(line), 0u) << show_err.str();
      EXPECT_EQ(export_err.str().find(line), 0u) << export_err.str();
    } else {
      EXPECT_EQ(show_err.str(), "");
      EXPECT_NE(shown.str().find("coins        integer  25000"), std::string::npos) << shown.str();
    }
  }
}

TEST_F(SaveTransfer, TheCheckReportsEveryProblemNotJustTheFirst) {
  SaveFileCheck check = check_save_file(R"({"format": "citybus-save", "version": 1, "entries": [
      {"key": "gems", "type": "integer", "value": 1},
      {"key": "coins", "type": "integer", "value": 5},
      {"key": "Music", "type": "string", "value": "x"}]})");
  EXPECT_FALSE(check.ok());
  EXPECT_EQ(check.problems.size(), 2u);
  // The valid coins entry is withheld too: one problem empties the result, so a caller cannot
  // import part of a file.
  EXPECT_TRUE(check.entries.empty());
}

TEST_F(SaveTransfer, ImportIsRefusedWhileAGameHoldsTheDirectory) {
  save(game, kSaved);
  // The file is valid, so the refusal can only come from the open store. The block ends before
  // saved() opens the directory again.
  write_text(file, save_file_text({{"coins", 1}}));
  {
    StoreOpening running = open_saved_store(game);
    ASSERT_TRUE(running.saving);
    EXPECT_EQ(import_saved_data(game, file, out, err), 1);
    EXPECT_EQ(err.str(), "citybus: cannot import: another citybus is using " + game.string() +
                             "; quit it first (nothing was changed)\n");
  }
  EXPECT_EQ(saved(game), kSaved);
}

TEST_F(SaveTransfer, ShowListsEveryKeyWithItsTypeAndValue) {
  save(game, {{"Music", 0.5f}, {"UserName", std::string("Ann")}, {"coins", 25000}});
  ASSERT_EQ(show_saved_data(game, out, err), 0) << err.str();
  EXPECT_EQ(out.str(),
            "Music     float    0.5\n"
            "UserName  string   \"Ann\"\n"
            "coins     integer  25000\n");
}

}  // namespace
}  // namespace cb
