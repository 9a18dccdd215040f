#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera;
class PanTiltAim;

// The virtual camera of the follow rig: it places the main camera behind a target, over its
// shoulder, turned by the PanTiltAim on the same object, and pulls in toward the shoulder when
// geometry is in the way (a sphere cast of collisionRadius from the shoulder back to the camera,
// against the collisionMask layers, triggers ignored). The rig (CameraRig, late in the frame) runs
// the live one: the enabled follow camera with the highest priority, the one enabled last on a tie.
class FollowCamera : public Component {
 public:
  Ref<Transform> target;  // the target; none leaves the camera where it is
  int priority = 10;
  Vector3 shoulderOffset{0.5f, 1.6f, 0};       // metres from the target, in its heading (x right, y up)
  float distance = 3.5f;                       // metres behind the shoulder along the aim, >= 0
  float collisionRadius = 0.2f;                // metres, >= 0: room kept between the camera and geometry
  LayerMask collisionMask = LayerMask::Of(0);  // what pulls the camera in
  float recoveryTime = 0.25f;                  // seconds to ease back out once the way is clear, >= 0
  float fieldOfView = 0;                       // degrees given to the camera; 0 keeps the camera's own

  static void Reflect(TypeBuilder<FollowCamera>& type);

  void OnLoaded() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // One rig update: turns the aim by `dt` seconds of input, then places `camera` (when given).
  void UpdateRig(float dt, Camera* camera);

  [[nodiscard]] PanTiltAim* aim() const;
  // The shoulder point the camera orbits, for the current aim heading.
  [[nodiscard]] Vector3 pivot() const;
  [[nodiscard]] Quaternion viewRotation() const;
  // Metres between the pivot and the camera after the last update (distance when clear).
  [[nodiscard]] float currentDistance() const { return currentDistance_; }
  [[nodiscard]] Vector3 cameraPosition() const { return cameraPosition_; }
  [[nodiscard]] std::uint64_t enableOrder() const { return enableOrder_; }

 private:
  [[nodiscard]] float ClearDistance(const Vector3& from, const Vector3& direction, float wanted) const;

  Ref<PanTiltAim> aim_;
  float currentDistance_ = -1;  // < 0 until the first update
  Vector3 cameraPosition_{0};
  std::uint64_t enableOrder_ = 0;
};

}  // namespace engine
