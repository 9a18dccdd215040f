/*
 * Runs one layer's state machine against a shared parameter set and appends enters, exits and clip
 * events to a list in the order they occur. Each Advance first honours a pending Play, then starts
 * the default state if nothing has started. After that it either moves both sides of a running
 * transition, or moves the current state and looks for a transition to take. Normalised time
 * counts whole passes and is not wrapped, so events and exit times are found by testing which
 * moments lie between a frame's old and new time.
 */
#include "engine/anim/AnimatorLayerPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A clip far shorter than a frame would otherwise fire its events without bound in one frame.
constexpr double kMaxPassesPerAdvance = 8;
// Times are sums of frame steps, which land a hair short of round values (50 steps of 0.02 s make
// 0.99999998 s). Moments within this much of a frame's end (in normalised time, or seconds for
// blends) count as reached in that frame; the next frame's window starts past them, so nothing
// fires twice.
constexpr double kTimeTolerance = 1e-5;

AnimatorHappening StateHappening(AnimatorHappening::Kind kind, int layer, int state, const StateInfo& info) {
  AnimatorHappening happening;
  happening.kind = kind;
  happening.layer = layer;
  happening.state = state;
  happening.info = info;
  return happening;
}

}  // namespace

// Keeps pointers into the controller, which must therefore outlive this object and leave its layer
// list in place.
AnimatorLayerPlayback::AnimatorLayerPlayback(const AnimationController& controller, int layerIndex)
    : controller_(&controller),
      layer_(&controller.layers()[static_cast<std::size_t>(layerIndex)]),
      layerIndex_(layerIndex),
      weight_(layer_->defaultWeight) {}

void AnimatorLayerPlayback::Advance(float dt, AnimatorParameters& parameters,
                                    std::vector<AnimatorHappening>& happenings) {
  if (pendingPlayState_ >= 0) {
    StartPendingPlay(parameters, happenings);
  }
  // StartPendingPlay sets started_, so a Play made before the first advance replaces the default
  // state and the default is never entered.
  if (!started_) {
    Enter(layer_->defaultState, 0, parameters, current_, happenings);
    started_ = true;
  }
  if (inTransition_) {
    // A transition in progress is not interrupted; both states play on until it has finished.
    Move(current_, dt, parameters, happenings);
    Move(next_, dt, parameters, happenings);
    transitionElapsed_ += dt;
    if (transitionElapsed_ + kTimeTolerance >= transitionDuration_) {
      // The old state's exit is recorded when the blend ends, whereas the new state's enter was
      // recorded when it began. The new playhead moves over with its time and its advanced flag,
      // so its start events do not fire again.
      Exit(current_, happenings);
      current_ = std::move(next_);
      next_ = StatePlayhead{};
      inTransition_ = false;
    }
    return;
  }
  // Read before Move, which sets the flag.
  const bool inclusive = !current_.advanced;
  const double from = Move(current_, dt, parameters, happenings);
  // Tested after the move, so conditions and exit times see this frame's time. A state entered
  // here stays at its start until the next Advance; the rest of the frame's time is not passed on
  // to it.
  if (const AnimatorStateTransition* transition = FindTransition(parameters, from, inclusive)) {
    Take(*transition, parameters, happenings);
  }
}

// Only the latest request before an advance counts. A negative state means no request, and a
// negative time becomes 0.
void AnimatorLayerPlayback::Play(int state, float normalisedTime) {
  pendingPlayState_ = state;
  pendingPlayTime_ = std::max(normalisedTime, 0.0f);
}

// The division relies on a duration above 0, which Take ensures by switching at once for anything
// else.
float AnimatorLayerPlayback::transitionProgress() const {
  return inTransition_ ? std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f) : 0.0f;
}

StateInfo AnimatorLayerPlayback::Info(const StatePlayhead& playhead) const {
  if (playhead.state < 0) {
    return {};
  }
  const AnimatorState& state = layer_->states[static_cast<std::size_t>(playhead.state)];
  StateInfo info;
  info.stateNameHash = state.stateNameHash;
  info.qualifiedNameHash = state.qualifiedNameHash;
  info.length = playhead.length;
  info.normalisedTime = static_cast<float>(playhead.normalisedTime);
  info.speed = state.speed;
  info.loop = state.loop;
  return info;
}

// Before the start, a temporary playhead is measured with the same choice Advance would make: the
// pending state, else the default. Once started, a pending Play does not show here until the next
// Advance.
StateInfo AnimatorLayerPlayback::CurrentInfo(const AnimatorParameters& parameters) const {
  if (started_) {
    return Info(current_);
  }
  StatePlayhead upcoming;
  upcoming.state = pendingPlayState_ >= 0 ? pendingPlayState_ : layer_->defaultState;
  upcoming.normalisedTime = pendingPlayState_ >= 0 ? pendingPlayTime_ : 0.0;
  Measure(upcoming, parameters);
  return Info(upcoming);
}

