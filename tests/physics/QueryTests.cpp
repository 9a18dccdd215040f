/*
 * Checks what rays, sphere casts and sphere overlaps report against small scenes whose distances
 * can be worked out by hand. Most tests build boxes or spheres, query through the scene's physics
 * interface, and compare the colliders found by object name, in order, using the two helpers that
 * turn results into name lists. Layer masks, trigger settings and caller-sized buffers narrow what
 * comes back. Several tests query before the first physics step, so new colliders must be found at
 * once, while an object moved or rescaled after a query is followed by a transform sync before the
 * next one.
 */
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "tests/physics/FixedStep.h"
#include "tests/physics/PhysicsScene.h"

namespace engine::testing {
namespace {

// The two layers must differ, so that a mask leaving out the wall still lets a ray see the enemy.
constexpr int kWallLayer = 8;
constexpr int kEnemyLayer = 9;

// Keeps the order of the input, so comparing with a list of names also checks the order of the
// result. Each pointer is dereferenced without a null test, so a buffer that is only partly filled
// must be cut down to its written part first.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (const Collider* collider : colliders) {
    names.push_back(collider->sceneObject().name());
  }
  return names;
}

// The same for ray hits. Each hit must hold a collider, which an entry of a buffer that no query
// has filled does not.
std::vector<std::string> Names(const std::vector<RayHit>& hits) {
  std::vector<std::string> names;
  for (const RayHit& hit : hits) {
    names.push_back(hit.collider->sceneObject().name());
  }
  return names;
}

// Along +x from the origin: a wall at 3 (its own layer), an enemy at 6, a trigger at 4.5.
class RayScene : public ::testing::Test {
 protected:
  // With sizes of 1 along x, the near faces are half a unit before the centres: wall 2.5, zone 4,
  // enemy 5.5. The distances and orders expected below rest on these numbers, so moving or
  // resizing a box here changes several tests.
  RayScene() {
    wall_ = &scene_.StaticBox("wall", Vector3(3, 0, 0), Vector3(1, 4, 4));
    wall_->SetLayer(kWallLayer);
    enemy_ = &scene_.StaticBox("enemy", Vector3(6, 0, 0), Vector3(1, 2, 1));
    enemy_->SetLayer(kEnemyLayer);
    trigger_ = &scene_.StaticBox("zone", Vector3(4.5f, 0, 0), Vector3(1, 4, 4));
    trigger_->GetComponent<BoxCollider>()->SetTrigger(true);
  }

  // GoogleTest constructs a new fixture for each test, so a test may move or disable a box without
  // affecting the next one.
  PhysicsScene scene_;
  SceneObject* wall_;
  SceneObject* enemy_;
  SceneObject* trigger_;
};

// The direction has length 2, yet the distance expected is 3 - 0.5 = 2.5 world units, so the
// length of the direction does not scale the result. The normal points back along the ray, out of
// the face that was hit.
TEST_F(RayScene, TheNearestHitWinsWithItsPointNormalAndDistance) {
  RayHit hit;
  ASSERT_TRUE(scene_.physics().Raycast(Vector3(0), Vector3(2, 0, 0), hit));
  EXPECT_EQ(hit.collider.Get(), wall_->GetComponent<Collider>());
  EXPECT_EQ(hit.sceneObject(), wall_);
  EXPECT_EQ(hit.rigidbody.Get(), nullptr);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
}

// The middle rows take away one obstacle at a time: without the wall's layer the zone at 4 is
// nearest, and without triggers as well it is the enemy at 5.5. The first two rows expect the
// project setting to let triggers be hit.
TEST_F(RayScene, LayerMasksAndTriggerSettingsDecideWhatARaySees) {
  struct Case {
    const char* what;
    LayerMask mask;
    TriggerQuery triggers;
    const char* expected;  // nullptr: no hit
  };
  // Inverting the bits of the one-layer mask selects every layer except the wall's.
  const LayerMask notWall{~LayerMask::Of(kWallLayer).bits};
  const Case cases[] = {
      {"everything", Physics::kDefaultQueryLayers, TriggerQuery::ProjectSetting, "wall"},
      {"the wall's layer excluded: the trigger is next", notWall, TriggerQuery::ProjectSetting, "zone"},
      {"and triggers ignored: the enemy", notWall, TriggerQuery::Skip, "enemy"},
      {"only enemies", LayerMask::Of(kEnemyLayer), TriggerQuery::Include, "enemy"},
      {"a layer nobody is on", LayerMask::Of(20), TriggerQuery::Include, nullptr},
  };
  for (const Case& c : cases) {
    RayHit hit;
    const bool found = scene_.physics().Raycast(Vector3(0), Vector3(1, 0, 0), hit, 100, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr) << c.what;
    if (found) {
      EXPECT_EQ(hit.collider->sceneObject().name(), c.expected) << c.what;
    }
  }
  // The wall's face is at 2.5, so a ray of 2.4 ends just before it.
  EXPECT_FALSE(scene_.physics().Raycast(Vector3(0), Vector3(1, 0, 0), 2.4f)) << "too short";
}

