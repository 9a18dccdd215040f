/*
 * Simulates particles on the CPU: each frame ages and moves the living ones, then emits those due
 * from bursts and a steady rate. Emission runs in cycles of `duration`, which either restart
 * through Play or end. Positions are kept in object or world space depending on `space`, and the
 * drawing getters convert position, colour and size on demand. The system is registered with the
 * RenderSystem only between OnEnabled and OnDisabled.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include "engine/content/TypeRegistry.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;  // metres per second squared
// Upper bound on living particles per system, whatever maxParticles says.
constexpr int kParticleLimit = 100000;

Color Mix(const Color& a, const Color& b, float t) {
  return {math::Lerp(a.r, b.r, t), math::Lerp(a.g, b.g, t), math::Lerp(a.b, b.b, t), math::Lerp(a.a, b.a, t)};
}

float RangeOf(Random& random, const Vector2& range) {
  // Accepts the ends in either order, so (5, 2) acts as (2, 5).
  return random.Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

}  // namespace

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& type) {
  type.Name("ParticleBurst").Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
  type.Name("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnLoad", &ParticleSystem::playOnLoad)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("birthSpeed", &ParticleSystem::birthSpeed)
      .Field("birthSize", &ParticleSystem::birthSize)
      .Field("birthColor", &ParticleSystem::birthColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("endSizeMultiplier", &ParticleSystem::endSizeMultiplier)
      .Field("gravityScale", &ParticleSystem::gravityScale)
      .Field("drag", &ParticleSystem::drag)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("space", &ParticleSystem::space)
      .Field("additive", &ParticleSystem::additive)
      .Working("playing", &ParticleSystem::playing_)
      .Working("emitting", &ParticleSystem::emitting_)
      .Working("particleCount", &ParticleSystem::particleCount)
      .Working("cycleTime", &ParticleSystem::cycleTime_)
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Clear", &ParticleSystem::Clear)
      .Operation("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::OnBegin() {
  if (playOnLoad) {
    Play();
  }
}

void ParticleSystem::OnEnabled() {
  world().System<RenderSystem>().Add(*this);
}

void ParticleSystem::OnDisabled() {
  world().System<RenderSystem>().Remove(*this);
}

void ParticleSystem::OnFrame() {
  Simulate(time().deltaTime());
}

// Starts a cycle from zero but keeps living particles; Simulate also calls it on each loop. Bursts
// at time 0 fire here because EmitDue leaves out the start of its interval.
void ParticleSystem::Play() {
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  for (const ParticleBurst& burst : bursts) {
    if (burst.time <= 0) {
      Emit(burst.count);
    }
  }
}

// Without `clear`, living particles stay and go on ageing in Simulate until their lifetimes end.
void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  playing_ = false;
  if (clear) {
    Clear();
  }
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  Random& random = world().random();
  const auto limit = static_cast<std::size_t>(std::clamp(maxParticles, 1, kParticleLimit));
  const bool local = space == ParticleSpace::Local;
  // At the limit the rest of the request is dropped, not queued; a count of zero or less adds
  // nothing.
  for (int i = 0; i < count && particles_.size() < limit; ++i) {
    const Vector3 direction = BirthDirection();
    // A second, independent draw, so where a particle starts does not decide which way it flies.
    const Vector3 offset = BirthDirection() * std::max(shapeRadius, 0.0f) * random.Value();
    Particle particle;
    // The minimum keeps age / lifetime from dividing by zero.
    particle.lifetime = std::max(RangeOf(random, lifetime), 1e-3f);
    particle.size = std::max(RangeOf(random, birthSize), 0.0f);
    const float speed = RangeOf(random, birthSpeed);
    // Local particles stay in object space and follow the emitter; world ones are converted once,
    // at birth, and are left behind when it moves.
    particle.position = local ? offset : transform().TransformPoint(offset);
    particle.velocity = (local ? direction : transform().TransformDirection(direction)) * speed;
    particles_.push_back(particle);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) {
    return;
  }
  // Done before emission, so new particles are not aged in the frame that creates them.
  AgeParticles(dt);
  const float cycle = std::max(duration, 1e-3f);
  float remaining = dt;
  while (emitting_ && remaining > 0) {
    // Stops each step at the cycle's end so a long frame spans several cycles. With duration 1,
    // cycleTime_ 0.9 and dt 0.25, it emits for 0.1, restarts, then emits for the other 0.15.
    const float step = std::min(remaining, cycle - cycleTime_);
    EmitDue(cycleTime_, cycleTime_ + step);
    cycleTime_ += step;
    remaining -= step;
    if (cycleTime_ >= cycle) {
      if (looping) {
        Play();
      } else {
        emitting_ = false;
      }
    }
  }
  // A finished system counts as playing until its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) {
    playing_ = false;
  }
}

void ParticleSystem::EmitDue(float previousTime, float time) {
  for (const ParticleBurst& burst : bursts) {
    // Open at the start and closed at the end, so a burst on the border between two steps fires
    // once.
    if (burst.time > previousTime && burst.time <= time) {
      Emit(burst.count);
    }
  }
  // Carries the fraction over: at 10 per second and 0.016 s frames each adds 0.16, so the seventh
  // reaches 1.12, emits one and keeps 0.12.
  rateCarry_ += std::max(emissionRate, 0.0f) * (time - previousTime);
  const float whole = std::floor(rateCarry_);
  rateCarry_ -= whole;
  Emit(static_cast<int>(whole));
}

void ParticleSystem::AgeParticles(float dt) {
  Vector3 gravity(0, -kGravity * gravityScale, 0);
  if (space == ParticleSpace::Local) {
    // Local velocities are in object space, so gravity is turned into it; a tilted emitter's
    // particles still fall towards world down.
    gravity = transform().InverseTransformDirection(gravity);
  }
  // With drag 2 and dt 0.1, 0.8 of the velocity is kept. The floor at zero makes heavy drag stop a
  // particle instead of reversing it.
  const float keep = std::max(0.0f, 1.0f - std::max(drag, 0.0f) * dt);
  for (Particle& particle : particles_) {
    particle.age += dt;
    particle.velocity = (particle.velocity + gravity * dt) * keep;
    particle.position += particle.velocity * dt;
  }
  // Survivors have an age below their lifetime, so the blend factor in ColorOf and SizeOf stays
  // under 1.
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

// Picks a direction around the +z axis. Drawing the cosine evenly, rather than the angle, spreads
// directions evenly over the sphere's surface. A cone of 30 degrees draws from about 0.866 to 1; 0
// degrees gives exactly +z and 90 the hemisphere.
Vector3 ParticleSystem::BirthDirection() {
  Random& random = world().random();
  const float around = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  float cosine = 0;
  switch (shape) {
    case ParticleShape::Sphere:
      cosine = random.Range(-1.0f, 1.0f);
      break;
    case ParticleShape::Hemisphere:
      cosine = random.Range(0.0f, 1.0f);
      break;
    case ParticleShape::Cone:
      cosine = random.Range(std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f))), 1.0f);
      break;
  }
  // Clamped so rounding can't hand sqrt a negative number and produce NaN.
  const float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
  return {sine * std::cos(around), sine * std::sin(around), cosine};
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  return Mix(birthColor, endColor, particle.age / particle.lifetime);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  // A multiplier of 0.5 gives 0.75 of the birth size at half the lifetime.
  return particle.size *
         math::Lerp(1.0f, std::max(endSizeMultiplier, 0.0f), particle.age / particle.lifetime);
}

Vector3 ParticleSystem::WorldPositionOf(const Particle& particle) const {
  return space == ParticleSpace::Local ? transform().TransformPoint(particle.position) : particle.position;
}

}  // namespace engine
