#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/PanTiltAim.h"
#include "engine/ui/Slider.h"

// Applies a sensitivity slider to both aim axes of the player's camera and stores it as "save".
class CameraSensitivity : public engine::Component {
 public:
  engine::Ref<engine::Slider> sensitivitySlider;
  engine::Ref<engine::FollowCamera> virtualCamera;
  engine::Ref<engine::PanTiltAim> povComponent;  // found at creation on virtualCamera's object

  static void Reflect(engine::TypeBuilder<CameraSensitivity>& type);

  // Sets the pan, then the tilt axis's maximum speed to `value` and stores it under "save".
  void OnSensitivityChanged(float value);

  void OnBegin() override;
  // Reapplies and stores the slider's value every frame, changed or not.
  void OnFrame() override;
};
