/*
 * Registers the `Interact` event, then passes the same builder to ReflectUnit.
 */
#include "frontend/RewardAds.h"

void RewardAds::Reflect(engine::TypeBuilder<RewardAds>& type) {
  type.Name("RewardAds").Field("Interact", &RewardAds::Interact);
  ReflectUnit(type);
}
