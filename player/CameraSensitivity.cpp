#include "player/CameraSensitivity.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"

void CameraSensitivity::Reflect(engine::TypeBuilder<CameraSensitivity>& type) {
  type.Name("CameraSensitivity")
      .Field("sensitivitySlider", &CameraSensitivity::sensitivitySlider)
      .Field("virtualCamera", &CameraSensitivity::virtualCamera)
      .Operation("OnSensitivityChanged", &CameraSensitivity::OnSensitivityChanged);
}

void CameraSensitivity::Start() {
  povComponent = virtualCamera->gameObject().GetComponent<engine::PanTiltAim>();
  sensitivitySlider->onValueChanged().AddListener(*this,
                                                  [this](float value) { OnSensitivityChanged(value); });
}

void CameraSensitivity::Update() {
  OnSensitivityChanged(sensitivitySlider->value());
}

void CameraSensitivity::OnSensitivityChanged(float value) {
  povComponent->m_HorizontalAxis.m_MaxSpeed = value;
  povComponent->m_VerticalAxis.m_MaxSpeed = value;
  world().System<engine::KeyValueStore>().SetFloat("save", value);
}
