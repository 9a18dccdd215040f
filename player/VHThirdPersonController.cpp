#include "player/VHThirdPersonController.h"

#include <algorithm>
#include <optional>
#include <string>
#include "engine/content/TypeRegistry.h"

#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "player/ThirdPersonControllerHelper.h"
#include "player/VHPlayerGroundChecker.h"
#include "player/VHPlayerJump.h"
#include "weapons/VHUIActions.h"

namespace Varnhold::ThirdPersonController {
namespace {
constexpr const char* kPickUpLayer = "ItemPickUp";
}

void VHThirdPersonController::Reflect(engine::TypeBuilder<VHThirdPersonController>& type) {
  type.Name("VHThirdPersonController")
      .Field("_context", &VHThirdPersonController::_context)
      .Field("_states", &VHThirdPersonController::_states);
}

bool VHThirdPersonController::ContainsShooter() const {
  return std::find(_states.begin(), _states.end(), PlayerState::Shooter) != _states.end();
}

void VHThirdPersonController::OnBegin() {
  _context.SetData(transform());
  RemoveDuplicateStates();
  _playerStates.clear();
  _movement = VHPlayerMovement(_context);
  BuildPlayerStates();
}

void VHThirdPersonController::RemoveDuplicateStates() {
  std::vector<PlayerState> distinct;
  for (const PlayerState state : _states) {
    if (std::find(distinct.begin(), distinct.end(), state) == distinct.end()) {
      distinct.push_back(state);
    }
  }
  _states = std::move(distinct);
}

void VHThirdPersonController::BuildPlayerStates() {
  _playerStates.push_back(std::make_unique<VHPlayerGroundChecker>(_context));
  _playerStates.push_back(std::make_unique<VHPlayerJump>(_context));
  if (ContainsShooter()) {
    // The weapon states join here, in this order: item pick-up, weapon switch and the weapon
    // manager (which is constructed before the other two).
  }
}

void VHThirdPersonController::OnFrame() {
  std::vector<IState*> snapshot;
  snapshot.reserve(_playerStates.size());
  for (const std::unique_ptr<IState>& state : _playerStates) {
    snapshot.push_back(state.get());
  }
  for (IState* state : snapshot) {
    ThirdPersonControllerHelper::Schedule(state);
  }
}

void VHThirdPersonController::OnPhysicsStep() {
  VHPlayerMovement run = _movement;
  ThirdPersonControllerHelper::Schedule(&run);
}

bool VHThirdPersonController::IsPickUpItem(const engine::SceneObject& object) const {
  const std::optional<int> layer = ProjectOf(world()).layers().Find(kPickUpLayer);
  return layer && object.layer() == *layer;
}

void VHThirdPersonController::OnTriggerStayed(engine::Collider& other) {
  engine::SceneObject& item = other.sceneObject();
  if (!IsPickUpItem(item) || !ContainsShooter()) {
    return;
  }
  _context.CurrentPickUpItem = item;
  VHUIActions::ShowItemPickUp.Raise(true, ThirdPersonControllerHelper::GetItemImage(item),
                                    ThirdPersonControllerHelper::GetItemName(item));
}

void VHThirdPersonController::OnTriggerLeft(engine::Collider& other) {
  if (!IsPickUpItem(other.sceneObject())) {
    return;
  }
  _context.CurrentPickUpItem = nullptr;
  VHUIActions::ShowItemPickUp.Raise(false, {}, std::string());
}

}  // namespace Varnhold::ThirdPersonController
