/*
 * Plays the game through simulated input instead of a person. PollInput drives it: it lifts the
 * buttons pressed last time, reads a fresh view of the world, updates the tally, and then either
 * ends the round or calls Play. Play first lets Choose settle the intent, target and destination;
 * walking, aiming and weapon handling then read those shared fields, so the order matters. Most
 * delays are stored as points in game time and compared with now_. After a round it waits briefly,
 * then asks the application to quit or clicks the restart button and waits for a new player.
 */
#include "app/ComputerPlayer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/BotArsenal.h"
#include "app/BotPerception.h"
#include "app/ScreenElementCentre.h"
#include "enemies/Health.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/nav/NavPoint.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "gameplay/GameManagerScore.h"
#include "gameplay/PlayerHealth.h"
#include "player/VHThirdPersonController.h"
#include "weapons/VHWeapon.h"
#include "weapons/VHWeaponData.h"

namespace varnhold_app {
namespace {

using Varnhold::ThirdPersonController::FireType;
using Varnhold::ThirdPersonController::VHPlayerContext;
using Varnhold::ThirdPersonController::VHWeapon;

const std::string kFire = "Fire";
const std::string kReload = "Reload";
const std::string kInteraction = "Interaction";
const std::string kJump = "Jump";
// A prefix: HandleWeapons appends the holster's number, giving "Switch2" for holster 2.
const std::string kSwitch = "Switch";
const std::string kRestart = "Restart";  // the ending panels' button that plays the level again

constexpr float kLookAhead = 10;   // metres ahead along the walk that the camera looks at
constexpr float kLookDrop = 1.2f;  // metres below the camera's height that point lies

engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0;
  return v;
}

// Height is ignored, so an enemy directly overhead is at distance 0.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return glm::length(Flat(a - b));
}

// Points less than 0.0001 apart on the ground give a zero vector, which avoids dividing by a
// length near 0. Callers treat it as "no direction".
engine::Vector3 FlatDirection(const engine::Vector3& from, const engine::Vector3& to) {
  const engine::Vector3 flat = Flat(to - from);
  const float length = glm::length(flat);
  return length > 1e-4f ? flat / length : engine::Vector3(0);
}

// This and ContextOf need a view with a player; PollInput returns before Play when there is none.
engine::Vector3 PlayerPosition(const BotView& view) {
  return view.player->transform().position();
}

VHPlayerContext& ContextOf(const BotView& view) {
  return view.player->Context();
}

// Missing or unusable health counts as full, so the bot does not go looking for health it cannot
// measure.
float HealthFraction(const BotView& view) {
  if (view.health == nullptr || view.health->maxHealth <= 0) {
    return 1;
  }
  return view.health->currentHealth / view.health->maxHealth;
}

nlohmann::ordered_json Point(const engine::Vector3& v) {
  // Adding 0.0f turns a negative zero into a plain one, so the JSON does not show "-0.0".
  return nlohmann::ordered_json::array({v.x + 0.0f, v.y + 0.0f, v.z + 0.0f});
}

}  // namespace

ComputerPlayer::ComputerPlayer(engine::World& world, BotSkill skill)
    : world_(world), skill_(skill), aim_(skill.turnRate) {}

