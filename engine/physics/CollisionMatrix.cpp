/*
 * Keeps one 32-bit row of colliding layers per layer and writes each change into both rows of the
 * pair, so a lookup gives the same answer in either order.
 */
#include "engine/physics/CollisionMatrix.h"

namespace engine {

CollisionMatrix::CollisionMatrix() {
  masks_.fill(0xFFFFFFFFu);
}

void CollisionMatrix::SetIgnored(int a, int b, bool ignored) {
  if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) {
    return;
  }
  const auto set = [ignored](std::uint32_t& mask, int layer) {
    const std::uint32_t bit = 1u << static_cast<unsigned>(layer);
    mask = ignored ? mask & ~bit : mask | bit;
  };
  set(masks_[static_cast<std::size_t>(a)], b);
  set(masks_[static_cast<std::size_t>(b)], a);
}

}  // namespace engine
