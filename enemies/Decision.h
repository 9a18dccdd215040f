#pragma once

#include "engine/content/AssetRef.h"

class BaseStateMachine;

// A question a transition asks about one enemy. Some decisions also change the machine's Target,
// so the order in which a state lists its transitions matters.
class Decision : public engine::DataAsset {
 public:
  [[nodiscard]] virtual bool Decide(BaseStateMachine& state) const = 0;
};
