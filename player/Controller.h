#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

// Loads the stored look sensitivity ("save") into a slider and stores every change of it; the
// slider's value-changed notification is bound to OnSensitivityChanged in content.
class Controller : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  float sliderValue = 0.1f;  // the slider's value while nothing is stored yet

  static void Reflect(engine::TypeBuilder<Controller>& type);

  void OnSensitivityChanged(float value);

  // Sets the slider (which notifies its listeners like any change) from "save" or sliderValue.
  void OnBegin() override;
};
