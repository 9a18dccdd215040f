/*
 * Keeps the table of layer names, with five filled in at the start; an index outside 0 to 31 is
 * ignored when set and reads as an empty name.
 */
#include "engine/core/Layers.h"

namespace engine {

LayerNames::LayerNames() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

void LayerNames::Set(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) {
    names_[static_cast<std::size_t>(layer)] = std::move(name);
  }
}

const std::string& LayerNames::Name(int layer) const {
  static const std::string kNone;
  return layer >= 0 && layer < kCount ? names_[static_cast<std::size_t>(layer)] : kNone;
}

// The lowest index wins among equal names. An empty name finds nothing; otherwise it would match
// the first unnamed layer.
std::optional<int> LayerNames::Find(std::string_view name) const {
  for (int layer = 0; layer < kCount; ++layer) {
    if (!name.empty() && names_[static_cast<std::size_t>(layer)] == name) {
      return layer;
    }
  }
  return std::nullopt;
}

}  // namespace engine
