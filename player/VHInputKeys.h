/*
 * Gives the button names one shared spelling, for use with calls such as
 * VHInputHandler::GetButton.
 */
#pragma once

#include <string>

// The names of the buttons the game reads.
class VHInputKeys {
 public:
  VHInputKeys() = delete;

  // `inline` lets each source file include these definitions and still share one string object.
  static inline const std::string Fire = "Fire";
  static inline const std::string Interaction = "Interaction";
  static inline const std::string Reload = "Reload";
  static inline const std::string Switch1 = "Switch1";
  static inline const std::string Switch2 = "Switch2";
  static inline const std::string Switch3 = "Switch3";
  static inline const std::string Switch4 = "Switch4";
  static inline const std::string Jump = "Jump";
};