// Without a trigger argument the ray follows the project setting, so it passes the zone and
// reaches the enemy. An explicit Include overrides the setting, and the zone is found again.
TEST_F(RayScene, TheProjectSettingForTriggersCanBeTurnedOff) {
  const LayerMask notWall{~LayerMask::Of(kWallLayer).bits};
  Physics physics = scene_.physics();
  physics.SetQueriesHitTriggers(false);
  RayHit hit;
  ASSERT_TRUE(physics.Raycast(Vector3(0), Vector3(1, 0, 0), hit, 100, notWall));
  EXPECT_EQ(hit.collider->sceneObject().name(), "enemy");
  ASSERT_TRUE(physics.Raycast(Vector3(0), Vector3(1, 0, 0), hit, 100, notWall, TriggerQuery::Include));
  EXPECT_EQ(hit.collider->sceneObject().name(), "zone");
}

TEST_F(RayScene, RaycastThroughGivesEachColliderOnceNearestFirst) {
  EXPECT_EQ(Names(scene_.physics().RaycastThrough(Vector3(0), Vector3(1, 0, 0), 100)),
            (std::vector<std::string>{"wall", "zone", "enemy"}));
}

// Three colliders lie on the ray. A capacity of 3 holds them exactly and is not truncated, while 2
// keeps the nearest two and reports that more were found. With no room at all the count is 0, but
// truncated still tells that there was something to hit.
TEST_F(RayScene, RaycastNonAllocFillsTheCallersBufferNearestFirstAndSaysWhenItRanOver) {
  struct Case {
    std::size_t capacity;
    std::vector<std::string> names;
    bool truncated;
  };
  for (const Case& row :
       {Case{5, {"wall", "zone", "enemy"}, false}, Case{3, {"wall", "zone", "enemy"}, false},
        Case{2, {"wall", "zone"}, true}, Case{0, {}, true}}) {
    std::vector<RayHit> buffer(row.capacity);
    const QueryCount written = scene_.physics().RaycastNonAlloc(Vector3(0), Vector3(1, 0, 0), buffer, 100,
                                                                Physics::kAllLayers, TriggerQuery::Include);
    EXPECT_EQ(written.count, static_cast<int>(row.names.size())) << "capacity " << row.capacity;
    EXPECT_EQ(written.truncated, row.truncated) << "capacity " << row.capacity;
    EXPECT_EQ(buffer.size(), row.capacity) << "the buffer keeps its size";
    // Names reads the collider of each entry, so the unfilled tail must go first: at capacity 5,
    // two entries follow the three hits.
    buffer.resize(row.names.size());
    EXPECT_EQ(Names(buffer), row.names);
  }
  // Finding nothing also gives a count of 0, and only the truncated flag tells it apart from a
  // buffer without room.
  std::vector<RayHit> buffer(2);
  const QueryCount none = scene_.physics().RaycastNonAlloc(Vector3(0), Vector3(-1, 0, 0), buffer, 100);
  EXPECT_EQ(none.count, 0);
  EXPECT_FALSE(none.truncated);
}

// The origin is the wall's centre, inside its span from 2.5 to 3.5. The wall gives no hit on the
// way out, and with triggers skipped the next collider is the enemy.
TEST_F(RayScene, ARayStartingInsideAColliderDoesNotSeeIt) {
  RayHit hit;
  ASSERT_TRUE(scene_.physics().Raycast(Vector3(3, 0, 0), Vector3(1, 0, 0), hit, 100, Physics::kAllLayers,
                                       TriggerQuery::Skip));
  EXPECT_EQ(hit.collider->sceneObject().name(), "enemy");
}

