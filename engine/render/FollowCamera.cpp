/*
 * Places a camera behind a target and shortens the distance when something blocks the way. The
 * CameraRig system calls UpdateRig, which turns the aim, finds the pivot, casts backwards from it
 * and writes the pose to its own transform and to the given camera. currentDistance_ carries over
 * between updates so the camera can ease back out.
 */
#include "engine/render/FollowCamera.h"

#include <algorithm>
#include "engine/content/TypeRegistry.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/PanTiltAim.h"

namespace engine {

void FollowCamera::Reflect(TypeBuilder<FollowCamera>& type) {
  type.Name("FollowCamera")
      .Field("target", &FollowCamera::target)
      .Field("priority", &FollowCamera::priority)
      .Field("shoulderOffset", &FollowCamera::shoulderOffset)
      .Field("distance", &FollowCamera::distance)
      .Field("collisionRadius", &FollowCamera::collisionRadius)
      .Field("collisionMask", &FollowCamera::collisionMask)
      .Field("recoveryTime", &FollowCamera::recoveryTime)
      .Field("fieldOfView", &FollowCamera::fieldOfView)
      .Working("currentDistance", &FollowCamera::currentDistance_)
      .Working("cameraPosition", &FollowCamera::cameraPosition_);
}

void FollowCamera::OnLoaded() {
  aim_ = sceneObject().GetComponent<PanTiltAim>();
}

void FollowCamera::OnEnabled() {
  enableOrder_ = world().System<CameraRig>().Add(*this);
}

void FollowCamera::OnDisabled() {
  world().System<CameraRig>().Remove(*this);
}

PanTiltAim* FollowCamera::aim() const {
  return aim_.Get();
}

Quaternion FollowCamera::viewRotation() const {
  if (const PanTiltAim* aim = aim_.Get()) {
    return aim->orientation();
  }
  return transform().rotation();
}

Vector3 FollowCamera::pivot() const {
  const Transform* followed = target.Get();
  if (!followed) {
    return transform().position();
  }
  // Without an aim only the target's yaw counts, so its pitch and roll do not swing the shoulder
  // point.
  const Quaternion heading =
      aim_ ? aim_->heading() : math::Euler(0, math::EulerDegrees(followed->rotation()).y, 0);
  return followed->position() + heading * shoulderOffset;
}

void FollowCamera::UpdateRig(float dt, Camera* camera) {
  // The aim turns before viewRotation and pivot read it, or the view would trail the input by one
  // update. It turns even when there is no target.
  if (PanTiltAim* aim = aim_.Get(); aim && aim->isRunning()) {
    aim->UpdateAxes(dt);
  }
  if (!target) {
    return;
  }
  const Quaternion rotation = viewRotation();
  const Vector3 from = pivot();
  const Vector3 back = -(rotation * math::kForward);
  const float wanted = std::max(distance, 0.0f);
  const float clear = ClearDistance(from, back, wanted);
  // The first update also lands here, as currentDistance_ starts at -1.
  if (currentDistance_ < 0 || clear < currentDistance_ || recoveryTime <= 0) {
    // In at once, so the view never passes through a wall; out gently, so it does not pump.
    currentDistance_ = clear;
  } else if (dt > 0) {
    // With distance 3.5 and recoveryTime 0.25 the speed is 14 metres per second, so a 0.02 second
    // frame eases out by at most 0.28 metres.
    currentDistance_ = math::MoveTowards(currentDistance_, clear, wanted / recoveryTime * dt);
  }
  cameraPosition_ = from + back * currentDistance_;
  transform().SetPositionAndRotation(cameraPosition_, rotation);
  if (camera) {
    camera->transform().SetPositionAndRotation(cameraPosition_, rotation);
    if (fieldOfView > 0) {
      camera->fieldOfView = fieldOfView;
    }
  }
}

float FollowCamera::ClearDistance(const Vector3& from, const Vector3& direction, float wanted) const {
  // With no distance to cover there is nothing to cast, and the camera sits on the pivot.
  if (wanted <= 0) {
    return 0;
  }
  RayHit hit;
  const Physics physics(world());
  const bool blocked = collisionRadius > 0
                           ? physics.SphereCast(from, collisionRadius, direction, hit, wanted, collisionMask,
                                                TriggerQuery::Skip)
                           : physics.Raycast(from, direction, hit, wanted, collisionMask, TriggerQuery::Skip);
  return blocked ? std::clamp(hit.distance, 0.0f, wanted) : wanted;
}

}  // namespace engine
