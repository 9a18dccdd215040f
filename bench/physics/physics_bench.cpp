// The physics layer's overhead against Bullet used directly, measured in the same run:
// 100,000 nearest-hit ray casts through Physics::Raycast and through btCollisionWorld::rayTest on
// the same Bullet world, and the cost of a physics step for a pile of 500 bodies through the engine
// and in a plain Bullet world holding the same bodies. Each figure is the best of several rounds;
// the ratios are what to compare across machines.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;
using Clock = std::chrono::steady_clock;

constexpr int kRays = 100000;
constexpr int kRounds = 7;
constexpr int kPileBodies = 500;
constexpr int kPileSteps = 300;

// Runs the callback the given number of times and keeps the shortest time. Counters that the
// callback fills must be reset inside it.
double BestSeconds(int rounds, const std::function<void()>& run) {
  double best = 1e30;
  for (int round = 0; round < rounds; ++round) {
    const auto start = Clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// The direction has to be of unit length: the direct Bullet cast multiplies it by the ray length
// to find the end point.
struct Ray {
  Vector3 from;
  Vector3 direction;
};

engine::WorldSettings HeadlessSettings() {
  engine::WorldSettings settings;
  settings.headless = true;
  return settings;
}

// A yard of 400 crates of mixed sizes on a floor, with 100 balls among them.
void BuildYard(engine::World& world) {
  engine::Scene& scene = world.activeScene();
  scene.CreateObject("floor").AddComponent<engine::BoxCollider>().SetSize(Vector3(200, 1, 200));
  std::mt19937 random(3);
  std::uniform_real_distribution<float> size(0.5f, 3.0f);
  for (int x = 0; x < 20; ++x) {
    for (int z = 0; z < 20; ++z) {
      engine::SceneObject& crate = scene.CreateObject("crate");
      const Vector3 extent(size(random), size(random), size(random));
      // The floor is 1 thick around y = 0, so its top is at 0.5. A crate 2 high gets its centre at
      // 1 + 0.5 = 1.5 and stands exactly on it.
      crate.transform().SetPosition(Vector3(float(x) * 4 - 40, extent.y / 2 + 0.5f, float(z) * 4 - 40));
      crate.AddComponent<engine::BoxCollider>().SetSize(extent);
      // Every fourth row along x goes on layer 9: rows 0, 4, 8, 12 and 16, which makes 100 of the
      // 400 crates.
      crate.SetLayer(x % 4 == 0 ? 9 : 0);
    }
  }
  for (int i = 0; i < 100; ++i) {
    engine::SceneObject& ball = scene.CreateObject("ball");
    // The balls stand 8 apart from -38, midway between crate centres, which are 4 apart from -40.
    ball.transform().SetPosition(Vector3(float(i % 10) * 8 - 38, 4, float(i / 10) * 8 - 38));
    ball.AddComponent<engine::SphereCollider>();
  }
}

std::vector<Ray> MakeRays() {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> across(-45, 45);
  std::uniform_real_distribution<float> height(1, 10);
  std::uniform_real_distribution<float> turn(-1, 1);
  std::vector<Ray> rays;
  for (int i = 0; i < kRays; ++i) {
    // Subtracting 0.3 tilts the rays downwards on average, with y between -1.3 and 0.7 before
    // normalizing, so that many meet the yard and some go off into the sky.
    rays.push_back({Vector3(across(random), height(random), across(random)),
                    glm::normalize(Vector3(turn(random), turn(random) - 0.3f, turn(random)))});
  }
  return rays;
}

void CompareRays() {
  engine::World world(HeadlessSettings());
  engine::RegisterPhysics(world);
  BuildYard(world);
  // One step before any cast, so that work done on a world's first step doesn't fall into the
  // first round.
  world.Step(0.02f);
  const engine::Physics physics(world);
  // The direct casts use the engine's own Bullet world, so both sides search the same shapes and
  // the difference in time is the cost of the layer.
  btDiscreteDynamicsWorld& bullet = world.System<engine::PhysicsWorld>().dynamics();
  const std::vector<Ray> rays = MakeRays();
  constexpr float kLength = 60;

  int ourHits = 0;
  const double ours = BestSeconds(kRounds, [&] {
    ourHits = 0;
    engine::RayHit hit;
    for (const Ray& ray : rays) {
      ourHits += physics.Raycast(ray.from, ray.direction, hit, kLength) ? 1 : 0;
    }
  });
  int bulletHits = 0;
  const double direct = BestSeconds(kRounds, [&] {
    bulletHits = 0;
    for (const Ray& ray : rays) {
      const btVector3 from(ray.from.x, ray.from.y, ray.from.z);
      // The same length that Physics::Raycast is given, applied here by scaling the unit
      // direction.
      const btVector3 to = from + btVector3(ray.direction.x, ray.direction.y, ray.direction.z) * kLength;
      // A new callback for each ray, because it keeps the closest hit so far; a reused one would
      // carry a hit over to the next ray.
      btCollisionWorld::ClosestRayResultCallback callback(from, to);
      bullet.rayTest(from, to, callback);
      bulletHits += callback.hasHit() ? 1 : 0;
    }
  });
  // The hit counts are printed for the reader to compare; neither they nor the ratio's goal change
  // the exit code.
  std::printf("rays: %d casts, %d hits through Physics, %d through Bullet\n", kRays, ourHits, bulletHits);
  std::printf("rays: Physics::Raycast %.1f ms, Bullet rayTest %.1f ms, ratio %.3f (goal <= 1.15)\n",
              ours * 1e3, direct * 1e3, ours / direct);
}

Vector3 PilePosition(int i) {
  return Vector3(float(i % 10) * 1.1f - 5, 1 + float(i / 100) * 1.1f, float(i / 10 % 10) * 1.1f - 5);
}

// Returns the mean seconds per step. Each call builds a new world, so every round starts from the
// same unsettled pile and times the same collapse.
double EnginePileStep() {
  engine::World world(HeadlessSettings());
  engine::RegisterPhysics(world);
  engine::Scene& scene = world.activeScene();
  scene.CreateObject("floor").AddComponent<engine::BoxCollider>().SetSize(Vector3(100, 1, 100));
  for (int i = 0; i < kPileBodies; ++i) {
    engine::SceneObject& body = scene.CreateObject("body");
    body.transform().SetPosition(PilePosition(i));
    // Boxes and balls take turns by even and odd index; BulletPileStep has to keep the same rule
    // for the piles to match.
    if (i % 2 == 0) {
      body.AddComponent<engine::BoxCollider>();
    } else {
      body.AddComponent<engine::SphereCollider>();
    }
    body.AddComponent<engine::Rigidbody>();
  }
  // The first step is left out of the timing here and in BulletPileStep alike.
  world.Step(0.02f);
  const auto start = Clock::now();
  for (int step = 0; step < kPileSteps; ++step) {
    world.Step(0.02f);
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / kPileSteps;
}

double BulletPileStep() {
  // The Bullet world keeps pointers to these four objects, so they are declared before it and
  // destroyed after it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld bullet(&dispatcher, &broadphase, &solver, &configuration);
  bullet.setGravity(btVector3(0, -9.81f, 0));
  // Bullet takes half extents, so this is the 100 by 1 by 100 floor of the engine's pile.
  btBoxShape floorShape(btVector3(50, 0.5f, 50));
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btSphereShape sphere(0.5f);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  // A mass of 0 makes the floor static.
  bodies.push_back(std::make_unique<btRigidBody>(0, nullptr, &floorShape));
  bullet.addRigidBody(bodies.back().get());
  for (int i = 0; i < kPileBodies; ++i) {
    btCollisionShape* shape = i % 2 == 0 ? static_cast<btCollisionShape*>(&box) : &sphere;
    btVector3 inertia;
    // Without an inertia for its mass, a body would fall but never turn.
    shape->calculateLocalInertia(1, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(1, nullptr, shape, inertia));
    const Vector3 at = PilePosition(i);
    // There is no motion state to supply a starting place, so the transform is set directly,
    // before the body joins the world.
    bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    bodies.back()->setFriction(0.6f);
    bullet.addRigidBody(bodies.back().get());
  }
  // With 0 as the maximum number of substeps, Bullet advances by exactly the time given in a
  // single step. A positive maximum would make it save up time and take fixed steps from that.
  bullet.stepSimulation(0.02f, 0, 0.02f);
  const auto start = Clock::now();
  for (int step = 0; step < kPileSteps; ++step) {
    bullet.stepSimulation(0.02f, 0, 0.02f);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / kPileSteps;
  // The bodies are declared after the world and so are destroyed before it; they must leave it
  // first, or it would hold dangling pointers. The time has already been taken.
  for (auto& body : bodies) {
    bullet.removeRigidBody(body.get());
  }
  return seconds;
}

void ComparePile() {
  double engineStep = 1e30;
  double bulletStep = 1e30;
  // The two sides take turns, so a change in the machine's load touches both.
  for (int round = 0; round < 3; ++round) {
    engineStep = std::min(engineStep, EnginePileStep());
    bulletStep = std::min(bulletStep, BulletPileStep());
  }
  std::printf("pile: %d bodies, %d steps: engine %.3f ms per step, Bullet alone %.3f ms, ratio %.3f\n",
              kPileBodies, kPileSteps, engineStep * 1e3, bulletStep * 1e3, engineStep / bulletStep);
}

}  // namespace

int main() {
  engine::Log::SetStandardErrorEnabled(false);
  CompareRays();
  ComparePile();
  return 0;
}
