#pragma once
// The failure panel's coin balance, filled the first time the panel shows.

#include "platform/component.h"

namespace cb {

class Text;

class Fail : public Behaviour {
 public:
  Text* CoinText = nullptr;

  void on_start() override;
};

}  // namespace cb
