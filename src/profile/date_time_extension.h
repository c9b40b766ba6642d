#pragma once
// Dates kept in the store as text in the culture of the process (its LC_TIME locale): the short
// date followed by the long time, as a player of that culture reads them, and read back with the
// same culture.

#include "platform/device.h"

#include <optional>
#include <string>
#include <string_view>

namespace cb {

class KeyValueStore;

namespace DateTimeExtension {

/// `when` in local time as the culture's general date-and-time text (whole seconds; the year always
/// in four digits, so a date never reads back in the wrong century).
std::string general_text(Clock::time_point when);
/// Reads what `general_text` writes in the same culture; nullopt for anything else (another
/// culture's text, a hand-edited value, a time that does not exist on the local clock, a year
/// outside kFirstClockYear..kLastClockYear).
std::optional<Clock::time_point> parse_general_text(std::string_view text);

/// Stores `date` under `key` as the culture's general text.
void SaveDate(KeyValueStore& store, Clock::time_point date, std::string_view key);
/// The date under "SavedDate": `now` when the key is missing, nullopt when its text cannot be read.
std::optional<Clock::time_point> GetSavedDate(const KeyValueStore& store, Clock::time_point now);

}  // namespace DateTimeExtension

}  // namespace cb
