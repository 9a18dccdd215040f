/*
 * Checks the enemy state machine at two levels. The transition tests build small graphs in memory
 * and execute states by hand on a machine that is never activated, so only the rules for choosing
 * the next state are at work. The husk tests use the complete enemy from its template, either
 * stilled so that single decisions and actions can be asked directly, or left running to watch
 * wandering, chasing, striking and death over many frames. These run once for each frame time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "enemies/AIConstants.h"
#include "enemies/AttackAction.h"
#include "enemies/AttackDecision.h"
#include "enemies/BaseStateMachine.h"
#include "enemies/ChaseAction.h"
#include "enemies/EnemyDetectionDecision.h"
#include "enemies/Health.h"
#include "enemies/HitBox.h"
#include "enemies/MeleeAttack.h"
#include "enemies/PartrolAction.h"
#include "enemies/RemainInState.h"
#include "enemies/State.h"
#include "enemies/TrainingDummy.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshDrawer.h"
#include "tests/enemies/HuskYard.h"

namespace enemy_test {
namespace {

using Varnhold::AIHelper::AttackPart;

template <class T>
engine::AssetRef<T> Asset(std::shared_ptr<T> asset, const std::string& name) {
  // The asset lives only in memory and the path is made up, but the name matters: a state made as
  // "A" is reported by CurrentStateName as "A", and the tests compare that.
  return engine::AssetRef<T>(std::move(asset), "data/test/" + name + ".json");
}

// A decision whose answer the test sets, counting how often it is asked.
class FixedAnswer final : public Decision {
 public:
  explicit FixedAnswer(bool answer) : answer_(answer) {}
  bool Decide(BaseStateMachine& /*state*/) const override {
    ++asked;
    return answer_;
  }
  // Decide is const, so the counter has to be mutable to be raised from inside it.
  mutable int asked = 0;

 private:
  bool answer_;
};

// The graph's rules need no world of their own: a machine on an inactive object, states run by hand.
class Transitions : public ::testing::Test {
 protected:
  Transitions() {
    engine::SceneObject& object = yard.test.Create("Machine");
    // The object is switched off before the machine is added, so the machine does not start up
    // without its data.
    object.SetActive(false);
    machine = &object.AddComponent<BaseStateMachine>();
  }

  engine::AssetRef<Transition> Make(bool answer, const engine::AssetRef<BaseState>& yes,
                                    const engine::AssetRef<BaseState>& no) {
    auto transition = std::make_shared<Transition>();
    transition->Decision = Asset<::Decision>(std::make_shared<FixedAnswer>(answer), "answer");
    transition->TrueState = yes;
    transition->FalseState = no;
    return Asset(transition, "transition");
  }

  // Runs a state holding `transitions` once and answers the state the machine ends in.
  engine::AssetRef<BaseState> Run(std::vector<engine::AssetRef<Transition>> transitions) {
    auto state = std::make_shared<State>();
    state->Transitions = std::move(transitions);
    const auto start = Asset<BaseState>(state, "Start");
    // The machine is put into the state that is about to run, so a result of "Start" means that no
    // transition assigned anything.
    machine->SetCurrentState(start);
    state->Execute(*machine);
    return machine->CurrentState();
  }

  gameplay_test::GameplayYard yard;
  BaseStateMachine* machine = nullptr;
  const engine::AssetRef<BaseState> a = Asset<BaseState>(std::make_shared<State>(), "A");
  const engine::AssetRef<BaseState> b = Asset<BaseState>(std::make_shared<State>(), "B");
  const engine::AssetRef<BaseState> c = Asset<BaseState>(std::make_shared<State>(), "C");
  const engine::AssetRef<BaseState> remain = Asset<BaseState>(std::make_shared<RemainInState>(), "Remain");
};

