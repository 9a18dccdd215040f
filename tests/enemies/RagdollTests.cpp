/*
 * Checks that a body's bones follow its animation while it lives and fall under physics once it is
 * released. The first tests kill the full brawler template, whose death sets off both the ragdoll
 * and the dead body's release. The later ones build small bodies by hand to try RagdollManager and
 * AddPhysicMaterial apart from each other. In each case the components need a first step to take
 * hold of the bones, and only then does a release mean anything. Heights of bones, before and
 * after, tell whether they really fell.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/AddPhysicMaterial.h"
#include "enemies/CommonFunctions.h"
#include "enemies/RagdollManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoneJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/enemies/EnemyYard.h"
#include "tests/enemies/HumanoidEnemies.h"

namespace enemy_test {
namespace {

constexpr const char* kHead = "Hips/Spine/Chest/Neck/Head";

// The game's brawler (its RagdollManager on the root, Ragdoll() bound to its death), standing.
class RagdollAt : public ::testing::TestWithParam<float> {
 protected:
  RagdollAt() : yard(GetParam()) {
    yard.Floor();
    yard.BuildNavMesh(kWalkable);
    // The player stands 15 m off, well clear of the places where the bodies fall.
    yard.VisiblePlayer(engine::Vector3(0, 0, 15));
  }

  engine::SceneObject& Brawler(const engine::Vector3& feet) {
    engine::SceneObject& body = yard.Spawn(kBrawler, feet);
    // With no speed the brawler stays where it was put, so bone positions can be compared with its
    // starting point.
    body.GetComponent<engine::NavAgent>()->speed = 0;
    return body;
  }
  static void Kill(engine::SceneObject& body) {
    // The damage goes in at the head bone and has to find its way up to the body's health, as a
    // hit on a limb would.
    Varnhold::CommonFunctions::ApplyDamage(body.transform().Find(kHead)->sceneObject(), 500,
                                           engine::Vector3(0));
  }
  static float HeightOf(engine::SceneObject& body, const char* bone) {
    return body.transform().Find(bone)->position().y;
  }

  EnemyYard yard;
};

TEST_P(RagdollAt, StandsAnimatedWhileAliveAndFallsLimpAtDeath) {
  engine::SceneObject& body = Brawler(engine::Vector3(0));
  const RagdollManager& ragdoll = *body.GetComponent<RagdollManager>();
  yard.StepSeconds(0.5f);
  // Without this the loops below would pass on empty lists and prove nothing.
  ASSERT_GE(ragdoll.rigidBodies().size(), 10u);
  // Living bones are triggers and kinematic: they can be hit, but they push nothing and gravity
  // does not move them. Release turns both settings round.
  for (const engine::Collider* collider : ragdoll.colliders()) {
    EXPECT_TRUE(collider->triggerVolume()) << collider->sceneObject().name();
  }
  for (const engine::Rigidbody* bone : ragdoll.rigidBodies()) {
    EXPECT_TRUE(bone->kinematic()) << bone->sceneObject().name();
  }
  const float standingHead = HeightOf(body, kHead);
  EXPECT_GT(standingHead, 1.5f);

  Kill(body);
  // Death is acted on in a frame step, not inside the damage call, so the release is looked for
  // after it.
  yard.Step();
  EXPECT_FALSE(ragdoll.animator()->enabled());
  for (const engine::Collider* collider : ragdoll.colliders()) {
    EXPECT_FALSE(collider->triggerVolume()) << collider->sceneObject().name();
  }
  for (const engine::Rigidbody* bone : ragdoll.rigidBodies()) {
    EXPECT_FALSE(bone->kinematic()) << bone->sceneObject().name();
  }
  // The capsule goes with the body's DeadBody(), bound to the same death.
  EXPECT_FALSE(body.GetComponent<engine::CapsuleCollider>()->enabled());
  yard.StepSeconds(2);
  // The head stood above 1.5 m, so a height below 0.6 m means that the body is lying down and has
  // not merely sagged.
  EXPECT_LT(HeightOf(body, kHead), 0.6f);
  EXPECT_LT(HeightOf(body, "Hips"), 0.5f);
  EXPECT_EQ(yard.log().CountLevel(engine::LogLevel::Error), 0);
}

// Joints between bones that the animation moves hold nothing; Bullet's solver would still look
// them over in every step. They join it when the body is released, and then hold the limbs together.
TEST_P(RagdollAt, ItsJointsJoinTheSolverOnlyWhenTheBodyIsReleased) {
  engine::SceneObject& body = Brawler(engine::Vector3(0));
  // The test asks Bullet's own world for its constraint count, because a BoneJoint component
  // exists whether or not the solver knows of it.
  const btDiscreteDynamicsWorld& dynamics = yard.world().System<engine::PhysicsWorld>().dynamics();
  const auto joints = static_cast<int>(body.GetComponentsInChildren<engine::BoneJoint>().size());
  ASSERT_GE(joints, 9);
  yard.StepSeconds(0.5f);
  // The joints are there, as counted above, but none has been handed to the solver yet.
  EXPECT_EQ(dynamics.getNumConstraints(), 0);
  const engine::Transform& head = *body.transform().Find(kHead);
  const engine::Transform& chest = *body.transform().Find("Hips/Spine/Chest");
  // Measured on the living pose, this is the length the joints must keep through the fall.
  const float neckLength = glm::distance(head.position(), chest.position());

  Kill(body);
  yard.StepSeconds(0.1f);
  // An equal count also shows that no joint was added twice.
  EXPECT_EQ(dynamics.getNumConstraints(), joints);
  yard.StepSeconds(2);
  EXPECT_LT(HeightOf(body, kHead), 0.6f) << "fallen";
  // Without working joints the bones would drop separately and this distance would drift from the
  // standing one.
  EXPECT_NEAR(glm::distance(head.position(), chest.position()), neckLength, 0.05f)
      << "the head still on its neck";
}

TEST_P(RagdollAt, ASecondReleaseChangesNothing) {
  engine::SceneObject& once = Brawler(engine::Vector3(-3, 0, 0));
  // The bodies stand 6 m apart so that they cannot touch as they fall.
  engine::SceneObject& twice = Brawler(engine::Vector3(3, 0, 0));
  yard.Step();
  Kill(once);
  Kill(twice);
  yard.Step();
  // The death has already released this body in the step before, so this call is the second
  // release.
  twice.GetComponent<RagdollManager>()->Ragdoll();
  yard.StepSeconds(1);
  for (const engine::Rigidbody* bone : twice.GetComponent<RagdollManager>()->rigidBodies()) {
    EXPECT_FALSE(bone->kinematic()) << bone->sceneObject().name();
  }
  // Two bodies falling side by side differ by a centimetre or so (the solver's order); a release
  // undone or a limb stopped would differ by far more.
  for (const char* bone : {kHead, "Hips", "Hips/LeftUpperLeg/LeftLowerLeg"}) {
    SCOPED_TRACE(bone);
    // Taking away each body's starting place leaves positions that can be compared: a hip at x =
    // -2.9 and one at x = 3.1 both give 0.1.
    const engine::Vector3 fellOnce = once.transform().Find(bone)->position() - engine::Vector3(-3, 0, 0);
    const engine::Vector3 fellTwice = twice.transform().Find(bone)->position() - engine::Vector3(3, 0, 0);
    EXPECT_LT(glm::distance(fellOnce, fellTwice), 0.05f);
  }
}

// Two hand-made bodies side by side, each an animated root with one bone held up only by being
// kinematic: the ragdoll alone, without a dead body's release beside it.
class LooseBoneAt : public ::testing::TestWithParam<float> {
 protected:
  LooseBoneAt() : yard(GetParam()) {
    yard.Floor();
    for (const float x : {-2.0f, 2.0f}) {
      engine::SceneObject& root = yard.test.Create("Body", engine::Vector3(x, 0, 0));
      root.AddComponent<engine::Animator>();
      // The manager is added before its limb exists. That works because the bones are gathered by
      // the step at the end of the constructor, so the limbs have to be in place by then.
      ragdolls.push_back(&root.AddComponent<RagdollManager>());
      engine::SceneObject& limb = yard.test.Create("Arm", engine::Vector3(x, 1.5f, 0));
      limb.transform().SetParent(&root.transform());
      limb.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.2f));
      bones.push_back(&limb.AddComponent<engine::Rigidbody>());
    }
    yard.Step();
  }

  EnemyYard yard;
  std::vector<RagdollManager*> ragdolls;
  std::vector<engine::Rigidbody*> bones;
};

TEST_P(LooseBoneAt, HoldsTheBoneWhileAnimatedAndDropsItOnceReleasedTwiceAsOnce) {
  yard.StepSeconds(0.5f);
  for (const engine::Rigidbody* bone : bones) {
    // Nothing in the fixture made the bone kinematic or its box a trigger; the manager did both.
    EXPECT_TRUE(bone->kinematic());
    EXPECT_TRUE(bone->sceneObject().GetComponent<engine::BoxCollider>()->triggerVolume());
    EXPECT_NEAR(bone->transform().position().y, 1.5f, 1e-4f);
  }
  ragdolls[0]->Ragdoll();
  ragdolls[1]->Ragdoll();
  ragdolls[1]->Ragdoll();
  // Free fall for 0.4 s covers nearly 0.8 m, taking the bone from 1.5 m to about 0.7 m: clearly
  // below the 1 m asked for and still above the floor.
  yard.StepSeconds(0.4f);
  for (std::size_t i = 0; i < bones.size(); ++i) {
    EXPECT_FALSE(ragdolls[i]->animator()->enabled());
    EXPECT_FALSE(bones[i]->kinematic());
    EXPECT_FALSE(bones[i]->sceneObject().GetComponent<engine::BoxCollider>()->triggerVolume());
    EXPECT_LT(bones[i]->transform().position().y, 1.0f);
  }
  // Both bones are in mid-air with nothing touching them, so the tolerance can be far tighter than
  // for the full bodies. A second release that reset the speed would show here.
  EXPECT_NEAR(bones[0]->transform().position().y, bones[1]->transform().position().y, 1e-4f);
}

TEST(Ragdoll, ABodyWithoutBonesOrAnimationIsLeftAsItIs) {
  EnemyYard yard(1.0f / 60.0f);
  engine::SceneObject& statue = yard.test.Create("Statue", engine::Vector3(0, 1, 0));
  auto& solid = statue.AddComponent<engine::BoxCollider>();
  auto& ragdoll = statue.AddComponent<RagdollManager>();
  yard.Step();
  EXPECT_FALSE(solid.triggerVolume());  // no bodies: nothing to keep out of the animation's way

  // The body now has a bone but still no Animator, which leaves the missing animation as the one
  // reason for Ragdoll() to do nothing.
  auto& bone = statue.AddComponent<engine::Rigidbody>();
  bone.SetKinematic(true);
  ragdoll.Ragdoll();  // no animation above it: not released
  EXPECT_TRUE(bone.kinematic());
  EXPECT_FALSE(solid.triggerVolume());
}

// A hand-made body: a capsule on the root (switched off, for AddPhysicMaterial to switch on) and
// one falling bone held up only by being kinematic.
class DeadBodyAt : public ::testing::TestWithParam<float> {
 protected:
  DeadBodyAt() : yard(GetParam()) {
    engine::SceneObject& root = yard.test.Create("Body", engine::Vector3(0));
    capsule = &root.AddComponent<engine::CapsuleCollider>();
    // Centred at 0.9 m and 1.8 m high, the capsule stands on the floor and reaches from 0 to 1.8
    // m.
    capsule->SetCenter(engine::Vector3(0, 0.9f, 0));
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetEnabled(false);
    engine::SceneObject& limb = yard.test.Create("Arm", engine::Vector3(0, 1.5f, 0));
    limb.transform().SetParent(&root.transform());
    limb.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.2f));
    bone = &limb.AddComponent<engine::Rigidbody>();
    surface = std::make_shared<engine::PhysicMaterial>("Character", 0.8f, 0);
    auto& body = root.AddComponent<AddPhysicMaterial>();
    body.materialFisik =
        engine::AssetRef<engine::PhysicMaterial>(surface, "data/enemies/BrawlerSurface.json");
    material = &body;
    // This step lets AddPhysicMaterial switch the capsule on, hand out the surface and hold the
    // bone still.
    yard.Step();
  }

  // Whether a ray across the capsule's middle, at the player's chest height, is stopped.
  bool Blocks() {
    // Colliders may have moved since the last physics step, so they are brought up to date before
    // the ray is cast.
    engine::Physics(yard.world()).SyncTransforms();
    // The ray runs from x = -3 to x = 3 at a height of 1 m. The arm's box spans 1.4 to 1.6 m while
    // held and lies below the ray once fallen, so the capsule alone can stop it.
    return engine::Physics(yard.world()).Raycast(engine::Vector3(-3, 1, 0), engine::math::kRight, 6);
  }

  EnemyYard yard;
  engine::CapsuleCollider* capsule = nullptr;
  engine::Rigidbody* bone = nullptr;
  std::shared_ptr<engine::PhysicMaterial> surface;
  AddPhysicMaterial* material = nullptr;
};

TEST_P(DeadBodyAt, KeepsTheBonesStillAndTheCapsuleOnUntilTheBodyIsReleased) {
  EXPECT_TRUE(capsule->enabled());
  for (const engine::Collider* collider :
       capsule->sceneObject().GetComponentsInChildren<engine::Collider>()) {
    // Pointers are compared: the limb's box and the capsule must share the one surface object, not
    // hold equal copies.
    EXPECT_EQ(collider->sharedMaterial().Get(), surface.get()) << collider->sceneObject().name();
  }
  yard.StepSeconds(0.5f);
  EXPECT_TRUE(bone->kinematic());
  EXPECT_NEAR(bone->transform().position().y, 1.5f, 1e-4f);
  EXPECT_TRUE(Blocks());

  material->DeadBody();
  // One second is ample for a fall of 1.5 m, so the bone has reached the floor by the checks
  // below.
  yard.StepSeconds(1);
  EXPECT_FALSE(capsule->enabled());
  EXPECT_FALSE(Blocks());
  EXPECT_LT(bone->transform().position().y, 0.5f);
}

// Each fixture is a suite of its own, and its tests run only if it is given frame times here.
INSTANTIATE_TEST_SUITE_P(FrameTimes, RagdollAt, ::testing::ValuesIn(gameplay_test::kFrameTimes));
INSTANTIATE_TEST_SUITE_P(FrameTimes, LooseBoneAt, ::testing::ValuesIn(gameplay_test::kFrameTimes));
INSTANTIATE_TEST_SUITE_P(FrameTimes, DeadBodyAt, ::testing::ValuesIn(gameplay_test::kFrameTimes));

}  // namespace
}  // namespace enemy_test
