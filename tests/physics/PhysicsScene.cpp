/*
 * Builds the test world and its common pieces. The static and dynamic helpers differ in whether a
 * Rigidbody is added next to the collider, and the objects they return belong to the scene's
 * world.
 */
#include "tests/physics/PhysicsScene.h"

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsRegistration.h"

namespace engine::testing {

PhysicsScene::PhysicsScene(std::filesystem::path contentRoot, std::uint64_t seed)
    : test_(std::move(contentRoot), seed) {
  // Registration comes first so that the world knows the physics types before a test adds
  // components or loads a scene.
  RegisterPhysics(world());
}

SceneObject& PhysicsScene::Floor(float top, float size) {
  // The box is 1 thick, so its centre goes half a metre below the requested top: a top of 0 gives
  // a centre at y = -0.5.
  return StaticBox("floor", Vector3(0, top - 0.5f, 0), Vector3(size, 1, size));
}

SceneObject& PhysicsScene::StaticBox(const std::string& name, const Vector3& center, const Vector3& size) {
  SceneObject& object = test_.Create(name, center);
  object.AddComponent<BoxCollider>().SetSize(size);
  return object;
}

SceneObject& PhysicsScene::DynamicBox(const std::string& name, const Vector3& center, const Vector3& size,
                                      float mass) {
  // Adding a body to the static box is what makes it dynamic.
  SceneObject& object = StaticBox(name, center, size);
  object.AddComponent<Rigidbody>().SetMass(mass);
  return object;
}

SceneObject& PhysicsScene::DynamicSphere(const std::string& name, const Vector3& center, float radius,
                                         float mass) {
  SceneObject& object = test_.Create(name, center);
  object.AddComponent<SphereCollider>().SetRadius(radius);
  object.AddComponent<Rigidbody>().SetMass(mass);
  return object;
}

}  // namespace engine::testing
