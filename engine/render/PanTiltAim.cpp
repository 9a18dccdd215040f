/*
 * Steps a pan and a tilt angle from player input and turns them into rotations. UpdateAxes changes
 * the angles; the two rotation getters only read them, so they reflect the latest update.
 */
#include "engine/render/PanTiltAim.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/AxisInput.h"
#include "engine/core/World.h"

namespace engine {

void PanTiltAim::Reflect(TypeBuilder<PanTiltAim>& type) {
  type.Name("PanTiltAim").Field("pan", &PanTiltAim::pan).Field("tilt", &PanTiltAim::tilt);
}

void PanTiltAim::UpdateAxes(float dt) {
  const AxisInput& input = world().System<AxisInput>();
  pan.Advance(input, dt);
  tilt.Advance(input, dt);
}

Quaternion PanTiltAim::orientation() const {
  // Tilt is the rotation about x and pan the one about y; roll stays zero.
  return math::Euler(tilt.value, pan.value, 0);
}

Quaternion PanTiltAim::heading() const {
  return math::Euler(0, pan.value, 0);
}

AimAxis PanTiltAim::DefaultPan() {
  AimAxis pan;
  pan.inputAxis = "Mouse X";
  // The range spans one full turn, so wrapping joins its two ends without a jump.
  pan.minValue = -180;
  pan.maxValue = 180;
  pan.wrap = true;
  return pan;
}

AimAxis PanTiltAim::DefaultTilt() {
  AimAxis tilt;
  tilt.inputAxis = "Mouse Y";
  tilt.invert = true;
  tilt.minValue = -70;
  tilt.maxValue = 70;
  tilt.wrap = false;
  return tilt;
}

}  // namespace engine
