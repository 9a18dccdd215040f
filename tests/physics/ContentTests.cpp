/*
 * These tests load physics data from fixture folders and check both what arrives in the world and
 * what is reported when the data is bad. A scene file is loaded and then simulated and probed with
 * rays, project settings are read back through Physics, and meshes are loaded directly as assets
 * or set from code. Bad settings and materials are logged and loading goes on, whereas a malformed
 * mesh asset throws ContentError and a bad mesh given in code is logged and dropped.
 */
#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/StaticMeshData.h"
#include "tests/physics/PhysicsScene.h"

namespace engine::testing {
namespace {

std::filesystem::path Content() {
  return TestWorld::Fixture("physics/content");
}

TEST(PhysicsContent, AYardLoadsWithItsBodiesMaterialsMeshAndJoint) {
  PhysicsScene scene(Content());
  SceneLoader(scene.world()).LoadInto(scene.test().scene(), "scenes/yard.json");
  SceneObject& crate = *scene.world().Find("Crate");
  const Rigidbody& body = *crate.GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body.mass(), 5);
  EXPECT_TRUE(body.freezeRotation());
  EXPECT_EQ(body.continuousCollision(), ContinuousCollision::Continuous);
  const Rigidbody& lid = *scene.world().Find("Lid")->GetComponent<Rigidbody>();
  EXPECT_EQ(lid.constraints(), BodyLocks::RotationX | BodyLocks::PositionZ);
  // Compares addresses, so the joint's reference in the file must have resolved to the crate's own
  // Rigidbody in this world and not to an equal one.
  EXPECT_EQ(scene.world().Find("Lid")->GetComponent<HingeJoint>()->otherBody(), &body);

  scene.Steps(100);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

  RayHit hit;
  // Rays pointing straight down pick out colliders by place, which reaches their materials without
  // naming the objects. The assertions stop the test before a missed hit or a null material is
  // dereferenced.
  ASSERT_TRUE(scene.physics().Raycast(Vector3(0, 10, 5), Vector3(0, -1, 0), hit));
  ASSERT_TRUE(hit.collider->sharedMaterial());
  EXPECT_EQ(hit.collider->sharedMaterial()->name(), "Metal") << "named after its file";
  EXPECT_FLOAT_EQ(hit.collider->sharedMaterial()->friction(), 0.4f);

  ASSERT_TRUE(scene.physics().Raycast(Vector3(7, 10, 0), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->sceneObject().name(), "Ramp");
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f) << "halfway up the mesh ramp";
  EXPECT_EQ(hit.collider->sharedMaterial()->name(), "Slippery");
  // The invalid friction is logged, yet the scene has still loaded, as the checks above rely on.
  EXPECT_TRUE(
      scene.test().log().Contains("PhysicMaterial materials/Ice.json: friction -1 is not a number >= 0"));
}

TEST(PhysicsContent, TheProjectSettingsSetGravityTriggerQueriesAndTheMatrix) {
  PhysicsScene scene(Content());
  const Physics physics = scene.physics();
  EXPECT_EQ(physics.gravity(), Vector3(0, -20, 0));
  EXPECT_FALSE(physics.queriesHitTriggers());
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 10));
  // A pair that is not ignored guards against a matrix that answers true for everything.
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 12));
  EXPECT_EQ(scene.test().log().CountLevel(LogLevel::Error), 0);
}

TEST(PhysicsContent, BadPhysicsSettingsAreReportedWhereTheyAreAndKeepTheirDefaults) {
  PhysicsScene scene(TestWorld::Fixture("physics/bad_settings"));
  const Physics physics = scene.physics();
  EXPECT_EQ(physics.gravity(), Vector3(0, -9.81f, 0));
  const LogCapture& log = scene.test().log();
  // Each message starts with the path of the offending value, with indices counted from zero:
  // ignore/0/1 is the second layer of the first pair, and ignore/1 is the whole second entry.
  EXPECT_TRUE(log.Contains("physics/gravity: expected [x, y, z] of finite numbers, found \"down\""));
  EXPECT_TRUE(log.Contains("physics/ignore/0/1: unknown layer \"Nowhere\""));
  EXPECT_TRUE(log.Contains("physics/ignore/1: expected a pair [layer, layer]"));
  EXPECT_TRUE(log.Contains("physics/bounce: unknown key"));
}

TEST(PhysicsContent, MalformedMeshesFailWithTheFileAndThePlace) {
  struct Case {
    const char* file;
    const char* jsonPath;
    const char* expected;
  };
  const Case cases[] = {
      {"meshes/out_of_range.json", "/triangles/2", "a vertex index from 0 to 2, found 3"},
      {"meshes/not_three.json", "/triangles", "three indices per triangle, found 2 indices"},
      {"meshes/bad_vertex.json", "/vertices/1/1", "a finite number, found \"x\""},
      {"meshes/missing.json", "", "meshes/missing.json does not exist"},
  };
  PhysicsScene scene(Content());
  // The path points as deep as the fault allows: a single index or coordinate, the whole triangles
  // array when its length is wrong, or nothing at all when the file itself is absent.
  for (const Case& c : cases) {
    try {
      (void)AssetsOf(scene.world()).Load<StaticMeshData>(c.file);
      // Reached only when the load did not throw. It records a failure without leaving the loop,
      // so the remaining files are still tried.
      ADD_FAILURE() << c.file << " loaded";
    } catch (const ContentError& error) {
      EXPECT_EQ(error.file(), c.file);
      EXPECT_EQ(error.jsonPath(), c.jsonPath) << c.file;
      EXPECT_NE(error.expected().find(c.expected), std::string::npos) << error.what();
    }
  }
  // A good mesh still loads in the same world after four failed loads.
  const auto mesh = AssetsOf(scene.world()).Load<StaticMeshData>("meshes/ramp.json");
  EXPECT_EQ(mesh->triangleCount(), 2);
}

TEST(PhysicsContent, AMeshMadeInCodeIsCheckedToo) {
  PhysicsScene scene;
  SceneObject& ground = scene.test().Create("ground");
  MeshCollider& mesh = ground.AddComponent<MeshCollider>();
  // Two vertices allow only indices 0 and 1, so the last entry, with value 2 at position 2, is out
  // of range.
  mesh.SetMesh({Vector3(0), Vector3(1, 0, 0)}, {0, 1, 2});
  EXPECT_TRUE(scene.test().log().Contains(
      "MeshCollider on ground: the mesh is not used: index 2 (2) is outside 0..1"));
  EXPECT_FALSE(mesh.mesh());
  // The sphere covers both given vertices, so a hit would mean that some part of the rejected mesh
  // was kept.
  EXPECT_FALSE(scene.physics().SphereOccupied(Vector3(0), 1)) << "an empty mesh collides with nothing";
}

}  // namespace
}  // namespace engine::testing
