#pragma once
// The race prize as the scene flow sees it: it tells when the prize has reached the
// player's money, so the garage may open.
#include "platform/core/Event.h"

class IMoneyTransfer {
 public:
  virtual ~IMoneyTransfer() = default;
  /// Raised once the race prize has been added to the player's money.
  virtual Event<>& MoneyTransfered() = 0;
};
