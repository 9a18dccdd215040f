#pragma once

#include "engine/content/EditorEvent.h"
#include "frontend/RewardedAdUnit.h"

// Shows a rewarded video of its own ad unit on request (ShowVideoAds) and raises `Interact` when
// the service grants the reward.
class RewardAds : public RewardedAdUnit {
 public:
  engine::EditorEvent Interact;

  static void Reflect(engine::TypeBuilder<RewardAds>& type);

 protected:
  void RaiseReward() override { Interact.Raise(); }
};
