/*
 * Pins down when component callbacks and system steps run within a frame, and when a scene switch
 * takes effect. Recorders and the recording system append "label.Callback" entries to a Journal,
 * and the tests compare its exact content or positions after stepping a TestWorld by hand.
 * Callbacks that run at once show up before the next Step, the others only after it. The scene
 * tests ask SceneSwitcher for a load, step the world, and then look for objects by name to see
 * which scene is there.
 */
#include <gtest/gtest.h>

#include "engine/content/ProjectSettings.h"
#include "engine/content/SceneLoad.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/World.h"
#include "tests/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// Keeps the entries that begin with the prefix, in their order. Searching backwards from position
// 0 can match only at the start, so "a." does not pick up an entry that has it further on.
Journal Only(const Journal& journal, const std::string& prefix) {
  Journal filtered;
  for (const std::string& entry : journal) {
    if (entry.rfind(prefix, 0) == 0) {
      filtered.push_back(entry);
    }
  }
  return filtered;
}

TEST(FrameOrder, StepsRunInTheDesignedOrderWithOnePhysicsStepPerFrameOfTwentyMilliseconds) {
  Journal journal;  // outlives the world, which reports OnDisabled and OnDestroyed as it ends
  TestWorld test;
  test.world().System<RecordingSystem>().journal = &journal;
  SceneObject& object = test.Create("a");
  AddRecorder(object, journal, "a");
  journal.clear();  // OnLoaded and OnEnabled ran when the component was added

  test.Step(2);

  // Two whole frames. They differ only in a.OnBegin, which runs once, ahead of the first physics
  // step. In both, a component's own physics callback comes before the system's physics step, and
  // its OnLateFrame follows the animation.
  const Journal expected = {"system.PollInput",
                            "a.OnBegin",
                            "a.OnPhysicsStep",
                            "system.PhysicsStep",
                            "a.OnFrame",
                            "system.Animate",
                            "a.OnLateFrame",
                            "system.AfterOnLateFrame",
                            "system.Render",
                            "system.EndFrame",
                            "system.PollInput",
                            "a.OnPhysicsStep",
                            "system.PhysicsStep",
                            "a.OnFrame",
                            "system.Animate",
                            "a.OnLateFrame",
                            "system.AfterOnLateFrame",
                            "system.Render",
                            "system.EndFrame"};
  EXPECT_EQ(journal, expected);
}

TEST(FrameOrder, AwakeAndOnEnableRunAtCreationAndStartBeforeTheFirstFrameStep) {
  Journal journal;  // outlives the world, which reports OnDisabled and OnDestroyed as it ends
  TestWorld test;
  SceneObject& object = test.Create("a");
  AddRecorder(object, journal, "a");
  // Comparing the whole journal also shows that OnBegin has not run yet; it waits for the first
  // step.
  EXPECT_EQ(journal, (Journal{"a.OnLoaded", "a.OnEnabled"}));
  test.Step();
  EXPECT_EQ(journal[2], "a.OnBegin");
}

TEST(FrameOrder, WithinAStepParentsComeBeforeChildrenAndSiblingsKeepTheirOrder) {
  Journal journal;  // outlives the world, which reports OnDisabled and OnDestroyed as it ends
  TestWorld test;
  SceneObject& root = test.Create("root");
  SceneObject& second = test.Create("second");
  SceneObject& child = test.scene().CreateObject("child");
  // Three orders are kept apart here: objects are created root, second, child, and components are
  // added second, child, root. Only walking the tree gives root, child, second, so a list in
  // either of the other orders would fail.
  child.transform().SetParent(&root.transform());
  AddRecorder(second, journal, "second");
  AddRecorder(child, journal, "child");
  AddRecorder(root, journal, "root");
  test.Step();
  journal.clear();
  test.Step();
  EXPECT_EQ(Only(journal, "root.OnFrame").size(), 1u);
  const Journal updates = {"root.OnFrame", "child.OnFrame", "second.OnFrame"};
  Journal seen;
  for (const std::string& entry : journal) {
    if (entry.ends_with(".OnFrame")) {
      seen.push_back(entry);
    }
  }
  EXPECT_EQ(seen, updates);
}

