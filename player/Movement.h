#pragma once

#include <array>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "player/MoveMode.h"

// A first-person controller of its own, apart from the third-person player: every frame it walks,
// runs or crouches the character controller on its object by the engine's "Horizontal" and
// "Vertical" axes, turns the body and pitches CameraHolder by "Mouse X" and "Mouse Y", holds the
// capsule down on slopes and will not stand up under a ceiling. The speed and height chosen in a
// frame move the capsule in the next one.
//
// Every tunable comes from content; none has a value of its own.
class Movement : public engine::Component {
 public:
  static constexpr float kSpeedEaseRate = 7;      // per second: fraction of the way to the mode's speed
  static constexpr float kHeightEaseRate = 5;     // metres per second the capsule grows or shrinks
  static constexpr float kHolderAboveTop = 0.3f;  // metres from the capsule's top to CameraHolder
  static constexpr float kCeilingReach = 1;       // metres above the capsule's top that count as a ceiling
  static constexpr float kSlopeRayLength = 0.2f;  // metres below the origin that count as the slope

  float gravity = 0;      // metres per second, the constant downward speed (it does not build up)
  float walkSpeed = 0;    // metres per second, > 0
  float runSpeed = 0;     // metres per second; running needs a forward speed above 1
  float crouchSpeed = 0;  // metres per second
  MoveMode moveMode = MoveMode::Walk;
  float minVerticalLook = 0;  // degrees, the lowest pitch (negative looks up), <= maxVerticalLook
  float maxVerticalLook = 0;  // degrees, the highest pitch
  float sensitivty = 0;       // degrees per unit of the look axes
  float crouchHeight = 0;     // metres end to end
  float normalHeight = 0;     // metres end to end
  engine::Ref<engine::SceneObject> CameraHolder;
  engine::LayerMask crouchLayer;  // what counts as a ceiling

  static void Reflect(engine::TypeBuilder<Movement>& type);

  void OnBegin() override;
  void OnFrame() override;

  void Move();
  void Look();
  void SpeedControl();
  // Whether anything on crouchLayer is within kCeilingReach above the capsule's top, at the middle
  // of any of the four edges of its bounding box.
  bool CheckCrouch();
  [[nodiscard]] bool RayGenerator(const engine::Vector3& position) const;
  // `velocity` (world axes) turned onto the ground under the origin, when that sends it downward;
  // otherwise `velocity` as it is.
  [[nodiscard]] engine::Vector3 AdjustVelocityToSlope(const engine::Vector3& velocity) const;

  [[nodiscard]] float DeltaX() const { return deltaX; }
  [[nodiscard]] float DeltaZ() const { return deltaZ; }
  [[nodiscard]] float RotationX() const { return rotationX; }
  [[nodiscard]] float RotationY() const { return rotationY; }
  [[nodiscard]] float Speed() const { return speed; }
  [[nodiscard]] float NewHeight() const { return newHeight; }
  [[nodiscard]] const engine::Vector3& LastMovement() const { return movement; }
  [[nodiscard]] const std::array<engine::Vector3, 4>& CrouchRayOrigins() const {
    return newVectorCheckCrouch;
  }

 private:
  void ReportContentProblems() const;
  void EaseCapsuleHeight(float dt);

  float deltaX = 0;     // metres per second, this frame's sideways input × speed
  float deltaZ = 0;     // metres per second, this frame's forward input × speed
  float rotationX = 0;  // degrees of yaw, accumulated without wrapping
  float rotationY = 0;  // degrees of pitch, within the look limits
  float speed = 0;      // metres per second, eased toward the mode's speed
  float newHeight = 0;  // metres, the capsule height aimed at this frame
  engine::Ref<engine::CharacterController> charController;
  engine::Vector3 movement{0};  // world metres of the last move
  std::array<engine::Vector3, 4> newVectorCheckCrouch{};
};
