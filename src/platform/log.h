#pragma once
// The debug log: to stderr by default, capturable in tests.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

void debug_log(std::string_view line);
/// Replaces the sink (nullptr: stderr). Returns the previous one.
using LogSink = std::function<void(std::string_view)>;
LogSink set_log_sink(LogSink sink);

/// Captures every log line while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view line) const;

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace cb
