#pragma once
// Moving saved data in and out of a JSON file. An import is checked in full against the key
// catalogue before anything is touched, then replaces the saved data in one transaction.
//
// File shape:
//   {"format": "citybus-save", "version": 1,
//    "entries": [{"key": "coins", "type": "integer", "value": 25000}, ...]}

#include "platform/store_backend.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// The JSON text of a save file holding `entries`, in their order.
std::string save_file_text(const std::vector<StoreEntry>& entries);

struct SaveFileCheck {
  std::vector<StoreEntry> entries;    ///< the file's content, when there are no problems
  std::vector<std::string> problems;  ///< one line each: which entry or key, and what is wrong
  bool ok() const { return problems.empty(); }
};

/// Checks `text` as a save file: valid JSON of the shape above, known keys with their catalogue
/// type, values that fit the type and the key's range (no negative "coins"), no key twice.
SaveFileCheck check_save_file(std::string_view text);

/// The rules an import checks for one entry (a key of the catalogue, holding its type, inside the
/// key's range), for the store to apply on load (a RowCheck): whatever the game plays on then
/// imports again. Why the game does not use `entry`, after the key ("is not one this citybus
/// uses"); empty when it does.
std::string saved_entry_ignored(const StoreEntry& entry);

/// A value as `save show` prints it: numbers plainly, strings quoted.
std::string value_text(const StoredValue& value);

// The save commands over a data directory. They return the process exit status (0 on success)
// and write results to `out`, problems to `err`. None runs while a game holds the directory.
// Show and export only read the file as it is: they never write it or move a damaged one aside.
int export_saved_data(const std::filesystem::path& save_dir, const std::filesystem::path& file,
                      std::ostream& out, std::ostream& err);
int import_saved_data(const std::filesystem::path& save_dir, const std::filesystem::path& file,
                      std::ostream& out, std::ostream& err);
int show_saved_data(const std::filesystem::path& save_dir, std::ostream& out, std::ostream& err);

}  // namespace cb
