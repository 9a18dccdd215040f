/*
 * Measures a path as the sum of straight distances between neighbouring corners.
 */
#include "engine/nav/NavMeshPath.h"

namespace engine {

float NavMeshPath::Length() const {
  float length = 0;
  // Starts at the second corner, so an empty or one-corner path gives 0.
  for (std::size_t i = 1; i < corners.size(); ++i) {
    length += glm::distance(corners[i - 1], corners[i]);
  }
  return length;
}

}  // namespace engine