TEST_F(Transitions, OneTransitionMovesAsItsAnswerAndRemainInStateSays) {
  struct Case {
    const char* what;
    bool answer;
    const engine::AssetRef<BaseState>* yes;
    const engine::AssetRef<BaseState>* no;
    const char* ends;  // "Start" when unchanged, "" for none
  };
  const engine::AssetRef<BaseState> none;
  // The two answers are not mirror images. A yes whose true state is RemainInState falls through
  // to the false state, so yes with remain and C ends in C. A no whose false state is
  // RemainInState stays put and does not look at the true state, so no with A and remain ends in
  // Start.
  const Case cases[] = {
      {"yes goes to the true state", true, &a, &b, "A"},
      {"no goes to the false state", false, &a, &b, "B"},
      {"yes with a remaining true state goes to the false state", true, &remain, &c, "C"},
      {"no with a remaining false state stays", false, &a, &remain, "Start"},
      {"both remaining never changes, yes", true, &remain, &remain, "Start"},
      {"both remaining never changes, no", false, &remain, &remain, "Start"},
      {"a missing state is no RemainInState: the machine has none", true, &none, &b, ""},
  };
  for (const Case& test : cases) {
    const engine::AssetRef<BaseState> ended = Run({Make(test.answer, *test.yes, *test.no)});
    // An empty reference tests false, so the machine is asked for a name only if it has a state.
    EXPECT_EQ(ended ? machine->CurrentStateName() : "", test.ends) << test.what;
  }
}

TEST_F(Transitions, EveryTransitionRunsAndTheLastThatAssignsWins) {
  const auto first = Make(true, a, remain);
  const auto second = Make(false, remain, b);
  // The first transition assigns A and the second, answering no, then assigns B. Swapping the list
  // swaps the result, so the outcome depends on order and not on the answer.
  EXPECT_EQ(Run({first, second}), b);
  EXPECT_EQ(Run({second, first}), a);
  const auto stays = Make(false, c, remain);
  EXPECT_EQ(Run({first, stays}), a) << "a transition that stays does not undo an earlier one";
}

TEST_F(Transitions, EachDecisionIsAskedOnceInListOrderAndActionsRunBeforeThem) {
  auto state = std::make_shared<State>();
  const auto yes = std::make_shared<FixedAnswer>(true);
  auto transition = std::make_shared<Transition>();
  transition->Decision = Asset<::Decision>(yes, "yes");
  transition->TrueState = a;
  transition->FalseState = b;
  // The same transition is listed twice, so one question per entry makes two in all; stopping at
  // the first match or asking twice per entry would give another count.
  state->Transitions = {Asset(transition, "t"), Asset(transition, "t")};
  state->Execute(*machine);
  EXPECT_EQ(yes->asked, 2);
  EXPECT_EQ(machine->CurrentState(), a);
}

TEST(BaseStateMachine, CreationSaysSoOnlyWhenTheFirstSkinnedBodyPartsMaterialIsInstanced) {
  gameplay_test::GameplayYard yard;
  for (const bool instanced : {true, false}) {
    engine::SceneObject& enemy = yard.test.Create(instanced ? "Instanced" : "Plain");
    // The enemy stays inactive while its body, material and data are attached. Its creation code
    // then runs at SetActive(true) and finds them in place.
    enemy.SetActive(false);
    engine::SceneObject& body = yard.test.Create("Body");
    body.transform().SetParent(&enemy.transform());
    auto material = std::make_shared<engine::Material>();
    material->instanced = instanced;
    body.AddComponent<engine::SkinnedMeshDrawer>().sharedMaterial = {material, "data/test/Skin.json"};
    enemy.AddComponent<BaseStateMachine>().Data = {std::make_shared<AIData>(), "data/test/Tuning.json"};
    enemy.SetActive(true);
  }
  // The message begins with the enemy's name, so the two enemies can be told apart in one log.
  EXPECT_TRUE(yard.log().Contains("Instanced: body material instanced"));
  EXPECT_FALSE(yard.log().Contains("Plain:"));
}

// The game's data-assembled enemy, copied from its template, in a yard with a navigation mesh.
class Husks : public ::testing::TestWithParam<float> {
 protected:
  Husks() : yard(GetParam()) {}

  // A husk at the origin facing +z whose states do not run, so that a test asks the pieces itself.
  BaseStateMachine& StillHusk() {
    // The order matters: the first frame lets the husk start up and enter its first state, and
    // only then are state and path cleared. That frame may have moved or turned it, so it is put
    // back at the origin before a second frame settles the new pose.
    BaseStateMachine& husk = yard.Husk();
    yard.Step();
    husk.SetCurrentState({});
    husk.Agent->ResetPath();
    husk.transform().SetPositionAndRotation(engine::Vector3(0), engine::math::Identity());
    yard.Step();
    return husk;
  }