void AnimatorLayerPlayback::SetWeight(float weight) {
  weight_ = std::clamp(weight, 0.0f, 1.0f);
}

void AnimatorLayerPlayback::Enter(int state, double normalisedTime, const AnimatorParameters& parameters,
                                  StatePlayhead& playhead, std::vector<AnimatorHappening>& happenings) {
  playhead.state = state;
  playhead.normalisedTime = normalisedTime;
  playhead.advanced = false;
  Measure(playhead, parameters);
  happenings.push_back(
      StateHappening(AnimatorHappening::Kind::StateEnter, layerIndex_, state, Info(playhead)));
}

void AnimatorLayerPlayback::Exit(const StatePlayhead& playhead, std::vector<AnimatorHappening>& happenings) {
  happenings.push_back(
      StateHappening(AnimatorHappening::Kind::StateExit, layerIndex_, playhead.state, Info(playhead)));
}

// Recomputes the blend weights from the current parameters, reading 0 for an axis without a
// parameter. A 2 s motion at speed 2 gets length 1 s. Speeds of 0 or less keep the plain duration,
// which avoids dividing by zero or reporting a negative length.
void AnimatorLayerPlayback::Measure(StatePlayhead& playhead, const AnimatorParameters& parameters) const {
  const AnimatorState& state = layer_->states[static_cast<std::size_t>(playhead.state)];
  const StateMotion& motion = state.motion;
  const Vector2 input(motion.parameterX() >= 0 ? parameters.Float(motion.parameterX()) : 0.0f,
                      motion.parameterY() >= 0 ? parameters.Float(motion.parameterY()) : 0.0f);
  playhead.weights.resize(motion.children().size());
  motion.Weights(input, playhead.weights);
  const float duration = motion.Duration(playhead.weights);
  playhead.length = state.speed > 0 ? duration / state.speed : duration;
}

// Measures first because the duration depends on this frame's weights. With dt 0.5, speed 2 and
// duration 4, the time grows by 0.25.
double AnimatorLayerPlayback::Move(StatePlayhead& playhead, float dt, const AnimatorParameters& parameters,
                                   std::vector<AnimatorHappening>& happenings) const {
  Measure(playhead, parameters);
  const AnimatorState& state = layer_->states[static_cast<std::size_t>(playhead.state)];
  const double from = playhead.normalisedTime;
  playhead.normalisedTime += static_cast<double>(dt) * state.speed / state.motion.Duration(playhead.weights);
  RecordEvents(playhead, from, !playhead.advanced, happenings);
  playhead.advanced = true;
  return from;
}

// Fires events of the dominant child only, so blending two similar clips does not fire both sets.
// Time that stands still or runs backwards fires nothing, except that a first advance still tests
// its starting moment.
void AnimatorLayerPlayback::RecordEvents(const StatePlayhead& playhead, double from, bool inclusive,
                                         std::vector<AnimatorHappening>& happenings) const {
  const AnimatorState& state = layer_->states[static_cast<std::size_t>(playhead.state)];
  const StateMotion::Child& child = state.motion.children()[state.motion.DominantChild(playhead.weights)];
  const AnimationClip& clip = *child.clip;
  const double to = playhead.normalisedTime;
  if (clip.events().empty() || to < from || (to == from && !inclusive)) {
    return;
  }
  // The window leaves out its start and includes its end: moving from 0.25 to 0.5 fires an event
  // at 0.5, and the next move, starting at 0.5, skips it. An inclusive window also takes in its
  // start.
  const auto crossed = [&](double position) {
    const bool afterStart = inclusive ? position >= from - kTimeTolerance : position > from + kTimeTolerance;
    return afterStart && position <= to + kTimeTolerance;
  };
  const auto record = [&](const AnimationEvent& event) {
    AnimatorHappening happening;
    happening.layer = layerIndex_;
    happening.state = playhead.state;
    happening.clip = &clip;
    happening.event = &event;
    happenings.push_back(happening);
  };
  const double duration = clip.duration();
  // Without looping, an event has one position, its fraction of the clip, and time running on past
  // 1 does not meet it again.
  if (!state.loop) {
    for (const AnimationEvent& event : clip.events()) {
      if (crossed(event.time / duration)) {
        record(event);
      }
    }
    return;
  }
  // Each pass repeats the events one unit later. Going from 1.75 to 2.25 tests passes 1 and 2, so
  // an event at fraction 0.125 misses at 1.125 and fires at 2.125.
  const double firstPass = std::floor(from);
  // Going from 0.5 to 20.5 covers passes 0 to 7; events of the later passes are dropped.
  const double lastPass = std::min(std::floor(to + kTimeTolerance), firstPass + kMaxPassesPerAdvance - 1);
  for (double pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& event : clip.events()) {
      if (crossed(pass + event.time / duration)) {
        record(event);
      }
    }
  }
}

