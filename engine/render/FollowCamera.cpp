#include "engine/render/FollowCamera.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/PanTiltAim.h"

namespace engine {

void FollowCamera::Reflect(TypeBuilder<FollowCamera>& type) {
  type.Name("FollowCamera")
      .Field("Follow", &FollowCamera::Follow)
      .Field("Priority", &FollowCamera::Priority)
      .Field("ShoulderOffset", &FollowCamera::ShoulderOffset)
      .Field("CameraDistance", &FollowCamera::CameraDistance)
      .Field("CameraRadius", &FollowCamera::CameraRadius)
      .Field("CameraCollisionFilter", &FollowCamera::CameraCollisionFilter)
      .Field("PullInRecoveryTime", &FollowCamera::PullInRecoveryTime)
      .Field("FieldOfView", &FollowCamera::FieldOfView);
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
  const Transform* target = Follow.Get();
  if (!target) {
    return transform().position();
  }
  const Quaternion heading =
      aim_ ? aim_->heading() : math::Euler(0, math::EulerDegrees(target->rotation()).y, 0);
  return target->position() + heading * ShoulderOffset;
}

void FollowCamera::UpdateRig(float dt, Camera* camera) {
  if (PanTiltAim* aim = aim_.Get(); aim && aim->isRunning()) {
    aim->UpdateAxes(dt);
  }
  if (!Follow) {
    return;
  }
  const Quaternion rotation = viewRotation();
  const Vector3 from = pivot();
  const Vector3 back = -(rotation * math::kForward);
  const float wanted = std::max(CameraDistance, 0.0f);
  const float clear = ClearDistance(from, back, wanted);
  if (currentDistance_ < 0 || clear < currentDistance_ || PullInRecoveryTime <= 0) {
    // In at once, so the view never passes through a wall; out gently, so it does not pump.
    currentDistance_ = clear;
  } else if (dt > 0) {
    currentDistance_ = math::MoveTowards(currentDistance_, clear, wanted / PullInRecoveryTime * dt);
  }
  cameraPosition_ = from + back * currentDistance_;
  transform().SetPositionAndRotation(cameraPosition_, rotation);
  if (camera) {
    camera->transform().SetPositionAndRotation(cameraPosition_, rotation);
    if (FieldOfView > 0) {
      camera->fieldOfView = FieldOfView;
    }
  }
}

float FollowCamera::ClearDistance(const Vector3& from, const Vector3& direction, float distance) const {
  if (distance <= 0) {
    return 0;
  }
  RayHit hit;
  const Physics physics(world());
  const bool blocked = CameraRadius > 0 ? physics.SphereCast(from, CameraRadius, direction, hit, distance,
                                                             CameraCollisionFilter, TriggerQuery::Ignore)
                                        : physics.Raycast(from, direction, hit, distance,
                                                          CameraCollisionFilter, TriggerQuery::Ignore);
  return blocked ? std::clamp(hit.distance, 0.0f, distance) : distance;
}

}  // namespace engine