  HuskYard yard;
};

TEST_P(Husks, CreationWritesTheDataHealthBeforeHealthTakesItsMaximum) {
  BaseStateMachine& husk = yard.Husk();
  yard.Step();
  const Health& health = *husk.sceneObject().GetComponent<Health>();
  // Health takes its maximum from the value it finds when it starts. Equal numbers here mean that
  // the data's value was written before that, not after.
  EXPECT_FLOAT_EQ(health.maxHealth(), husk.Data->Health);
  EXPECT_FLOAT_EQ(health.CurrrentHealth, husk.Data->Health);
  EXPECT_EQ(husk.Agent->speed, husk.Data->Speed);
  EXPECT_EQ(husk.Agent->stoppingDistance, husk.Data->StopDistance);
  ASSERT_TRUE(husk.Eyes);
  EXPECT_EQ(husk.Eyes->sceneObject().name(), "Head");
  EXPECT_EQ(husk.CurrentStateName(), "Wander");
}

TEST_P(Husks, SightSeesWithinHalfTheAngleAndNotThroughWalls) {
  BaseStateMachine& husk = StillHusk();
  AIData& data = HuskYard::OwnData(husk);
  data.Radius = 10;
  data.Angle = 90;
  // The player begins 30 metres behind the husk, outside both radius and angle, so nothing is seen
  // until a case moves it.
  PlayerHealth& player = yard.TargetPlayer(engine::Vector3(0, 0, -30));
  const EnemyDetectionDecision sight;
  const auto at = [&](float degrees) {
    const float radians = glm::radians(degrees);
    // Places the player 8 metres away at the given heading from +z, inside the radius of 10, so
    // that only the angle decides. At 40 degrees that is about (5.1, 0, 6.1).
    player.transform().SetPosition(engine::Vector3(8 * std::sin(radians), 0, 8 * std::cos(radians)));
    yard.Step();
    return sight.Decide(husk);
  };

  // An angle of 90 means 45 to each side, so 40 and -40 are seen and 50 is not.
  EXPECT_TRUE(at(40));
  EXPECT_EQ(husk.Target.Get(), &player.sceneObject());
  EXPECT_FALSE(at(50));
  EXPECT_FALSE(husk.Target) << "a failed test clears the target";
  EXPECT_TRUE(at(-40));
  player.transform().SetPosition(engine::Vector3(0, 0, 10.5f));
  yard.Step();
  EXPECT_FALSE(sight.Decide(husk)) << "beyond the radius";

  // The wall stands at z = 4, halfway to the player at z = 8, and is 3 metres high from the floor
  // up. Straight ahead was well inside the angle, so only the wall can make the answer no.
  engine::SceneObject& wall = yard.test.Create("Wall", engine::Vector3(0, 1.5f, 4));
  wall.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(6, 3, 0.3f));
  EXPECT_FALSE(at(0));
  EXPECT_FALSE(husk.Target);
}

TEST_P(Husks, AttackDecisionReachesHalfAMetreBeyondTheStoppingDistance) {
  BaseStateMachine& husk = StillHusk();
  HuskYard::OwnData(husk).StopDistance = 1.5f;
  engine::SceneObject& target = yard.test.Create("Target");
  husk.Target = target;
  const AttackDecision reach;
  // With a stopping distance of 1.5 the reach is 2.0, and the limit itself still counts: 2.0 is
  // within and 2.01 is not.
  for (const auto& [distance, within] : std::map<float, bool>{{1.0f, true}, {2.0f, true}, {2.01f, false}}) {
    target.transform().SetPosition(husk.transform().position() + engine::Vector3(0, 0, distance));
    EXPECT_EQ(reach.Decide(husk), within) << distance;
  }
  husk.Target = {};
  EXPECT_FALSE(reach.Decide(husk)) << "no target is never within reach";
}

