#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/BotAim.h"
#include "app/BotPathFollower.h"
#include "app/BotSkill.h"
#include "app/BotTally.h"
#include "app/BotView.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldSystem.h"

namespace engine {
class InputSimulation;
class World;
}  // namespace engine

namespace varnhold_app {

class BotArsenal;

// The computer player: plays a level to its end through the input simulation, as a person would
// through the keyboard and mouse, so that its runs record and replay like any other input. Every
// frame it reads the world (BotPerception), picks what to do (fetch a pick-up, fight the enemy in
// sight, hunt one down, walk to the goal, wander), walks there on the navigation mesh
// (BotPathFollower), turns the camera with the look axes (BotAim), fires when an enemy is under
// the crosshair, reloads, switches and picks up. All its chances come from the world's seeded
// random source and its clock is the game's, so a seed plays the same run every time.
//
// When the level ends (won, died or out of time), or after kLongestRun of game time in a scene
// that never ends, it lets go of everything and, kEndingPause later, ends the run; or, playing
// round after round, clicks the ending panel's Restart and plays the level again.
class ComputerPlayer final : public engine::WorldSystem {
 public:
  static constexpr int kOrder = -1500;         // after the run director, before the input manager polls
  static constexpr double kLongestRun = 1200;  // seconds of game time, > 0
  static constexpr double kEndingPause = 2;    // unscaled seconds the ending shows before the run ends

  explicit ComputerPlayer(engine::World& world, BotSkill skill = {});

  // For a run with a bound of its own (--frames, --seconds): the level is played again after
  // every end, until the run's bound ends it.
  void PlayRoundAfterRound() { roundAfterRound_ = true; }

  [[nodiscard]] int Order() const override { return kOrder; }
  void PollInput() override;

  // The run's one result line (BotTally::Line); before the level has ended, as things stand.
  [[nodiscard]] std::string ResultLine() const;
  // What it is doing and its counters, for state dumps.
  [[nodiscard]] nlohmann::ordered_json Describe() const;

 private:
  enum class Intent { Wait, Fetch, Fight, Hunt, ReachGoal, Wander, Done };

  // Something it would rather not try again for a while: a pick-up it could not take.
  struct Shunned {
    engine::Ref<engine::SceneObject> object;
    double until = 0;  // game seconds
  };

  static constexpr double kPickUpWait = 1.2;    // seconds it stands still after "Interaction"
  static constexpr double kPickUpGiveUp = 2.5;  // seconds after which an untaken pick-up is shunned
  static constexpr double kFetchGiveUp = 25;    // seconds of walking after which a pick-up is shunned
  static constexpr double kShunTime = 45;       // seconds a shunned pick-up is left alone
  static constexpr double kSwitchGap = 1.5;     // seconds between two switch presses
  static constexpr double kWanderMin = 3;       // seconds a wander destination is kept, > 0
  static constexpr double kWanderMax = 6;
  static constexpr float kWanderReach = 20;   // metres, > 0
  static constexpr float kHealthPull = 0.3f;  // a hurt player's health crosses count as this much nearer
  static constexpr float kMeleeReach = 0.6f;  // metres beyond a melee weapon's range it swings from
  static constexpr double kStrafeMin = 1.0;   // seconds between two strafe turns, > 0
  static constexpr double kStrafeMax = 2.5;
  static constexpr double kAlertTime = 3;   // seconds after a hurt that it sees all round
  static constexpr int kEnoughRounds = 90;  // carried rounds past which ammunition is left lying

  void Release(engine::InputSimulation& input);
  void Press(const std::string& button, engine::InputSimulation& input);
  void Finish(BotOutcome outcome);
  // After the ending's pause: clicks Restart (down one frame, up the next), then waits for the
  // new round's player.
  void Restart(engine::InputSimulation& input);
  void BeginRound(const BotView& view);
  void Play(const BotView& view, const BotArsenal& arsenal, engine::InputSimulation& input);
  void Choose(const BotView& view, const BotArsenal& arsenal);
  [[nodiscard]] const BotEnemy* ChooseTarget(const BotView& view) const;
  [[nodiscard]] const BotPickUp* ChoosePickUp(const BotView& view, const BotArsenal& arsenal,
                                              bool neededOnly) const;
  // The nearest enemy within `within` metres, seen or not.
  [[nodiscard]] const BotEnemy* Nearest(const BotView& view, float within) const;
  [[nodiscard]] bool Sees(const BotView& view, const BotEnemy& enemy) const;
  [[nodiscard]] bool IsShunned(const engine::SceneObject* object) const;
  void Shun(engine::SceneObject* object);
  [[nodiscard]] engine::Vector3 FightStep(const BotView& view, const BotArsenal& arsenal,
                                          const BotEnemy& enemy);
  void Walk(const BotView& view, engine::Vector3 direction, bool jump, engine::InputSimulation& input);
  void Aim(const BotView& view, engine::InputSimulation& input, const engine::Vector3& walking);
  void HandleWeapons(const BotView& view, const BotArsenal& arsenal, engine::InputSimulation& input);
  void Fire(const BotView& view, const BotArsenal& arsenal, engine::InputSimulation& input);
  // Whether an automatic weapon's trigger is down this frame, in bursts, when `pull` wants it.
  [[nodiscard]] bool Burst(bool pull);
  void PickUp(const BotView& view, engine::InputSimulation& input);
  [[nodiscard]] bool UnderCrosshair(const BotView& view, const BotArsenal& arsenal) const;
  [[nodiscard]] engine::Vector3 WanderPoint(const BotView& view);
  [[nodiscard]] static const char* IntentName(Intent intent);

  engine::World& world_;
  BotSkill skill_;
  BotAim aim_;
  BotPathFollower path_;
  BotTally tally_;
  std::vector<std::string> pressed_;   // buttons held for this one frame
  std::vector<std::string> released_;  // let go this frame: not pressed again until the next
  bool fireHeld_ = false;
  double burstEnds_ = 0;  // game seconds: an automatic weapon's burst lets go here
  double restUntil_ = 0;  // and pulls again no sooner than this

  Intent intent_ = Intent::Wait;
  engine::Ref<engine::SceneObject> target_;  // the enemy fought or hunted, the pick-up fetched
  engine::Vector3 destination_{0};
  bool walking_ = false;
  double now_ = 0;  // game seconds, this frame
  double targetSince_ = 0;
  double fireFrom_ = 0;  // game seconds: the reaction time after taking the target
  engine::Vector3 aimOffset_{0};
  double nextAimOffset_ = 0;
  double strafeUntil_ = 0;
  float strafeSide_ = 1;
  double waitUntil_ = 0;
  double alertedUntil_ = 0;  // game seconds
  engine::Ref<engine::SceneObject> pickUpTried_;
  double pickUpTriedAt_ = 0;
  double nextSwitch_ = 0;
  double nextWander_ = 0;
  engine::Vector3 wanderPoint_{0};
  std::vector<Shunned> shunned_;

  bool roundAfterRound_ = false;
  engine::Ref<engine::SceneObject> roundPlayer_;  // the player of the round being played
  std::optional<engine::Vector2> restartClick_;   // where Restart was pressed, until let go
  bool restartClicked_ = false;
  int rounds_ = 0;  // rounds that ended
  int wins_ = 0;

  BotOutcome outcome_ = BotOutcome::Playing;
  double endTime_ = 0;  // game seconds when the level ended
  int endScore_ = 0;
  double quitAt_ = 0;  // unscaled seconds
};

}  // namespace varnhold_app
