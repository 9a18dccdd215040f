/*
 * Checks which trigger reports reach which listeners, and in what order, by comparing a shared
 * journal of text lines with an exact expected list. Listeners append to the journal while the
 * scene steps, or at once when a test disables a collider or deactivates an object. The fixture
 * supplies a trigger box and a kinematic ball, which tests move through its transform before
 * stepping the scene. Tests clear the journal between phases, so that a comparison covers only
 * what was reported since the last clear.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "tests/physics/PhysicsScene.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

// Writes "<own name> enter|stay|exit <other's name>" for every trigger report it hears.
class TriggerLog final : public Component {
 public:
  // Must be set before the first report arrives, because Write uses it unchecked; Listen does so
  // right after adding the component.
  Journal* journal = nullptr;
  bool throwOnEnter = false;

  void OnTriggerEntered(Collider& other) override {
    Write("enter", other);
    // The line is written before the throw, so the journal shows the report even for a listener
    // that fails.
    if (throwOnEnter) {
      throw std::runtime_error("boom");
    }
  }
  void OnTriggerStayed(Collider& other) override { Write("stay", other); }
  void OnTriggerLeft(Collider& other) override { Write("exit", other); }

 private:
  void Write(const char* what, const Collider& other) {
    journal->push_back(sceneObject().name() + " " + what + " " + other.sceneObject().name());
  }
};

// Switches off its own object's collider in its first stay report, which ends the contact (and
// reports its exit to both objects) in the middle of the report being made.
class ColliderSwitch final : public Component {
 public:
  void OnTriggerStayed(Collider& /*other*/) override {
    if (!done_) {
      // Set before the collider goes off, because SetEnabled makes further reports before it
      // returns.
      done_ = true;
      sceneObject().GetComponent<Collider>()->SetEnabled(false);
    }
  }

 private:
  bool done_ = false;
};

// Each call adds one more log, so an object listened to twice writes two lines for every report.
TriggerLog& Listen(SceneObject& object, Journal& journal) {
  TriggerLog& log = object.AddComponent<TriggerLog>();
  log.journal = &journal;
  return log;
}

// A trigger zone at the origin and a kinematic ball 3 m to its left that code moves.
class TriggerScene : public ::testing::Test {
 protected:
  TriggerScene() {
    zone_ = &scene_.StaticBox("zone", Vector3(0), Vector3(2));
    zone_->GetComponent<Collider>()->SetTrigger(true);
    ball_ = &scene_.DynamicSphere("ball", Vector3(-3, 0, 0), 0.5f);
    // Kinematic, so gravity does not move the ball and it stays where PlaceBall puts it between
    // steps.
    ball_->GetComponent<Rigidbody>()->SetKinematic(true);
    Listen(*zone_, journal_);
    Listen(*ball_, journal_);
  }

  void PlaceBall(float x) { ball_->transform().SetPosition(Vector3(x, 0, 0)); }

  Journal journal_;  // first, so that it outlives the reports of the world's end
  PhysicsScene scene_;
  // Both objects belong to the scene; ball_ must not be used once a destroyed ball's frame has
  // ended.
  SceneObject* zone_;
  SceneObject* ball_;
};

