#pragma once

#include <vector>

#include "engine/anim/AnimationController.h"

namespace engine {

// The live values of a controller's parameters for one animator, by parameter index. The kind
// of each slot is the controller's business; this only stores and damps.
class AnimatorParameters {
 public:
  void Reset(const AnimationController& controller);  // every parameter back to its default

  [[nodiscard]] float Float(int index) const { return values_[Slot(index)].number; }
  [[nodiscard]] int Int(int index) const { return values_[Slot(index)].integer; }
  [[nodiscard]] bool Bool(int index) const { return values_[Slot(index)].flag; }  // bools and triggers

  void SetFloat(int index, float value);
  // Moves toward `target` as a critically damped spring that reaches it in about `dampTime`
  // seconds (>= 0; 0 sets it at once), never passing it. `deltaTime`: seconds since the last call.
  void DampFloat(int index, float target, float dampTime, float deltaTime);
  void SetInt(int index, int value) { values_[Slot(index)].integer = value; }
  void SetBool(int index, bool value) { values_[Slot(index)].flag = value; }

 private:
  struct Value {
    float number = 0;
    float velocity = 0;  // of the damping spring, units per second
    int integer = 0;
    bool flag = false;
  };
  static std::size_t Slot(int index) { return static_cast<std::size_t>(index); }

  std::vector<Value> values_;
};

}  // namespace engine
