#pragma once

#include "engine/core/Math.h"

namespace engine {

// The answer of a nearest-point query on the navigation mesh.
struct NavPoint {
  Vector3 position{0};  // the nearest mesh point; the query point itself when nothing was found
  float distance = 0;   // metres from the query point to position; infinity when nothing was found
  bool hit = false;     // a mesh point lies within the distance asked for
};

}  // namespace engine