TEST(FrameOrder, PhysicsStepsFollowTheScaledClock) {
  struct Case {
    float frameTime;
    float timeScale;
    int frames;
    int expectedSteps;
  };
  // Expected steps are the scaled time divided by 0.02 s, with the remainder carried from frame to
  // frame. Ten frames of 0.01 s give 0.1 s and so 5 steps; ten of 0.02 s at half speed give the
  // same. The last case is cut from 1 s to 0.333 s, which holds 16 whole steps.
  const Case cases[] = {
      {0.02f, 1.0f, 10, 10},                       // one per frame
      {0.05f, 1.0f, 4, 10},                        // 0.2 s in 0.02 s steps
      {0.01f, 1.0f, 10, 5},                        // every other frame
      {0.02f, 0.0f, 10, 0},                        // time scale 0 runs none
      {0.02f, 0.5f, 10, 5},  {1.0f, 1.0f, 1, 16},  // a long frame is clamped to 1/3 s
  };
  // A new world for each case, so that no time left over from one case counts in the next.
  for (const Case& c : cases) {
    Journal journal;
    TestWorld test;
    AddRecorder(test.Create("a"), journal, "a");
    test.world().clock().SetTimeScale(c.timeScale);
    test.Step(c.frames, c.frameTime);
    EXPECT_EQ(Only(journal, "a.OnPhysicsStep").size(), static_cast<std::size_t>(c.expectedSteps))
        << "frame time " << c.frameTime << ", time scale " << c.timeScale;
  }
}

TEST(Lifecycle, InactiveObjectsAreNotAwokenUntilActivated) {
  Journal journal;  // outlives the world, which reports OnDisabled and OnDestroyed as it ends
  TestWorld test;
  SceneObject& object = test.Create("a");
  object.SetActive(false);
  AddRecorder(object, journal, "a");
  test.Step();
  EXPECT_TRUE(journal.empty());

  object.SetActive(true);
  test.Step();
  EXPECT_EQ(Only(journal, "a.").front(), "a.OnLoaded");
  EXPECT_EQ(journal[1], "a.OnEnabled");
  EXPECT_EQ(journal[2], "a.OnBegin");
}

TEST(Lifecycle, ADisabledComponentIsAwokenButNeitherEnabledNorStartedNorStepped) {
  Journal journal;  // outlives the world, which reports OnDisabled and OnDestroyed as it ends
  TestWorld test;
  SceneObject& object = test.Create("a");
  // On an active object, adding a component runs OnLoaded and OnEnabled at once. Deferring holds
  // that back long enough to disable the recorder first; AwakeTree then makes up for the wait.
  test.world().SetDeferAwake(true);
  Recorder& recorder = AddRecorder(object, journal, "a");
  recorder.SetEnabled(false);
  test.world().SetDeferAwake(false);
  test.world().AwakeTree(object);
  test.Step(3);
  EXPECT_EQ(journal, Journal{"a.OnLoaded"});

  recorder.SetEnabled(true);
  test.Step();
  // OnLoaded is not repeated: enabling picks up where the component stopped, with OnEnabled and
  // then OnBegin.
  EXPECT_EQ(journal[1], "a.OnEnabled");
  EXPECT_EQ(journal[2], "a.OnBegin");
}

TEST(Lifecycle, DeactivatingAParentDisablesItsChildrensComponents) {
  Journal journal;  // outlives the world, which reports OnDisabled and OnDestroyed as it ends
  TestWorld test;
  SceneObject& parent = test.Create("parent");
  SceneObject& child = test.Create("child");
  child.transform().SetParent(&parent.transform());
  AddRecorder(child, journal, "child");
  test.Step();
  journal.clear();

  parent.SetActive(false);
  // No step lies between, so SetActive itself calls OnDisabled down the tree. The child's own flag
  // stays set, which is why activating the parent again is enough to bring it back.
  EXPECT_EQ(journal, Journal{"child.OnDisabled"});
  EXPECT_TRUE(child.activeFlag());
  EXPECT_FALSE(child.activeInTree());
  test.Step();
  EXPECT_EQ(journal.size(), 1u);
  parent.SetActive(true);
  EXPECT_EQ(journal.back(), "child.OnEnabled");
}

