#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 physics layers; filters ray, sphere-cast and overlap queries.
struct LayerMask {
  std::uint32_t bits = 0;

  static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Of(int layer) { return {1u << static_cast<unsigned>(layer)}; }
  [[nodiscard]] constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (bits >> static_cast<unsigned>(layer) & 1u) != 0;
  }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

// The 32 layer names of the project settings; unnamed layers are empty.
class LayerNames {
 public:
  static constexpr int kCount = 32;

  LayerNames();
  void Set(int layer, std::string name);
  [[nodiscard]] const std::string& Name(int layer) const;
  [[nodiscard]] std::optional<int> Find(std::string_view name) const;

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace engine