TEST_F(RayScene, MovedAndNewCollidersCountWithoutWaitingForAStep) {
  scene_.StaticBox("crate", Vector3(1.5f, 0, 0), Vector3(0.5f));
  RayHit hit;
  ASSERT_TRUE(scene_.physics().Raycast(Vector3(0), Vector3(1, 0, 0), hit));
  EXPECT_EQ(hit.collider->sceneObject().name(), "crate");
  wall_->transform().SetPosition(Vector3(0.8f, 0, 0));
  // Takes the place of a physics step: it brings the moved transform to the collider before the
  // next ray.
  scene_.physics().SyncTransforms();
  ASSERT_TRUE(scene_.physics().Raycast(Vector3(0), Vector3(1, 0, 0), hit));
  EXPECT_EQ(hit.collider->sceneObject().name(), "wall");
  wall_->GetComponent<Collider>()->SetEnabled(false);
  ASSERT_TRUE(scene_.physics().Raycast(Vector3(0), Vector3(1, 0, 0), hit));
  EXPECT_EQ(hit.collider->sceneObject().name(), "crate");
}

TEST(SphereCast, FindsWhatARayWouldMissAndSkipsWhatItStartsIn) {
  PhysicsScene scene;
  scene.Floor();
  scene.StaticBox("post", Vector3(4, 1, 0.8f), Vector3(0.2f, 2, 0.2f));
  RayHit hit;
  EXPECT_FALSE(scene.physics().Raycast(Vector3(0, 1, 0), Vector3(1, 0, 0), hit, 10));
  ASSERT_TRUE(scene.physics().SphereCast(Vector3(0, 1, 0), 0.8f, Vector3(1, 0, 0), hit, 10));
  EXPECT_EQ(hit.collider->sceneObject().name(), "post");
  // The ball touches the post's edge at x = 3.9, z = 0.7 when its centre is sqrt(0.64 - 0.49),
  // about 0.39, short of that x. The distance is therefore near 3.51, less than the 3.9 to the
  // post's face.
  EXPECT_GT(hit.distance, 3.0f);
  EXPECT_LT(hit.distance, 3.9f);
  // The ball starts in the floor (touching its top) and sweeps down: the floor does not count.
  EXPECT_FALSE(scene.physics().SphereCast(Vector3(0, 0.5f, 0), 0.6f, Vector3(0, -1, 0), hit, 0.5f));
  // Dropped from above it lands on the floor after 1.5 m.
  ASSERT_TRUE(scene.physics().SphereCast(Vector3(0, 2, 0), 0.5f, Vector3(0, -1, 0), hit, 5));
  // The distance is how far the centre travels: 2 down to 0.5, one radius above the floor's top at
  // 0.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  // Sweeping down beside the post meets it first, then the floor.
  EXPECT_EQ(Names(scene.physics().SphereCastAll(Vector3(4, 3, 0.5f), 0.5f, Vector3(0, -1, 0), 5)),
            (std::vector<std::string>{"post", "floor"}));
}

