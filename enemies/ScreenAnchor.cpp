/*
 * Projects a world point through the main camera and places this object's rectangle there, once
 * per late frame.
 */
#include "enemies/ScreenAnchor.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

void ScreenAnchor::Reflect(engine::TypeBuilder<ScreenAnchor>& type) {
  type.Name("ScreenAnchor").Field("target", &ScreenAnchor::target).Field("offset", &ScreenAnchor::offset);
}

void ScreenAnchor::OnLateFrame() {
  engine::Camera* camera = engine::Camera::main(world());
  auto* rect = sceneObject().GetComponent<engine::UiRect>();
  const auto* canvas = sceneObject().GetComponentInParent<engine::Canvas>();
  if (!camera || !rect || !canvas || !target) {
    return;
  }
  const engine::Vector3 seen = camera->ScreenPointOf(target->position() + offset);
  const bool inFront = seen.z > 0;
  // Hiding by scale leaves this component running, so it can show the element again when the point
  // returns to view.
  transform().SetLocalScale(engine::Vector3(inFront ? 1.0f : 0.0f));
  if (inFront && canvas->scaleFactor() > 0) {
    // Screen pixels become canvas units: at a scale factor of 2, x = 960 gives an offset of 480.
    rect->SetAnchorOffset(engine::Vector2(seen.x, seen.y) / canvas->scaleFactor());
  }
}
