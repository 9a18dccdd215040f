#pragma once

#include "engine/core/Math.h"
#include "engine/physics/RayHit.h"
#include "player/IState.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Varnhold::ThirdPersonController {

class VHPlayerContext;

// Every frame with the Shooter ability: casts the aim ray along the main camera's view and turns "Reload"
// and "Fire" into a reload animation, shots or a melee swing, unless a switch, reload or swing is
// playing. The player root keeps the one instance, so the aim hit and HUD index carry over frames.
class VHPlayerWeaponManager : public IState {
 public:
  explicit VHPlayerWeaponManager(VHPlayerContext& context) : _context(&context) {}

  void Execute() override;
  // One trigger pull of the weapon in the hand at `hitPoint`; refreshes its HUD panel whether or
  // not a shot left the weapon.
  void OnFire(const engine::Vector3& hitPoint);

  [[nodiscard]] const engine::RayHit& AimHit() const { return _hit; }

 private:
  void CastAimRay();
  // Where the aim ray leaves: on the camera's view line, no nearer the camera than the character.
  [[nodiscard]] engine::Vector3 AimRayOrigin(const engine::Transform& camera) const;
  // Whether "Reload" went down this frame: then "Fire" is not looked at, reload started or not.
  bool HandleReload();
  void HandleFire();

  VHPlayerContext* _context;
  int _index = 0;       // HUD index of the weapon fired last
  engine::RayHit _hit;  // this frame's aim ray; cleared on a miss, so its point is then zero
};

}  // namespace Varnhold::ThirdPersonController