void ComputerPlayer::PollInput() {
  engine::InputSimulation& input = world_.System<engine::InputManager>().simulation();
  now_ = world_.clock().time();
  // Runs before the early returns below, so a button from the last poll goes up even when the bot
  // has nothing more to do.
  Release(input);
  // The pause after a round is measured in unscaled time, unlike the delays that use now_.
  if (outcome_ != BotOutcome::Playing && world_.clock().unscaledTime() >= quitAt_) {
    if (!roundAfterRound_) {
      world_.application().quitRequested = true;
      return;
    }
    Restart(input);
  }
  const BotView view = BotPerception::Look(world_);
  if (outcome_ != BotOutcome::Playing) {
    // A changed player object alone is not enough: the view must also report a round in play.
    // Until both hold, the bot stays idle after its restart click.
    const bool newRound = view.player && &view.player->sceneObject() != roundPlayer_.Get() &&
                          view.outcome == BotOutcome::Playing;
    if (!newRound) {
      return;
    }
    BeginRound(view);
  }
  // The first round does not pass through BeginRound, so its player is recorded here. Without
  // that, the same player would look like a new one once the round had ended.
  if (view.player && !roundPlayer_) {
    roundPlayer_ = view.player->sceneObject();
  }
  // With no player or no weapons yet there is nothing to play, but a single run must still end at
  // kLongestRun.
  if (view.player == nullptr || !ContextOf(view).HasWeapons()) {
    if (!roundAfterRound_ && now_ >= kLongestRun) {
      Finish(BotOutcome::Unfinished);
    }
    return;
  }
  const BotArsenal arsenal(ContextOf(view));
  // Watch updates the tally from the view, so comparing the damage before and after tells whether
  // the player was hurt since the last poll.
  const int damageBefore = tally_.damageTaken();
  tally_.Watch(view, arsenal.held());
  if (tally_.damageTaken() > damageBefore) {
    // Hurt, it looks around for whoever did it.
    alertedUntil_ = now_ + kAlertTime;
  }
  // The game's own verdict goes first: a win seen on the poll that also reaches kLongestRun is
  // recorded as a win, not as unfinished.
  if (view.outcome != BotOutcome::Playing || (!roundAfterRound_ && now_ >= kLongestRun)) {
    Finish(view.outcome == BotOutcome::Playing ? BotOutcome::Unfinished : view.outcome);
    // Release does not cover the fire button or the axes, since they are set directly and do not
    // enter pressed_.
    input.Clear();
    return;
  }
  Play(view, arsenal, input);
}

// Remembers what it lifts in released_, which Press consults for the rest of this poll.
void ComputerPlayer::Release(engine::InputSimulation& input) {
  released_.clear();
  for (const std::string& button : pressed_) {
    input.SetButton(button, false);
    released_.push_back(button);
  }
  pressed_.clear();
}

// Refuses a button lifted in this same poll; going up and down at once could hide the release from
// the game. A button wanted on successive polls therefore alternates: down, up, down.
void ComputerPlayer::Press(const std::string& button, engine::InputSimulation& input) {
  if (std::find(released_.begin(), released_.end(), button) != released_.end()) {
    return;
  }
  input.SetButton(button, true);
  pressed_.push_back(button);
}

// Freezes the time and score of the round, which ResultLine reports until the next round begins.
void ComputerPlayer::Finish(BotOutcome outcome) {
  outcome_ = outcome;
  ++rounds_;
  wins_ += outcome == BotOutcome::Won ? 1 : 0;
  intent_ = Intent::Done;
  endTime_ = now_;
  const GameManagerScore* score = world_.FindFirst<GameManagerScore>();
  endScore_ = score ? score->Score() : 0;
  quitAt_ = world_.clock().unscaledTime() + kEndingPause;
}

// A click is spread over polls: the first finds the button and puts the pointer down, the next
// lifts it at the same point, and later ones do nothing until BeginRound clears restartClicked_.
// If no position for the button is found, the search is repeated on the next poll.
void ComputerPlayer::Restart(engine::InputSimulation& input) {
  if (restartClick_) {
    input.AddPointerChange(
        {engine::PointerChange::kMousePointerId, *restartClick_, engine::PointerPhase::Up});
    restartClick_.reset();
    restartClicked_ = true;
    return;
  }
  if (restartClicked_) {
    return;
  }
  for (const engine::Button* button : world_.FindAll<engine::Button>()) {
    if (button->sceneObject().name() == kRestart) {
      restartClick_ = ScreenElementCentre::Of(world_, button->sceneObject());
      break;
    }
  }
  if (restartClick_) {
    input.AddPointerChange(
        {engine::PointerChange::kMousePointerId, *restartClick_, engine::PointerPhase::Down});
  }
}

// Drops references and plans from the last round. A timer set to 0 counts as expired. The tally,
// rounds_ and wins_ are not reset here, as they are kept across rounds.
void ComputerPlayer::BeginRound(const BotView& view) {
  outcome_ = BotOutcome::Playing;
  intent_ = Intent::Wait;
  roundPlayer_ = view.player->sceneObject();
  restartClicked_ = false;
  target_ = nullptr;
  path_.Stop();
  shunned_.clear();
  pickUpTried_ = nullptr;
  waitUntil_ = 0;
  alertedUntil_ = 0;
  nextSwitch_ = 0;
  nextWander_ = 0;
  fireHeld_ = false;
}

