#pragma once
// Animator state: named boolean flags and an enabled flag. The front end animates from them.

#include "platform/component.h"

#include <map>
#include <string>
#include <string_view>

namespace cb {

class Animator : public Component {
 public:
  void set_bool(std::string_view name, bool value) { flags_[std::string(name)] = value; }
  bool get_bool(std::string_view name) const {
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
  }
  const std::map<std::string, bool, std::less<>>& flags() const { return flags_; }

 private:
  std::map<std::string, bool, std::less<>> flags_;
};

}  // namespace cb
