#pragma once
// Opening a web link. Only http and https links are opened, handed to the desktop opener as a
// single argument (never through a shell), so a link cannot run a command.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// Starts `argv[0]` found on PATH with `argv` as its arguments (never through a shell) and does
/// not wait for it; a detached waiter reaps it. False, with a log line, when it cannot start.
bool spawn_detached(std::vector<std::string> argv);

class UrlOpener {
 public:
  /// The longest link taken, in bytes: what browsers and servers reliably handle; no page of ours
  /// comes near it.
  static constexpr std::size_t kLongestLink = 2048;

  virtual ~UrlOpener() = default;
  /// False when the link was refused (not http/https, with control characters, longer than
  /// kLongestLink) or failed.
  bool open(std::string_view url);
  static bool acceptable(std::string_view url);

 protected:
  virtual bool launch(const std::string& url) = 0;
};

/// Starts xdg-open with the link as its one argument.
class DesktopUrlOpener : public UrlOpener {
 protected:
  bool launch(const std::string& url) override;
};

/// Records the links instead of opening them (tests, headless runs).
class RecordingUrlOpener : public UrlOpener {
 public:
  std::vector<std::string> opened;

 protected:
  bool launch(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

}  // namespace cb
