/*
 * Pins down the conventions of the transform tree: the order of Euler angles, how a world
 * placement follows from the ancestors, what reparenting keeps, and when listeners are told of a
 * change. Most tests build a small tree in a fresh world, change one node and read another, since
 * a placement that has already been read must still follow later changes above it. Object lookups
 * and the ranges of the random generator are checked at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/TransformListener.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// The tolerance is absolute and applies to each component by itself; it absorbs the rounding that
// rotations leave behind.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EulerDegrees, ApplyZThenXThenY) {
  // 90 about z turns right into up; then 90 about x turns up into... forward; then y turns it.
  const Quaternion rotation = math::Euler(90, 90, 90);
  // The rightmost factor of a quaternion product acts first, so this is z, then x, then y. Here
  // right becomes up, then forward, and the turn about y brings it back to right.
  const Quaternion composed = math::AngleAxis(90, math::kUp) * math::AngleAxis(90, math::kRight) *
                              math::AngleAxis(90, math::kForward);
  ExpectNear(rotation * math::kRight, composed * math::kRight);
  ExpectNear(math::Euler(0, 90, 0) * math::kForward, math::kRight);
  ExpectNear(math::Euler(90, 0, 0) * math::kForward, -math::kUp);
}

TEST(EulerDegrees, RoundTripThroughTheQuaternion) {
  const Vector3 cases[] = {{0, 0, 0},    {30, 0, 0},    {0, 45, 0},    {0, 0, 60},
                           {10, 20, 30}, {350, 200, 5}, {80, 270, 100}};
  for (const Vector3& degrees : cases) {
    const Quaternion rotation = math::Euler(degrees);
    // Compares rotations and not angles, because one rotation has several sets of angles: 350 and
    // -10 about x are the same turn.
    const Quaternion again = math::Euler(math::EulerDegrees(rotation));
    EXPECT_LT(math::Angle(rotation, again), 0.01f) << degrees.x << "," << degrees.y << "," << degrees.z;
  }
}

TEST(Transform, ChildrenFollowTheirParentsPlacement) {
  TestWorld test;
  SceneObject& parent = test.Create("parent", Vector3(1, 0, 0));
  parent.transform().SetRotation(math::Euler(0, 90, 0));
  parent.transform().SetLocalScale(Vector3(2));
  SceneObject& child = test.Create("child");
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition(Vector3(0, 0, 1));

  // Scale acts first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns to
  // (2, 0, 0), and the parent's (1, 0, 0) makes it (3, 0, 0).
  ExpectNear(child.transform().position(), Vector3(3, 0, 0));
  ExpectNear(child.transform().forward(), math::kRight);
  ExpectNear(child.transform().right(), -math::kForward);
  ExpectNear(child.transform().up(), math::kUp);
  // The same steps undone in reverse: subtracting the parent's position gives (2, 0, 0), turning
  // back (0, 0, 2), halving (0, 0, 1).
  ExpectNear(parent.transform().InverseTransformPoint(Vector3(3, 0, 0)), Vector3(0, 0, 1));
}

TEST(Transform, AWorldPlacementReadEarlierFollowsLaterMovesOfAnyAncestor) {
  TestWorld test;
  SceneObject& root = test.Create("root");
  SceneObject& middle = test.Create("middle");
  SceneObject& leaf = test.Create("leaf");
  middle.transform().SetParent(&root.transform(), false);
  leaf.transform().SetParent(&middle.transform(), false);
  leaf.transform().SetLocalPosition(Vector3(0, 0, 1));
  // This read matters: it has the placement worked out before the ancestors move, so a stale
  // result would show in the checks below.
  ExpectNear(leaf.transform().position(), Vector3(0, 0, 1));

  root.transform().SetPosition(Vector3(5, 0, 0));
  ExpectNear(leaf.transform().position(), Vector3(5, 0, 1));
  middle.transform().SetLocalRotation(math::Euler(0, 90, 0));
  // The turn of the middle object swings the leaf's offset from (0, 0, 1) to (1, 0, 0), added to
  // the root's (5, 0, 0).
  ExpectNear(leaf.transform().position(), Vector3(6, 0, 0));
  ExpectNear(leaf.transform().forward(), math::kRight);

  SceneObject& other = test.Create("other", Vector3(0, 10, 0));
  middle.transform().SetParent(&other.transform(), false);
  // With false the middle object keeps its local placement, quarter turn included, so the leaf
  // sits at (0, 10, 0) + (1, 0, 0).
  ExpectNear(leaf.transform().position(), Vector3(1, 10, 0));
  const std::uint64_t before = leaf.transform().version();
  other.transform().SetPosition(Vector3(0, 20, 0));
  EXPECT_NE(leaf.transform().version(), before) << "systems see an ancestor's move as the leaf's";
}

TEST(Transform, ReparentingKeepsOrResetsTheWorldPlacement) {
  TestWorld test;
  SceneObject& parent = test.Create("parent", Vector3(10, 0, 0));
  parent.transform().SetRotation(math::Euler(0, 180, 0));
  SceneObject& kept = test.Create("kept", Vector3(1, 2, 3));
  SceneObject& reset = test.Create("reset", Vector3(1, 2, 3));

  kept.transform().SetParent(&parent.transform(), true);
  reset.transform().SetParent(&parent.transform(), false);

  ExpectNear(kept.transform().position(), Vector3(1, 2, 3));
  ExpectNear(reset.transform().localPosition(), Vector3(1, 2, 3));
  // The local numbers were kept, so the parent's half turn makes (1, 2, 3) into (-1, 2, -3), and
  // adding (10, 0, 0) gives (9, 2, -3).
  ExpectNear(reset.transform().position(), Vector3(9, 2, -3));
  EXPECT_EQ(parent.transform().childCount(), 2);
  EXPECT_EQ(parent.transform().GetChild(0), &kept.transform());

  // Without a second argument SetParent keeps the world placement, as the next check shows.
  kept.transform().SetParent(nullptr);
  ExpectNear(kept.transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(parent.transform().childCount(), 1);
}

TEST(Transform, RefusesToBecomeItsOwnDescendant) {
  TestWorld test;
  SceneObject& parent = test.Create("parent");
  SceneObject& child = test.Create("child");
  child.transform().SetParent(&parent.transform());
  // Accepting this would close a loop with no root, so the call changes nothing and logs the
  // reason.
  parent.transform().SetParent(&child.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr);
  EXPECT_TRUE(test.log().Contains("cannot become a child of its own descendant"));
}

TEST(Transform, LookAtTurnsForwardTowardThePoint) {
  TestWorld test;
  SceneObject& looker = test.Create("looker", Vector3(0, 0, 0));
  looker.transform().LookAt(Vector3(5, 0, 5));
  // Only the direction counts, not the distance; the target is level with the looker, so up stays
  // as it was.
  ExpectNear(looker.transform().forward(), glm::normalize(Vector3(1, 0, 1)));
  ExpectNear(looker.transform().up(), math::kUp);
}

TEST(Transform, FindsChildrenByNameAndPath) {
  TestWorld test;
  SceneObject& root = test.Create("root");
  SceneObject& arm = test.Create("Arm");
  SceneObject& hand = test.Create("RightHandRef");
  arm.transform().SetParent(&root.transform());
  hand.transform().SetParent(&arm.transform());
  EXPECT_EQ(root.transform().Find("Arm"), &arm.transform());
  EXPECT_EQ(root.transform().Find("Arm/RightHandRef"), &hand.transform());
  // A bare name matches direct children only, so a grandchild needs its path. That path leaves out
  // the starting object's own name, while HierarchyPath and the world's Find begin with the
  // root's.
  EXPECT_EQ(root.transform().Find("RightHandRef"), nullptr);
  EXPECT_EQ(hand.HierarchyPath(), "root/Arm/RightHandRef");
  EXPECT_EQ(test.world().Find("root/Arm/RightHandRef"), &hand);
}

// Counts what one transform told it.
struct Told final : TransformListener {
  int moves = 0;
  int children = 0;
  int layers = 0;
  void TransformMoved(Transform& /*transform*/) override { ++moves; }
  void ChildrenChanged(Transform& /*transform*/) override { ++children; }
  void LayerChanged(Transform& /*transform*/) override { ++layers; }
};

