#pragma once

// Numbers and vectors as problem reports print them: short, and exact enough to find the value typed.

#include <cstdio>
#include <string>

#include "engine/core/Math.h"

namespace engine {

inline std::string NumberText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

inline std::string NumberText(const Vector3& value) {
  return "(" + NumberText(value.x) + ", " + NumberText(value.y) + ", " + NumberText(value.z) + ")";
}

}  // namespace engine
