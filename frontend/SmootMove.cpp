/*
 * Each frame turns the look input into a limited offset from the starting position and moves the
 * element part of the way there.
 */
#include "frontend/SmootMove.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/VirtualInput.h"

void SmootMove::Reflect(engine::TypeBuilder<SmootMove>& type) {
  type.Name("SmootMove")
      .Field("amount", &SmootMove::amount)
      .Field("maxAmount", &SmootMove::maxAmount)
      .Field("smoothAmount", &SmootMove::smoothAmount)
      .Field("initialPosition", &SmootMove::initialPosition);
}

void SmootMove::OnBegin() {
  // Every target is measured from this fixed point, so offsets do not add up over frames.
  initialPosition = sceneObject().transform().localPosition();
}

void SmootMove::OnFrame() {
  const engine::VirtualInput& input = world().System<engine::VirtualInput>();
  const float limit = std::max(maxAmount, 0.0f);  // a negative limit would invert the clamp
  // With amount 2 and maxAmount 5, an input of 4 gives 8, cut to 5.
  const float x = std::clamp(input.GetAxis("Mouse X") * amount, -limit, limit);
  const float y = std::clamp(input.GetAxis("Mouse Y") * amount, -limit, limit);
  const engine::Vector3 target = initialPosition + engine::Vector3(x, y, 0);
  engine::Transform& transform = sceneObject().transform();
  // A rate of 6 and a frame of 0.02 s cover 0.12 of the remaining distance; the upper clamp keeps
  // a long frame from overshooting the target.
  const float factor = std::clamp(world().clock().deltaTime() * smoothAmount, 0.0f, 1.0f);
  transform.SetLocalPosition(glm::mix(transform.localPosition(), target, factor));
}
