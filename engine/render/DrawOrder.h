#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The order the 3D pass draws its items in, by the distance from the eye to each item's `centre`.
// Opaque items go near to far: the depth test then turns away the fragments hidden behind what is
// already drawn before they are shaded, which is most of a software rasteriser's work in a crowd.
// Transparent items go far to near, so that each blends over what lies behind it.
template <typename Item>
void SortNearToFar(std::vector<const Item*>& items, const Vector3& eye) {
  std::stable_sort(items.begin(), items.end(), [&eye](const Item* a, const Item* b) {
    return glm::length2(a->centre - eye) < glm::length2(b->centre - eye);
  });
}

template <typename Item>
void SortFarToNear(std::vector<const Item*>& items, const Vector3& eye) {
  std::stable_sort(items.begin(), items.end(), [&eye](const Item* a, const Item* b) {
    return glm::length2(a->centre - eye) > glm::length2(b->centre - eye);
  });
}

}  // namespace engine
