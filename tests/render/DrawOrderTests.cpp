#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawOrder.h"

namespace engine {
namespace {

struct Item {
  std::string name;
  Vector3 centre;
};

std::string NamesOf(const std::vector<const Item*>& items) {
  std::string names;
  for (const Item* item : items) {
    names += item->name;
  }
  return names;
}

class DrawOrderTest : public ::testing::Test {
 protected:
  // Around an eye at (0, 1, 0): "a" 2 m ahead, "b" 9 m off to the side, "c" 5 m behind, "d" 5 m
  // above, as far as "c"; listed out of order.
  const std::vector<Item> items_{{"b", {9, 1, 0}}, {"c", {0, 1, -5}}, {"a", {0, 1, 2}}, {"d", {0, 6, 0}}};
  const Vector3 eye_{0, 1, 0};

  [[nodiscard]] std::vector<const Item*> Listed() const {
    std::vector<const Item*> listed;
    for (const Item& item : items_) {
      listed.push_back(&item);
    }
    return listed;
  }
};

TEST_F(DrawOrderTest, OpaqueItemsGoNearToFarAndItemsAsFarAsEachOtherKeepTheirOrder) {
  std::vector<const Item*> listed = Listed();
  SortNearToFar(listed, eye_);
  EXPECT_EQ(NamesOf(listed), "acdb");
}

TEST_F(DrawOrderTest, TransparentItemsGoFarToNear) {
  std::vector<const Item*> listed = Listed();
  SortFarToNear(listed, eye_);
  EXPECT_EQ(NamesOf(listed), "bcda");
}

}  // namespace
}  // namespace engine