TEST_F(TriggerScene, EnterOnceThenStayEveryStepThenExitBothWays) {
  scene_.Steps(2);
  EXPECT_TRUE(journal_.empty());
  PlaceBall(0.5f);
  scene_.Steps(1);
  EXPECT_EQ(journal_, (Journal{"zone enter ball", "ball enter zone"}));
  journal_.clear();
  // Three steps give three pairs of stay lines. The step that found the contact wrote only the
  // enter pair, so enter and stay never share a step here.
  scene_.Steps(3);
  EXPECT_EQ(journal_, (Journal{"zone stay ball", "ball stay zone", "zone stay ball", "ball stay zone",
                               "zone stay ball", "ball stay zone"}));
  journal_.clear();
  PlaceBall(3);
  scene_.Steps(1);
  EXPECT_EQ(journal_, (Journal{"zone exit ball", "ball exit zone"}));
  journal_.clear();
  scene_.Steps(2);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(TriggerScene, DisablingEitherColliderDuringContactEndsItWithAnExit) {
  PlaceBall(0);
  scene_.Steps(2);
  journal_.clear();
  // No step follows before the check: SetEnabled itself reports the exit, and the object whose
  // collider went off hears it too.
  zone_->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(journal_, (Journal{"zone exit ball", "ball exit zone"}));
  journal_.clear();
  scene_.Steps(2);
  EXPECT_TRUE(journal_.empty());

  // The ball has not moved, but the old contact is over, so the overlap counts as a new one and
  // begins with enter.
  zone_->GetComponent<Collider>()->SetEnabled(true);
  scene_.Steps(1);
  EXPECT_EQ(journal_, (Journal{"zone enter ball", "ball enter zone"}));
  journal_.clear();
  // Unlike a disabled collider, this silences the ball's own listener as well, which leaves only
  // the zone's line.
  ball_->SetActive(false);
  EXPECT_EQ(journal_, (Journal{"zone exit ball"})) << "an inactive object hears nothing";
}

TEST_F(TriggerScene, AContactEndedByAListenerIsReportedAtOnceAndTheReportUnderWayGoesOn) {
  // The contact must exist before the switch is added, so that the next step makes the stay report
  // the switch reacts to.
  PlaceBall(0);
  scene_.Steps(1);
  zone_->AddComponent<ColliderSwitch>();
  Listen(*zone_, journal_);  // a second journal after the switch: the report goes on to it
  journal_.clear();
  scene_.Steps(1);
  // The zone's first log writes its stay, then the switch ends the contact. That exit reaches both
  // zone logs and the ball before the stay report goes on to the zone's second log. The ball gets
  // no stay, as the contact is gone by its turn.
  EXPECT_EQ(journal_, (Journal{"zone stay ball", "zone exit ball", "zone exit ball", "ball exit zone",
                               "zone stay ball"}));
}

TEST_F(TriggerScene, DestroyingAnObjectDuringContactEndsItAtTheEndOfTheFrame) {
  PlaceBall(0);
  scene_.Steps(2);
  journal_.clear();
  scene_.world().Destroy(*ball_);
  EXPECT_TRUE(journal_.empty()) << "destruction waits for the end of the frame";
  scene_.Steps(1);
  // The ball still takes part in this step, hence both stay lines. It is removed afterwards, so
  // only the zone is left to hear the exit.
  EXPECT_EQ(journal_, (Journal{"zone stay ball", "ball stay zone", "zone exit ball"}));
  journal_.clear();
  scene_.Steps(2);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(TriggerScene, ALayerPairTheMatrixIgnoresReportsNothing) {
  ball_->SetLayer(9);
  scene_.physics().IgnoreLayerCollision(0, 9);
  PlaceBall(0);
  scene_.Steps(2);
  EXPECT_TRUE(journal_.empty());
  // Allowing the pair again while the two overlap yields an enter, so the ignored overlap was not
  // remembered as a contact.
  scene_.physics().IgnoreLayerCollision(0, 9, false);
  scene_.Steps(1);
  EXPECT_EQ(journal_, (Journal{"zone enter ball", "ball enter zone"}));
}

TEST_F(TriggerScene, AThrowingListenerIsLoggedAndTheOthersStillHear) {
  zone_->GetComponent<TriggerLog>()->throwOnEnter = true;
  PlaceBall(0);
  scene_.Steps(1);
  EXPECT_EQ(journal_, (Journal{"zone enter ball", "ball enter zone"}));
  // Only the zone's log throws, so one error is expected, and the ball's line shows that the
  // exception did not stop the other report.
  EXPECT_EQ(scene_.test().log().CountLevel(LogLevel::Error), 1);
  EXPECT_TRUE(scene_.test().log().Contains("OnTriggerEntered: boom"));
}

TEST(Triggers, ABodyHearsTheContactsOfTheCollidersOnItsChildren) {
  Journal journal;
  PhysicsScene scene;
  SceneObject& enemy = scene.test().Create("enemy", Vector3(-3, 0, 0));
  // The only Rigidbody sits on the parent; the hand has a collider but no body of its own.
  enemy.AddComponent<Rigidbody>().SetKinematic(true);
  SceneObject& hand = scene.test().Create("hand");
  hand.transform().SetParent(&enemy.transform(), false);
  hand.transform().SetLocalPosition(Vector3(1, 0, 0));
  BoxCollider& hitBox = hand.AddComponent<BoxCollider>();
  hitBox.SetTrigger(true);
  SceneObject& player = scene.StaticBox("player", Vector3(0), Vector3(1, 2, 1));
  Listen(enemy, journal);
  Listen(hand, journal);
  Listen(player, journal);
  scene.Steps(1);
  EXPECT_TRUE(journal.empty());
  // The hand sits 1 m to the right of the enemy, so this moves it from x = -2 to x = -0.2, into
  // the player's box.
  enemy.transform().SetPosition(Vector3(-1.2f, 0, 0));
  scene.Steps(1);
  // The hand and the body above it both hear the contact, while the player is told of the hand,
  // the object that carries the collider.
  EXPECT_EQ(journal, (Journal{"hand enter player", "enemy enter player", "player enter hand"}));
}

TEST(Triggers, StaticTriggersAndStaticCollidersDoNotReportToEachOther) {
  Journal journal;
  PhysicsScene scene;
  SceneObject& zone = scene.StaticBox("zone", Vector3(0), Vector3(2));
  zone.GetComponent<Collider>()->SetTrigger(true);
  Listen(zone, journal);
  // The wall overlaps the zone, but neither has a body; the ball in the same place shows that the
  // zone does report.
  scene.StaticBox("wall", Vector3(0.5f, 0, 0), Vector3(1));
  scene.DynamicSphere("ball", Vector3(0, 0.2f, 0), 0.2f);
  scene.Steps(1);
  EXPECT_EQ(journal, (Journal{"zone enter ball"}));
}

}  // namespace
}  // namespace engine::testing
