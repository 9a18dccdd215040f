#pragma once

#include "engine/core/Math.h"

namespace engine {
struct AimAxis;
class InputSimulation;
class Transform;
}  // namespace engine

namespace varnhold_app {

// Turns the player's camera as a person would: through the look axes "Mouse X" and "Mouse Y",
// never by writing the aim, at most `turnRate` degrees per second on each axis. The axes' own
// speed settings (the look sensitivity) are read to know how much input turns how far.
class BotAim {
 public:
  explicit BotAim(float turnRate) : turnRate_(turnRate) {}

  // One frame of `dt` seconds turning the camera at `camera` toward `point`; `pan` and `tilt` are
  // the camera's aim axes.
  void Toward(const engine::Vector3& point, const engine::Transform& camera, const engine::AimAxis& pan,
              const engine::AimAxis& tilt, float dt, engine::InputSimulation& input);
  // Lets go of the look axes.
  void Still(engine::InputSimulation& input);

  // Degrees between the camera's view and the last point turned toward, as seen before the turn.
  [[nodiscard]] float offTarget() const { return offTarget_; }

 private:
  // The axis input that turns `axis` by `degrees` in one frame of `dt` seconds.
  [[nodiscard]] static float InputFor(float degrees, const engine::AimAxis& axis, float dt);

  float turnRate_;  // degrees per second, > 0
  float offTarget_ = 0;
};

}  // namespace varnhold_app
