/*
 * Checks how the inventory keeps its stacks: adding merges into the entry whose name matches
 * exactly or appends a new one, while updating overwrites a known entry's amount and ignores an
 * unknown name.
 */
#include <gtest/gtest.h>

#include "weapons/VHPlayerInventory.h"

namespace weapon_test {
namespace {

using namespace Varnhold::ThirdPersonController;

VHItem Rounds(const char* name, int amount) {
  return VHItem{.ItemName = name, .ItemType = VHItemType::Bullet, .ItemAmount = amount};
}

TEST(Inventory, StacksByTheExactNameInTheOrderOfFirstPickUp) {
  VHPlayerInventory inventory;
  inventory.AddItem(Rounds("Rifle Rounds", 30));
  inventory.AddItem(Rounds("Pistol Rounds", 12));
  inventory.AddItem(Rounds("Rifle Rounds", 30));
  inventory.AddItem(Rounds("rifle rounds", 5));
  // Four adds leave three entries: the second 30 joins the first stack to make 60, and the
  // lower-case name starts its own.
  ASSERT_EQ(inventory.Items().size(), 3u);
  EXPECT_EQ(inventory.Items()[0].ItemName, "Rifle Rounds");
  EXPECT_EQ(inventory.GetAmmo("Rifle Rounds"), 60);
  EXPECT_EQ(inventory.GetAmmo("rifle rounds"), 5);
  EXPECT_EQ(inventory.GetAmmo("Pistol Rounds"), 12);
  EXPECT_EQ(inventory.GetAmmo("Shotgun Shells"), 0);
}

TEST(Inventory, UpdateSetsAKnownStackKeepsAnEmptiedOneAndAddsNone) {
  VHPlayerInventory inventory;
  inventory.AddItem(Rounds("Rifle Rounds", 10));
  inventory.UpdateItem(Rounds("Rifle Rounds", 0));
  inventory.UpdateItem(Rounds("Pistol Rounds", 7));
  // GetAmmo also gives 0 for an unknown name, so only the entry count shows that the emptied stack
  // stayed.
  ASSERT_EQ(inventory.Items().size(), 1u);
  EXPECT_EQ(inventory.Items()[0].ItemAmount, 0);
  EXPECT_EQ(inventory.GetAmmo("Pistol Rounds"), 0);
}

}  // namespace
}  // namespace weapon_test
