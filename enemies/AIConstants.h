#pragma once

#include <string>

// Names of the animation parameters that the state machine, its actions and AttackEvent share.
class AIConstants {
 public:
  AIConstants() = delete;

  static inline const std::string IsAttacking = "isAttacking";  // bool: an attack animation plays
  static inline const std::string Dead = "dead";                // trigger: play the death animation
  static inline const std::string Speed = "speed";              // float, 0..1: movement speed
};