void ComputerPlayer::Play(const BotView& view, const BotArsenal& arsenal, engine::InputSimulation& input) {
  Choose(view, arsenal);
  const engine::Vector3 from = PlayerPosition(view);
  engine::Vector3 direction(0);
  bool jump = false;
  // Cleared before the branches because FightStep may set it; Aim reads it afterwards to decide
  // whether to look along the way.
  walking_ = false;
  if (intent_ == Intent::Fight) {
    const BotEnemy* enemy = ChooseTarget(view);
    direction = enemy ? FightStep(view, arsenal, *enemy) : engine::Vector3(0);
  } else if (intent_ != Intent::Wait) {
    walking_ = true;
    const BotStep step = path_.Toward(world_, from, destination_, now_);
    direction = step.direction;
    jump = step.jump;
  }
  Walk(view, direction, jump, input);
  Aim(view, input, direction);
  HandleWeapons(view, arsenal, input);
}

// The tests run from most to least urgent: finish a pick-up, fetch a firearm or rounds when out of
// them, fight, fetch something useful nearby, reach the goal, hunt, wander. An enemy in sight
// comes before the urgent fetch if the bot can fight, even with just a melee weapon.
void ComputerPlayer::Choose(const BotView& view, const BotArsenal& arsenal) {
  const Intent before = intent_;
  const engine::SceneObject* targetBefore = target_.Get();
  auto go = [&](Intent intent, engine::SceneObject* target, const engine::Vector3& destination) {
    intent_ = intent;
    target_ = target;
    destination_ = destination;
  };
  // Holster 0 means that no holster is worth switching to.
  const bool canFight = arsenal.HeldCanFight() || arsenal.BestHolster() != 0;
  const BotEnemy* enemy = ChooseTarget(view);
  // Looked for when no firearm has rounds left, and at unlimited distance; the ordinary search
  // below stops at fetchDistance.
  const BotPickUp* needed = arsenal.HasFirearmWithRounds() ? nullptr : ChoosePickUp(view, arsenal, true);
  const BotPickUp* wanted = ChoosePickUp(view, arsenal, false);
  // Stands still while a pick-up takes effect, keeping target and destination so that the fetch
  // can go on afterwards.
  if (now_ < waitUntil_) {
    go(Intent::Wait, target_.Get(), destination_);
  } else if (needed && (!canFight || !enemy)) {
    go(Intent::Fetch, needed->object, needed->position);
  } else if (enemy && canFight) {
    go(Intent::Fight, enemy->object, enemy->position);
  } else if (wanted) {
    go(Intent::Fetch, wanted->object, wanted->position);
  } else if (view.goalPad) {
    go(Intent::ReachGoal, nullptr, *view.goalPad);
  } else if (const BotEnemy* heard = Nearest(view, skill_.awareness); heard && view.enemyQuota && canFight) {
    go(Intent::Hunt, heard->object, heard->position);
  } else {
    go(Intent::Wander, nullptr, WanderPoint(view));
  }
  // A new intent or target starts the reaction time afresh: with a reactionTime of 0.25, an enemy
  // chosen at 10 s is not fired at before 10.25 s. The old path is dropped because it led
  // somewhere else.
  if (intent_ != before || target_.Get() != targetBefore) {
    targetSince_ = now_;
    fireFrom_ = now_ + skill_.reactionTime;
    path_.Stop();
  }
  // Gives up on an item that takes too long to reach. ChoosePickUp skips shunned objects, so the
  // next poll settles on something else.
  if (intent_ == Intent::Fetch && now_ - targetSince_ > kFetchGiveUp) {
    Shun(target_.Get());
  }
}

// Picks the nearest visible enemy within sightRange. The present target's distance is scaled down,
// so at 10 m it counts as 7 m and another enemy must be nearer than that to replace it. This keeps
// the aim from flipping between two enemies at similar distances.
const BotEnemy* ComputerPlayer::ChooseTarget(const BotView& view) const {
  const engine::Vector3 from = PlayerPosition(view);
  const BotEnemy* best = nullptr;
  float bestDistance = skill_.sightRange;
  for (const BotEnemy& enemy : view.enemies) {
    float distance = FlatDistance(enemy.position, from);
    if (enemy.object == target_.Get()) {
      distance *= 0.7f;  // the enemy already fought stays the target unless another is much nearer
    }
    // Distance is compared first, which spares the physics query in Sees for enemies that could
    // not win anyway.
    if (distance < bestDistance && Sees(view, enemy)) {
      best = &enemy;
      bestDistance = distance;
    }
  }
  return best;
}

