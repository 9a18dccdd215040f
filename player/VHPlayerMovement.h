#pragma once

#include "engine/core/Math.h"
#include "player/IState.h"
#include "player/VHPlayerContext.h"

namespace Varnhold::ThirdPersonController {

// Every physics step: turns the move input into the motor's move vector, relative to the main
// camera's flat heading, turns the body toward that heading, feeds "Hor"/"Ver" and eases the
// crosshair. The player root runs a fresh copy each step, so every run starts from zeros.
class VHPlayerMovement : public IState {
 public:
  explicit VHPlayerMovement(VHPlayerContext& context) : _context(&context) {}

  void Execute() override;

 private:
  void TurnTowardCamera() const;

  VHPlayerContext* _context;
  float _hor = 0;
  float _ver = 0;
  float _speed = 0;
  engine::Vector3 _desiredMoveDirection{0};
  engine::Vector3 _forward{0};
  engine::Vector3 _right{0};
};

}  // namespace Varnhold::ThirdPersonController