// Spawner creates one object from inside a running frame. The flag is set before the creation, so
// later frames add nothing to the journal.
TEST(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrameBeforeTheirFirstUpdate) {
  struct Spawner : Component {
    Journal* journal = nullptr;
    bool spawned = false;
    void OnFrame() override {
      if (!spawned) {
        spawned = true;
        AddRecorder(sceneObject().scene()->CreateObject("spawned"), *journal, "spawned");
      }
    }
  };
  Journal journal;  // outlives the world, which reports OnDisabled and OnDestroyed as it ends
  TestWorld test;
  test.Create("spawner").AddComponent<Spawner>().journal = &journal;
  test.Step();
  // The new object is loaded and enabled within the call that creates it, but takes no further
  // part in that frame: no OnBegin, OnFrame or OnLateFrame is recorded.
  EXPECT_EQ(journal, (Journal{"spawned.OnLoaded", "spawned.OnEnabled"}));
  test.Step();
  EXPECT_EQ(journal[2], "spawned.OnBegin");
  EXPECT_EQ(journal[3], "spawned.OnPhysicsStep");
}

TEST(SceneSwitch, TakesEffectAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  Journal journal;  // outlives the world, which reports OnDisabled and OnDestroyed as it ends
  TestWorld test(TestWorld::Fixture("core"));
  SceneObject& keeper = test.Create("keeper");
  test.world().KeepAcrossScenes(keeper);
  AddRecorder(test.Create("doomed"), journal, "doomed");
  test.Step();
  journal.clear();

  test.world().System<engine::SceneSwitcher>().LoadScene(0);
  // LoadScene only notes the request, so the old objects can still be used until the step is over.
  EXPECT_NE(test.world().Find("doomed"), nullptr) << "nothing changes before the end of the frame";
  test.Step();
  EXPECT_EQ(journal.back(), "doomed.OnDestroyed");
  EXPECT_EQ(test.world().Find("doomed"), nullptr);
  EXPECT_NE(test.world().Find("keeper"), nullptr);
  EXPECT_EQ(test.world().activeScene().buildIndex(), 0);
  // "Fresh" is not created by the test, so finding it shows that the scene's content was loaded,
  // not just that the old objects went.
  EXPECT_NE(test.world().Find("Fresh"), nullptr);
  EXPECT_EQ(test.log().CountLevel(LogLevel::Error), 0);
}

TEST(SceneSwitch, AnUnknownSceneIsLoggedAndNothingChanges) {
  TestWorld test;
  test.Create("stays");
  // Both ways of naming a scene are tried, by name and by build index, and each leaves its own
  // message.
  test.world().System<engine::SceneSwitcher>().LoadScene("NoSuchScene");
  test.world().System<engine::SceneSwitcher>().LoadScene(99);
  test.Step();
  EXPECT_NE(test.world().Find("stays"), nullptr);
  EXPECT_TRUE(test.log().Contains("no scene named 'NoSuchScene'"));
  EXPECT_TRUE(test.log().Contains("no scene at build index 99"));
}

TEST(SceneSwitch, AnAsynchronousLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
  TestWorld test(TestWorld::Fixture("core"));
  test.Create("old");
  std::shared_ptr<SceneLoad> load =
      test.world().System<engine::SceneSwitcher>().LoadSceneInBackground("Empty");
  // Must be cleared before the first step, or the load could activate the scene as soon as it is
  // ready.
  load->activateWhenReady = false;
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  test.Step(3);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  // Ready but held back: the old scene stays in place however many frames pass, and the handle
  // reports 0.9 until activation is allowed.
  EXPECT_FALSE(load->isDone());
  EXPECT_NE(test.world().Find("old"), nullptr);

  load->activateWhenReady = true;
  test.Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(test.world().Find("old"), nullptr);
  EXPECT_NE(test.world().Find("Fresh"), nullptr);
}

TEST(SceneSwitch, NamesThatWouldLeaveTheContentFolderAreRefused) {
  TestWorld test(TestWorld::Fixture("core"));
  test.Create("stays");
  // One path climbs out and comes back in, one is absolute, and one climbs out from a subfolder.
  for (const char* name : {"../core/scenes/Empty.json", "/etc/passwd.json", "scenes/../../x.json"}) {
    std::shared_ptr<SceneLoad> load =
        test.world().System<engine::SceneSwitcher>().LoadSceneInBackground(name);
    // A refused load is done at once, before any step, so a caller waiting on the handle does not
    // wait forever.
    EXPECT_TRUE(load->isDone()) << name;
    test.world().System<engine::SceneSwitcher>().LoadScene(name);
  }
  test.Step();
  EXPECT_NE(test.world().Find("stays"), nullptr);
  // Three names, each tried through both calls, make at least 6 errors.
  EXPECT_GE(test.log().CountLevel(LogLevel::Error), 6);
}

}  // namespace
}  // namespace engine::testing