// Shrinks `within` to the best distance so far. Walls and viewing direction play no part here,
// unlike in ChooseTarget.
const BotEnemy* ComputerPlayer::Nearest(const BotView& view, float within) const {
  const engine::Vector3 from = PlayerPosition(view);
  const BotEnemy* nearest = nullptr;
  for (const BotEnemy& enemy : view.enemies) {
    const float distance = FlatDistance(enemy.position, from);
    if (distance < within) {
      nearest = &enemy;
      within = distance;
    }
  }
  return nearest;
}

bool ComputerPlayer::Sees(const BotView& view, const BotEnemy& enemy) const {
  const engine::Transform& camera = ContextOf(view).PlayerCamera().transform();
  // The present target, an enemy within hearing, and anyone during the alert after a hit are
  // noticed without being inside the field of view. The line to them must still be clear.
  const bool known = enemy.object == target_.Get() || now_ < alertedUntil_ ||
                     FlatDistance(enemy.position, PlayerPosition(view)) < skill_.hearing;
  const engine::Vector3 toward = FlatDirection(camera.position(), enemy.chest);
  const engine::Vector3 looking = FlatDirection(engine::Vector3(0), camera.forward());
  // fieldOfView is the full angle, so half of it lies on each side: 90 degrees gives a limit of
  // cos 45, about 0.71. Both directions are flattened, so height does not matter.
  if (!known && glm::dot(toward, looking) < std::cos(glm::radians(skill_.fieldOfView * 0.5f))) {
    return false;
  }
  engine::RayHit hit;
  const bool blocked = engine::Physics(world_).Linecast(
      camera.position(), enemy.chest, hit, ContextOf(view).Data().DamageLayer, engine::TriggerQuery::Skip);
  // The line ends at the enemy's chest and may strike the enemy itself, which still counts as
  // seen. A wall or a different enemy in between does not.
  return !blocked || BotPerception::LiveEnemyOf(hit.sceneObject()) == enemy.health;
}

const BotPickUp* ComputerPlayer::ChoosePickUp(const BotView& view, const BotArsenal& arsenal,
                                              bool neededOnly) const {
  const engine::Vector3 from = PlayerPosition(view);
  const BotPickUp* best = nullptr;
  // `neededOnly` lifts the distance limit but narrows the choice to firearms and ammunition.
  float bestDistance = neededOnly ? std::numeric_limits<float>::max() : skill_.fetchDistance;
  const bool hurt = HealthFraction(view) < skill_.lowHealth;
  for (const BotPickUp& item : view.pickUps) {
    if (IsShunned(item.object)) {
      continue;
    }
    bool useful = false;
    switch (item.kind) {
      case BotPickUpKind::Weapon: {
        const auto* weapon = item.object->GetComponent<BotArsenal::VHWeapon>();
        useful = weapon && arsenal.Wants(*weapon) && (!neededOnly || !BotArsenal::IsMelee(*weapon));
        break;
      }
      case BotPickUpKind::Ammo:
        // Ammunition is worth the trip just for a type the arsenal loads, and while fewer than
        // kEnoughRounds are carried.
        useful = arsenal.Loads(item.ammoType) && arsenal.Carried(item.ammoType) < kEnoughRounds;
        break;
      case BotPickUpKind::Health:
        useful = !neededOnly && hurt;
        break;
    }
    float distance = FlatDistance(item.position, from);
    if (item.kind == BotPickUpKind::Health) {
      // Scales the distance for the comparison: a factor below 1 lets health win over nearer items
      // and be fetched from beyond fetchDistance.
      distance *= kHealthPull;
    }
    if (useful && distance < bestDistance) {
      best = &item;
      bestDistance = distance;
    }
  }
  return best;
}

bool ComputerPlayer::IsShunned(const engine::SceneObject* object) const {
  // Checks the time itself, because expired entries stay in the list until the next call of Shun.
  return std::any_of(shunned_.begin(), shunned_.end(), [&](const Shunned& shunned) {
    return shunned.object.Get() == object && now_ < shunned.until;
  });
}

// Sweeps out expired entries and those whose object is gone before adding a new one, which keeps
// the list from growing. A null object just triggers the sweep.
void ComputerPlayer::Shun(engine::SceneObject* object) {
  std::erase_if(shunned_, [&](const Shunned& shunned) { return !shunned.object || now_ >= shunned.until; });
  if (object != nullptr) {
    shunned_.push_back({object, now_ + kShunTime});
  }
}

