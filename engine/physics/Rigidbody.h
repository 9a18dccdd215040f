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
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class CollisionDetectionMode {
  Discrete,    // tested at the end of each step
  Continuous,  // also swept through the step, so a fast body does not pass through thin walls
};

// Axes the simulation may not move or turn the body along; a set of flags.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) &
                                           static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll));
}
// True when every flag of `flags` is set in `set`.
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (set & flags) == flags;
}

template <>
struct EnumNames<CollisionDetectionMode> {
  static constexpr std::array<std::pair<CollisionDetectionMode, const char*>, 2> kValues{
      {{CollisionDetectionMode::Discrete, "Discrete"}, {CollisionDetectionMode::Continuous, "Continuous"}}};
};

// Constraints in content: one flag name ("FreezeRotation") or an array of them.
template <>
struct FieldTraits<RigidbodyConstraints> {
  static void Read(const Json& value, RigidbodyConstraints& out, ReadContext& context);
  static Json Write(const RigidbodyConstraints& value, const WriteContext& context);
  static void Copy(const RigidbodyConstraints& from, RigidbodyConstraints& to, CopyContext&) { to = from; }
};

// A body moved by the simulation (or, when kinematic, only by code). Its colliders are the ones on
// its object and on descendants without a nearer Rigidbody; their solid shapes form one compound
// whose centre of mass is their volume-weighted centre. A body collides by its own object's layer.
//
// The simulation writes the body's pose to its transform after every physics step; setting the
// transform moves (teleports) the body at the next step, keeping its velocity. Velocities are in
// m/s and rad/s.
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
  [[nodiscard]] bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  // A kinematic body is moved only by code (transform or MovePosition) and pushes what it meets.
  [[nodiscard]] bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool isKinematic);
  [[nodiscard]] RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  [[nodiscard]] bool freezeRotation() const {
    return HasAll(constraints_, RigidbodyConstraints::FreezeRotation);
  }
  void SetFreezeRotation(bool freeze);
  [[nodiscard]] CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  [[nodiscard]] Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  [[nodiscard]] Vector3 angularVelocity() const;  // radians per second about each world axis
  void SetAngularVelocity(const Vector3& angularVelocity);

  // The body's placement (its object's origin), as the simulation has it.
  [[nodiscard]] Vector3 position() const;
  [[nodiscard]] Quaternion rotation() const;
  [[nodiscard]] Vector3 worldCenterOfMass() const;

  // Reaches the pose within the next physics step. A kinematic body moves there with the velocity
  // that takes, pushing what is in the way; a simulated body is swept there and stops (sliding) at
  // what is in the way, keeping its velocity.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);  // body axes
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);  // body axes

  [[nodiscard]] bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // What is wrong with the values as set or loaded (they are clamped for use), or empty.
  [[nodiscard]] std::string Problem() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsBindings;

  [[nodiscard]] BodyBinding* live() const;  // the binding while the body is simulated
  void Reconfigure();
  void ReportProblem() const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
  Vector3 velocity_{0};  // kept while the body is not simulated
  Vector3 angularVelocity_{0};
  std::unique_ptr<BodyBinding> binding_;
};

}  // namespace engine
