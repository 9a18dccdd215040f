#pragma once

namespace Varnhold::ThirdPersonController {

class VHPlayerContext;

// The pick-up itself, run when the pick-up animation reaches its equip moment: a weapon goes
// through the placement rules, ammunition into the inventory. Holds nothing.
class VHItemPickUpManager {
 public:
  void OnItemPickUp(VHPlayerContext& context) const;

 private:
  static void PickUpAmmo(VHPlayerContext& context);
};

}  // namespace Varnhold::ThirdPersonController