// Ignoring a collider takes out that one alone, even when it shares a body with others: with the
// near box ignored, the far box of the same cart is still hit. The capsule never blocks a cast
// here, since each cast starts inside it.
TEST(SphereCast, PassesByTheColliderItIsToldToIgnoreAndStillSeesTheRest) {
  PhysicsScene scene;
  scene.Floor();
  // A character: a capsule on its body, and a second body of two boxes (a compound) ahead of it.
  SceneObject& character = scene.test().Create("character", Vector3(0));
  CapsuleCollider& capsule = character.AddComponent<CapsuleCollider>();
  capsule.SetCenter(Vector3(0, 0.9f, 0));
  capsule.SetRadius(0.3f);
  capsule.SetHeight(1.8f);
  character.AddComponent<Rigidbody>().SetKinematic(true);
  SceneObject& cart = scene.test().Create("cart", Vector3(3, 0.5f, 0));
  cart.AddComponent<Rigidbody>().SetKinematic(true);
  // The position given is in world space and is set before parenting, so SetParent has to keep the
  // box where it stands for the expected distances to hold.
  const auto cartBox = [&](const char* name, float x) -> BoxCollider& {
    SceneObject& box = scene.test().Create(name, Vector3(x, 0.5f, 0));
    box.transform().SetParent(&cart.transform());
    return box.AddComponent<BoxCollider>();
  };
  // The boxes are 1 wide, so this one starts at x = 2 and the far one at 3.2. Less the ball's
  // radius of 0.1, the casts travel 1.9 and 3.1.
  const BoxCollider& nearBox = cartBox("near box", 2.5f);
  cartBox("far box", 3.7f);
  struct Case {
    const char* what;
    Vector3 origin;
    Vector3 direction;
    const Collider* ignored;
    const char* expected;  // nullptr: no hit
    // Compared only when a hit is expected, so the row without one leaves it at 0.
    float distance;
  };
  const Case cases[] = {
      {"the ground probe from inside the capsule", Vector3(0, 0.9f, 0), Vector3(0, -1, 0), &capsule, "floor",
       0.8f},
      {"the same, ignoring the floor instead", Vector3(0, 0.9f, 0), Vector3(0, -1, 0),
       scene.world().FindFirst<BoxCollider>(), nullptr, 0},
      {"a cast ahead past the cart's near box", Vector3(0, 0.5f, 0), Vector3(1, 0, 0), &nearBox, "far box",
       3.1f},
      {"a cast ahead, nothing ignored", Vector3(0, 0.5f, 0), Vector3(1, 0, 0), nullptr, "near box", 1.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RayHit hit;
    // The ignored collider is passed by reference, so a row without one has to call the other
    // overload.
    const bool found = c.ignored ? scene.physics().SphereCast(c.origin, 0.1f, c.direction, hit, 5, *c.ignored)
                                 : scene.physics().SphereCast(c.origin, 0.1f, c.direction, hit, 5);
    ASSERT_EQ(found, c.expected != nullptr);
    if (found) {
      EXPECT_EQ(hit.collider->sceneObject().name(), c.expected);
      EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    }
  }
}

TEST(Queries, AScaledColliderIsAsLargeAsItsScaleAndFollowsAChangeOfIt) {
  PhysicsScene scene;
  SceneObject& box = scene.StaticBox("box", Vector3(0), Vector3(1));
  box.transform().SetLocalScale(Vector3(3, 1, 1));
  EXPECT_TRUE(scene.physics().Raycast(Vector3(1.2f, 5, 0), Vector3(0, -1, 0)));
  box.transform().SetLocalScale(Vector3(1));
  scene.physics().SyncTransforms();
  EXPECT_FALSE(scene.physics().Raycast(Vector3(1.2f, 5, 0), Vector3(0, -1, 0)));
}

// The order is that of creation, not of distance: b comes before a, and the box at the very centre
// is only third. The boxes at 1.2 begin 0.7 from the centre, within the radius of 1.
TEST(SphereOverlap, ReportsEveryColliderTouchingTheBallInCreationOrder) {
  PhysicsScene scene;
  SceneObject& far = scene.StaticBox("far", Vector3(10, 0, 0), Vector3(1));
  SceneObject& b = scene.StaticBox("b", Vector3(1.2f, 0, 0), Vector3(1));
  SceneObject& a = scene.StaticBox("a", Vector3(-1.2f, 0, 0), Vector3(1));
  SceneObject& inside = scene.StaticBox("inside", Vector3(0), Vector3(0.2f));
  SceneObject& ball = scene.DynamicSphere("ball", Vector3(0, 1.2f, 0), 0.5f);
  ball.GetComponent<Rigidbody>()->SetGravityOn(false);
  SceneObject& zone = scene.StaticBox("zone", Vector3(0, -1.2f, 0), Vector3(1));
  zone.GetComponent<Collider>()->SetTrigger(true);
  a.SetLayer(kEnemyLayer);
  (void)far;
  (void)b;
  (void)inside;

  Physics physics = scene.physics();
  EXPECT_EQ(Names(physics.SphereOverlap(Vector3(0), 1)),
            (std::vector<std::string>{"b", "a", "inside", "ball", "zone"}));
  EXPECT_EQ(Names(physics.SphereOverlap(Vector3(0), 1, LayerMask::Of(kEnemyLayer))),
            (std::vector<std::string>{"a"}));
  EXPECT_EQ(Names(physics.SphereOverlap(Vector3(0), 1, Physics::kAllLayers, TriggerQuery::Skip)),
            (std::vector<std::string>{"b", "a", "inside", "ball"}));
  EXPECT_TRUE(physics.SphereOccupied(Vector3(10, 0, 0), 0.1f));
  EXPECT_FALSE(physics.SphereOccupied(Vector3(5, 0, 0), 1));
  EXPECT_TRUE(physics.SphereOverlap(Vector3(5, 0, 0), -1).empty());

  // Room for three of the five: the first three in creation order are kept, and the flag tells
  // that others were left out.
  std::vector<Collider*> buffer(3, nullptr);
  const QueryCount written = physics.SphereOverlapNonAlloc(Vector3(0), 1, buffer);
  EXPECT_EQ(written.count, 3);
  EXPECT_TRUE(written.truncated) << "five touch the ball";
  EXPECT_EQ(Names(buffer), (std::vector<std::string>{"b", "a", "inside"}));
  // The buffer is used again without clearing, so the count is what tells how many entries belong
  // to this query.
  const QueryCount enemies = physics.SphereOverlapNonAlloc(Vector3(0), 1, buffer, LayerMask::Of(kEnemyLayer));
  EXPECT_EQ(enemies.count, 1);
  EXPECT_FALSE(enemies.truncated);
}

// Both limbs hang under one body, yet the answer names the limb touched. The small ball reaches x
// = -0.8, inside the left limb's span from -0.9 to -0.3 and well away from the right one.
TEST(SphereOverlap, FindsTheChildCollidersOfABodySeparately) {
  PhysicsScene scene;
  SceneObject& body = scene.test().Create("enemy", Vector3(0));
  body.AddComponent<Rigidbody>().SetKinematic(true);
  for (const float x : {-0.6f, 0.6f}) {
    SceneObject& limb = scene.test().Create(x < 0 ? "left" : "right", Vector3(x, 0, 0));
    limb.transform().SetParent(&body.transform());
    limb.AddComponent<SphereCollider>().SetRadius(0.3f);
  }
  EXPECT_EQ(Names(scene.physics().SphereOverlap(Vector3(-1, 0, 0), 0.2f)),
            (std::vector<std::string>{"left"}));
  EXPECT_EQ(Names(scene.physics().SphereOverlap(Vector3(0), 1)), (std::vector<std::string>{"left", "right"}));
}

// A crowd's bone triggers follow their animated bodies: a ray finds one where its body was put,
// after the physics step and after a sync between steps alike.
TEST(Raycast, FindsATriggerThatFollowsAMovedBodyWhereTheBodyNowIs) {
  for (const float frameTime : {1.0f / 30, 1.0f / 60}) {
    PhysicsScene scene;
    SceneObject& bone = scene.test().Create("bone", Vector3(0));
    bone.AddComponent<Rigidbody>().SetKinematic(true);
    SceneObject& limb = scene.test().Create("limb", Vector3(0));
    limb.transform().SetParent(&bone.transform());
    SphereCollider& trigger = limb.AddComponent<SphereCollider>();
    trigger.SetRadius(0.3f);
    trigger.SetTrigger(true);
    Vector3 place(0);
    // Captures the place by reference, so changing the variable below redirects the bone at the
    // next physics step, from inside that step.
    bone.AddComponent<FixedStep>().call = [&] { bone.transform().SetPosition(place); };
    // The trigger is the scene's only collider, so any hit means that it was found.
    const auto foundAt = [&](float x) {
      return scene.physics().Raycast(Vector3(x, 5, 0), Vector3(0, -1, 0), 10, Physics::kAllLayers,
                                     TriggerQuery::Include);
    };
    // x - 2 is where the bone stood before: 0 in the first round, 2 in the second. With a radius
    // of 0.3 the old and new spots cannot be confused.
    for (const float x : {2.0f, 4.0f}) {
      place = Vector3(x, 0, 0);
      scene.test().StepSeconds(0.1f, frameTime);
      EXPECT_TRUE(foundAt(x)) << "after the step, frame time " << frameTime;
      EXPECT_FALSE(foundAt(x - 2)) << "after the step, frame time " << frameTime;
    }
    // Moved outside a step and only synced. A step here would run the callback and put the bone
    // back at 4.
    bone.transform().SetPosition(Vector3(-3, 0, 0));
    scene.physics().SyncTransforms();
    EXPECT_TRUE(foundAt(-3)) << "after a sync, frame time " << frameTime;
    EXPECT_FALSE(foundAt(4)) << "after a sync, frame time " << frameTime;
  }
}

// A sight test after the few colliders of one layer among many is answered without walking the
// whole world's bounds; what it finds must be what the walk would find.
TEST(SphereOverlap, TheFewCollidersOfALayerAmongManyAreFoundAsTheWholeWorldWouldFindThem) {
  PhysicsScene scene;
  // Eight columns by five rows, x from -4 to 3 and z from -2 to 2, all left off the enemy layer.
  for (int i = 0; i < 40; ++i) {
    scene.StaticBox("crate", Vector3(static_cast<float>(i % 8) - 4, 0, static_cast<float>(i / 8) - 2),
                    Vector3(0.5f));
  }
  // Returns the object it was given, so a call can go on to reach its components.
  const auto onEnemyLayer = [](SceneObject& object) -> SceneObject& {
    object.SetLayer(kEnemyLayer);
    return object;
  };
  onEnemyLayer(scene.StaticBox("near", Vector3(1.5f, 1, 0), Vector3(1)));
  onEnemyLayer(scene.StaticBox("far", Vector3(9, 0, 0), Vector3(1)));
  onEnemyLayer(scene.StaticBox("zone", Vector3(-1.5f, 1, 0), Vector3(1)))
      .GetComponent<Collider>()
      ->SetTrigger(true);
  // A body whose two limbs are on different layers: one Bullet object, one limb to be found.
  SceneObject& body = scene.test().Create("body", Vector3(0, 1, 1.5f));
  body.AddComponent<Rigidbody>().SetKinematic(true);
  for (const float x : {-0.4f, 0.4f}) {
    SceneObject& limb = scene.test().Create(x < 0 ? "left arm" : "right arm", Vector3(x, 1, 1.5f));
    limb.transform().SetParent(&body.transform());
    limb.AddComponent<SphereCollider>().SetRadius(0.3f);
    if (x < 0) {
      limb.SetLayer(kEnemyLayer);
    }
  }
  SceneObject& joining = scene.StaticBox("joining", Vector3(0, 1, -1.5f), Vector3(1));
  SceneObject& leaving = onEnemyLayer(scene.StaticBox("leaving", Vector3(0, 2.5f, 0), Vector3(1)));
  // The step comes before the layers change, so the later queries must notice a change made to
  // colliders the physics world already knows.
  scene.Steps(1);
  // The far box starts at x = 8.5, beyond the ball's reach of 2, and the right arm is on another
  // layer.
  EXPECT_EQ(Names(scene.physics().SphereOverlap(Vector3(0, 1, 0), 2, LayerMask::Of(kEnemyLayer))),
            (std::vector<std::string>{"near", "zone", "left arm", "leaving"}));
  joining.SetLayer(kEnemyLayer);  // no step between the change and the queries
  leaving.SetLayer(0);

  struct Case {
    const char* what;
    TriggerQuery triggers;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"with triggers", TriggerQuery::Include, {"near", "zone", "left arm", "joining"}},
      {"without triggers", TriggerQuery::Skip, {"near", "left arm", "joining"}},
  };
  Physics physics = scene.physics();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Names(physics.SphereOverlap(Vector3(0, 1, 0), 2, LayerMask::Of(kEnemyLayer), c.triggers)),
              c.expected);
    // The reference answer: the same ball and trigger setting over all layers, filtered by layer
    // afterwards. Erasing keeps the order of what remains, so the creation order is compared too.
    std::vector<Collider*> everything =
        physics.SphereOverlap(Vector3(0, 1, 0), 2, Physics::kAllLayers, c.triggers);
    std::erase_if(everything,
                  [](const Collider* found) { return found->sceneObject().layer() != kEnemyLayer; });
    EXPECT_EQ(Names(everything), c.expected) << "the walk over every bound agrees";
  }
}

TEST(MeshQueries, RaysHitTheFrontOfAMeshOnly) {
  PhysicsScene scene;
  SceneObject& ground = scene.test().Create("ground", Vector3(0));
  // The corners of both triangles are ordered so that their normals, by the right-hand rule, point
  // to +y. Reversing the indices would turn the front face down.
  ground.AddComponent<MeshCollider>().SetMesh(
      {Vector3(-5, 0, -5), Vector3(-5, 0, 5), Vector3(5, 0, 5), Vector3(5, 0, -5)}, {0, 1, 2, 0, 2, 3});
  RayHit hit;
  ASSERT_TRUE(scene.physics().Raycast(Vector3(1, 3, 1), Vector3(0, -1, 0), hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  // The ray lands at x = z = 1, on the diagonal shared by both triangles, so either index is a
  // valid answer.
  EXPECT_GE(hit.triangleIndex, 0);
  // The same spot from below meets the back of the sheet, which a ray passes through.
  EXPECT_FALSE(scene.physics().Raycast(Vector3(1, -3, 1), Vector3(0, 1, 0), hit));
  EXPECT_TRUE(scene.physics().SphereOccupied(Vector3(0, 0.2f, 0), 0.3f));
}

}  // namespace
}  // namespace engine::testing
