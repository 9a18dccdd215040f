#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/content/FieldTraits.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct BodyBinding;

// How AddForce and AddTorque act: as a force over the next physics step (newtons, newton-metres)
// or an acceleration over it (m/s², rad/s²), or at once as an impulse (N·s) or a velocity change
// (m/s, rad/s).
enum class ForceKind { Force, Acceleration, Impulse, SpeedChange };

enum class ContinuousCollision {
  Discrete,    // tested at the end of each step
  Continuous,  // also swept through the step, so a fast body does not pass through thin walls
};

// Axes the simulation may not move or turn the body along; a set of flags.
enum class BodyLocks : std::uint32_t {
  None = 0,
  PositionX = 1u << 1,
  PositionY = 1u << 2,
  PositionZ = 1u << 3,
  RotationX = 1u << 4,
  RotationY = 1u << 5,
  RotationZ = 1u << 6,
  Position = PositionX | PositionY | PositionZ,
  Rotation = RotationX | RotationY | RotationZ,
  All = Position | Rotation,
};

constexpr BodyLocks operator|(BodyLocks a, BodyLocks b) {
  return static_cast<BodyLocks>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr BodyLocks operator&(BodyLocks a, BodyLocks b) {
  return static_cast<BodyLocks>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr BodyLocks operator~(BodyLocks a) {
  return static_cast<BodyLocks>(~static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(BodyLocks::All));
}
// True when every flag of `flags` is set in `set`.
constexpr bool HasAll(BodyLocks set, BodyLocks flags) {
  return (set & flags) == flags;
}

template <>
struct EnumNames<ContinuousCollision> {
  static constexpr std::array<std::pair<ContinuousCollision, const char*>, 2> kValues{
      {{ContinuousCollision::Discrete, "Discrete"}, {ContinuousCollision::Continuous, "Continuous"}}};
};

// Constraints in content: one flag name ("Rotation") or an array of them.
template <>
struct FieldTraits<BodyLocks> {
  static void Read(const Json& value, BodyLocks& out, ReadContext& context);
  static Json Write(const BodyLocks& value, const WriteContext& context);
  static void Copy(const BodyLocks& from, BodyLocks& to, CopyContext&) { to = from; }
};

// A body moved by the simulation (or, when kinematic, only by code). Its colliders are the ones on
// its object and on descendants without a nearer Rigidbody; their solid shapes form one compound
// whose centre of mass is their volume-weighted centre. A body collides by its own object's layer.
//
// The simulation writes the body's pose to its transform after every physics step; setting the
// transform moves (teleports) the body at the next step, keeping its velocity. Velocities are in
// m/s and rad/s.
//
// Kinematic moves and transform writes compose: the latest transform write is where a move starts,
// whether it came before or after the move was asked for, and a move of the position keeps the
// rotation the transform has at the step (a move of the rotation keeps its position).
class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  static void Reflect(TypeBuilder<Rigidbody>& type);

  [[nodiscard]] float mass() const { return mass_; }  // kilograms, > 0
  void SetMass(float mass);
  // Linear damping, 1/s, >= 0: without other forces the speed falls as exp(-drag · t).
  [[nodiscard]] float drag() const { return drag_; }
  void SetDrag(float drag);
  // Angular damping, 1/s, >= 0, like drag.
  [[nodiscard]] float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  [[nodiscard]] bool gravityOn() const { return gravityOn_; }
  void SetGravityOn(bool gravityOn);
  // A kinematic body is moved only by code (transform or MovePosition) and pushes what it meets.
  [[nodiscard]] bool kinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  [[nodiscard]] BodyLocks constraints() const { return constraints_; }
  void SetConstraints(BodyLocks constraints);
  [[nodiscard]] bool freezeRotation() const { return HasAll(constraints_, BodyLocks::Rotation); }
  void SetFreezeRotation(bool freeze);
  [[nodiscard]] ContinuousCollision continuousCollision() const { return continuousCollision_; }
  void SetContinuousCollision(ContinuousCollision mode);
  // Seconds, >= 0: how long the body must stay slower than Bullet's sleeping speeds (0.8 m/s,
  // 1 rad/s) before it sleeps. Bullet's own wait unless set; debris that is soon gone and needs
  // no settling sleeps sooner.
  static constexpr float kDefaultSleepDelay = 2;
  [[nodiscard]] float sleepDelay() const { return sleepDelay_; }
  void SetSleepDelay(float seconds);

  [[nodiscard]] Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  [[nodiscard]] Vector3 angularVelocity() const;  // radians per second about each world axis
  void SetAngularVelocity(const Vector3& angularVelocity);

  // The body's placement (its object's origin): as the simulation has it, or as code last wrote
  // its transform when that was since the last physics step.
  [[nodiscard]] Vector3 position() const;
  [[nodiscard]] Quaternion rotation() const;
  [[nodiscard]] Vector3 worldCenterOfMass() const;

  // Reaches the pose within the next physics step. A kinematic body moves there with the velocity
  // that takes, pushing what is in the way; a simulated body is swept there and stops (sliding) at
  // what is in the way, keeping its velocity. The move is kept as the step from the present pose,
  // so a transform written before the physics step carries the target with it.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void AddForce(const Vector3& force, ForceKind mode = ForceKind::Force);
  void AddRelativeForce(const Vector3& force, ForceKind mode = ForceKind::Force);  // body axes
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceKind mode = ForceKind::Force);
  void AddTorque(const Vector3& torque, ForceKind mode = ForceKind::Force);
  void AddRelativeTorque(const Vector3& torque, ForceKind mode = ForceKind::Force);  // body axes

  [[nodiscard]] bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // What is wrong with the values as set or loaded (they are clamped for use), or empty.
  [[nodiscard]] std::string Problem() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsBindings;

  [[nodiscard]] BodyBinding* live() const;  // the binding while the body is simulated
  // True while the transform is the latest word on the pose: not simulated, or written since.
  [[nodiscard]] bool FollowsTransform() const;
  void Reconfigure();
  void ReportProblem() const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool gravityOn_ = true;
  bool kinematic_ = false;
  BodyLocks constraints_ = BodyLocks::None;
  ContinuousCollision continuousCollision_ = ContinuousCollision::Discrete;
  float sleepDelay_ = kDefaultSleepDelay;
  Vector3 velocity_{0};  // kept while the body is not simulated
  Vector3 angularVelocity_{0};
  std::unique_ptr<BodyBinding> binding_;
};

}  // namespace engine
