#pragma once

#include "frontend/InterstitialAdUnit.h"

// Shows an interstitial advertisement of its own ad unit on request; behaves as Interstitial.
class InterstitialAtButton : public InterstitialAdUnit {
 public:
  static void Reflect(engine::TypeBuilder<InterstitialAtButton>& type);
};
