/*
 * Plays a parsed script into the engine's input simulation, one frame at a time. Apply moves each
 * step through Waiting, Running and Done in script order, then works out the held axes, buttons
 * and keys from the steps still running. Touches, lifts, taps and movements are sent while their
 * step advances, and fingers_ carries each finger's position from one step to the next. Steps
 * never go back to an earlier phase, so the time passed in has to move forward.
 */
#include "app/InputScriptPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputSimulation.h"

namespace varnhold_app {
namespace {

// Frame times add up in floating point; a step due at 2 s must not slip a frame because the
// frames summed to 1.9999999 s. Far below any frame length.
constexpr double kTimeTolerance = 1e-4;  // seconds

template <class... Kinds>
bool IsOneOf(const InputScript::Action& action) {
  return (std::holds_alternative<Kinds>(action) || ...);
}

// These send nothing while advancing; ApplyHeldStates reads their phase instead.
bool IsHeld(const InputScript::Action& action) {
  return IsOneOf<InputScript::HoldAxis, InputScript::HoldButton, InputScript::HoldKey>(action);
}

bool IsSpread(const InputScript::Action& action) {
  return IsOneOf<InputScript::MoveMouse, InputScript::DragFinger>(action);
}

}  // namespace

// The count comes from script_, because the parameter has been moved from by then. This relies on
// script_ being declared before progress_.
InputScriptPlayer::InputScriptPlayer(InputScript script)
    : script_(std::move(script)), progress_(script_.steps().size()) {}

void InputScriptPlayer::Apply(double time, double frameTime, engine::InputSimulation& simulation,
                              const ElementLocator& locate) {
  bool allDone = true;
  for (std::size_t i = 0; i < progress_.size(); ++i) {
    Advance(script_.steps()[i], progress_[i], time, frameTime, simulation, locate);
    allDone = allDone && progress_[i].phase == Phase::Done;
  }
  // Has to follow the loop, since it reads the phases that the loop has just set for this frame.
  ApplyHeldStates(simulation);
  // Done steps alone are not enough: the end of this frame must also reach the script's length, so
  // that trailing waits are played out.
  finished_ = allDone && time + frameTime + kTimeTolerance >= script_.length();
}

void InputScriptPlayer::Advance(const InputScript::Step& step, Progress& progress, double time,
                                double frameTime, engine::InputSimulation& simulation,
                                const ElementLocator& locate) {
  // True only in the frame in which the step starts; held steps and taps depend on it to last into
  // the next frame.
  progress.firstFrame = false;
  if (progress.phase == Phase::Waiting) {
    if (time + kTimeTolerance < step.start) {
      return;
    }
    progress.phase = Phase::Running;
    progress.firstFrame = true;
    Begin(step, progress, simulation, locate);
  }
  // Begin may already have ended the step, when a tap finds no element.
  if (progress.phase != Phase::Running) {
    return;
  }
  if (IsSpread(step.action)) {
    HandOut(step, progress, time, frameTime, simulation);
  } else if (IsHeld(step.action)) {
    const bool over = time + kTimeTolerance >= step.start + step.duration;
    // A press at 2 s has duration 0, so it is already over in the frame that starts it. The
    // firstFrame test keeps it running for that frame, and the next one releases it.
    if (over && !progress.firstFrame) {
      progress.phase = Phase::Done;
    }
  } else if (std::holds_alternative<InputScript::TapElement>(step.action)) {
    // The release comes one frame after the press and at the position found then, even if the
    // element has moved since.
    if (!progress.firstFrame) {
      simulation.AddPointerChange(
          {engine::PointerChange::kMousePointerId, progress.tapPosition, engine::PointerPhase::Up});
      progress.phase = Phase::Done;
    }
  } else {
    // Touches and lifts were carried out completely in Begin.
    progress.phase = Phase::Done;
  }
}

// Acts only for touches, lifts and taps; held and spread steps pass through without effect.
void InputScriptPlayer::Begin(const InputScript::Step& step, Progress& progress,
                              engine::InputSimulation& simulation, const ElementLocator& locate) {
  if (const auto* place = std::get_if<InputScript::PlaceFinger>(&step.action)) {
    fingers_[place->finger] = place->position;
    simulation.Touch(place->finger, place->position);
  } else if (const auto* lift = std::get_if<InputScript::LiftFinger>(&step.action)) {
    fingers_.erase(lift->finger);
    simulation.Lift(lift->finger);
  } else if (const auto* tap = std::get_if<InputScript::TapElement>(&step.action)) {
    // An empty locator counts as finding nothing.
    const std::optional<engine::Vector2> centre = locate ? locate(tap->path) : std::nullopt;
    if (!centre) {
      engine::Log::Error("Input script " + script_.fileName() + ":" + std::to_string(step.line) +
                         ": tap: no UI element \"" + tap->path + "\" on the screen");
      // Ends the step here, so that no release is sent for a press that never happened.
      progress.phase = Phase::Done;
      return;
    }
    progress.tapPosition = *centre;
    simulation.AddPointerChange(
        {engine::PointerChange::kMousePointerId, *centre, engine::PointerPhase::Down});
  }
}

// Sends the part of the movement that falls in this frame. For `mouse 120 0 over 0.5` and frames
// of 0.1 s, the first frame reaches 0.2 and moves 24 pixels. The last frame sets `reached` to
// exactly 1, so rounding leaves nothing over.
void InputScriptPlayer::HandOut(const InputScript::Step& step, Progress& progress, double time,
                                double frameTime, engine::InputSimulation& simulation) {
  const double frameEnd = time + frameTime;
  // A duration of 0 counts as last, which also keeps it away from the division below.
  const bool last = step.duration <= 0 || frameEnd + kTimeTolerance >= step.start + step.duration;
  const double reached = last ? 1.0 : std::clamp((frameEnd - step.start) / step.duration, 0.0, 1.0);
  const double share = reached - progress.handedOut;
  progress.handedOut = reached;
  if (last) {
    progress.phase = Phase::Done;
  }
  if (const auto* mouse = std::get_if<InputScript::MoveMouse>(&step.action)) {
    simulation.MoveMouse(mouse->delta * static_cast<float>(share));
  } else if (const auto* drag = std::get_if<InputScript::DragFinger>(&step.action)) {
    const auto finger = fingers_.find(drag->finger);
    if (finger == fingers_.end()) {
      progress.phase = Phase::Done;  // lifted before the drag ended
      return;
    }
    // The new position is stored, so later drags, or ones running at the same time, build on it.
    finger->second += drag->delta * static_cast<float>(share);
    simulation.Touch(drag->finger, finger->second);
  }
}

void InputScriptPlayer::ApplyHeldStates(engine::InputSimulation& simulation) const {
  // Recomputed from every step each frame, so that overlapping holds of one name end properly:
  // the later line wins for axes, and a button stays held while any hold of it runs.
  std::map<std::string, std::optional<float>> axes;
  std::map<std::string, bool> buttons;
  std::map<engine::Key, bool> keys;
  for (std::size_t i = 0; i < progress_.size(); ++i) {
    const InputScript::Action& action = script_.steps()[i].action;
    const bool running = progress_[i].phase == Phase::Running;
    if (const auto* axis = std::get_if<InputScript::HoldAxis>(&action)) {
      std::optional<float>& value = axes[axis->axis];
      // A hold that is not running leaves the earlier value alone. With 1 held from 0 to 5 s and
      // -1 on a later line from 2 to 3 s, the axis goes 1, -1, then 1 again.
      value = running ? std::optional<float>(axis->value) : value;
    } else if (const auto* button = std::get_if<InputScript::HoldButton>(&action)) {
      buttons[button->button] = buttons[button->button] || running;
    } else if (const auto* key = std::get_if<InputScript::HoldKey>(&action)) {
      keys[key->key] = keys[key->key] || running;
    }
  }
  // The maps contain every name the script holds, running or not, so a hold that has ended is
  // actively cleared or released.
  for (const auto& [name, value] : axes) {
    if (value) {
      simulation.SetAxis(name, *value);
    } else {
      simulation.ClearAxis(name);
    }
  }
  for (const auto& [name, held] : buttons) {
    simulation.SetButton(name, held);
  }
  for (const auto& [key, held] : keys) {
    simulation.SetKey(key, held);
  }
}

}  // namespace varnhold_app
