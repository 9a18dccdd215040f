#pragma once

// Small scenes for the physics tests: a headless world with the physics types registered and
// helpers that build the usual pieces in one line each.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

class PhysicsScene {
 public:
  explicit PhysicsScene(std::filesystem::path contentRoot = TestWorld::DefaultContentRoot(),
                        std::uint64_t seed = 1);

  [[nodiscard]] TestWorld& test() { return test_; }
  [[nodiscard]] World& world() { return test_.world(); }
  [[nodiscard]] Physics physics() { return Physics(test_.world()); }

  // A static box with its top face at `top`, `size` across.
  SceneObject& Floor(float top = 0, float size = 40);
  SceneObject& StaticBox(const std::string& name, const Vector3& center, const Vector3& size);
  SceneObject& DynamicBox(const std::string& name, const Vector3& center, const Vector3& size = Vector3(1),
                          float mass = 1);
  SceneObject& DynamicSphere(const std::string& name, const Vector3& center, float radius = 0.5f,
                             float mass = 1);

  void Steps(int physicsSteps) { test_.Step(physicsSteps); }  // one physics step per test frame

 private:
  TestWorld test_;
};

}  // namespace engine::testing
