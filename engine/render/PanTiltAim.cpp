#include "engine/render/PanTiltAim.h"

namespace engine {

void PanTiltAim::Reflect(TypeBuilder<PanTiltAim>& type) {
  type.Name("PanTiltAim")
      .Field("m_HorizontalAxis", &PanTiltAim::m_HorizontalAxis)
      .Field("m_VerticalAxis", &PanTiltAim::m_VerticalAxis);
}

void PanTiltAim::UpdateAxes(float dt) {
  m_HorizontalAxis.Update(dt);
  m_VerticalAxis.Update(dt);
}

Quaternion PanTiltAim::orientation() const {
  return math::Euler(m_VerticalAxis.Value, m_HorizontalAxis.Value, 0);
}

Quaternion PanTiltAim::heading() const {
  return math::Euler(0, m_HorizontalAxis.Value, 0);
}

AxisState PanTiltAim::DefaultPan() {
  AxisState pan;
  pan.m_InputAxisName = "Mouse X";
  pan.m_MinValue = -180;
  pan.m_MaxValue = 180;
  pan.m_Wrap = true;
  return pan;
}

AxisState PanTiltAim::DefaultTilt() {
  AxisState tilt;
  tilt.m_InputAxisName = "Mouse Y";
  tilt.m_InvertInput = true;
  tilt.m_MinValue = -70;
  tilt.m_MaxValue = 70;
  tilt.m_Wrap = false;
  return tilt;
}

}  // namespace engine
