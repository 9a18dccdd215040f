#pragma once

namespace engine {

// Stores `value` in `field` and says whether that changed it, for setters whose change costs a
// rebuild (a collider's shape, a body's settings): `if (SetIfChanged(radius_, radius)) {
// ShapeChanged(); }`. Setting what is already there rebuilds nothing.
template <typename T>
[[nodiscard]] bool SetIfChanged(T& field, const T& value) {
  if (field == value) {
    return false;
  }
  field = value;
  return true;
}

}  // namespace engine
