/*
 * Moves a character's capsule on request and presents that capsule to the physics world as a
 * collider. Move checks that the controller is registered, turns its fields into CapsuleMover
 * settings and a filter, runs the mover, then writes the displacement to the transform. The
 * contact flags it stores decide whether the next Move counts as grounded and may climb steps.
 * Setters for the centre, radius and height report a shape change; the other values are read
 * afresh by each Move.
 */
#include "engine/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SetIfChanged.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveShapes.h"
#include "engine/physics/ShapeTriangles.h"

namespace engine {
namespace {

// The y axis, matching the up direction that CapsuleMover sweeps and steps along.
constexpr int kUpAxis = 1;

}  // namespace

void CharacterController::Reflect(TypeBuilder<CharacterController>& type) {
  type.Name("CharacterController")
      .Field("center", &CharacterController::center_)
      .Field("radius", &CharacterController::radius_)
      .Field("height", &CharacterController::height_)
      .Field("maxSlope", &CharacterController::maxSlope_)
      .Field("stepHeight", &CharacterController::stepHeight_)
      .Field("skin", &CharacterController::skin_)
      .Field("minMove", &CharacterController::minMove_);
}

void CharacterController::SetCenter(const Vector3& center) {
  if (SetIfChanged(center_, center)) {
    ShapeChanged();
  }
}

void CharacterController::SetRadius(float radius) {
  if (SetIfChanged(radius_, radius)) {
    ShapeChanged();
  }
}

void CharacterController::SetHeight(float height) {
  if (SetIfChanged(height_, height)) {
    ShapeChanged();
  }
}

// Ignores the object's rotation, so bounds and world triangles stay upright like the capsule that
// Move sweeps.
Quaternion CharacterController::ShapeRotation() const {
  return math::Identity();
}

std::string CharacterController::Problem() const {
  std::string problem;
  const auto add = [&](const std::string& text) { problem += (problem.empty() ? "" : "; ") + text; };
  if (!std::isfinite(radius_) || !(radius_ > 0)) {
    add("radius " + NumberText(radius_) + " is not a number > 0");
  }
  if (!std::isfinite(height_) || !(height_ >= 0)) {
    add("height " + NumberText(height_) + " is not a number >= 0");
  }
  // Written as a negated range so that NaN, which fails every comparison, is reported too.
  if (!(maxSlope_ >= 0 && maxSlope_ <= 90)) {
    add("maxSlope " + NumberText(maxSlope_) + " is outside 0..90");
  }
  if (!(stepHeight_ >= 0)) {
    add("stepHeight " + NumberText(stepHeight_) + " is not a number >= 0");
  }
  if (!(skin_ > 0)) {
    add("skin " + NumberText(skin_) + " is not a number > 0");
  }
  return problem;
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3& scale) const {
  const primitive_shapes::CapsuleSize size =
      primitive_shapes::ScaledCapsule(radius_, height_, kUpAxis, scale);
  return primitive_shapes::MakeCapsule(size.radius, size.height, kUpAxis);
}

void CharacterController::AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                                               std::vector<int>& indices) const {
  const primitive_shapes::CapsuleSize size =
      primitive_shapes::ScaledCapsule(radius_, height_, kUpAxis, scale);
  shape_triangles::AppendCapsule(size.radius, 0.5f * size.height - size.radius, kUpAxis, vertices, indices);
}

ControllerContacts CharacterController::Move(const Vector3& motion) {
  ColliderBinding& binding = PhysicsBindings::Of(*this);
  if (!binding.world) {
    Log::Warning("CharacterController.Move on " + sceneObject().HierarchyPath() +
                     ": the controller is not active and does not move",
                 &sceneObject());
    return ControllerContacts::None;
  }
  PhysicsWorld& physics = *binding.world;
  // Comes before the binding's placement and shape are read below, so that pending collider
  // changes can be applied first.
  physics.Refresh();
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    Log::Error("CharacterController.Move on " + sceneObject().HierarchyPath() + ": the motion is not finite",
               &sceneObject());
    return ControllerContacts::None;
  }
  // A skipped move clears the velocity but keeps lastContacts_, so a character standing still
  // remains grounded.
  if (glm::length(motion) < std::max(minMove_, 0.0f) || binding.placement != ColliderPlacement::Standalone) {
    velocity_ = Vector3(0);
    return ControllerContacts::None;
  }
  const primitive_shapes::CapsuleSize size =
      primitive_shapes::ScaledCapsule(radius_, height_, kUpAxis, glm::abs(transform().lossyScale()));
  CapsuleMover::Settings settings;
  settings.radius = size.radius;
  // Height 1.8 and radius 0.3 give 0.9 - 0.3 = 0.6, the distance from the centre to either cap's
  // centre.
  settings.halfStraight = 0.5f * size.height - size.radius;
  // The setters store values unchecked, so unusable ones are replaced here. The skin must stay
  // above 0, as the mover relies on it to stop short of surfaces.
  settings.maxSlope = std::isfinite(maxSlope_) ? maxSlope_ : 45.0f;
  settings.stepHeight = std::isfinite(stepHeight_) ? std::max(stepHeight_, 0.0f) : 0.0f;
  settings.skin = std::isfinite(skin_) ? std::max(skin_, 1e-4f) : 0.02f;
  QueryFilter filter;
  filter.layers = physics.settings().matrix.MaskOf(sceneObject().layer());
  filter.hitTriggers = false;
  // The sweeps start where the controller's own shape stands, so it must not block itself.
  filter.ignoredOwner = binding.serial;
  filter.ignoredTree = &transform();
  // The cast relies on the bound shape being the convex capsule from CreateShape.
  const CapsuleMover mover(physics.dynamics(), *static_cast<btConvexShape*>(binding.shape.get()), filter,
                           settings);

  const Vector3 start = ShapePosition();
  // isGrounded still answers from the previous move here, because lastContacts_ is replaced only
  // afterwards.
  const CapsuleMover::Result result = mover.Move(start, motion, isGrounded());
  // Only the difference is applied, since the mover works on the capsule's centre and not the
  // object's origin. It includes any push out of an overlap, which therefore also shows in the
  // velocity.
  const Vector3 moved = result.center - start;
  transform().SetPosition(transform().position() + moved);
  lastContacts_ = result.flags;
  const float dt = time().deltaTime();
  // A frame of zero length gives no velocity instead of a division by zero; 0.1 metres in 0.02
  // seconds gives 5 m/s.
  velocity_ = dt > 0 ? moved / dt : Vector3(0);
  physics.ControllerMoved(*this);
  return lastContacts_;
}

}  // namespace engine
