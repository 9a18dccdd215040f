#pragma once

#include <memory>
#include <vector>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "player/IState.h"
#include "player/PlayerState.h"
#include "player/VHPlayerContext.h"
#include "player/VHPlayerIKHandle.h"
#include "player/VHPlayerMovement.h"

namespace Varnhold::ThirdPersonController {

// The player's root: fills the context at creation, builds the per-frame states, runs them every
// frame and the movement every physics step, and reports the pick-up item the player stands in.
// With the Shooter ability it also keeps the weapon in the hand, turns its recoil into camera aim,
// turns the spine toward the aim target, puts the left hand on the weapon and receives the weapon
// animations' events.
//
// The object must also carry the motor (VHCharacterController), the input handler and an animator
// with a humanoid bone map; _context's camera must carry a pan/tilt aim.
class VHThirdPersonController : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<VHThirdPersonController>& type);

  [[nodiscard]] VHPlayerContext& Context() { return _context; }
  [[nodiscard]] bool ContainsShooter() const;
  // The list states in the order they run.
  [[nodiscard]] const std::vector<std::unique_ptr<IState>>& PlayerStates() const { return _playerStates; }
  [[nodiscard]] const std::vector<PlayerState>& States() const { return _states; }

  void OnBegin() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;
  void OnIkPass(int layerIndex) override;
  void OnTriggerStayed(engine::Collider& other) override;
  void OnTriggerLeft(engine::Collider& other) override;

  // Animation events of the player's clips.
  void OnItemEquip();
  void OnWeaponSwitch(int index);
  void OnSwitchStart();
  void OnSwitchEnd();
  void OnMagIn();
  void OnMagOut();
  void OnBolt();
  void OnMeleeAttack();
  void CheckForEnemies(engine::SceneObject* obj);

 private:
  void RemoveDuplicateStates();
  void BuildPlayerStates();
  void ApplyRecoil();
  [[nodiscard]] bool IsPickUpItem(const engine::SceneObject& object) const;

  VHPlayerContext _context;
  std::vector<PlayerState> _states;
  std::vector<std::unique_ptr<IState>> _playerStates;
  VHPlayerMovement _movement{_context};
  VHPlayerIKHandle _ikHandler{_context};
};

}  // namespace Varnhold::ThirdPersonController
