#pragma once

#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/StateInfo.h"

namespace engine {

// Something a layer did while it advanced. The animator calls the operations and behaviours
// these name only after every layer has advanced, in the order they happened.
struct AnimatorHappening {
  enum class Kind { StateEnter, StateExit, ClipEvent };
  Kind kind = Kind::ClipEvent;
  int layer = 0;
  int state = 0;
  StateInfo info;                       // of the state entered or left
  const AnimationClip* clip = nullptr;  // the event's clip
  const AnimationEvent* event = nullptr;
};

// Where one state of a layer is in its playback.
struct StatePlayhead {
  int state = -1;              // index into the layer's states; -1 before the layer starts
  double normalisedTime = 0;   // completed passes plus the fraction of the current one
  std::vector<float> weights;  // blend weights of the motion's children, as of the last advance
  float length = 0;            // seconds one pass takes at the state's speed
  bool advanced = false;       // events at the very start fire on the first advance only
};

// The state machine of one layer for one animator: the playing state, the transition in
// progress, and the layer's weight.
class AnimatorLayerPlayback {
 public:
  AnimatorLayerPlayback(const AnimationController& controller, int layerIndex);

  // Advances by `dt` seconds of animator time (its speed already applied): starts the layer in its
  // default state on the first call, moves the playing states on, takes at most one transition,
  // and records what happened.
  void Advance(float dt, AnimatorParameters& parameters, std::vector<AnimatorHappening>& happenings);
  // Switches to `state` at `normalisedTime` on the next advance, dropping any transition.
  void Play(int state, float normalisedTime);

  [[nodiscard]] const AnimationControllerLayer& definition() const { return *layer_; }
  [[nodiscard]] const StatePlayhead& current() const { return current_; }
  [[nodiscard]] const StatePlayhead& next() const { return next_; }
  [[nodiscard]] bool inTransition() const { return inTransition_; }
  [[nodiscard]] float transitionProgress() const;  // 0..1 while in transition
  [[nodiscard]] StateInfo Info(const StatePlayhead& playhead) const;
  // The playing state; before the first advance, the state the layer is about to start in.
  [[nodiscard]] StateInfo CurrentInfo(const AnimatorParameters& parameters) const;

  [[nodiscard]] float weight() const { return weight_; }
  void SetWeight(float weight);  // clamped to 0..1

 private:
  void Enter(int state, double normalisedTime, const AnimatorParameters& parameters, StatePlayhead& playhead,
             std::vector<AnimatorHappening>& happenings);
  void Exit(const StatePlayhead& playhead, std::vector<AnimatorHappening>& happenings);
  void Measure(StatePlayhead& playhead, const AnimatorParameters& parameters) const;
  // Returns the normalised time before the move.
  double Move(StatePlayhead& playhead, float dt, const AnimatorParameters& parameters,
              std::vector<AnimatorHappening>& happenings) const;
  void RecordEvents(const StatePlayhead& playhead, double from, bool inclusive,
                    std::vector<AnimatorHappening>& happenings) const;
  [[nodiscard]] const AnimatorStateTransition* FindTransition(const AnimatorParameters& parameters,
                                                              double from, bool inclusive) const;
  [[nodiscard]] bool CanTake(const AnimatorStateTransition& transition, const AnimatorParameters& parameters,
                             double from, bool inclusive) const;
  void Take(const AnimatorStateTransition& transition, AnimatorParameters& parameters,
            std::vector<AnimatorHappening>& happenings);
  void StartPendingPlay(const AnimatorParameters& parameters, std::vector<AnimatorHappening>& happenings);

  const AnimationController* controller_;
  const AnimationControllerLayer* layer_;
  int layerIndex_;
  float weight_;
  bool started_ = false;
  StatePlayhead current_;
  StatePlayhead next_;
  bool inTransition_ = false;
  float transitionElapsed_ = 0;   // seconds
  float transitionDuration_ = 0;  // seconds, > 0 while in transition
  int pendingPlayState_ = -1;
  float pendingPlayTime_ = 0;
};

}  // namespace engine
