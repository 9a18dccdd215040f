/*
 * Keeps the carried ammunition in a plain list that is searched from the front by exact name.
 * AddItem is relative and UpdateItem absolute: with 30 rounds held, passing 12 gives 42 through
 * the first and 12 through the second.
 */
#include "weapons/VHPlayerInventory.h"

#include <algorithm>
#include <utility>

namespace Varnhold::ThirdPersonController {

void VHPlayerInventory::AddItem(VHItem item) {
  if (VHItem* stack = Find(item.ItemName)) {
    stack->ItemAmount += item.ItemAmount;
  } else {
    _itemLists.push_back(std::move(item));
  }
}

void VHPlayerInventory::UpdateItem(const VHItem& item) {
  if (VHItem* stack = Find(item.ItemName)) {
    stack->ItemAmount = item.ItemAmount;
  }
}

int VHPlayerInventory::GetAmmo(std::string_view itemName) const {
  const auto stack = std::find_if(_itemLists.begin(), _itemLists.end(),
                                  [&](const VHItem& item) { return item.ItemName == itemName; });
  return stack == _itemLists.end() ? 0 : stack->ItemAmount;
}

// The pointer goes into the vector, so it must not be kept across an AddItem, whose push_back may
// move the stacks.
VHItem* VHPlayerInventory::Find(std::string_view itemName) {
  const auto stack = std::find_if(_itemLists.begin(), _itemLists.end(),
                                  [&](const VHItem& item) { return item.ItemName == itemName; });
  return stack == _itemLists.end() ? nullptr : &*stack;
}

}  // namespace Varnhold::ThirdPersonController