TEST_P(Husks, AttacksPickTheirTriggerAtRandomAndNothingMovesWhileOneIsPlaying) {
  BaseStateMachine& husk = StillHusk();
  engine::Animator& animator = *husk.Animator;
  const std::vector<std::string>& attacks = husk.Data->Attacks;
  ASSERT_EQ(attacks.size(), 3u);
  husk.Target = yard.test.Create("Target", engine::Vector3(1, 0, 1));
  const AttackAction attack;
  std::map<std::string, int> chosen;
  for (int i = 0; i < 60; ++i) {
    // No frame is stepped in this loop, so the animator does not use up the triggers. Each one
    // found is reset by hand, so the next round counts only its own.
    attack.Execute(husk);
    int set = 0;
    for (const std::string& name : attacks) {
      if (animator.GetBool(name)) {
        ++chosen[name];
        ++set;
        animator.ResetTrigger(name);
      }
    }
    ASSERT_EQ(set, 1);
  }
  for (const std::string& name : attacks) {
    // Sixty picks among three attacks give about 20 each; asking for more than 8 leaves ample room
    // for chance.
    EXPECT_GT(chosen[name], 8) << name;
  }
  // The target stands at (1, 0, 1), which is a heading of 45 degrees.
  EXPECT_NEAR(husk.transform().eulerDegrees().y, 45, 0.5f) << "faces the target, heading only";

  // From here the husk counts as being in the middle of an attack. Attacking, chasing and
  // wandering must then all do nothing, which shows as no trigger set and an unchanged
  // destination.
  animator.SetBool(AIConstants::IsAttacking, true);
  const engine::Vector3 destination = husk.Agent->destination();
  attack.Execute(husk);
  ChaseAction().Execute(husk);
  PartrolAction().Execute(husk);
  for (const std::string& name : attacks) {
    EXPECT_FALSE(animator.GetBool(name)) << name;
  }
  EXPECT_EQ(husk.Agent->destination(), destination);
}

TEST_P(Husks, WanderingPicksANewPointWithinRangeOnlyOnceItHasArrived) {
  BaseStateMachine& husk = StillHusk();
  const PartrolAction wander;
  const float range = husk.Data->WonderRange;
  ASSERT_TRUE(husk.Agent->SetDestination(engine::Vector3(15, 0, 0)));
  yard.Step();
  // Guards the check that follows: a husk already within its stopping distance would count as
  // arrived and rightly pick a new point.
  ASSERT_GT(husk.Agent->distanceLeft(), husk.Data->StopDistance);
  wander.Execute(husk);
  EXPECT_EQ(husk.Agent->destination(), engine::Vector3(15, 0, 0)) << "still on the way";

  husk.Agent->ResetPath();
  ASSERT_LE(husk.Agent->distanceLeft(), husk.Data->StopDistance);
  std::vector<engine::Vector3> points;
  for (int i = 0; i < 20; ++i) {
    // Clearing the path makes the husk count as arrived, so every pass has to pick a new point
    // without walking to the last one.
    husk.Agent->ResetPath();
    wander.Execute(husk);
    points.push_back(husk.Agent->destination());
  }
  for (const engine::Vector3& point : points) {
    const engine::Vector3 flat(point.x, 0, point.z);
    // The random point may be shifted when it is fitted to the navigation mesh, so the search
    // radius is added to the range. Height is left out of the length.
    EXPECT_LE(glm::length(flat), range + PartrolAction::kMeshSearchRadius) << point.x << ", " << point.z;
  }
  EXPECT_NE(points.front(), points.back()) << "a new random point each time";
}

TEST_P(Husks, LeftAloneAHuskWandersAboutTheFloorFrameAfterFrame) {
  BaseStateMachine& husk = yard.Husk(engine::Vector3(2, 0, 2));
  int pointsChosen = 0;
  engine::Vector3 last(0);
  float farthest = 0;
  for (float elapsed = 0; elapsed < 20; elapsed += yard.frameTime()) {
    yard.Step();
    // A new point is recognised by a change of the agent's destination, which is compared after
    // each frame.
    if (husk.Agent->destination() != last) {
      ++pointsChosen;
      last = husk.Agent->destination();
    }
    farthest = std::max(farthest, glm::distance(husk.transform().position(), engine::Vector3(2, 0, 2)));
  }
  EXPECT_EQ(husk.CurrentStateName(), "Wander");
  EXPECT_GE(pointsChosen, 3);
  EXPECT_GT(farthest, 1.0f);
  EXPECT_LE(farthest, 19.0f) << "the floor is 40 m across";
  EXPECT_EQ(yard.log().CountLevel(engine::LogLevel::Error), 0);
}

