/*
 * These tests check the triangles that colliders append in world space and which colliders count
 * as static. TrianglesOf collects a collider's surface into lists that already hold one vertex,
 * and ExpectClosedOutwardSurface then checks winding and extent for the primitive shapes. Mesh
 * triangles are compared directly with their expected indices and position.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/MeshCollider.h"
#include "tests/physics/PhysicsScene.h"

namespace engine::testing {
namespace {

struct Surface {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
};

Surface TrianglesOf(const Collider& collider) {
  Surface surface;
  // With one vertex already present, the collider's first vertex lands at index 1, so its indices
  // must be shifted by the existing count. An index of 0 would refer to this far-off point.
  surface.vertices.push_back(Vector3(99));  // what a caller already had stays first
  collider.AppendWorldTriangles(surface.vertices, surface.indices);
  return surface;
}

// Every triangle faces away from `inside`, and every vertex lies in `bounds` (grown a little).
void ExpectClosedOutwardSurface(const Surface& surface, const Vector3& inside, const Bounds& bounds) {
  ASSERT_EQ(surface.indices.size() % 3, 0u);
  for (std::size_t i = 0; i < surface.indices.size(); i += 3) {
    ASSERT_GE(surface.indices[i], 1);
    const Vector3 a = surface.vertices[static_cast<std::size_t>(surface.indices[i])];
    const Vector3 b = surface.vertices[static_cast<std::size_t>(surface.indices[i + 1])];
    const Vector3 c = surface.vertices[static_cast<std::size_t>(surface.indices[i + 2])];
    // The cross product is the triangle's normal by its winding, and the dot product with the
    // direction from `inside` to the triangle's middle is positive when that normal points away.
    // This works for convex shapes with `inside` within them.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside), 0) << "triangle " << i / 3;
    for (const Vector3& p : {a, b, c}) {
      // The small growth absorbs rounding for vertices that lie exactly on the bounds.
      EXPECT_TRUE(Bounds({bounds.center, bounds.extents + Vector3(1e-4f)}).Contains(p));
    }
  }
}

TEST(ColliderTriangles, PrimitivesGiveOutwardSurfacesInWorldSpace) {
  PhysicsScene scene;
  SceneObject& object = scene.test().Create("thing", Vector3(3, 1, -2));
  object.transform().SetRotation(math::Euler(0, 90, 0));
  object.transform().SetLocalScale(Vector3(2, 1, 1));
  BoxCollider& box = object.AddComponent<BoxCollider>();
  box.SetCenter(Vector3(0, 0.5f, 0));
  box.SetSize(Vector3(1, 2, 3));
  // All three colliders sit on one object, so they share its position, quarter turn and uneven
  // scale.
  SphereCollider& sphere = object.AddComponent<SphereCollider>();
  CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
  capsule.SetDirection(CapsuleDirection::Z);

  const Surface boxSurface = TrianglesOf(box);
  // Six faces of two triangles each. The size (1, 2, 3) scaled by (2, 1, 1) is (2, 2, 3), so the
  // half sizes are (1, 1, 1.5) before the turn and (1.5, 1, 1) after it, and the 0.5 offset lifts
  // the centre to y = 1.5.
  EXPECT_EQ(boxSurface.indices.size(), 12u * 3);
  // Turned a quarter about y, the 2-wide x axis now runs along z.
  const Bounds expectedBox{Vector3(3, 1.5f, -2), Vector3(1.5f, 1, 1)};
  ExpectClosedOutwardSurface(boxSurface, Vector3(3, 1.5f, -2), expectedBox);
  EXPECT_NEAR(box.bounds().extents.x, 1.5f, 1e-4f);
  EXPECT_NEAR(box.bounds().extents.z, 1.0f, 1e-4f);

  ExpectClosedOutwardSurface(TrianglesOf(sphere), Vector3(3, 1, -2), {Vector3(3, 1, -2), Vector3(1)});
  // The capsule lies along the object's z, which the turn points along world x; unscaled there.
  ExpectClosedOutwardSurface(TrianglesOf(capsule), Vector3(3, 1, -2), {Vector3(3, 1, -2), Vector3(1, 1, 1)});
}

TEST(ColliderTriangles, AMeshGivesItsOwnTrianglesPlaced) {
  PhysicsScene scene;
  SceneObject& object = scene.test().Create("ramp", Vector3(0, 2, 0));
  MeshCollider& mesh = object.AddComponent<MeshCollider>();
  mesh.SetMesh({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)}, {0, 1, 2});
  const Surface surface = TrianglesOf(mesh);
  // The mesh's own indices 0, 1, 2 each move up by one past the vertex that was already there.
  // Entry 2 is therefore the mesh's second vertex, (0, 0, 1), raised by the object's height of 2.
  ASSERT_EQ(surface.indices, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(surface.vertices[2], Vector3(0, 2, 1));
}

TEST(ColliderTriangles, StaticMeansNoSimulatedBodyMovesIt) {
  PhysicsScene scene;
  SceneObject& wall = scene.StaticBox("wall", Vector3(0), Vector3(1));
  SceneObject& crate = scene.DynamicBox("crate", Vector3(5, 0, 0));
  SceneObject& door = scene.DynamicBox("door", Vector3(-5, 0, 0));
  door.GetComponent<Rigidbody>()->SetKinematic(true);
  EXPECT_TRUE(wall.GetComponent<Collider>()->isStatic());
  EXPECT_FALSE(crate.GetComponent<Collider>()->isStatic());
  // A kinematic body is not pushed by the simulation, so its collider counts as static just like
  // one with no body at all.
  EXPECT_TRUE(door.GetComponent<Collider>()->isStatic());
}

}  // namespace
}  // namespace engine::testing
