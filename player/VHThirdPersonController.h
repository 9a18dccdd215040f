#pragma once

#include <memory>
#include <vector>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "player/IState.h"
#include "player/PlayerState.h"
#include "player/VHPlayerContext.h"
#include "player/VHPlayerMovement.h"

namespace Varnhold::ThirdPersonController {

// The player's root: fills the context at creation, builds the per-frame states, runs them every
// frame and the movement every physics step, and reports the pick-up item the player stands in.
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
  void OnTriggerStayed(engine::Collider& other) override;
  void OnTriggerLeft(engine::Collider& other) override;

 private:
  void RemoveDuplicateStates();
  void BuildPlayerStates();
  [[nodiscard]] bool IsPickUpItem(const engine::SceneObject& object) const;

  VHPlayerContext _context;
  std::vector<PlayerState> _states;
  std::vector<std::unique_ptr<IState>> _playerStates;
  VHPlayerMovement _movement{_context};
};

}  // namespace Varnhold::ThirdPersonController
