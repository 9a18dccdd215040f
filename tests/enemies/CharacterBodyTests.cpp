#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/SkinnedMeshDrawer.h"
#include "tests/enemies/EnemyYard.h"

namespace enemy_test {
namespace {

const engine::Transform* Descendant(const engine::Transform& under, const std::string& name) {
  for (const engine::Transform* child : under.children()) {
    if (child->sceneObject().name() == name) {
      return child;
    }
    if (const engine::Transform* found = Descendant(*child, name)) {
      return found;
    }
  }
  return nullptr;
}

// The player and every humanoid enemy draw one skinned body of several colours whose joints all
// found the template's bones, and whose rest pose is the bones' own: the inverse bind matrices
// put each joint where the template puts its bone before any animation turns it. Far from the
// camera a body of the same joints and colours and fewer triangles stands in for it.
TEST(CharacterBody, EveryCharacterTemplateBendsItsSkinnedBodyWithAllItsBones) {
  for (const std::string path : {"Player.json", "enemies/Patroller.json", "enemies/Brawler.json",
                                 "enemies/Shooter.json", "enemies/Husk.json"}) {
    EnemyYard yard;
    engine::SceneObject& character = yard.Spawn(path, engine::Vector3(0));
    std::map<std::string, engine::Vector3> restPositions;
    for (const std::string bone : {"Hips", "Head", "LeftHand", "RightFoot", "RightLowerArm"}) {
      const engine::Transform* found = Descendant(character.transform(), bone);
      ASSERT_NE(found, nullptr) << path << ": " << bone;
      restPositions[bone] = found->position();
    }
    yard.Step(2);

    const auto* body = character.GetComponentInChildren<engine::SkinnedMeshDrawer>();
    ASSERT_NE(body, nullptr) << path;
    const engine::Mesh* mesh = body->drawnMesh();
    ASSERT_TRUE(mesh && mesh->skin) << path;
    EXPECT_EQ(mesh->skin->joints.size(), 17u) << path;
    EXPECT_EQ(body->boundJoints(), 17) << path;
    EXPECT_GE(mesh->parts.size(), 5u) << path;
    for (const engine::SkinJoint& joint : mesh->skin->joints) {
      if (const auto rest = restPositions.find(joint.name); rest != restPositions.end()) {
        const engine::Vector3 modelled(glm::inverse(joint.inverseBind)[3]);
        EXPECT_NEAR(glm::distance(modelled, rest->second), 0, 1e-4f) << path << ": " << joint.name;
      }
    }
    const engine::SkinnedPose* pose = body->skinnedPose();
    ASSERT_NE(pose, nullptr) << path;
    EXPECT_NEAR(pose->centre.y, 1.0f, 0.3f) << path << ": the body stands on the character's feet";
    EXPECT_FALSE(yard.log().Contains("no bone")) << path;
    const engine::Mesh* far = body->drawnMeshAt(body->farDistance);
    ASSERT_NE(far, mesh) << path << ": a lower-poly body stands in far from the camera";
    EXPECT_LT(far->indices.size(), mesh->indices.size() / 2) << path;
    EXPECT_EQ(far->parts.size(), mesh->parts.size()) << path << ": in the same colours";
    EXPECT_EQ(body->drawnMeshAt(body->farDistance - 1), mesh) << path;
  }
}

}  // namespace
}  // namespace enemy_test
