#include "profile/date_time_extension.h"

#include "platform/key_value_store.h"
#include "state/saved_keys.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cstring>

namespace cb::DateTimeExtension {

namespace {

// The process's LC_TIME culture, from the environment as the C library reads it; "C" when the
// named locale is not installed.
class Culture {
 public:
  Culture() {
    locale_ = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale_) locale_ = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    if (!locale_) return;
    // Short date and long time. A two-digit year is widened to four.
    std::string date = nl_langinfo_l(D_FMT, locale_);
    for (std::size_t at = date.find("%y"); at != std::string::npos; at = date.find("%y", at + 2)) date[at + 1] = 'Y';
    pattern_ = date + " " + nl_langinfo_l(T_FMT, locale_);
  }
  ~Culture() {
    if (locale_) freelocale(locale_);
  }
  Culture(const Culture&) = delete;
  Culture& operator=(const Culture&) = delete;

  std::string format(const std::tm& tm) const {
    if (!locale_) return {};
    char buf[128];
    const std::size_t n = strftime_l(buf, sizeof buf, pattern_.c_str(), &tm, locale_);
    return std::string(buf, n);
  }

  bool parse(const std::string& text, std::tm& tm) const {
    if (!locale_) return false;
    const locale_t previous = uselocale(locale_);
    const char* end = strptime(text.c_str(), pattern_.c_str(), &tm);
    uselocale(previous);
    return end && *end == '\0';
  }

 private:
  locale_t locale_ = static_cast<locale_t>(nullptr);
  std::string pattern_;
};

}  // namespace

std::string general_text(Clock::time_point when) {
  const std::time_t secs = Clock::to_time_t(std::chrono::floor<std::chrono::seconds>(when));
  std::tm tm{};
  if (!localtime_r(&secs, &tm)) return {};
  return Culture().format(tm);
}

std::optional<Clock::time_point> parse_general_text(std::string_view text) {
  if (text.empty() || text.size() > 200 || text.find('\0') != std::string_view::npos) return std::nullopt;
  const std::string owned(text);
  const Culture culture;
  std::tm tm{};
  if (!culture.parse(owned, tm)) return std::nullopt;
  // The game's one reading of a local date: years outside the clock's range (a year written
  // short, "26", reads as the year 26) and dates the calendar does not have are refused.
  const std::optional<Clock::time_point> when =
      local_time(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  if (!when) return std::nullopt;
  // Only what this culture writes: a time in another form would not read back as the same text.
  if (general_text(*when) != owned) return std::nullopt;
  return when;
}

void SaveDate(KeyValueStore& store, Clock::time_point date, std::string_view key) {
  store.SetString(key, general_text(date));
}

std::optional<Clock::time_point> GetSavedDate(const KeyValueStore& store, Clock::time_point now) {
  if (!store.HasKey(keys::SavedDate)) return now;
  return parse_general_text(store.GetString(keys::SavedDate));
}

}  // namespace cb::DateTimeExtension
