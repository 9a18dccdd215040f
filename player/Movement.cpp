/*
 * Drives a CharacterController in three steps per frame, whose order matters. Move displaces the
 * capsule at the speed the previous frame settled on and leaves deltaZ behind; Look turns the body
 * and the camera holder; SpeedControl reads deltaZ to decide on running, then eases the speed and
 * the capsule's height. Without a controller, looking still works, while the displacement is
 * computed but not applied.
 */
#include "player/Movement.h"

#include <algorithm>
#include "engine/content/TypeRegistry.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayHit.h"

namespace {

// Left Shift and C on the keyboard; the bound "Run" and "Crouch" buttons give a gamepad the same.
bool RunHeld(const engine::InputManager& input) {
  return input.GetKey(engine::Key::LeftShift) || input.GetButton("Run");
}

bool CrouchHeld(const engine::InputManager& input) {
  return input.GetKey(engine::Key::C) || input.GetButton("Crouch");
}

}  // namespace

void Movement::Reflect(engine::TypeBuilder<Movement>& type) {
  type.Name("Movement")
      .Field("gravity", &Movement::gravity)
      .Field("walkSpeed", &Movement::walkSpeed)
      .Field("runSpeed", &Movement::runSpeed)
      .Field("crouchSpeed", &Movement::crouchSpeed)
      .Field("moveMode", &Movement::moveMode)
      .Field("minVerticalLook", &Movement::minVerticalLook)
      .Field("maxVerticalLook", &Movement::maxVerticalLook)
      .Field("sensitivty", &Movement::sensitivty)
      .Field("crouchHeight", &Movement::crouchHeight)
      .Field("normalHeight", &Movement::normalHeight)
      .Field("CameraHolder", &Movement::CameraHolder)
      .Field("crouchLayer", &Movement::crouchLayer)
      .Field("deltaX", &Movement::deltaX)
      .Field("deltaZ", &Movement::deltaZ)
      .Field("rotationX", &Movement::rotationX)
      .Field("rotationY", &Movement::rotationY)
      .Field("speed", &Movement::speed)
      .Field("newHeight", &Movement::newHeight)
      .Field("charController", &Movement::charController)
      .Field("movement", &Movement::movement)
      .Field("newVectorCheckCrouch", &Movement::newVectorCheckCrouch);
}

void Movement::OnBegin() {
  engine::Cursor& cursor = world().System<engine::InputManager>().cursor();
  cursor.SetLockState(engine::CursorMode::Captured);
  cursor.SetVisible(false);
  // Replaces whatever content put in charController. The result may be null, so later uses test it
  // first.
  charController = sceneObject().GetComponent<engine::CharacterController>();
  ReportContentProblems();
}

void Movement::ReportContentProblems() const {
  const std::string where = "Movement on " + sceneObject().HierarchyPath() + ": ";
  if (!charController) {
    engine::Log::Warning(where + "no CharacterController on the object, so it neither moves nor crouches",
                         &sceneObject());
  }
  // The negated form also reports a limit that is NaN.
  if (!(minVerticalLook <= maxVerticalLook)) {
    engine::Log::Error(where + "minVerticalLook " + std::to_string(minVerticalLook) +
                           " is above maxVerticalLook " + std::to_string(maxVerticalLook) +
                           "; the pitch stays at maxVerticalLook",
                       &sceneObject());
  }
}

void Movement::OnFrame() {
  Move();
  Look();
  SpeedControl();
}

void Movement::Move() {
  const engine::InputManager& input = world().System<engine::InputManager>();
  deltaX = input.GetAxis("Horizontal") * speed;
  deltaZ = input.GetAxis("Vertical") * speed;
  // Keeps diagonals from being faster: at speed 4, full input on both axes has length 5.66 and is
  // cut back to 4. Gravity is set afterwards, so it takes no share of this limit.
  engine::Vector3 velocity = engine::math::ClampMagnitude(engine::Vector3(deltaX, 0, deltaZ), speed);
  velocity.y = -gravity;
  // The ground's slope is in world axes, so the velocity meets it turned the way the body faces;
  // only its vertical part is kept, which a level body's turn leaves alone.
  velocity.y = AdjustVelocityToSlope(transform().TransformDirection(velocity)).y;
  // The horizontal part is still in the body's axes here, so it is turned to world axes now, and
  // the time step makes metres of it.
  movement = transform().TransformDirection(velocity * time().deltaTime());
  if (charController) {
    charController->Move(movement);
  }
}

engine::Vector3 Movement::AdjustVelocityToSlope(const engine::Vector3& velocity) const {
  engine::RayHit hit;
  // A body more than kSlopeRayLength above the ground misses, and so keeps the plain downward
  // speed.
  if (!engine::Physics(world()).Raycast(transform().position(), -engine::math::kUp, hit, kSlopeRayLength)) {
    return velocity;
  }
  // Tilts the velocity as the ground is tilted. Walking at 4 down a 30 degree slope with gravity
  // 1, y goes from -1 to about -2.87, enough to stay on the surface. Walking up it, y would become
  // about +1.13, so the original -1 is kept.
  const engine::Vector3 onSlope = engine::math::FromToRotation(engine::math::kUp, hit.normal) * velocity;
  return onSlope.y < 0 ? onSlope : velocity;
}

