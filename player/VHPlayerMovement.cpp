/*
 * Derives one physics step of player motion from the input axes and the main camera. Execute
 * flattens the camera's forward first, because both the body turn and the move direction are built
 * from it. It then takes a moving or a standing branch for crosshair and animator, and hands the
 * motor a vector either way, which is zero when standing.
 */
#include "player/VHPlayerMovement.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "player/VHCharacterController.h"
#include "player/VHInputHandler.h"

namespace Varnhold::ThirdPersonController {
namespace {

constexpr float kSpreadEaseRate = 5;         // per second: how fast the crosshair eases to its target
constexpr float kShortestDirection = 1e-5f;  // metres: shorter directions normalise to zero

engine::Vector3 Flat(engine::Vector3 direction) {
  direction.y = 0;
  return direction;
}

engine::Vector3 NormalizedOrZero(const engine::Vector3& direction) {
  const float length = glm::length(direction);
  return length > kShortestDirection ? direction / length : engine::Vector3(0);
}

// The normalised linear blend of two rotations, taken along the shorter arc.
engine::Quaternion Nlerp(const engine::Quaternion& from, engine::Quaternion to, float t) {
  // q and -q are the same rotation; a negative dot product means the two lie in opposite
  // hemispheres, where blending them unflipped would swing the long way round.
  if (glm::dot(from, to) < 0) {
    to = -to;
  }
  return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

void VHPlayerMovement::Execute() {
  const VHInputHandler& input = _context->Input();
  const VHPlayerData& data = _context->Data();
  const engine::Transform& camera = _context->PlayerCamera().transform();
  const float step = camera.time().deltaTime();

  _hor = input.Horizontal();
  _ver = input.Vertical();
  _speed = std::clamp(_hor * _hor + _ver * _ver, 0.0f, 1.0f);
  _context->Speed = _speed;

  _forward = Flat(camera.forward());
  TurnTowardCamera();

  CrossHairSettings& crossHair = _context->CrossHair();
  // At a 0.02 s step the factor is 0.02 * 5 = 0.1, a tenth of the remaining gap; the clamp keeps
  // steps above 0.2 s from overshooting the target.
  const float spreadEase = engine::math::Clamp01(step * kSpreadEaseRate);
  // With the default threshold of 0.05, a single axis at 0.2 gives 0.04 and stands, while 0.3
  // gives 0.09 and moves.
  if (_speed > data.AllowPlayerMovement) {
    crossHair.CrossHairSpread =
        engine::math::Lerp(crossHair.CrossHairSpread, crossHair.MaxSpread, spreadEase);
    _right = Flat(camera.right());
    _forward = NormalizedOrZero(_forward);
    _right = NormalizedOrZero(_right);
    _desiredMoveDirection = _forward * _ver + _right * _hor;
    _context->Animator().Move(_hor, _ver, data.StartAnimTime);
  } else {
    crossHair.CrossHairSpread =
        engine::math::Lerp(crossHair.CrossHairSpread, crossHair.MinSpread, spreadEase);
    _context->Animator().Move(0, 0, data.StopAnimTime);
  }
  _context->Controller().Move(_desiredMoveDirection * data.MoveSpeed);
}

// A camera looking straight down has no heading; the body then keeps its rotation.
void VHPlayerMovement::TurnTowardCamera() const {
  if (glm::length2(_forward) < kShortestDirection * kShortestDirection) {
    return;
  }
  engine::Transform& root = _context->Transform();
  const engine::Quaternion heading = engine::math::LookRotation(_forward, engine::math::kUp);
  const float blend = engine::math::Clamp01(_context->Data().DesireRotationSpeed);
  root.SetRotation(Nlerp(root.rotation(), heading, blend));
}

}  // namespace Varnhold::ThirdPersonController
