#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionMatrix.h"

namespace engine {

// The "physics" section of the project settings:
//   {"gravity": [0, -9.81, 0], "queriesHitTriggers": true,
//    "ignore": [["Player", "ItemPickUp"], ...]}
// Every key is optional.
struct PhysicsSettings {
  Vector3 gravity{0, -9.81f, 0};   // metres per second squared
  bool queriesHitTriggers = true;  // whether queries report trigger volumes unless told otherwise
  CollisionMatrix matrix;

  // Reads `section`; a key that cannot be used keeps its default and adds a line to `problems`
  // naming the key's place ("physics/ignore/1/0") and what was wrong.
  static PhysicsSettings Read(const nlohmann::json& section, const LayerNames& layers,
                              std::vector<std::string>& problems);
};

}  // namespace engine
