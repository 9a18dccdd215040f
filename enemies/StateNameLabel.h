#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BaseStateMachine;

// On a text over a data-assembled enemy: in the development view (--dev) it names the state the
// enemy's machine is in, elsewhere it shows nothing.
class StateNameLabel : public engine::Component {
 public:
  engine::Ref<BaseStateMachine> machine;

  static void Reflect(engine::TypeBuilder<StateNameLabel>& type);

  void OnLateFrame() override;
};
