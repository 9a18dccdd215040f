#pragma once

namespace Varnhold::ThirdPersonController {

// One per-frame behaviour of the player: a small value that holds the player context and acts on
// it when run.
class IState {
 public:
  virtual ~IState() = default;
  virtual void Execute() = 0;
};

}  // namespace Varnhold::ThirdPersonController
