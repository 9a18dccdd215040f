#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which pairs of the 32 layers collide (and report trigger contacts). Symmetric; every pair
// collides until ignored.
class CollisionMatrix {
 public:
  static constexpr int kLayers = 32;

  CollisionMatrix();

  // Layers outside 0..31 are ignored.
  void SetIgnored(int a, int b, bool ignored);
  [[nodiscard]] bool Collides(int a, int b) const {
    return (masks_[static_cast<std::size_t>(a & 31)] >> static_cast<unsigned>(b & 31) & 1u) != 0;
  }
  // The layers that `layer` collides with, as a bit set.
  [[nodiscard]] std::uint32_t MaskOf(int layer) const { return masks_[static_cast<std::size_t>(layer & 31)]; }

 private:
  std::array<std::uint32_t, kLayers> masks_;
};

}  // namespace engine