// Gives the direction to move in a fight: approach by path when too far, back off when too close
// with a firearm, otherwise step sideways. With a melee weapon it stands still once in reach.
engine::Vector3 ComputerPlayer::FightStep(const BotView& view, const BotArsenal& arsenal,
                                          const BotEnemy& enemy) {
  const engine::Vector3 from = PlayerPosition(view);
  const float distance = FlatDistance(enemy.position, from);
  const bool melee = arsenal.held() && BotArsenal::IsMelee(*arsenal.held());
  // Half of kMeleeReach is used here, while Fire swings at up to the full reach, so the bot stops
  // well inside striking distance.
  const float closeIn = melee ? arsenal.held()->Data->Range + kMeleeReach * 0.5f : skill_.engageDistance;
  if (distance > closeIn) {
    walking_ = true;
    const BotStep step = path_.Toward(world_, from, enemy.position, now_);
    return step.direction;
  }
  path_.Stop();
  const engine::Vector3 toward = FlatDirection(from, enemy.position);
  if (!melee && distance < skill_.retreatDistance) {
    return -toward;
  }
  // The side is kept for a random time; drawing it on each poll would make the bot jitter on the
  // spot.
  if (now_ >= strafeUntil_) {
    strafeSide_ = world_.random().Chance(0.5f) ? 1.0f : -1.0f;
    strafeUntil_ =
        now_ + world_.random().Range(static_cast<float>(kStrafeMin), static_cast<float>(kStrafeMax));
  }
  if (melee) {
    return engine::Vector3(0);
  }
  // Turns the direction to the enemy by 90 degrees on the ground: for (0, 0, 1) and side 1 this
  // gives (-1, 0, 0), and side -1 gives the opposite.
  return engine::Vector3(-toward.z * strafeSide_, 0, toward.x * strafeSide_);
}

void ComputerPlayer::Walk(const BotView& view, engine::Vector3 direction, bool jump,
                          engine::InputSimulation& input) {
  const engine::Transform& camera = ContextOf(view).PlayerCamera().transform();
  const engine::Vector3 forward = FlatDirection(engine::Vector3(0), camera.forward());
  const engine::Vector3 right = FlatDirection(engine::Vector3(0), camera.right());
  // The axes are relative to the camera, so the world direction is projected onto its flat forward
  // and right. Walking straight to the camera's right gives Vertical 0 and Horizontal 1. A zero
  // direction sets both to 0, which is how the bot stops.
  input.SetAxis("Vertical", glm::dot(direction, forward));
  input.SetAxis("Horizontal", glm::dot(direction, right));
  if (jump) {
    Press(kJump, input);
  }
}

void ComputerPlayer::Aim(const BotView& view, engine::InputSimulation& input,
                         const engine::Vector3& walking) {
  VHPlayerContext& context = ContextOf(view);
  const engine::Transform& camera = context.PlayerCamera().transform();
  const engine::PanTiltAim& pov = context.Pov();
  const float dt = world_.clock().deltaTime();
  const BotEnemy* enemy = intent_ == Intent::Fight ? ChooseTarget(view) : nullptr;
  if (enemy) {
    // The error is redrawn at intervals and held in between, so the aim settles beside the enemy
    // for a while instead of shaking on each poll.
    if (now_ >= nextAimOffset_) {
      engine::Random& random = world_.random();
      const float e = skill_.aimError;
      aimOffset_ = {random.Range(-e, e), random.Range(-e, e), random.Range(-e, e)};
      nextAimOffset_ = now_ + skill_.aimErrorInterval;
    }
    aim_.Toward(enemy->chest + aimOffset_, camera, pov.pan, pov.tilt, dt, input);
    return;
  }
  // Without a walk towards a destination there is no way ahead to look along, so the camera is
  // left still.
  if (glm::length(walking) < 0.5f || !walking_) {
    aim_.Still(input);
    return;
  }
  // With a level direction, 1.2 m down over 10 m ahead tilts the view about 7 degrees below the
  // horizon.
  const engine::Vector3 ahead = camera.position() + walking * kLookAhead - engine::Vector3(0, kLookDrop, 0);
  aim_.Toward(ahead, camera, pov.pan, pov.tilt, dt, input);
}

