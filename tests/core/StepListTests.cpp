// The world keeps per-step lists and a cached active-in-tree flag; these tests change the tree in
// the ways that could leave either stale and check that the steps still reach exactly the
// components they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

int Count(const Journal& journal, const std::string& entry) {
  return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// Overrides its frame step out of reach of the world's type check.
class PrivateStepper : public Component {
 public:
  int frames = 0;
  static void Reflect(TypeBuilder<PrivateStepper>& type) { type.Name("PrivateStepper"); }

 private:
  void OnFrame() override { ++frames; }
};

// Takes its steps from its base.
class DerivedRecorder : public Recorder {
 public:
  using Recorder::Recorder;
};

// Runs `action` once, in its first OnFrame.
class OneShot : public Component {
 public:
  std::function<void()> action;
  void OnFrame() override {
    if (action) {
      std::exchange(action, nullptr)();
    }
  }
};

class StepLists : public ::testing::TestWithParam<float> {
 protected:
  void Step(int frames = 1) { test.Step(frames, GetParam()); }

  Journal journal;  // outlives the world, which reports OnDisabled and OnDestroyed as it ends
  TestWorld test;
};

TEST_P(StepLists, TypesThatOverrideAStepPrivatelyOrThroughABaseAreStepped) {
  SceneObject& object = test.Create("a");
  PrivateStepper& added = object.AddComponent<PrivateStepper>();
  auto& created =
      static_cast<PrivateStepper&>(object.AddComponent(TypeInfoOf<PrivateStepper>().createComponent()));
  object.AddComponent<DerivedRecorder>(journal, "derived");
  Step(3);
  EXPECT_EQ(added.frames, 3);
  EXPECT_EQ(created.frames, 3) << "made by the type registry";
  EXPECT_EQ(Count(journal, "derived.OnFrame"), 3);
  EXPECT_EQ(Count(journal, "derived.OnLateFrame"), 3);
}

TEST_P(StepLists, ReparentingUnderAnInactiveParentAndBackFollowsTheParent) {
  SceneObject& hidden = test.Create("hidden");
  hidden.SetActive(false);
  SceneObject& child = test.Create("child");
  SceneObject& grandchild = test.Create("grandchild");
  grandchild.transform().SetParent(&child.transform());
  AddRecorder(grandchild, journal, "g");
  Step();

  child.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(grandchild.activeInTree());
  EXPECT_EQ(journal.back(), "g.OnDisabled");
  journal.clear();
  Step();
  EXPECT_EQ(Count(journal, "g.OnFrame"), 0);

  child.transform().SetParent(nullptr);
  EXPECT_TRUE(grandchild.activeInTree());
  Step();
  EXPECT_EQ(Count(journal, "g.OnEnabled"), 1);
  EXPECT_EQ(Count(journal, "g.OnFrame"), 1);

  // Activating the hidden parent reaches a child that was moved under it while it was inactive.
  grandchild.transform().SetParent(&hidden.transform());
  hidden.SetActive(true);
  EXPECT_TRUE(grandchild.activeInTree());
  journal.clear();
  Step();
  EXPECT_EQ(Count(journal, "g.OnFrame"), 1);
}

TEST_P(StepLists, DeactivatingOrActivatingDuringAStepTakesEffectWithinThatStep) {
  SceneObject& first = test.Create("first");
  SceneObject& later = test.Create("later");
  SceneObject& parked = test.Create("parked");
  SceneObject& parkedChild = test.Create("parkedChild");
  parkedChild.transform().SetParent(&parked.transform());
  OneShot& shot = first.AddComponent<OneShot>();
  AddRecorder(later, journal, "later");
  AddRecorder(parkedChild, journal, "parked");
  Step();  // both started
  parked.SetActive(false);
  shot.action = [&] {
    later.SetActive(false);
    parked.SetActive(true);
  };
  journal.clear();
  Step();
  EXPECT_EQ(Count(journal, "later.OnFrame"), 0) << "deactivated earlier in the same step";
  EXPECT_EQ(Count(journal, "parked.OnFrame"), 1) << "reactivated earlier in the same step";
}

TEST_P(StepLists, ComponentsAddedOrDestroyedDuringAStepJoinNextFrameOrStopAtOnce) {
  SceneObject& first = test.Create("first");
  SceneObject& victim = test.Create("victim");
  SceneObject& host = test.Create("host");
  OneShot& shot = first.AddComponent<OneShot>();
  Recorder& doomed = AddRecorder(victim, journal, "victim");
  Step();
  shot.action = [&] {
    test.world().DestroyNow(doomed);
    AddRecorder(host, journal, "added");
  };
  journal.clear();
  Step();
  EXPECT_EQ(Count(journal, "victim.OnFrame"), 0) << "destroyed before its turn";
  EXPECT_EQ(Count(journal, "victim.OnLateFrame"), 0);
  EXPECT_EQ(Count(journal, "added.OnFrame"), 0) << "added during the step";
  journal.clear();
  Step();
  EXPECT_EQ(Count(journal, "added.OnBegin"), 1);
  EXPECT_EQ(Count(journal, "added.OnFrame"), 1);
  EXPECT_EQ(Count(journal, "victim.OnFrame"), 0);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, StepLists, ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f));

}  // namespace
}  // namespace engine::testing
