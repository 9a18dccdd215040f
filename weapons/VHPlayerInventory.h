#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "weapons/VHItem.h"

namespace Varnhold::ThirdPersonController {

// The ammunition a player carries outside the magazines: one stack per ammunition name, in the
// order of first pick-up. Stacks are never removed; one emptied by reloads stays at 0.
class VHPlayerInventory {
 public:
  // Adds to the stack of the same name, or starts a new stack with `item`.
  void AddItem(VHItem item);
  // Sets the amount of the stack of the same name; nothing when there is none.
  void UpdateItem(const VHItem& item);
  // The amount of the stack of that name, 0 when there is none.
  [[nodiscard]] int GetAmmo(std::string_view itemName) const;
  [[nodiscard]] const std::vector<VHItem>& Items() const { return _itemLists; }

 private:
  [[nodiscard]] VHItem* Find(std::string_view itemName);

  std::vector<VHItem> _itemLists;
};

}  // namespace Varnhold::ThirdPersonController