void ComputerPlayer::HandleWeapons(const BotView& view, const BotArsenal& arsenal,
                                   engine::InputSimulation& input) {
  VHPlayerContext& context = ContextOf(view);
  const bool busy = context.Animator().IsBusy();
  PickUp(view, input);
  const VHWeapon* held = arsenal.held();
  const bool heldFirearm = held && held->Data && !BotArsenal::IsMelee(*held);
  const bool fighting = intent_ == Intent::Fight;
  // Reloading needs spare rounds of the held weapon's type and an animator that is not busy.
  if (!busy && heldFirearm && arsenal.Carried(held->Data->AmmoType) > 0) {
    const bool empty = held->CurrentAmmo() == 0;
    // Outside a fight it reloads below a third of the magazine: of 30, 9 rounds trigger it (27 <
    // 30) and 10 do not. In a fight it waits until the magazine is empty.
    const bool low = !fighting && held->CurrentAmmo() * 3 < held->Data->MagSize;
    if (empty || low) {
      Press(kReload, input);
    }
  }
  const bool wantsOther =
      !arsenal.HeldCanFight() || (held && BotArsenal::IsMelee(*held) && arsenal.HasFirearmWithRounds());
  // kSwitchGap gives a switch time to take effect; without it the button would be pressed again
  // while the old weapon is still held.
  if (!busy && wantsOther && now_ >= nextSwitch_) {
    if (const int holster = arsenal.BestHolster(); holster != 0) {
      Press(kSwitch + std::to_string(holster), input);
      nextSwitch_ = now_ + kSwitchGap;
    }
  }
  Fire(view, arsenal, input);
}

void ComputerPlayer::Fire(const BotView& view, const BotArsenal& arsenal, engine::InputSimulation& input) {
  const VHWeapon* held = arsenal.held();
  bool pull = false;
  // fireFrom_ holds back the first shot at a new target for the reaction time set in Choose.
  if (intent_ == Intent::Fight && held && held->Data && now_ >= fireFrom_) {
    if (BotArsenal::IsMelee(*held)) {
      const BotEnemy* enemy = ChooseTarget(view);
      pull = enemy && FlatDistance(enemy->position, PlayerPosition(view)) < held->Data->Range + kMeleeReach &&
             aim_.offTarget() < 30;
    } else {
      // Like a person it also pulls when the crosshair is only near where it aims, and misses then.
      pull =
          held->CurrentAmmo() > 0 && (UnderCrosshair(view, arsenal) || aim_.offTarget() < skill_.triggerCone);
    }
  }
  const bool automatic = held && held->Data && held->Data->FireType == FireType::Auto;
  if (automatic) {
    fireHeld_ = Burst(pull);
  } else {
    // A semi-automatic weapon or a swing needs a fresh press for every pull.
    fireHeld_ = pull && !fireHeld_;
  }
  // Set on each call, also to false, because Release does not look after this button.
  input.SetButton(kFire, fireHeld_);
}

// Holds the trigger for burstTime, then rests for burstPause. With 0.6 and 0.3, a pull starting at
// 10.0 s fires until 10.6 s and can resume at 10.9 s. Letting go early ends the burst without a
// rest.
bool ComputerPlayer::Burst(bool pull) {
  if (!pull || now_ < restUntil_) {
    return false;
  }
  // fireHeld_ still has the last poll's value here, so false means that a new burst is starting.
  if (!fireHeld_) {
    burstEnds_ = now_ + skill_.burstTime;
  }
  if (now_ >= burstEnds_) {
    restUntil_ = now_ + skill_.burstPause;
    return false;
  }
  return true;
}

void ComputerPlayer::PickUp(const BotView& view, engine::InputSimulation& input) {
  VHPlayerContext& context = ContextOf(view);
  // This clock is separate from the one in Choose: waiting after a press changes the intent, which
  // restarts targetSince_, so an item that cannot be picked up would otherwise be tried for ever.
  if (pickUpTried_ && now_ - pickUpTriedAt_ > kPickUpGiveUp) {
    Shun(pickUpTried_.Get());
    pickUpTried_ = nullptr;
  }
  engine::SceneObject* standingIn = context.CurrentPickUpItem.Get();
  // Both sides may be null, which makes this true by accident; the null test that follows returns
  // in that case.
  const bool fetching = intent_ == Intent::Fetch && target_.Get() == standingIn;
  if (standingIn == nullptr || context.Animator().IsBusy() || now_ < waitUntil_ ||
      (!fetching && IsShunned(standingIn))) {
    return;
  }
  if (!fetching) {
    return;
  }
  Press(kInteraction, input);
  // Makes Choose answer Wait, and this method return early, until the pick-up has had time to
  // finish.
  waitUntil_ = now_ + kPickUpWait;
  // The start time is set on the first try alone; renewing it with each press would keep the limit
  // from being reached.
  if (pickUpTried_.Get() != standingIn) {
    pickUpTried_ = standingIn;
    pickUpTriedAt_ = now_;
  }
}

