/*
 * Drives the player from engine callbacks, with the context as the state they share. OnBegin must
 * come first: it fills the context and builds the state list that OnFrame runs. OnFrame also
 * refreshes the held weapon, which the recoil, the late spine turn and the IK pass read
 * afterwards. Animation events are forwarded to the weapon side or the animator, and the trigger
 * callbacks maintain the current pick-up item and its HUD prompt.
 */
#include "player/VHThirdPersonController.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/PanTiltAim.h"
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
      .Field("_states", &VHThirdPersonController::_states)
      .Operation("OnItemEquip", &VHThirdPersonController::OnItemEquip)
      .Operation("OnWeaponSwitch", &VHThirdPersonController::OnWeaponSwitch)
      .Operation("OnSwitchStart", &VHThirdPersonController::OnSwitchStart)
      .Operation("OnSwitchEnd", &VHThirdPersonController::OnSwitchEnd)
      .Operation("OnMagIn", &VHThirdPersonController::OnMagIn)
      .Operation("OnMagOut", &VHThirdPersonController::OnMagOut)
      .Operation("OnBolt", &VHThirdPersonController::OnBolt)
      .Operation("OnMeleeAttack", &VHThirdPersonController::OnMeleeAttack)
      .Operation("CheckForEnemies", &VHThirdPersonController::CheckForEnemies);
}

bool VHThirdPersonController::ContainsShooter() const {
  return std::find(_states.begin(), _states.end(), PlayerState::Shooter) != _states.end();
}

void VHThirdPersonController::OnBegin() {
  // Comes before the states are built because BuildPlayerStates asks HasWeapons, and SetData is
  // what fills the weapon parts.
  _context.SetData(transform());
  RemoveDuplicateStates();
  _playerStates.clear();
  _movement = VHPlayerMovement(_context);
  _ikHandler = VHPlayerIKHandle(_context);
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
  if (!ContainsShooter()) {
    return;
  }
  if (!_context.HasWeapons()) {
    engine::Log::Error(
        "VHThirdPersonController: the Shooter ability needs the weapons library, which this "
        "world has not registered; the player carries no weapons",
        &sceneObject());
    return;
  }
  _context.Weapons().AddStates(_playerStates);
}

void VHThirdPersonController::OnFrame() {
  // Iterates over a copy of the pointers, so a state that adds to the list cannot invalidate the
  // loop; the addition first runs next frame. The copy owns nothing, so no state may be destroyed
  // before the loop ends.
  std::vector<IState*> snapshot;
  snapshot.reserve(_playerStates.size());
  for (const std::unique_ptr<IState>& state : _playerStates) {
    snapshot.push_back(state.get());
  }
  for (IState* state : snapshot) {
    ThirdPersonControllerHelper::Schedule(state);
  }
  // Runs after the states, so the held weapon is read once their changes are done, and the recoil
  // below uses that weapon.
  if (_context.HasWeapons()) {
    _context.CurrentWeapon = _context.Weapons().GetCurrentWeapon();
  }
  ApplyRecoil();
}

// The offsets are per frame, not per second: a higher frame rate turns the aim further over the
// same recoil time. Without a weapon the remaining time waits for the next one.
void VHThirdPersonController::ApplyRecoil() {
  const VHWeapon* weapon = _context.CurrentWeapon.Get();
  if (_context.RecoilTime <= 0 || weapon == nullptr) {
    return;
  }
  const PlayerWeapons::HeldWeapon held = _context.Weapons().Describe(*weapon);
  engine::PanTiltAim& aim = _context.Pov();
  aim.pan.value -= world().random().Range(-held.horizontalRecoil, held.horizontalRecoil);
  // With a vertical recoil of 0.2 and 0.5 s left, 60 frames per second turn the tilt by 30 * 0.2 =
  // 6, and 30 frames per second by 15 * 0.2 = 3.
  aim.tilt.value -= held.verticalRecoil;
  _context.RecoilTime -= time().deltaTime();
}

void VHThirdPersonController::OnPhysicsStep() {
  // Running a copy leaves _movement at its initial zeros, so a step that stands still cannot reuse
  // the previous direction. The copy points at the same context, so its results still reach the
  // shared state.
  VHPlayerMovement run = _movement;
  ThirdPersonControllerHelper::Schedule(&run);
}

void VHThirdPersonController::OnLateFrame() {
  VHPlayerIKHandle run = _ikHandler;
  ThirdPersonControllerHelper::Schedule(&run);
}

void VHThirdPersonController::OnIkPass(int /*layerIndex*/) {
  const VHWeapon* weapon = _context.CurrentWeapon.Get();
  // During a reload the left hand is left to the clip; setting the goal would pull it back to the
  // weapon.
  if (_context.Animator().IsReloading() || weapon == nullptr) {
    return;
  }
  const engine::Transform* leftHand = _context.Weapons().Describe(*weapon).leftHandRef;
  if (leftHand != nullptr) {
    _context.Animator().setLeftHand(leftHand->position(), leftHand->rotation());
  }
}

void VHThirdPersonController::OnItemEquip() {
  _context.Weapons().OnItemEquip();
}

void VHThirdPersonController::OnWeaponSwitch(int index) {
  _context.Weapons().OnWeaponSwitch(index);
}

void VHThirdPersonController::OnSwitchStart() {
  _context.Animator().OnSwitch(true);
}

void VHThirdPersonController::OnSwitchEnd() {
  // Until this runs the flag set by OnSwitchStart holds IsBusy true, so a switch clip needs both
  // events.
  _context.Animator().OnSwitch(false);
  _context.SetAnimator();
}

void VHThirdPersonController::OnMagIn() {
  _context.Weapons().OnMagIn();
}

void VHThirdPersonController::OnMagOut() {
  _context.Weapons().OnMagOut();
}

void VHThirdPersonController::OnBolt() {
  _context.Weapons().OnBolt();
}

void VHThirdPersonController::OnMeleeAttack() {
  _context.Weapons().OnMeleeAttack();
}

void VHThirdPersonController::CheckForEnemies(engine::SceneObject* obj) {
  if (obj != nullptr) {
    _context.Weapons().CheckForEnemies(*obj);
  }
}

bool VHThirdPersonController::IsPickUpItem(const engine::SceneObject& object) const {
  // The layer is looked up by name; a project that does not define it yields an empty optional,
  // and no object then counts as a pick-up.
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
  // Clears the item even when another one is still overlapped; the next OnTriggerStayed for that
  // other item sets it again and brings the prompt back.
  _context.CurrentPickUpItem = nullptr;
  VHUIActions::ShowItemPickUp.Raise(false, {}, std::string());
}

}  // namespace Varnhold::ThirdPersonController
