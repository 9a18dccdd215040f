#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/render/GltfMeshReader.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/SkinnedMeshDrawer.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Where the shaders put a vertex: its joints' matrices blended by its weights.
Vector3 Skinned(const SkinnedPose& pose, const SkinVertex& skin, const Vector3& position) {
  Matrix4 blended(0);
  for (int slot = 0; slot < 4; ++slot) {
    blended += skin.weights[slot] * pose.joints[static_cast<std::size_t>(skin.joints[slot])];
  }
  return Vector3(blended * Vector4(position, 1));
}

// The hinge fixture's skin on a little skeleton of scene objects: "Base" at (3, 0, 0) with "Tip"
// a metre above it, and the drawer beside them under the same root.
class SkinnedMeshDrawerTest : public ::testing::Test {
 protected:
  SkinnedMeshDrawerTest() {
    RegisterRender(world_.world());
    SceneObject& root = world_.Create("Hinge", Vector3(3, 0, 0));
    base_ = &world_.Create("Base");
    base_->transform().SetParent(&root.transform(), false);
    tip_ = &world_.Create("Tip", Vector3(0, 1, 0));
    tip_->transform().SetParent(&base_->transform(), false);
    SceneObject& body = world_.Create("Body");
    body.transform().SetParent(&root.transform(), false);
    mesh_ = std::make_shared<Mesh>(
        GltfMeshReader::Read(testing::TestWorld::Fixture("render") / "Hinge.gltf", "meshes/Hinge.gltf"));
    drawer_ = &body.AddComponent<SkinnedMeshDrawer>();
    drawer_->mesh = AssetRef<Mesh>(mesh_, "meshes/Hinge.gltf");
  }

  Vector3 Corner(std::size_t vertex) {
    const SkinnedPose* pose = drawer_->skinnedPose();
    EXPECT_NE(pose, nullptr);
    return pose ? Skinned(*pose, mesh_->skin->vertices[vertex], mesh_->vertices[vertex].position)
                : Vector3(0);
  }

  testing::TestWorld world_;
  SceneObject* base_ = nullptr;
  SceneObject* tip_ = nullptr;
  std::shared_ptr<Mesh> mesh_;
  SkinnedMeshDrawer* drawer_ = nullptr;
};

TEST_F(SkinnedMeshDrawerTest, BindsEachJointToTheBoneOfItsNameAndRestsWhereTheMeshWasModelled) {
  world_.Step();
  EXPECT_EQ(drawer_->boundJoints(), 2);
  EXPECT_NEAR(glm::distance(Corner(0), Vector3(4, 1, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(Corner(1), Vector3(2, 1, 0)), 0, 1e-5f);
}

TEST_F(SkinnedMeshDrawerTest, ABoneTurnedAQuarterTurnCarriesItsVerticesAndHalfOfTheSharedOnes) {
  world_.Step();
  tip_->transform().SetLocalRotation(math::AngleAxis(90, Vector3(0, 0, 1)));
  // The tip's corner, a metre to the side of the tip, swings to a metre above it.
  EXPECT_NEAR(glm::distance(Corner(0), Vector3(3, 2, 0)), 0, 1e-5f);
  // The shared corner goes half with the base (staying at (2, 1, 0)) and half with the tip (to
  // (3, 0, 0)), and the base's corner does not move.
  EXPECT_NEAR(glm::distance(Corner(1), Vector3(2.5f, 0.5f, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(Corner(2), Vector3(3, 0, 0)), 0, 1e-5f);
  const SkinnedPose& pose = *drawer_->skinnedPose();
  for (const Vector3& corner : {Corner(0), Corner(1), Corner(2)}) {
    EXPECT_LE(glm::distance(corner, pose.centre), pose.radius);
  }
}

TEST_F(SkinnedMeshDrawerTest, AJointWithoutItsBoneIsReportedAndFollowsTheDrawer) {
  tip_->SetName("Finger");
  world_.Step();
  EXPECT_EQ(drawer_->boundJoints(), 1);
  EXPECT_TRUE(world_.log().Contains("no bone \"Tip\" under \"Hinge\""));
  EXPECT_NE(drawer_->skinnedPose(), nullptr);
}

// The far mesh stands in from its distance on only when one pose bends it as it bends the mesh.
TEST_F(SkinnedMeshDrawerTest, AFarMeshStandsInFromItsDistanceOnlyWithTheMeshsJoints) {
  struct Case {
    const char* what;
    void (*change)(MeshSkin&);
    bool fits;
  };
  const Case cases[] = {
      {"the same joints", [](MeshSkin&) {}, true},
      {"a joint renamed", [](MeshSkin& skin) { skin.joints[1].name = "Finger"; }, false},
      {"a joint elsewhere at rest", [](MeshSkin& skin) { skin.joints[1].inverseBind[3].y -= 0.5f; }, false},
      {"a joint fewer", [](MeshSkin& skin) { skin.joints.pop_back(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto far = std::make_shared<Mesh>(*mesh_);
    c.change(*far->skin);
    drawer_->farMesh = AssetRef<Mesh>(far, "meshes/HingeFar.gltf");
    drawer_->farDistance = 20;
    world_.log().Clear();
    drawer_->OnBegin();
    EXPECT_EQ(drawer_->drawnMeshAt(19.9f), mesh_.get());
    EXPECT_EQ(drawer_->drawnMeshAt(20), c.fits ? far.get() : mesh_.get());
    EXPECT_EQ(
        world_.log().Contains("the far mesh meshes/HingeFar.gltf has not the joints of meshes/Hinge.gltf"),
        !c.fits);
  }
}

}  // namespace
}  // namespace engine