// Needs a held weapon with data, which Fire checks first. Whatever live enemy the ray strikes
// first within the weapon's range counts, not just the present target.
bool ComputerPlayer::UnderCrosshair(const BotView& view, const BotArsenal& arsenal) const {
  const VHPlayerContext& context = ContextOf(view);
  const engine::Transform& camera = context.PlayerCamera().transform();
  engine::RayHit hit;
  const float range = arsenal.held()->Data->Range;
  if (!engine::Physics(world_).Raycast(camera.position(), camera.forward(), hit, range,
                                       context.Data().DamageLayer)) {
    return false;
  }
  return BotPerception::LiveEnemyOf(hit.sceneObject()) != nullptr;
}

engine::Vector3 ComputerPlayer::WanderPoint(const BotView& view) {
  const engine::Vector3 from = PlayerPosition(view);
  // Keeps the last point until it is reached or its time runs out, so the walk does not change
  // direction on each poll.
  if (now_ < nextWander_ && FlatDistance(wanderPoint_, from) > BotPathFollower::kArrival) {
    return wanderPoint_;
  }
  engine::Random& random = world_.random();
  const float heading = random.Range(-glm::pi<float>(), glm::pi<float>());
  // At least half of kWanderReach away, so the new point is not right beside the player.
  const float reach = random.Range(kWanderReach * 0.5f, kWanderReach);
  engine::Vector3 point = from + engine::Vector3(std::sin(heading), 0, std::cos(heading)) * reach;
  engine::NavPoint onMesh;
  // Moves the point onto the navigation mesh where it can; if no mesh lies within reach, the raw
  // point is used.
  if (world_.System<engine::NavigationSystem>().NearestPoint(point, onMesh, kWanderReach)) {
    point = onMesh.position;
  }
  wanderPoint_ = point;
  nextWander_ = now_ + random.Range(static_cast<float>(kWanderMin), static_cast<float>(kWanderMax));
  return wanderPoint_;
}

// While a round is in play the line shows the current time and score and says unfinished. Once it
// has ended, the figures frozen by Finish are used.
std::string ComputerPlayer::ResultLine() const {
  const bool ended = outcome_ != BotOutcome::Playing;
  const GameManagerScore* score = world_.FindFirst<GameManagerScore>();
  return BotTally::Line(ended ? outcome_ : BotOutcome::Unfinished, ended ? endTime_ : world_.clock().time(),
                        ended ? endScore_ : (score ? score->Score() : 0), tally_.kills(), tally_.shots(),
                        tally_.hits(), tally_.damageTaken(), rounds_, wins_);
}

const char* ComputerPlayer::IntentName(Intent intent) {
  // Without a default case, compilers can warn when a new intent is added but not named here.
  switch (intent) {
    case Intent::Wait:
      return "wait";
    case Intent::Fetch:
      return "fetch";
    case Intent::Fight:
      return "fight";
    case Intent::Hunt:
      return "hunt";
    case Intent::ReachGoal:
      return "reach goal";
    case Intent::Wander:
      return "wander";
    case Intent::Done:
      break;
  }
  return "done";
}

nlohmann::ordered_json ComputerPlayer::Describe() const {
  nlohmann::ordered_json bot;
  bot["intent"] = IntentName(intent_);
  // A missing target is written as JSON null, so the key is present either way.
  bot["target"] = target_ ? nlohmann::ordered_json(target_->HierarchyPath()) : nlohmann::ordered_json();
  bot["destination"] = Point(destination_);
  bot["outcome"] = BotTally::OutcomeName(outcome_);
  bot["kills"] = tally_.kills();
  bot["shots"] = tally_.shots();
  bot["hits"] = tally_.hits();
  bot["damageTaken"] = tally_.damageTaken();
  bot["rounds"] = rounds_;
  bot["wins"] = wins_;
  bot["result"] = ResultLine();
  return bot;
}

}  // namespace varnhold_app