void Movement::Look() {
  const engine::InputManager& input = world().System<engine::InputManager>();
  const float mouseX = input.GetAxis("Mouse X") * sensitivty;
  const float mouseY = input.GetAxis("Mouse Y") * sensitivty;
  rotationX += mouseX;
  // Not std::clamp: an inverted range from content must not be undefined behaviour.
  rotationY = std::min(std::max(rotationY - mouseY, minVerticalLook), maxVerticalLook);
  // With no input the transform is left alone, so a starting angle from content shows only once
  // the look axis moves. The yaw written is the accumulated one, which replaces any turn made by
  // other code.
  if (mouseX != 0) {
    const engine::Vector3 angles = transform().eulerDegrees();
    transform().SetEulerDegrees({angles.x, rotationX, angles.z});
  }
  // Pitch goes to the holder alone, in local angles, so the body stays level and Move's walking
  // direction is not tipped.
  if (mouseY != 0 && CameraHolder) {
    engine::Transform& holder = CameraHolder->transform();
    const engine::Vector3 angles = holder.localEulerDegrees();
    holder.SetLocalEulerDegrees({rotationY, angles.y, angles.z});
  }
}

void Movement::SpeedControl() {
  const engine::InputManager& input = world().System<engine::InputManager>();
  const float dt = time().deltaTime();
  const bool grounded = charController && charController->isGrounded();
  // deltaZ is input times the current speed, so sideways or backward input does not run, and
  // neither does a light push: half input at speed 1.5 gives 0.75.
  const bool run = RunHeld(input) && deltaZ > 1 && grounded;
  const bool crouchKey = !run && CrouchHeld(input);

  float targetSpeed = walkSpeed;
  moveMode = MoveMode::Walk;
  if (run) {
    moveMode = MoveMode::Run;
    targetSpeed = runSpeed;
  } else if (crouchKey || CheckCrouch()) {
    moveMode = MoveMode::Crouch;
    targetSpeed = crouchSpeed;
  }
  if (speed != targetSpeed) {
    // Covers a fraction of the remaining gap, so the change slows as it nears the target: a 0.1 s
    // frame covers 0.7 of it, taking 2 toward 6 to 4.8.
    speed = engine::math::Lerp(speed, targetSpeed, dt * kSpeedEaseRate);
  }

  // The ceiling is tested again because a running player skips the test above: under a ceiling it
  // keeps the run speed but the crouched height.
  newHeight = crouchKey || CheckCrouch() ? crouchHeight : normalHeight;
  EaseCapsuleHeight(dt);
}

void Movement::EaseCapsuleHeight(float dt) {
  if (!charController) {
    return;
  }
  float height = charController->height();
  if (height != newHeight) {
    // Moves at a constant rate and stops exactly at the target, unlike the speed: shrinking from 2
    // to 1 metres takes 0.2 s.
    height = engine::math::MoveTowards(height, newHeight, dt * kHeightEaseRate);
    charController->SetHeight(height);
  }
  const engine::Vector3 center = charController->center();
  // Half the height keeps the capsule's bottom at the object's origin while it shrinks: height 2
  // is centred at 1, height 1 at 0.5. Without this the feet would lift or sink.
  charController->SetCenter({center.x, height * 0.5f, center.z});
  if (CameraHolder) {
    engine::Transform& holder = CameraHolder->transform();
    const engine::Vector3 position = holder.localPosition();
    // Uses the eased height, not newHeight, so the view glides with the capsule: at height 1.8 the
    // holder sits at 2.1 in its parent's space.
    holder.SetLocalPosition({position.x, height + kHolderAboveTop, position.z});
  }
}

bool Movement::CheckCrouch() {
  if (!charController) {
    return false;
  }
  const engine::Bounds box = charController->bounds();
  const engine::Vector3 c = box.center;
  const engine::Vector3 e = box.extents;
  const engine::Vector3 p = transform().position();
  const float top = c.y + e.y;
  // Kept in a member so that CrouchRayOrigins can return the origins of the latest check.
  newVectorCheckCrouch = {engine::Vector3(p.x, top, c.z + e.z), engine::Vector3(c.x + e.x, top, p.z),
                          engine::Vector3(c.x - e.x, top, p.z), engine::Vector3(p.x, top, c.z - e.z)};
  bool hit = false;
  for (const engine::Vector3& origin : newVectorCheckCrouch) {
    hit = RayGenerator(origin) || hit;  // every ray is cast, even after one has hit
  }
  return hit;
}

bool Movement::RayGenerator(const engine::Vector3& position) const {
  return engine::Physics(world()).Raycast(position, engine::math::kUp, kCeilingReach, crouchLayer);
}
