#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine::testing {

// Runs a callback in every physics step, before the physics world's own part of it, as game code
// moving or driving things would.
class FixedStep final : public Component {
 public:
  std::function<void()> call;
  void OnPhysicsStep() override { call(); }
};

}  // namespace engine::testing
