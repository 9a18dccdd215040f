#pragma once

#include <string_view>

#include "engine/anim/AnimatorNameHash.h"

namespace engine {

// What an animator reports about the state a layer plays.
struct StateInfo {
  int stateNameHash = 0;      // AnimatorNameHash of the state's name
  int qualifiedNameHash = 0;  // AnimatorNameHash of "<layer name>.<state name>"
  float length = 0;           // seconds one pass takes at the state's speed
  float normalisedTime = 0;   // completed passes plus the fraction of the current one, >= 0
  float speed = 1;            // the state's speed multiplier
  bool loop = false;

  // True for the state's own name and for its "<layer name>.<state name>" path.
  [[nodiscard]] bool IsName(std::string_view name) const {
    const int hash = AnimatorNameHash(name);
    return hash == stateNameHash || hash == qualifiedNameHash;
  }
};

}  // namespace engine
