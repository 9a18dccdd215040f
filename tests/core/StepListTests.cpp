// The world keeps per-step lists and a cached active-in-tree flag; these tests change the tree in
// the ways that could leave either stale and check that the steps still reach exactly the
// components they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

// Every step visits the recorders in hierarchy order, whatever the frames before made, moved and
// destroyed: new roots and new trees (a copy of a template is built as roots first, then parented),
// new trees placed under existing objects, objects moved, reordered, kept across scenes or
// destroyed, components added and destroyed.
TEST_P(StepLists, StepsFollowHierarchyOrderAsTheTreeChanges) {
  World& world = test.world();
  std::mt19937 random(7);
  std::vector<Ref<SceneObject>> objects;
  int made = 0;
  const auto pick = [&]() -> SceneObject* {
    std::erase_if(objects, [](const Ref<SceneObject>& object) { return !object; });
    if (objects.empty()) {
      return nullptr;
    }
    return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random)].Get();
  };
  const auto create = [&](Transform* parent) -> SceneObject& {
    SceneObject& object = test.Create("o" + std::to_string(made));
    if (parent) {
      object.transform().SetParent(parent, false);
    }
    AddRecorder(object, journal, "r" + std::to_string(made++));
    objects.emplace_back(object);
    return object;
  };
  const auto expected = [&](const char* step) {
    std::vector<std::string> order;
    world.VisitHierarchy([&](SceneObject& object) {
      for (Recorder* recorder : object.GetComponents<Recorder>()) {
        order.push_back(recorder->label + "." + step);
      }
    });
    return order;
  };
  const auto ran = [&](const char* step) {
    const std::string suffix = std::string(".") + step;
    std::vector<std::string> order;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(order),
                 [&](const std::string& entry) { return entry.ends_with(suffix); });
    return order;
  };
  for (int i = 0; i < 6; ++i) {
    create(nullptr);
  }
  world.KeepAcrossScenes(create(nullptr));
  for (int frame = 0; frame < 150; ++frame) {
    for (int change = 0; change < 3; ++change) {
      SceneObject* some = pick();
      // Moving what is already listed makes the lists again: only every fifth frame does.
      switch (std::uniform_int_distribution<int>(0, frame % 5 == 0 ? 8 : 4)(random)) {
        case 0:
          create(nullptr);
          break;
        case 1: {
          SceneObject& root = create(nullptr);
          create(&root.transform());
          create(&root.transform());
          break;
        }
        case 2:
          if (some) {
            create(&some->transform());
          }
          break;
        case 3:
          if (some) {
            world.Destroy(*some);
          }
          break;
        case 4:
          if (some) {
            if (Recorder* recorder = some->GetComponent<Recorder>()) {
              world.DestroyNow(*recorder);
            }
          }
          break;
        case 5:
          if (SceneObject* parent = pick();
              some && parent && !parent->transform().IsChildOf(some->transform())) {
            some->transform().SetParent(&parent->transform());
          }
          break;
        case 6:
          if (some) {
            some->transform().SetSiblingIndex(0);
          }
          break;
        case 7:
          if (some) {
            AddRecorder(*some, journal, "r" + std::to_string(made++));
          }
          break;
        default:
          if (some) {
            world.KeepAcrossScenes(*some);
          }
          break;
      }
    }
    // What is destroyed this frame still takes its steps: the order is the one the frame begins with.
    const std::vector<std::string> frameOrder = expected("OnFrame");
    const std::vector<std::string> lateOrder = expected("OnLateFrame");
    const std::vector<std::string> physicsOrder = expected("OnPhysicsStep");
    journal.clear();
    Step();
    ASSERT_EQ(ran("OnFrame"), frameOrder) << "frame " << frame;
    ASSERT_EQ(ran("OnLateFrame"), lateOrder) << "frame " << frame;
    std::vector<std::string> physics = ran("OnPhysicsStep");
    if (!physics.empty()) {
      physics.resize(physicsOrder.size());  // the first of the frame's physics steps
      ASSERT_EQ(physics, physicsOrder) << "frame " << frame;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, StepLists, ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f));

}  // namespace
}  // namespace engine::testing