TEST(TransformListeners, HearOwnMovesAlwaysAndAnAncestorsMoveOnceUntilThePlacementIsComputed) {
  TestWorld test;
  SceneObject& root = test.Create("root");
  SceneObject& leaf = test.Create("leaf");
  leaf.transform().SetParent(&root.transform(), false);
  Told told;
  leaf.transform().AddListener(told);
  // If the second registration counted, each move would be told twice and the totals below would
  // double.
  leaf.transform().AddListener(told);  // once only
  // Brings the leaf up to date, so that the root's first move has something to put out of date and
  // is told.
  leaf.transform().UpdateWorldPlacement();

  root.transform().SetLocalPosition(Vector3(1, 0, 0));
  root.transform().SetLocalPosition(Vector3(2, 0, 0));
  EXPECT_EQ(told.moves, 1) << "the second move of the root finds the leaf already out of date";
  leaf.transform().SetLocalPosition(Vector3(0, 1, 0));
  leaf.transform().SetLocalRotation(math::Euler(0, 90, 0));
  EXPECT_EQ(told.moves, 3) << "its own moves are always told";
  // Reading the position computes the placement again, which is what lets the root's next move be
  // heard.
  ExpectNear(leaf.transform().position(), Vector3(2, 1, 0));
  root.transform().Translate(Vector3(1, 0, 0));
  EXPECT_EQ(told.moves, 4) << "read again, it hears the next move of the root";

  const std::uint64_t before = leaf.transform().version();
  // The leaf has not been read since the last move, so its listener hears nothing of this one and
  // the count is still 4 below. The version changes all the same.
  root.transform().SetLocalScale(Vector3(2));
  EXPECT_NE(leaf.transform().version(), before);

  leaf.transform().RemoveListener(told);
  leaf.transform().SetLocalPosition(Vector3(0));
  EXPECT_EQ(told.moves, 4) << "removed, it hears nothing";
}

