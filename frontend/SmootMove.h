#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Lets a menu element sway with the look input ("Mouse X", "Mouse Y") and ease back to where it
// started when the input stops.
class SmootMove : public engine::Component {
 public:
  float amount = 0;        // canvas units of offset per unit of look input
  float maxAmount = 0;     // the largest offset on each axis, canvas units, >= 0
  float smoothAmount = 0;  // easing rate, per second
  engine::Vector3 initialPosition{0};

  static void Reflect(engine::TypeBuilder<SmootMove>& type);

  void OnBegin() override;
  void OnFrame() override;
};
