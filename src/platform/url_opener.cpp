#include "platform/url_opener.h"

#include "platform/input_file.h"
#include "platform/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace cb {

namespace {

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool is_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Characters a URL may hold as written (RFC 3986 unreserved, reserved and '%'). Everything else —
// spaces, control characters, quotes, backslashes, non-ASCII bytes — makes the link refused.
bool url_char(char c) {
  // strchr finds the terminator for a NUL byte: test it apart, or a link with NUL would pass.
  return is_alnum(c) || (c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr);
}

// The host of an authority ("user@host:port"): a name or address, or a bracketed IPv6 address.
bool valid_host(std::string_view authority) {
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;
  if (!host.empty() && host.front() == '[') {
    const auto close = host.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    for (char c : host.substr(1, close - 1))
      if (!is_alnum(c) && c != ':' && c != '.') return false;
    const std::string_view rest = host.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
    if (!rest.empty()) port = rest.substr(1);
  } else {
    if (const auto colon = host.find(':'); colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
    }
    if (host.empty()) return false;
    for (char c : host)
      if (!is_alnum(c) && c != '-' && c != '.') return false;
  }
  for (char c : port)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

bool UrlOpener::acceptable(std::string_view url) {
  if (url.size() > kLongestLink) return false;
  std::size_t scheme_end = 0;
  if (starts_with_nocase(url, "http://"))
    scheme_end = 7;
  else if (starts_with_nocase(url, "https://"))
    scheme_end = 8;
  else
    return false;
  for (char c : url)
    if (!url_char(c)) return false;
  const std::string_view rest = url.substr(scheme_end);
  return valid_host(rest.substr(0, rest.find_first_of("/?#")));
}

bool UrlOpener::open(std::string_view url) {
  if (!acceptable(url)) {
    debug_log("Refused to open link: " + printable(url));
    return false;
  }
  return launch(std::string(url));
}

bool spawn_detached(std::vector<std::string> args) {
  if (args.empty()) return false;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    debug_log("Could not start " + args[0] + ": " + std::strerror(rc));
    return false;
  }
  // Do not wait for the child; a detached waiter reaps it so no zombie stays behind.
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child is reaped when the game exits.
  }
  return true;
}

bool DesktopUrlOpener::launch(const std::string& url) {
  // The link is xdg-open's one argument; no shell ever sees it.
  return spawn_detached({"xdg-open", url});
}

}  // namespace cb