TEST(TransformListeners, HearChildrenComeGoAndReorderAndTheLayerChange) {
  TestWorld test;
  SceneObject& root = test.Create("root");
  SceneObject& first = test.Create("first");
  SceneObject& second = test.Create("second");
  Told told;
  root.transform().AddListener(told);
  first.transform().SetParent(&root.transform());
  second.transform().SetParent(&root.transform());
  EXPECT_EQ(told.children, 2);
  second.transform().SetSiblingIndex(0);
  EXPECT_EQ(told.children, 3);
  first.transform().SetParent(nullptr);
  EXPECT_EQ(told.children, 4);
  // A child destroyed at once counts as a change of children too, without a step in between.
  test.world().DestroyNow(second);
  EXPECT_EQ(told.children, 5);

  root.SetLayer(3);
  root.SetLayer(3);
  root.SetLayer(40);  // refused
  // Only the first call counts: the second sets the layer it already has, and the third is
  // refused.
  EXPECT_EQ(told.layers, 1);
  EXPECT_EQ(told.moves, 0) << "the root itself never moved";
}

TEST(Lookups, ByTagAndByTypeInHierarchyOrderActiveObjectsOnly) {
  // Has no Reflect, so these lookups work by C++ type and need no registered name.
  struct Marker : Component {};
  TestWorld test;
  SceneObject& hidden = test.Create("hidden");
  hidden.SetTag("Player");
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  SceneObject& parent = test.Create("parent");
  parent.SetTag("Player");
  SceneObject& child = test.Create("child");
  child.transform().SetParent(&parent.transform());
  Marker& childMarker = child.AddComponent<Marker>();

  // The hidden object comes first and has the same tag and component, so it would be found here if
  // inactive objects counted.
  EXPECT_EQ(test.world().FindByTag("Player"), &parent);
  EXPECT_EQ(test.world().FindFirst<Marker>(), &childMarker);
  EXPECT_EQ(test.world().FindAll<Marker>(true).size(), 2u);
  EXPECT_EQ(parent.GetComponentInChildren<Marker>(), &childMarker);
  EXPECT_EQ(child.GetComponentInParent<Marker>(), &childMarker) << "itself first";
  // This search goes from the object upwards, so a marker on its child is not found.
  EXPECT_EQ(parent.GetComponentInParent<Marker>(), nullptr);
  EXPECT_EQ(parent.GetComponent<Marker>(), nullptr);
}

TEST(Random, FloatRangesAreInclusiveAndIntegerRangesExcludeTheTop) {
  Random random(7);
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 5000; ++i) {
    const int value = random.Range(0, 3);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 3);
    const int inclusive = random.RangeInclusive(25, 50);
    sawLow |= inclusive == 25;
    sawHigh |= inclusive == 50;
    // The argument types choose the rule: float bounds may both be returned, while Range(0, 3)
    // with integers gives 0, 1 or 2.
    const float f = random.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  // 5000 draws over 26 values make missing either end very unlikely, and the fixed seed makes each
  // run draw the same.
  EXPECT_TRUE(sawLow && sawHigh);
  Random a(42);
  Random b(42);
  EXPECT_EQ(a.Range(0.0f, 100.0f), b.Range(0.0f, 100.0f)) << "the same seed gives the same values";
}

}  // namespace
}  // namespace engine::testing
