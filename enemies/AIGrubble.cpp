/*
 * Runs a melee enemy as a state machine stepped once a frame: health is checked first, then
 * UpdateState picks a state from the player's distance and ApplyState acts on it. DoUpdate gates
 * the last two: a strike closes it while it lasts, and Idle closes it when the player dies. The
 * health check stands outside that gate, so death is noticed in either case. _isdead lets death
 * run once and turns later damage away.
 */
#include "enemies/AIGrubble.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "gameplay/GameManagerScore.h"
#include "gameplay/PlayerHealth.h"
#include "gameplay/SignalManager.h"

namespace {

constexpr float kStrikeSeconds = 1.5f;      // one strike: the brawler neither moves nor turns
constexpr float kRemoveAfterDeath = 5;      // seconds from death to the object's removal
constexpr float kDeathSoundFullVolume = 5;  // metres within which the death sound is heard fully

}  // namespace

void AIGrubble::Reflect(engine::TypeBuilder<AIGrubble>& type) {
  type.Name("AIGrubble")
      .Field("CurrentStates", &AIGrubble::CurrentStates)
      .Field("isAlive", &AIGrubble::isAlive)
      .Field("jarak", &AIGrubble::jarak)
      .Field("Data", &AIGrubble::Data)
      .Field("Item", &AIGrubble::Item)
      .Field("attackSound", &AIGrubble::attackSound)
      .Field("soundDead", &AIGrubble::soundDead)
      .Field("hitSound", &AIGrubble::hitSound)
      .Field("onDead", &AIGrubble::onDead)
      .Field("DoUpdate", &AIGrubble::DoUpdate)
      .Working("SpawnItem", &AIGrubble::SpawnItem)
      .Working("Distance", &AIGrubble::Distance)
      .Working("_isdead", &AIGrubble::_isdead)
      .Working("_health", &AIGrubble::_health)
      .Working("score", &AIGrubble::score)
      .Working("agent", &AIGrubble::agent)
      .Working("anim", &AIGrubble::anim)
      .Working("target", &AIGrubble::target)
      .Working("audioS", &AIGrubble::audioS)
      .Field("hitbox", &AIGrubble::hitbox)
      .Operation("HitBoxActive", &AIGrubble::HitBoxActive)
      .Operation("HitBoxNonActive", &AIGrubble::HitBoxNonActive)
      .Operation("UnableRagdoll", &AIGrubble::UnableRagdoll)
      .Operation("Idle", &AIGrubble::Idle);
}

// The components must be found first, because the starting health is written through _health.
void AIGrubble::OnBegin() {
  AssignComponents();
  AssignDefaultData();
  SignalManager::PlayerDeadSignal.AddListener(*this, [this] { Idle(); });
}

void AIGrubble::AssignComponents() {
  agent = sceneObject().GetComponent<engine::NavAgent>();
  _health = sceneObject().GetComponent<Health>();
  anim = sceneObject().GetComponent<engine::Animator>();
  target = world().FindFirst<PlayerHealth>();
  score = world().FindFirst<GameManagerScore>();
  audioS = sceneObject().GetComponent<engine::AudioSource>();
  // The hit box starts switched off whatever content set, so that touching the brawler before its
  // first strike is no blow.
  HitBoxNonActive();
}

// Without a data asset the Health component keeps the value it already has.
void AIGrubble::AssignDefaultData() {
  if (_health && Data) {
    _health->CurrrentHealth = Data->Health;
  }
}

void AIGrubble::OnFrame() {
  // Tested ahead of DoUpdate, so a brawler killed during a strike dies on its next frame instead
  // of after the 1.5 seconds. The return below also keeps a dead body from chasing or striking.
  if (_health && _health->CurrrentHealth <= 0) {
    if (!_isdead) {
      Dead();
      if (!SpawnItem) {
        SpawnRandomItem();
        SpawnItem = true;
      }
    }
    return;
  }
  if (DoUpdate) {
    UpdateState();
    ApplyState();
  }
}

void AIGrubble::UpdateState() {
  if (!isAlive) {
    CurrentStates = states::Dead;
    return;
  }
  // The search is repeated while no player is known, which covers one that appears after OnBegin.
  if (!target) {
    target = world().FindFirst<PlayerHealth>();
  }
  // Without a player there is nothing to run at: the brawler stands where it is.
  if (!target) {
    CurrentStates = states::Idle;
    return;
  }
  Distance = glm::distance(transform().position(), target->transform().position());
  // The comparison is strict: with jarak at 2, a player 1.9 metres away is struck and one at
  // exactly 2 is still chased.
  CurrentStates = Distance < jarak ? states::Attack : states::Chasing;
}