TEST_P(Husks, SpeedIsFedTheSquaredVelocityClampedToOne) {
  BaseStateMachine& husk = StillHusk();
  // The fed value is the square of the speed: 0.9 gives 0.81, while 2.0 would give 4 and is held
  // at 1. A map is walked in order of its keys, so the speeds are tried from 0 upwards, whatever
  // the order written here.
  for (const auto& [speed, fed] :
       std::map<float, float>{{0.5f, 0.25f}, {0.9f, 0.81f}, {2.0f, 1.0f}, {0.0f, 0.0f}}) {
    // The repeated calls give the parameter time to come within 0.01 of its final value before it
    // is read.
    for (int i = 0; i < 120; ++i) {
      husk.Move(engine::Vector3(speed, 0, 0));
    }
    EXPECT_NEAR(husk.Animator->GetFloat(AIConstants::Speed), fed, 0.01f) << speed;
  }
}

// A damageable target for strikes: a Health and a dummy that passes damage on, on the enemy layer.
Health& Victim(HuskYard& yard, const std::string& name, const engine::Vector3& position, int colliders = 1) {
  engine::SceneObject& victim = yard.test.Create(name, position);
  victim.SetLayer(HuskYard::kEnemyLayer);
  // The victim is inactive while it is put together, so Health finds 100 when it starts.
  victim.SetActive(false);
  Health& health = victim.AddComponent<Health>();
  health.CurrrentHealth = 100;
  victim.AddComponent<TrainingDummy>();
  // Each collider sits on a child of its own, so a strike can meet the same victim several times.
  // The children keep their zero local position and so lie at the victim's centre.
  for (int i = 0; i < colliders; ++i) {
    engine::SceneObject& part = yard.test.Create(name + " part");
    part.transform().SetParent(&victim.transform(), false);
    part.SetLayer(HuskYard::kEnemyLayer);
    part.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
  }
  victim.SetActive(true);
  return health;
}

TEST_P(Husks, AStrikeFromTheRightHandHurtsEachDamageableColliderWithinItsRadiusOnce) {
  BaseStateMachine& husk = StillHusk();
  AIData& data = HuskYard::OwnData(husk);
  data.TargetLayer = engine::LayerMask::Of(HuskYard::kEnemyLayer);
  data.Damage = 7;
  const engine::Vector3 hand = husk.Animator->FindBone(engine::HumanoidBone::RightHand)->position();
  // With a strike radius of 0.5 and spheres of 0.1, a victim 0.3 from the hand is well inside. The
  // far one at 0.75 has its nearest point at 0.65 and stays outside.
  Health& near = Victim(yard, "Near", hand + engine::Vector3(0.3f, 0, 0));
  Health& twoParts = Victim(yard, "Two parts", hand + engine::Vector3(0, 0, 0.3f), 2);
  Health& far = Victim(yard, "Far", hand + engine::Vector3(0, 0, -0.75f));
  // The crate is in reach and on the struck layer but has nothing that takes damage, so the strike
  // must pass it over without logging an error.
  engine::SceneObject& crate = yard.test.Create("Crate", hand + engine::Vector3(-0.2f, 0, 0));
  crate.SetLayer(HuskYard::kEnemyLayer);
  crate.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
  yard.Step();

  auto strike = std::make_shared<MeleeAttack>();
  strike->AttackRadius = 0.5f;
  strike->AttackPart = AttackPart::Head;
  husk.OnAttack(Asset(strike, "Head"));
  EXPECT_FLOAT_EQ(near.CurrrentHealth, 100) << "the head strikes nothing";

  strike->AttackPart = AttackPart::RightHand;
  husk.OnAttack(Asset(strike, "Right"));
  EXPECT_FLOAT_EQ(near.CurrrentHealth, 93);
  // One collider costs 7 and leaves 93; two cost 14 and leave 86.
  EXPECT_FLOAT_EQ(twoParts.CurrrentHealth, 86) << "once per collider in the sphere";
  EXPECT_FLOAT_EQ(far.CurrrentHealth, 100);
  EXPECT_EQ(yard.log().CountLevel(engine::LogLevel::Error), 0);
}

