#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/physics/PhysicsScene.h"

namespace engine::testing {
namespace {

struct Crate {
  Vector3 center;
  Vector3 size;
};

// A floor and a grid of crates of mixed sizes standing on it.
std::vector<Crate> Yard(int side) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> size(0.5f, 3.0f);
  std::vector<Crate> crates = {{Vector3(0, 0, 0), Vector3(60, 1, 60)}};
  for (int x = 0; x < side; ++x) {
    for (int z = 0; z < side; ++z) {
      const Vector3 extent(size(random), size(random), size(random));
      crates.push_back({Vector3(float(x) * 4 - 14, extent.y / 2 + 0.5f, float(z) * 4 - 14), extent});
    }
  }
  return crates;
}

// The same crates added to a Bullet world by hand and stepped once, as a program using Bullet
// alone would have them.
class PlainBulletWorld {
 public:
  explicit PlainBulletWorld(const std::vector<Crate>& crates)
      : dispatcher_(&configuration_), dynamics_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    for (const Crate& crate : crates) {
      shapes_.push_back(
          std::make_unique<btBoxShape>(btVector3(crate.size.x, crate.size.y, crate.size.z) * 0.5f));
      bodies_.push_back(std::make_unique<btRigidBody>(0, nullptr, shapes_.back().get()));
      bodies_.back()->setWorldTransform(btTransform(
          btQuaternion::getIdentity(), btVector3(crate.center.x, crate.center.y, crate.center.z)));
      dynamics_.addRigidBody(bodies_.back().get());
    }
    dynamics_.stepSimulation(0.02f, 0, 0.02f);
  }
  ~PlainBulletWorld() {
    for (auto& body : bodies_) {
      dynamics_.removeRigidBody(body.get());
    }
  }
  PlainBulletWorld(const PlainBulletWorld&) = delete;
  PlainBulletWorld& operator=(const PlainBulletWorld&) = delete;

  [[nodiscard]] const btCollisionWorld& world() const { return dynamics_; }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

struct Ray {
  btVector3 from;
  btVector3 to;
};

std::vector<Ray> RandomRays(int count) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> across(-18, 18);
  std::uniform_real_distribution<float> height(1, 10);
  std::uniform_real_distribution<float> turn(-1, 1);
  std::vector<Ray> rays;
  for (int i = 0; i < count; ++i) {
    const btVector3 from(across(random), height(random), across(random));
    const btVector3 direction = btVector3(turn(random), turn(random) - 0.3f, turn(random)).normalized();
    rays.push_back({from, from + direction * 30});
  }
  return rays;
}

// The nearest hit's fraction of the ray, or 1 for none.
float Cast(const btCollisionWorld& world, const Ray& ray) {
  btCollisionWorld::ClosestRayResultCallback callback(ray.from, ray.to);
  world.rayTest(ray.from, ray.to, callback);
  return callback.hasHit() ? float(callback.m_closestHitFraction) : 1.0f;
}

// Rays grazing a crate's edge are where the two used to part: Bullet answers them from the
// objects' bounds, which must be built the same way on both sides.
TEST(PlainBullet, TheSameCratesGiveTheSameRayHitsAsInABulletWorldBuiltByHand) {
  const std::vector<Crate> crates = Yard(8);
  PhysicsScene scene;
  for (const Crate& crate : crates) {
    scene.StaticBox("crate", crate.center, crate.size);
  }
  scene.Steps(1);
  const PlainBulletWorld plain(crates);
  const btCollisionWorld& ours = scene.world().System<PhysicsWorld>().dynamics();
  int differing = 0;
  int hits = 0;
  for (const Ray& ray : RandomRays(40000)) {
    const float ourHit = Cast(ours, ray);
    differing += std::abs(ourHit - Cast(plain.world(), ray)) > 1e-5f ? 1 : 0;
    hits += ourHit < 1 ? 1 : 0;
  }
  EXPECT_EQ(differing, 0) << "of " << hits << " hits";
  EXPECT_GT(hits, 10000);
}

}  // namespace
}  // namespace engine::testing