// The first transition that can be taken wins, so list order is priority, and any-state
// transitions come before the current state's own. An any-state transition back to the current
// state needs canTransitionToSelf, or one whose conditions stay true would keep restarting the
// state.
const AnimatorStateTransition* AnimatorLayerPlayback::FindTransition(const AnimatorParameters& parameters,
                                                                     double from, bool inclusive) const {
  for (const AnimatorStateTransition& transition : layer_->anyStateTransitions) {
    if ((transition.destination != current_.state || transition.canTransitionToSelf) &&
        CanTake(transition, parameters, from, inclusive)) {
      return &transition;
    }
  }
  for (const AnimatorStateTransition& transition :
       layer_->states[static_cast<std::size_t>(current_.state)].transitions) {
    if (CanTake(transition, parameters, from, inclusive)) {
      return &transition;
    }
  }
  return nullptr;
}

// All conditions must hold, and an empty list holds by itself; the exit time, if there is one, is
// tested after them.
bool AnimatorLayerPlayback::CanTake(const AnimatorStateTransition& transition,
                                    const AnimatorParameters& parameters, double from, bool inclusive) const {
  for (const AnimatorCondition& condition : transition.conditions) {
    const bool isInt =
        controller_->parameters()[static_cast<std::size_t>(condition.parameter)].type == ParameterKind::Int;
    // Ints are compared as floats so that one set of tests serves both kinds; the conversion is
    // exact up to 16777216 in magnitude.
    const float value = isInt ? static_cast<float>(parameters.Int(condition.parameter))
                              : parameters.Float(condition.parameter);
    bool holds = false;
    switch (condition.mode) {
      case ConditionTest::IsTrue:
        holds = parameters.Bool(condition.parameter);
        break;
      case ConditionTest::IsFalse:
        holds = !parameters.Bool(condition.parameter);
        break;
      case ConditionTest::Above:
        holds = value > condition.threshold;
        break;
      case ConditionTest::Below:
        holds = value < condition.threshold;
        break;
      case ConditionTest::Equal:
        holds = value == condition.threshold;
        break;
      case ConditionTest::NotEqual:
        holds = value != condition.threshold;
        break;
    }
    if (!holds) {
      return false;
    }
  }
  if (!transition.hasExitTime) {
    return true;
  }
  const double to = current_.normalisedTime + kTimeTolerance;
  if (layer_->states[static_cast<std::size_t>(current_.state)].loop && transition.exitTime < 1) {
    // The first time of the form pass + exitTime inside this frame's window, as for events.
    double due = std::floor(from) + transition.exitTime;
    // With exitTime 0.25 and a frame from 1.5 to 2.5, due starts at 1.25, lies before the window
    // and becomes 2.25, which is reached. Had the frame ended at 1.75, the transition would wait.
    const bool beforeWindow = inclusive ? due < from - kTimeTolerance : due <= from + kTimeTolerance;
    if (beforeWindow) {
      due += 1;
    }
    return due <= to;
  }
  // Here the exit time is a threshold that stays passed: with 2.5 on a looping state, the
  // transition opens after two and a half passes and then waits only for its conditions.
  return to >= transition.exitTime;
}

// Clears the triggers the transition tested, so that one firing causes one transition. A trigger
// whose transition is still waiting for its exit time stays set.
void AnimatorLayerPlayback::Take(const AnimatorStateTransition& transition, AnimatorParameters& parameters,
                                 std::vector<AnimatorHappening>& happenings) {
  for (const AnimatorCondition& condition : transition.conditions) {
    if (controller_->parameters()[static_cast<std::size_t>(condition.parameter)].type ==
        ParameterKind::Trigger) {
      parameters.SetBool(condition.parameter, false);
    }
  }
  if (transition.duration <= 0) {
    Exit(current_, happenings);
    Enter(transition.destination, 0, parameters, current_, happenings);
    return;
  }
  // current_ is left playing, and the two states are blended until Advance finishes the
  // transition.
  Enter(transition.destination, 0, parameters, next_, happenings);
  inTransition_ = true;
  transitionElapsed_ = 0;
  transitionDuration_ = transition.duration;
}

// Clears the request first so it runs once. A transition under way is dropped with an exit for its
// target too, because that state's enter has already been recorded; this keeps enters and exits
// paired.
void AnimatorLayerPlayback::StartPendingPlay(const AnimatorParameters& parameters,
                                             std::vector<AnimatorHappening>& happenings) {
  const int state = pendingPlayState_;
  pendingPlayState_ = -1;
  if (started_) {
    if (inTransition_) {
      Exit(next_, happenings);
      next_ = StatePlayhead{};
      inTransition_ = false;
    }
    Exit(current_, happenings);
  }
  started_ = true;
  Enter(state, pendingPlayTime_, parameters, current_, happenings);
}

}  // namespace engine
