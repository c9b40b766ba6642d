/*
 * Sends each debug line to one process-wide replaceable sink, or to stderr while that is empty.
 * LogCapture installs itself as the sink and restores the previous one when destroyed.
 */
#include "platform/log.h"

#include <algorithm>
#include <iostream>

namespace cb {

namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}
}  // namespace

void debug_log(std::string_view line) {
  if (sink())
    sink()(line);
  else
    std::cerr << line << '\n';
}

LogSink set_log_sink(LogSink s) {
  LogSink previous = std::move(sink());
  sink() = std::move(s);
  return previous;
}

LogCapture::LogCapture() {
  // The sink holds this, so the object must stay in place; nested captures must end in reverse
  // order.
  previous_ = set_log_sink([this](std::string_view l) { lines_.emplace_back(l); });
}

LogCapture::~LogCapture() { set_log_sink(std::move(previous_)); }

bool LogCapture::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace cb
