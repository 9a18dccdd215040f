#pragma once

#include "engine/content/EditorEvent.h"
#include "frontend/RewardedAdUnit.h"

// Shows a rewarded video of its own ad unit on request (ShowVideoAds) and raises `OnAdReceivedReward` when
// the service grants the reward.
class RewardedAd : public RewardedAdUnit {
 public:
  engine::EditorEvent OnAdReceivedReward;

  static void Reflect(engine::TypeBuilder<RewardedAd>& type);

 protected:
  void RaiseReward() override { OnAdReceivedReward.Raise(); }
};
