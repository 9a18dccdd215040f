/*
 * Keeps a body's settings in plain fields and mirrors them into a Bullet body while one is
 * registered with the PhysicsWorld. Enabling hands the component to the world, and from then on
 * live() returns the binding through which getters read and setters write. Most setters store the
 * value and let ConfigureBody apply the whole set again, while changing kinematic goes through the
 * world. Forces go straight to Bullet, but moves and angular accelerations are left in the binding
 * for the world to pick up. Without a live body, getters answer from the fields or the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SetIfChanged.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using bullet::FromBullet;
using bullet::ToBullet;

constexpr float kMinMass = 1e-7f;  // kilograms; lighter bodies make the solver unstable

struct ConstraintName {
  BodyLocks flags;
  const char* name;
};
// Reading accepts every name here, but writing uses just the entries with a single bit, so the
// combined ones are shorthand for input.
constexpr std::array<ConstraintName, 10> kConstraintNames{{
    {BodyLocks::None, "None"},
    {BodyLocks::PositionX, "PositionX"},
    {BodyLocks::PositionY, "PositionY"},
    {BodyLocks::PositionZ, "PositionZ"},
    {BodyLocks::RotationX, "RotationX"},
    {BodyLocks::RotationY, "RotationY"},
    {BodyLocks::RotationZ, "RotationZ"},
    {BodyLocks::Position, "Position"},
    {BodyLocks::Rotation, "Rotation"},
    {BodyLocks::All, "All"},
}};

BodyLocks ReadConstraintName(const Json& value, ReadContext& context) {
  if (value.is_string()) {
    for (const ConstraintName& entry : kConstraintNames) {
      if (value.get<std::string>() == entry.name) {
        return entry.flags;
      }
    }
  }
  // Only a failed read gets here. No value is returned after Expected, so this relies on that call
  // not returning.
  std::string names;
  for (const ConstraintName& entry : kConstraintNames) {
    names += names.empty() ? std::string("one of ") + entry.name : std::string(", ") + entry.name;
  }
  field_detail::Expected(context, names, value);
}

// Zero and negative masses become kMinMass, since Bullet takes mass 0 to mean a static body; NaN
// and infinity become 1.
float UsableMass(float mass) {
  return std::isfinite(mass) ? std::max(mass, kMinMass) : 1.0f;
}
float UsableDrag(float drag) {
  return std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
}
float UsableSleepDelay(float seconds) {
  return std::isfinite(seconds) && seconds >= 0 ? seconds : Rigidbody::kDefaultSleepDelay;
}

// Bullet counts, for each body, how long it has been slow and puts it to sleep once that passes
// one process-wide wait. A body with a wait of its own has its count run that much faster or
// slower (see PhysicsWorld::PaceSleep); none for a body that keeps Bullet's wait.
float RestPace(float sleepDelay) {
  constexpr float kShortestDelay = 1e-3f;  // seconds: sleeps at the first slow step
  const float delay = UsableSleepDelay(sleepDelay);
  // The result is the excess over Bullet's own rate. With a process-wide wait of 2 s, a delay of
  // 0.5 s gives 3 and one of 4 s gives -0.5. The lower bound keeps a delay of 0 from dividing by
  // zero.
  return delay == gDeactivationTime ? 0.0f : gDeactivationTime / std::max(delay, kShortestDelay) - 1.0f;
}

// Per-step damping in Bullet's form, (1 - d)^t, that matches exp(-drag · t).
float BulletDamping(float drag) {
  // At t = 1 the two forms agree when d = 1 - exp(-drag), and then they agree for every t. Drag 0
  // gives 0, and drag 1 gives about 0.63.
  return 1.0f - std::exp(-UsableDrag(drag));
}

// Bullet multiplies motion by these factors, so 0 locks an axis and 1 leaves it free.
btVector3 AxisFactors(BodyLocks constraints, BodyLocks x, BodyLocks y, BodyLocks z) {
  return {HasAll(constraints, x) ? 0.0f : 1.0f, HasAll(constraints, y) ? 0.0f : 1.0f,
          HasAll(constraints, z) ? 0.0f : 1.0f};
}

btVector3 LocalInertia(const BodyBinding& binding, float mass) {
  btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a solid ball 1 m across
  // The ball's inertia stays in use when there is no solid collider to measure; zero inertia would
  // leave the body unable to turn.
  if (!binding.children.empty() && binding.shape) {
    binding.shape->calculateLocalInertia(mass, inertia);
  }
  return inertia;
}

// Smallest half extent of the body's shape: continuous collision sweeps a ball of about this size.
float InnerRadius(const BodyBinding& binding) {
  if (binding.children.empty() || !binding.shape) {
    return 0.5f;
  }
  btVector3 min, max;
  binding.shape->getAabb(btTransform::getIdentity(), min, max);
  const btVector3 half = (max - min) * 0.5f;
  // Half extents of 1, 0.5 and 0.05 give 0.05. The floor of 0.01 keeps the sweep radius and
  // threshold above zero for flat shapes.
  return std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
}

}  // namespace

// Takes one name or an array of names whose flags are combined; an empty array means None. For an
// array, out is assigned only after the last name has been read.
void FieldTraits<BodyLocks>::Read(const Json& value, BodyLocks& out, ReadContext& context) {
  if (!value.is_array()) {
    out = ReadConstraintName(value, context);
    return;
  }
  BodyLocks flags = BodyLocks::None;
  for (std::size_t i = 0; i < value.size(); ++i) {
    ReadContext::Step step(context, i);
    flags = flags | ReadConstraintName(value[i], context);
  }
  out = flags;
}

Json FieldTraits<BodyLocks>::Write(const BodyLocks& value, const WriteContext&) {
  Json names = Json::array();
  for (const ConstraintName& entry : kConstraintNames) {
    const auto bits = static_cast<std::uint32_t>(entry.flags);
    // A power of two shares no bits with the number below it: 4 & 3 is 0, but 6 & 5 is 4. This
    // leaves out None and combined entries, so no lock is written twice.
    const bool single = bits != 0 && (bits & (bits - 1)) == 0;
    if (single && HasAll(value, entry.flags)) {
      names.push_back(entry.name);
    }
  }
  return names;
}

// Applies the settings in full, whatever was there before, so it can be run again after any
// change. The children and shape in the binding must be current, as inertia and the sweep radius
// are measured from them.
void ConfigureBody(const Rigidbody& settings, BodyBinding& binding, const btVector3& gravity) {
  btRigidBody& body = *binding.body;
  const bool kinematic = settings.kinematic();
  const float mass = UsableMass(settings.mass());
  int flags = body.getCollisionFlags();
  flags = kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                    : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  if (kinematic) {
    // Bullet only derives a kinematic body's velocity from its moves while it is awake. One
    // without a solid collider (an animated ragdoll's bone, its collider a trigger that follows it)
    // touches nothing: Bullet need not keep its bounds or look at it in the step (the velocity is
    // still derived), which the bones of a crowd would otherwise cost in every step.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.forceActivationState(binding.children.empty() ? DISABLE_SIMULATION : DISABLE_DEACTIVATION);
  } else {
    body.setMassProps(mass, LocalInertia(binding, mass));
    // Bullet's setActivationState does not leave these two states, so a body that was kinematic
    // must be forced out of them or it would keep its old state. Other states, such as sleeping,
    // are kept.
    if (const int state = body.getActivationState();
        state == DISABLE_DEACTIVATION || state == DISABLE_SIMULATION) {
      body.forceActivationState(ACTIVE_TAG);
    }
  }
  // Must follow setMassProps, because the world-space tensor is computed from the local inertia
  // stored there.
  body.updateInertiaTensor();
  body.setDamping(BulletDamping(settings.drag()), BulletDamping(settings.angularDrag()));
  const BodyLocks constraints = settings.constraints();
  body.setLinearFactor(
      AxisFactors(constraints, BodyLocks::PositionX, BodyLocks::PositionY, BodyLocks::PositionZ));
  body.setAngularFactor(
      AxisFactors(constraints, BodyLocks::RotationX, BodyLocks::RotationY, BodyLocks::RotationZ));
  // Each body keeps its own gravity so that switching it off survives a change of world gravity.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(settings.gravityOn() && !kinematic ? gravity : btVector3(0, 0, 0));
  const bool continuous = settings.continuousCollision() == ContinuousCollision::Continuous;
  const float radius = InnerRadius(binding);
  // Bullet sweeps a body once its motion in a step exceeds the threshold, and a threshold of 0
  // turns that off. An inner radius of 0.05 gives a threshold of 0.025 and a ball of 0.04.
  body.setCcdMotionThreshold(continuous ? radius * 0.5f : 0.0f);
  body.setCcdSweptSphereRadius(continuous ? radius * 0.8f : 0.0f);
  binding.restPace = kinematic ? 0.0f : RestPace(settings.sleepDelay());
}

// The binding exists from the start, even before there is a Bullet body, so live() can look into
// it without a null check.
Rigidbody::Rigidbody() : binding_(std::make_unique<BodyBinding>()) {}

Rigidbody::~Rigidbody() = default;

// Fields are bound to the members themselves rather than to the setters; the Working entries use
// getters and so show the live body's state.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
  type.Name("Rigidbody")
      .Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("gravityOn", &Rigidbody::gravityOn_)
      .Field("kinematic", &Rigidbody::kinematic_)
      .Field("constraints", &Rigidbody::constraints_)
      .Field("continuousCollision", &Rigidbody::continuousCollision_)
      .Field("sleepDelay", &Rigidbody::sleepDelay_)
      .Working("velocity", &Rigidbody::velocity)
      .Working("angularVelocity", &Rigidbody::angularVelocity)
      .Working("sleeping", &Rigidbody::IsSleeping);
}

void Rigidbody::OnEnabled() {
  world().System<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisabled() {
  if (BodyBinding* binding = live()) {
    // Both velocities are read before RemoveBody, while the getters still reach the Bullet body;
    // afterwards they answer from these copies.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    binding->world->RemoveBody(*this);
  }
}

// Null unless the binding has both a world and a Bullet body. Callers use this as their test for
// whether there is anything to forward to.
BodyBinding* Rigidbody::live() const {
  return binding_->world && binding_->body ? binding_.get() : nullptr;
}

void Rigidbody::Reconfigure() {
  if (BodyBinding* binding = live()) {
    ConfigureBody(*this, *binding, ToBullet(binding->world->settings().gravity));
    // A sleeping body would not react to new settings, such as restored gravity, until something
    // else woke it. Kinematic bodies keep the activation state ConfigureBody chose.
    binding->body->activate(true);
  }
}

void Rigidbody::ReportProblem() const {
  if (const std::string problem = Problem(); !problem.empty()) {
    Log::Error("Rigidbody on " + sceneObject().HierarchyPath() + ": " + problem, &sceneObject());
  }
}

// Collects the unusable settings into one text, separated by semicolons, each with the value used
// in its place; empty when there are none.
std::string Rigidbody::Problem() const {
  std::string problem;
  const auto add = [&](const std::string& text) { problem += (problem.empty() ? "" : "; ") + text; };
  // The negated comparison also catches NaN, for which every ordering test is false.
  if (!(mass_ >= kMinMass) || !std::isfinite(mass_)) {
    add("mass " + NumberText(mass_) + " is not a number > 0 (using " + NumberText(UsableMass(mass_)) + ")");
  }
  if (!(drag_ >= 0) || !std::isfinite(drag_)) {
    add("drag " + NumberText(drag_) + " is not a number >= 0 (using " + NumberText(UsableDrag(drag_)) + ")");
  }
  if (!(angularDrag_ >= 0) || !std::isfinite(angularDrag_)) {
    add("angularDrag " + NumberText(angularDrag_) + " is not a number >= 0 (using " +
        NumberText(UsableDrag(angularDrag_)) + ")");
  }
  // NaN differs from everything, including its replacement, so it is reported here too.
  if (UsableSleepDelay(sleepDelay_) != sleepDelay_) {
    add("sleepDelay " + NumberText(sleepDelay_) + " is not a number >= 0 (using " +
        NumberText(UsableSleepDelay(sleepDelay_)) + ")");
  }
  return problem;
}

// The value is stored as given, even if unusable: mass() then returns what was set, while Bullet
// gets the UsableMass replacement named in the report. The drag and sleep delay setters work the
// same way.
void Rigidbody::SetMass(float mass) {
  if (SetIfChanged(mass_, mass)) {
    ReportProblem();
    Reconfigure();
  }
}

void Rigidbody::SetDrag(float drag) {
  if (SetIfChanged(drag_, drag)) {
    ReportProblem();
    Reconfigure();
  }
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  if (SetIfChanged(angularDrag_, angularDrag)) {
    ReportProblem();
    Reconfigure();
  }
}

void Rigidbody::SetGravityOn(bool gravityOn) {
  if (SetIfChanged(gravityOn_, gravityOn)) {
    Reconfigure();
  }
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (SetIfChanged(kinematic_, kinematic)) {
    // Bullet keeps kinematic and simulated bodies apart, so the body goes out and back in.
    if (BodyBinding* binding = live()) {
      binding->world->BodyChanged(*this);
    }
  }
}

void Rigidbody::SetConstraints(BodyLocks constraints) {
  // The mask drops bits that are not locks, so they neither count as a change nor get stored.
  if (SetIfChanged(constraints_, constraints & BodyLocks::All)) {
    Reconfigure();
  }
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // Position locks are kept either way.
  SetConstraints(freeze ? constraints_ | BodyLocks::Rotation : constraints_ & ~BodyLocks::Rotation);
}

void Rigidbody::SetContinuousCollision(ContinuousCollision mode) {
  if (SetIfChanged(continuousCollision_, mode)) {
    Reconfigure();
  }
}

void Rigidbody::SetSleepDelay(float seconds) {
  if (SetIfChanged(sleepDelay_, seconds)) {
    ReportProblem();
    Reconfigure();
  }
}

Vector3 Rigidbody::velocity() const {
  const BodyBinding* binding = live();
  return binding ? FromBullet(binding->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  velocity_ = velocity;
  if (BodyBinding* binding = live(); binding && !kinematic_) {
    // setLinearVelocity does not apply the axis factors itself. With PositionX locked, (3, 2, 0)
    // becomes (0, 2, 0). A kinematic body is skipped because Bullet derives its velocity from its
    // moves.
    binding->body->setLinearVelocity(ToBullet(velocity) * binding->body->getLinearFactor());
    binding->body->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  const BodyBinding* binding = live();
  return binding ? FromBullet(binding->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  angularVelocity_ = angularVelocity;
  if (BodyBinding* binding = live(); binding && !kinematic_) {
    binding->body->setAngularVelocity(ToBullet(angularVelocity) * binding->body->getAngularFactor());
    binding->body->activate(true);
  }
}

// True when the transform is the better source: there is no body in the world, or the transform's
// version has moved past the one last matched with Bullet. The pose getters thus show a move made
// by code before the next sync.
bool Rigidbody::FollowsTransform() const {
  const BodyBinding* binding = live();
  return !binding || !binding->inWorld || transform().version() != binding->version;
}

Vector3 Rigidbody::position() const {
  if (FollowsTransform()) {
    return transform().position();
  }
  // Bullet's pose sits at the centre of mass, so its offset is undone. Unrotated, with a centre 1
  // m above the origin, a Bullet position of (5, 3, 0) gives (5, 2, 0).
  return FromBullet((binding_->body->getWorldTransform() * binding_->centerOfMass.inverse()).getOrigin());
}

Quaternion Rigidbody::rotation() const {
  if (FollowsTransform()) {
    return transform().rotation();
  }
  return FromBullet((binding_->body->getWorldTransform() * binding_->centerOfMass.inverse()).getRotation());
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (FollowsTransform()) {
    return transform().TransformPoint(FromBullet(binding_->centerOfMass.getOrigin()));
  }
  return FromBullet(binding_->body->getCenterOfMassPosition());
}

void Rigidbody::MovePosition(const Vector3& position) {
  BodyBinding* binding = live();
  if (!binding) {
    transform().SetPosition(position);
    return;
  }
  // Kept as an offset from the current pose: from x = 3, a target of 5 stores 2. A second call
  // before the world uses it replaces the first rather than adding to it.
  binding->moveOffset = ToBullet(position - this->position());
  binding->movesPosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  BodyBinding* binding = live();
  if (!binding) {
    transform().SetRotation(rotation);
    return;
  }
  // The turn is in world space and goes on the left of the current rotation: from 30 to 90 degrees
  // about one axis it is 60.
  binding->moveTurn = ToBullet(glm::normalize(rotation) * glm::inverse(this->rotation()));
  binding->movesRotation = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceKind mode) {
  BodyBinding* binding = live();
  if (!binding || kinematic_) {
    return;
  }
  btRigidBody& body = *binding->body;
  const btVector3 value = ToBullet(force);
  switch (mode) {
    case ForceKind::Force:
      body.applyCentralForce(value);
      break;
    case ForceKind::Acceleration:
      body.applyCentralForce(value * UsableMass(mass_));
      break;
    case ForceKind::Impulse:
      body.applyCentralImpulse(value);
      break;
    case ForceKind::SpeedChange:
      // The apply calls respect locked axes themselves, but setting a velocity does not, hence the
      // factor.
      body.setLinearVelocity(body.getLinearVelocity() + value * body.getLinearFactor());
      break;
  }
  body.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceKind mode) {
  AddForce(rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceKind mode) {
  BodyBinding* binding = live();
  if (!binding || kinematic_) {
    return;
  }
  btRigidBody& body = *binding->body;
  // Bullet expects the point relative to the centre of mass, in world axes. A force of (10, 0, 0)
  // applied 1 m above it also gives a torque of (0, 0, -10).
  const btVector3 offset = ToBullet(position) - body.getCenterOfMassPosition();
  const btVector3 value = ToBullet(force);
  switch (mode) {
    case ForceKind::Force:
      body.applyForce(value, offset);
      break;
    case ForceKind::Acceleration:
      body.applyForce(value * UsableMass(mass_), offset);
      break;
    case ForceKind::Impulse:
      body.applyImpulse(value, offset);
      break;
    case ForceKind::SpeedChange:
      // Multiplying by mass cancels it for the linear part only; the spin gained still depends on
      // the body's inertia.
      body.applyImpulse(value * UsableMass(mass_), offset);
      break;
  }
  body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceKind mode) {
  BodyBinding* binding = live();
  if (!binding || kinematic_) {
    return;
  }
  btRigidBody& body = *binding->body;
  const btVector3 value = ToBullet(torque);
  switch (mode) {
    case ForceKind::Force:
      body.applyTorque(value);
      break;
    case ForceKind::Acceleration:
      // Needs the step length, so the world applies it as a velocity change when it steps.
      binding->angularAcceleration += value;
      break;
    case ForceKind::Impulse:
      body.applyTorqueImpulse(value);
      break;
    case ForceKind::SpeedChange:
      // Changes the spin directly, whatever the inertia, so locked axes have to be masked here.
      body.setAngularVelocity(body.getAngularVelocity() + value * body.getAngularFactor());
      break;
  }
  body.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceKind mode) {
  AddTorque(rotation() * torque, mode);
}

bool Rigidbody::IsSleeping() const {
  const BodyBinding* binding = live();
  // A kinematic body without solid colliders is inactive to Bullet as well, but that is not sleep,
  // so kinematic bodies are ruled out first.
  return binding && !kinematic_ && !binding->body->isActive();
}

void Rigidbody::Sleep() {
  if (BodyBinding* binding = live(); binding && !kinematic_) {
    // Velocities are cleared first so that the body does not resume its old motion when woken.
    binding->body->setLinearVelocity(btVector3(0, 0, 0));
    binding->body->setAngularVelocity(btVector3(0, 0, 0));
    binding->body->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (BodyBinding* binding = live()) {
    // Also restarts Bullet's count of how long the body has been slow, so it does not drop off
    // again at once.
    binding->body->activate(true);
  }
}

}  // namespace engine
