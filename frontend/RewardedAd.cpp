/*
 * Registers the `OnAdReceivedReward` event, then passes the same builder to ReflectUnit.
 */
#include "frontend/RewardedAd.h"

void RewardedAd::Reflect(engine::TypeBuilder<RewardedAd>& type) {
  type.Name("RewardedAd").Field("OnAdReceivedReward", &RewardedAd::OnAdReceivedReward);
  ReflectUnit(type);
}
