/*
 * Steers a camera by working out how far its heading and elevation are from those of a point,
 * limiting both to one frame's turn and converting them into look-axis input. Each call starts
 * from the camera's present direction, so whatever is left over is corrected in later frames.
 */
#include "app/BotAim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/InputSimulation.h"
#include "engine/render/AimAxis.h"

namespace varnhold_app {
namespace {

constexpr float kShortest = 1e-4f;  // metres: a point nearer than this is not turned toward

// Heading about world up (the pan's sense) and elevation, both in degrees.
float Heading(const engine::Vector3& direction) {
  // Zero along +z and 90 along +x.
  return glm::degrees(std::atan2(direction.x, direction.z));
}

float Elevation(const engine::Vector3& direction) {
  return glm::degrees(std::atan2(direction.y, std::hypot(direction.x, direction.z)));
}

}  // namespace

void BotAim::Toward(const engine::Vector3& point, const engine::Transform& camera, const engine::AimAxis& pan,
                    const engine::AimAxis& tilt, float dt, engine::InputSimulation& input) {
  const engine::Vector3 wanted = point - camera.position();
  // The direction of a point at the camera is undefined, and a zero dt would be divided by in
  // InputFor. offTarget_ keeps its earlier value here.
  if (glm::length(wanted) < kShortest || dt <= 0) {
    Still(input);
    return;
  }
  const engine::Vector3 view = camera.forward();
  // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp.
  offTarget_ = glm::degrees(
      std::acos(std::clamp(glm::dot(glm::normalize(wanted), glm::normalize(view)), -1.0f, 1.0f)));
  const float most = turnRate_ * dt;
  const float turn = std::clamp(engine::math::DeltaAngle(Heading(view), Heading(wanted)), -most, most);
  // A positive tilt looks down.
  const float lift = std::clamp(Elevation(wanted) - Elevation(view), -most, most);
  input.SetAxis("Mouse X", InputFor(turn, pan, dt));
  input.SetAxis("Mouse Y", InputFor(-lift, tilt, dt));
}

void BotAim::Still(engine::InputSimulation& input) {
  input.SetAxis("Mouse X", 0);
  input.SetAxis("Mouse Y", 0);
}

float BotAim::InputFor(float degrees, const engine::AimAxis& axis, float dt) {
  if (axis.maxSpeed <= 0) {
    return 0;
  }
  const float sense = axis.invert ? -1.0f : 1.0f;
  if (axis.speedMode == engine::AimSpeedMode::PerInputUnit) {
    // Not limited to 1: 6 degrees at a maxSpeed of 3 asks for an input of 2.
    return sense * degrees / axis.maxSpeed;
  }
  // Full input turns maxSpeed * dt degrees: at 300 and 0.02 s that is 6, so 3 degrees ask for 0.5.
  return sense * std::clamp(degrees / (axis.maxSpeed * dt), -1.0f, 1.0f);
}

}  // namespace varnhold_app
