#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ParticleShape { Sphere, Hemisphere, Cone };
enum class ParticleSpace { Local, World };

template <>
struct EnumNames<ParticleShape> {
  static constexpr std::array<std::pair<ParticleShape, const char*>, 3> kValues{
      {{ParticleShape::Sphere, "Sphere"},
       {ParticleShape::Hemisphere, "Hemisphere"},
       {ParticleShape::Cone, "Cone"}}};
};
template <>
struct EnumNames<ParticleSpace> {
  static constexpr std::array<std::pair<ParticleSpace, const char*>, 2> kValues{
      {{ParticleSpace::Local, "Local"}, {ParticleSpace::World, "World"}}};
};

// A number of particles let out at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0;  // seconds from the start of the cycle, >= 0
  int count = 10;  // >= 0

  static void Reflect(TypeBuilder<ParticleBurst>& type);
};

struct Particle {
  Vector3 position{0};  // world space, or the object's space for Local simulation
  Vector3 velocity{0};  // metres per second, same space
  float age = 0;        // seconds
  float lifetime = 1;   // seconds, > 0
  float size = 0.1f;    // metres, at birth
};

// A particle effect (muzzle flash, impact dust, sparks): camera-facing round sprites simulated
// on the CPU every frame on the scaled clock. Births draw from the world's random source, so a
// seeded run gives the same particles every time.
class ParticleSystem : public Component {
 public:
  float duration = 1;  // seconds per cycle, > 0
  bool looping = false;
  bool playOnLoad = true;
  Vector2 lifetime{0.3f, 0.6f};   // seconds, min..max
  Vector2 birthSpeed{2, 4};       // metres per second, min..max
  Vector2 birthSize{0.1f, 0.2f};  // metres, min..max
  Color birthColor{1, 0.85f, 0.5f, 1};
  Color endColor{1, 0.3f, 0.1f, 0};  // colour at the end of a particle's life
  float endSizeMultiplier = 1;       // size at the end of life relative to birth, >= 0
  float gravityScale = 0;            // multiples of 9.81 m/s² pulling down
  float drag = 0;                    // per second, >= 0: fraction of speed lost
  float emissionRate = 0;            // particles per second while emitting, >= 0
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25;   // degrees, 0..90: half angle of the cone around forward
  float shapeRadius = 0;   // metres, >= 0: birth points within this radius
  int maxParticles = 200;  // 1..100000
  ParticleSpace space = ParticleSpace::World;
  bool additive = true;  // glowing (added light) rather than blended

  static void Reflect(TypeBuilder<ParticleSystem>& type);

  void OnBegin() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  // Starts a new cycle (restarts one that is running); particles alive keep living.
  void Play();
  // Stops emitting; particles alive finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Lets out `count` particles now, whether playing or not.
  void Emit(int count);
  // Advances the effect by `dt` seconds; OnFrame does this with the frame's scaled time.
  void Simulate(float dt);

  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool isEmitting() const { return emitting_; }
  // Playing, or particles still alive.
  [[nodiscard]] bool IsAlive() const { return playing_ || !particles_.empty(); }
  [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
  [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }
  [[nodiscard]] float cycleTime() const { return cycleTime_; }

  // Colour and size of a particle at its age.
  [[nodiscard]] Color ColorOf(const Particle& particle) const;
  [[nodiscard]] float SizeOf(const Particle& particle) const;
  // Where a particle is in world space.
  [[nodiscard]] Vector3 WorldPositionOf(const Particle& particle) const;

 private:
  void EmitDue(float previousTime, float time);
  void AgeParticles(float dt);
  [[nodiscard]] Vector3 BirthDirection();

  std::vector<Particle> particles_;
  float cycleTime_ = 0;
  float rateCarry_ = 0;  // fractional particles owed by the emission rate
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
