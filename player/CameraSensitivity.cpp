/*
 * Pushes the slider's value into the camera's aim component through OnSensitivityChanged, which is
 * reached from the slider's notification, from every frame and as an operation. OnBegin has to
 * come first, because it fills povComponent, which the other methods use without a check.
 */
#include "player/CameraSensitivity.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"

void CameraSensitivity::Reflect(engine::TypeBuilder<CameraSensitivity>& type) {
  type.Name("CameraSensitivity")
      .Field("sensitivitySlider", &CameraSensitivity::sensitivitySlider)
      .Field("virtualCamera", &CameraSensitivity::virtualCamera)
      .Working("povComponent", &CameraSensitivity::povComponent)
      .Operation("OnSensitivityChanged", &CameraSensitivity::OnSensitivityChanged);
}

void CameraSensitivity::OnBegin() {
  // Content must set both virtualCamera and sensitivitySlider, as neither is tested for null.
  povComponent = virtualCamera->sceneObject().GetComponent<engine::PanTiltAim>();
  sensitivitySlider->valueChanged().AddListener(*this, [this](float value) { OnSensitivityChanged(value); });
}

void CameraSensitivity::OnFrame() {
  // The slider therefore wins over any other code that has changed the axes' maxSpeed since the
  // last frame.
  OnSensitivityChanged(sensitivitySlider->value());
}

void CameraSensitivity::OnSensitivityChanged(float value) {
  povComponent->pan.maxSpeed = value;
  povComponent->tilt.maxSpeed = value;
  world().System<engine::KeyValueStore>().SetFloat("save", value);
}
