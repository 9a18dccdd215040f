/*
 * Steps small worlds by fixed frames of 0.02 s and checks how many particles live, where they are
 * and how fast they move. The tests start from one effect of two bursts, or from a bare component,
 * and change its fields before it plays. Expected counts follow from burst times, lifetimes and
 * the number of steps, so a change to any of these needs the sums done again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// One cycle lasts 0.5 s with a burst at its start and one halfway. Playing on load is off so that
// a test can finish its settings before it calls Play.
ParticleSystem& MakeBurst(testing::TestWorld& world, int count) {
  SceneObject& object = world.Create("Effect", {1, 2, 3});
  ParticleSystem& particles = object.AddComponent<ParticleSystem>();
  particles.playOnLoad = false;
  particles.duration = 0.5f;
  particles.lifetime = {0.2f, 0.4f};
  particles.bursts = {{0, count}, {0.25f, count}};
  return particles;
}

// Copies the positions out, so they can still be compared after the world that held the particles
// is gone.
std::vector<Vector3> Positions(const ParticleSystem& particles) {
  std::vector<Vector3> positions;
  for (const Particle& particle : particles.particles()) {
    positions.push_back(particle.position);
  }
  return positions;
}

TEST(ParticleSystemTest, BurstsFireAtTheirTimesAndAOneShotEffectEnds) {
  testing::TestWorld world;
  ParticleSystem& particles = MakeBurst(world, 10);
  particles.Play();
  EXPECT_EQ(particles.particleCount(), 10);  // the burst at 0 fires with Play, in the same frame
  world.Step(10);                            // 0.2 s
  EXPECT_EQ(particles.particleCount(), 10);
  world.Step(3);  // past 0.25 s: the second burst
  // At 0.26 s the first burst may be partly dead, its shortest life being 0.2 s, so only the
  // second burst's 10 are certain.
  EXPECT_GE(particles.particleCount(), 10);
  EXPECT_TRUE(particles.isPlaying());
  world.Step(50);  // the cycle is over and every particle has died
  EXPECT_FALSE(particles.isPlaying());
  EXPECT_EQ(particles.particleCount(), 0);
}

TEST(ParticleSystemTest, ALoopingEffectBurstsAgainEachCycleUntilStopped) {
  testing::TestWorld world;
  ParticleSystem& particles = MakeBurst(world, 5);
  particles.looping = true;
  // Nothing dies within the test, so the count is the number emitted.
  particles.lifetime = {10, 10};
  particles.Play();
  world.Step(49);  // 0.98 s: two cycles of two bursts
  EXPECT_EQ(particles.particleCount(), 20);
  particles.Stop();
  world.Step(50);
  EXPECT_EQ(particles.particleCount(), 20);  // stopped emitting; the living ones go on
  particles.Stop(true);
  EXPECT_EQ(particles.particleCount(), 0);
}

TEST(ParticleSystemTest, EmissionRateAndTheParticleLimit) {
  testing::TestWorld world;
  ParticleSystem& particles = MakeBurst(world, 0);
  particles.bursts.clear();
  particles.looping = true;
  particles.lifetime = {100, 100};
  particles.emissionRate = 30;
  particles.Play();
  world.Step(50);
  EXPECT_NEAR(particles.particleCount(), 30, 1);
  // Another 2 s at 30 a second would bring about 90 without the limit.
  particles.maxParticles = 40;
  world.Step(100);
  EXPECT_EQ(particles.particleCount(), 40);
}

TEST(ParticleSystemTest, ASeededWorldGivesTheSameParticlesEveryRun) {
  const auto run = [](std::uint64_t seed) {
    testing::TestWorld world(testing::TestWorld::DefaultContentRoot(), seed);
    ParticleSystem& particles = MakeBurst(world, 20);
    particles.shape = ParticleShape::Sphere;
    particles.gravityScale = 1;
    particles.Play();
    world.Step(5);
    return Positions(particles);
  };
  EXPECT_EQ(run(7), run(7));
  // Without this check, particles that ignored the seed altogether would pass too.
  EXPECT_NE(run(7), run(8));
}

TEST(ParticleSystemTest, ConeParticlesLeaveAlongTheObjectsForwardAndFallWithGravity) {
  testing::TestWorld world;
  ParticleSystem& particles = MakeBurst(world, 30);
  particles.sceneObject().transform().SetEulerDegrees({0, 90, 0});  // forward is +x
  particles.shapeAngle = 10;
  particles.birthSpeed = {5, 5};
  particles.gravityScale = 2;
  particles.Play();
  for (const Particle& particle : particles.particles()) {
    // A direction a full 10 degrees off the axis still has 5 * cos(10°) = 4.92 along x.
    EXPECT_GT(particle.velocity.x, 4.9f);
  }
  world.Step(5);
  for (const Particle& particle : particles.particles()) {
    EXPECT_LT(particle.velocity.y, -1.0f);
    // From x = 1, at least 4.92 a second for 0.1 s gives about 1.49.
    EXPECT_GT(particle.position.x, 1.4f);
  }
}

TEST(ParticleSystemTest, PlayOnAwakeStartsWithTheFirstFrame) {
  testing::TestWorld world;
  SceneObject& object = world.Create("Impact");
  ParticleSystem& particles = object.AddComponent<ParticleSystem>();
  particles.bursts = {{0, 8}};
  EXPECT_FALSE(particles.isPlaying());
  world.Step();
  EXPECT_TRUE(particles.isPlaying());
  EXPECT_EQ(particles.particleCount(), 8);
}

}  // namespace
}  // namespace engine
