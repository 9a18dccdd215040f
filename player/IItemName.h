#pragma once

#include <string>

namespace Varnhold::ThirdPersonController {

// An item that can show its display name in the pick-up prompt.
class IItemName {
 public:
  virtual ~IItemName() = default;
  [[nodiscard]] virtual std::string GetItemName() const = 0;
};

}  // namespace Varnhold::ThirdPersonController