void AIGrubble::ApplyState() {
  switch (CurrentStates) {
    case states::Idle:
      // Reached only without a player; standing still keeps the evaluation going for when one comes.
      SetMotion(true, false, false);
      SetAgentHalted(true);
      break;
    case states::Chasing:
      chase();
      break;
    case states::Attack:
      Attack();
      break;
    case states::Dead:
      // isAlive false: the death is run once, like a death by damage, rather than every frame.
      if (!_isdead) {
        Dead();
      }
      break;
  }
}

// Clearing DoUpdate is what makes this last: the Idle case of ApplyState sets the same pose but
// leaves the flag alone.
void AIGrubble::Idle() {
  SetMotion(true, false, false);
  DoUpdate = false;
  SetAgentHalted(true);
}

void AIGrubble::chase() {
  SetMotion(false, true, false);
  SetAgentHalted(false);
  // Runs on each evaluated frame, so the path follows a moving player; an agent off the mesh is
  // given no destination.
  if (target && agent && agent->isOnNavMesh()) {
    agent->SetDestination(target->transform().position());
  }
}

void AIGrubble::Attack() {
  StartRoutine(Attacking());
}

// With DoUpdate off, ApplyState cannot start a second strike over this one. Once it is on again,
// the next frame measures the distance anew and either strikes again or chases, and chase is what
// clears the "Attack" parameter.
engine::Routine AIGrubble::Attacking() {
  SetAgentHalted(true);
  DoUpdate = false;
  if (anim) {
    anim->SetBool("Attack", true);
    anim->SetBool("Walk", false);
  }
  const engine::Seconds strike{kStrikeSeconds};
  co_await strike;
  DoUpdate = true;
}

void AIGrubble::Dead() {
  PlayRandom(soundDead);
  if (!soundDead.empty() && audioS) {
    audioS->minDistance = kDeathSoundFullVolume;
  }
  SetAgentHalted(true);
  // Set before onDead is raised, so whatever is bound to the event already finds the brawler dead.
  _isdead = true;
  Destroy(sceneObject(), kRemoveAfterDeath);
  onDead.Raise();
  if (score) {
    score->AddScore();
  }
}

void AIGrubble::SpawnRandomItem() {
  // An empty list drops nothing.
  if (Item.empty()) {
    return;
  }
  const auto& chosen = Item[RandomIndex(Item.size())];
  // An empty entry in the list can be drawn too, and then nothing is dropped.
  if (chosen) {
    engine::Instantiate(world(), *chosen, transform().position(), engine::math::Identity());
  }
}

void AIGrubble::HitBoxActive() {
  if (hitbox) {
    hitbox->SetEnabled(true);
  }
  PlayRandom(attackSound);
}

void AIGrubble::HitBoxNonActive() {
  if (hitbox) {
    hitbox->SetEnabled(false);
  }
}

void AIGrubble::UnableRagdoll() {
  SwitchOffFirstColliders(sceneObject());
}

// Walks the tree depth first from the given object and disables one collider per object. An
// inactive object ends its branch, so its children keep their colliders as they are.
void AIGrubble::SwitchOffFirstColliders(engine::SceneObject& object) {
  if (!object.activeInTree()) {
    return;
  }
  if (auto* collider = object.GetComponent<engine::Collider>()) {
    collider->SetEnabled(false);
  }
  for (engine::Transform* child : object.transform().children()) {
    SwitchOffFirstColliders(child->sceneObject());
  }
}

// Death is not handled here: the lowered health is picked up by the next OnFrame.
void AIGrubble::ApplyDamage(float damage, const engine::Vector3& /*damagePoint*/) {
  if (_isdead) {
    return;
  }
  engine::Log::Info("Hit", this);
  if (_health) {
    _health->ApplyDamage(damage);
  }
  PlayRandom(hitSound);
}

void AIGrubble::SetMotion(bool idle, bool walk, bool attack) {
  if (anim) {
    anim->SetBool("Idle", idle);
    anim->SetBool("Walk", walk);
    anim->SetBool("Attack", attack);
  }
}

void AIGrubble::SetAgentHalted(bool halted) {
  if (agent) {
    agent->halted = halted;
  }
}

// The count must be above zero, which callers ensure by testing for an empty list. The result
// serves directly as an index, so it relies on Range leaving out its upper bound: a count of 3
// gives 0, 1 or 2.
std::size_t AIGrubble::RandomIndex(std::size_t count) {
  return static_cast<std::size_t>(world().random().Range(0, static_cast<int>(count)));
}

// Attack, hit and death sounds share one source, so a new sound takes over its clip.
void AIGrubble::PlayRandom(const std::vector<engine::AssetRef<engine::AudioClip>>& clips) {
  if (clips.empty()) {
    return;
  }
  const auto& chosen = clips[RandomIndex(clips.size())];
  if (audioS && chosen) {
    audioS->clip = chosen;
    audioS->Play();
  }
}
