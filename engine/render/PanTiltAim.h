#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/AimAxis.h"

namespace engine {

// The aim of a follow camera: a pan angle about world up and a tilt angle about the camera's
// right axis (positive tilts the view down). By default pan reads "Mouse X" and wraps around the
// circle; tilt reads "Mouse Y", is inverted so that moving up looks up, and clamps at ±70°.
class PanTiltAim : public Component {
 public:
  AimAxis pan = DefaultPan();
  AimAxis tilt = DefaultTilt();

  static void Reflect(TypeBuilder<PanTiltAim>& type);

  // Advances both axes by `dt` seconds of game time: pan first, then tilt.
  void UpdateAxes(float dt);
  // The view rotation the two angles describe.
  [[nodiscard]] Quaternion orientation() const;
  // Yaw only: the heading without the tilt.
  [[nodiscard]] Quaternion heading() const;

  static AimAxis DefaultPan();
  static AimAxis DefaultTilt();
};

}  // namespace engine
