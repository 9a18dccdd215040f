#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Keeps a UI element over a point of the world, as a bar over an enemy's head: late in every
// frame the element's rectangle moves to where the main camera sees `target` plus `offset`, and
// it shrinks to nothing while that point is behind the camera. The element must be a direct child
// of the canvas, anchored at its bottom-left corner.
class ScreenAnchor : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 offset{0};  // metres, world space, from the target's position

  static void Reflect(engine::TypeBuilder<ScreenAnchor>& type);

  void OnLateFrame() override;
};