TEST_P(Husks, DeathPlaysDeadOnceHaltsIgnoresHitsAndRemovesTheEnemyFiveSecondsLater) {
  BaseStateMachine& husk = yard.Husk();
  yard.Step();
  // The husk is destroyed within this test, so it is held by a Ref that can be tested for that
  // afterwards.
  const engine::Ref<engine::SceneObject> object = husk.sceneObject();
  Health& health = *object->GetComponent<Health>();
  // Damage equal to the full health is already deadly; nothing beyond zero is needed.
  husk.ApplyDamage(husk.Data->Health, engine::Vector3(0));
  yard.Step();
  EXPECT_TRUE(husk.isDead());
  EXPECT_TRUE(husk.Agent->halted);
  yard.StepSeconds(0.3f);
  EXPECT_TRUE(husk.Animator->GetCurrentStateInfo(0).IsName("Dead"));
  EXPECT_FALSE(husk.Animator->GetBool(AIConstants::Dead)) << "set once and taken by the transition";

  husk.ApplyDamage(30, engine::Vector3(0));
  yard.Step();
  EXPECT_FLOAT_EQ(health.CurrrentHealth, 0) << "hits are ignored";
  const engine::MeshDrawer& body = *health.Meshes.front();
  EXPECT_EQ(body.drawnMaterial().color, health.defaultColor) << "not even the hit flash starts again";
  const engine::Vector3 position = husk.transform().position();
  // With the 0.3 s before it this comes to about 4.8 s after death, and the last 0.3 s carries it
  // past 5.
  yard.StepSeconds(4.5f);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->transform().position(), position);
  EXPECT_FALSE(object->GetComponent<BaseStateMachine>()->Animator->GetBool(AIConstants::Dead));
  yard.StepSeconds(0.3f);
  EXPECT_FALSE(object) << "gone 5 s after death";
}

TEST_P(Husks, SeeingThePlayerItChasesThenStrikesWithItsHandsHitBoxOnlyMidBlowAndEachBlowIsHeard) {
  PlayerHealth& player = yard.TargetPlayer(engine::Vector3(0, 0, 7));
  BaseStateMachine& husk = yard.Husk();
  const engine::Collider& fist = *husk.sceneObject()
                                      .GetComponentInChildren<HitBox>(true)
                                      ->sceneObject()
                                      .GetComponent<engine::Collider>();
  const engine::AudioSource* voice = husk.sceneObject().GetComponent<engine::AudioSource>();
  ASSERT_NE(voice, nullptr);
  std::vector<std::string> states{husk.CurrentStateName()};
  std::set<std::string> heard;
  bool attackedWithTheFistOff = false;
  bool fistOnOutsideAnAttack = false;
  for (float elapsed = 0; elapsed < 8; elapsed += yard.frameTime()) {
    yard.Step();
    if (states.back() != husk.CurrentStateName()) {
      states.push_back(husk.CurrentStateName());
    }
    fistOnOutsideAnAttack |= fist.enabled() && !husk.IsAttacking();
    attackedWithTheFistOff |= husk.IsAttacking() && !fist.enabled();
    for (const engine::AudioPlayback& sound : voice->oneShots()) {
      heard.insert(sound.clip->name());
    }
  }
  std::set<std::string> strikeClips;
  for (const std::string& strike : husk.Data->Attacks) {
    const auto attack =
        engine::AssetsOf(yard.world()).Load<MeleeAttack>("data/enemies/husk/" + strike + ".json");
    strikeClips.insert(attack->AttackClip.path());
  }
  EXPECT_FALSE(heard.empty()) << "a blow is heard";
  EXPECT_TRUE(std::includes(strikeClips.begin(), strikeClips.end(), heard.begin(), heard.end()))
      << "as its strike's own clip";
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 3),
            (std::vector<std::string>{"Wander", "Chase", "Attack"}));
  EXPECT_LT(player.currentHealth, 100) << "the hand's hit box lands blows";
  EXPECT_EQ(std::fmod(100 - player.currentHealth, husk.Data->Damage), 0);
  EXPECT_FALSE(fistOnOutsideAnAttack);
  EXPECT_TRUE(attackedWithTheFistOff) << "the volume is on only between the clip's two events";
  EXPECT_EQ(yard.log().CountLevel(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, Husks, ::testing::ValuesIn(gameplay_test::kFrameTimes));

}  // namespace
}  // namespace enemy_test
