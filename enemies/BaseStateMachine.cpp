#include "enemies/BaseStateMachine.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "enemies/AIConstants.h"
#include "enemies/CommonFunctions.h"
#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SkinnedMeshDrawer.h"

using Varnhold::AIHelper::AttackPart;

void BaseStateMachine::Reflect(engine::TypeBuilder<BaseStateMachine>& type) {
  type.Name("BaseStateMachine")
      .Field("Data", &BaseStateMachine::Data)
      .Field("_initialState", &BaseStateMachine::_initialState)
      .Working("CurrentState", &BaseStateMachine::CurrentState)
      .Working("Agent", &BaseStateMachine::Agent)
      .Working("Animator", &BaseStateMachine::Animator)
      .Working("Eyes", &BaseStateMachine::Eyes)
      .Working("Target", &BaseStateMachine::Target)
      .Working("_speedAmount", &BaseStateMachine::_speedAmount)
      .Working("_health", &BaseStateMachine::_health)
      .Working("_isdead", &BaseStateMachine::_isdead)
      .Operation("OnAttack", &BaseStateMachine::OnAttack);
}

std::string BaseStateMachine::CurrentStateName() const {
  if (!_currentState) {
    return "none";
  }
  return std::filesystem::path(_currentState.path()).stem().string();
}

bool BaseStateMachine::IsAttacking() const {
  return Animator && Animator->GetBool(AIConstants::IsAttacking);
}

void BaseStateMachine::OnLoaded() {
  AssignComponents();
  if (!Data) {
    engine::Log::Error("BaseStateMachine on " + sceneObject().HierarchyPath() +
                           " has no Data: it stays where it is and does nothing",
                       this);
    return;
  }
  AssignDefaultData();
  ReportInstancing();
}

void BaseStateMachine::OnBegin() {
  // A spawner adds a Health to a copy that had none after the copy was created; its value is
  // written here, still before that Health's own first frame takes it as the maximum.
  if (!_health && Data) {
    _health = sceneObject().GetComponent<Health>();
    if (_health) {
      _health->CurrrentHealth = Data->Health;
    }
  }
}

void BaseStateMachine::AssignComponents() {
  Agent = sceneObject().GetComponent<engine::NavAgent>();
  Animator = sceneObject().GetComponent<engine::Animator>();
  _health = sceneObject().GetComponent<Health>();
}

void BaseStateMachine::AssignDefaultData() {
  if (Agent) {
    Agent->speed = Data->Speed;
    Agent->stoppingDistance = Data->StopDistance;
  }
  _currentState = _initialState;
  Eyes = Animator ? Animator->FindBone(engine::HumanoidBone::Head) : nullptr;
  if (_health) {
    _health->CurrrentHealth = Data->Health;
  }
}

void BaseStateMachine::ReportInstancing() const {
  // Only the unusual case is worth a line: a body whose material asks to be drawn together with
  // the others sharing it. Every husk's body is not, and one line per husk would only bury the
  // log; the hit flash tints the renderer's own copy either way, never the shared material.
  const auto* body = sceneObject().GetComponentInChildren<engine::SkinnedMeshDrawer>(true);
  if (body != nullptr && body->drawnMaterial().instanced) {
    engine::Log::Info(sceneObject().name() + ": body material instanced", this);
  }
}

void BaseStateMachine::OnFrame() {
  if (!Data) {
    return;
  }
  if (_health && _health->CurrrentHealth <= 0) {
    if (!_isdead) {
      Die();
    }
    return;
  }
  if (_currentState) {
    // The state may replace itself; the copy keeps it alive until it has run.
    const engine::AssetRef<BaseState> running = _currentState;
    running->Execute(*this);
  }
  if (Agent && Agent->distanceLeft() > Agent->stoppingDistance) {
    Move(Agent->velocity());
  } else {
    Move(engine::Vector3(0));
  }
}

void BaseStateMachine::Die() {
  if (Agent) {
    Agent->halted = true;
  }
  if (Animator) {
    Animator->SetTrigger(AIConstants::Dead);
  }
  _isdead = true;
  Destroy(sceneObject(), kRemovalDelay);
}

void BaseStateMachine::Move(const engine::Vector3& move) {
  _speedAmount = std::clamp(glm::length2(move), 0.0f, 1.0f);
  if (Animator) {
    const float damping = _speedAmount > 0 ? Data->StartAnimTime : Data->StopAnimTime;
    Animator->SetFloat(AIConstants::Speed, _speedAmount, damping, time().deltaTime());
  }
}

void BaseStateMachine::OnAttack(engine::AssetRef<MeleeAttack> meleeAttack) {
  if (!meleeAttack || !Animator || !Data) {
    return;
  }
  engine::Transform* bone = nullptr;
  if (meleeAttack->AttackPart == AttackPart::LeftHand) {
    bone = Animator->FindBone(engine::HumanoidBone::LeftHand);
  } else if (meleeAttack->AttackPart == AttackPart::RightHand) {
    bone = Animator->FindBone(engine::HumanoidBone::RightHand);
  }
  if (bone != nullptr) {
    CheckForEnemies(*bone, *meleeAttack);
  }
}

void BaseStateMachine::CheckForEnemies(const engine::Transform& obj, const MeleeAttack& meleeAttack) {
  const std::vector<engine::Collider*> hits =
      engine::Physics(world()).SphereOverlap(obj.position(), meleeAttack.AttackRadius, Data->TargetLayer);
  const engine::Vector3 attacker = transform().position();
  for (engine::Collider* hit : hits) {
    Varnhold::CommonFunctions::ApplyDamage(hit->sceneObject(), Data->Damage, attacker);
  }
}

void BaseStateMachine::ApplyDamage(float damage, const engine::Vector3& /*damagePoint*/) {
  if (!_isdead && _health) {
    _health->ApplyDamage(damage);
  }
}
