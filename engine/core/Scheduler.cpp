/*
 * Runs component-owned routines and timed callbacks against the world's clock. Starting a routine
 * runs it at once up to its first wait; each later pass of RunRoutines tests that wait and resumes
 * the routine when it is over. Stopping only clears the flag shared with the handle, and the entry
 * leaves the list at the end of the next pass. Delayed calls stay unsorted until RunDelayedCalls
 * takes out the due ones, orders them and runs them through World::Guarded.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

RoutineHandle Scheduler::StartRoutine(Component& owner, Routine routine) {
  if (routine.done()) {
    return {};
  }
  auto state = std::make_shared<RoutineHandle::State>();
  routines_.push_back(RoutineEntry{Ref<Component>(&owner), std::move(routine), state, -1});
  // The routine may start another one while it first runs; push_back on a deque leaves references
  // to its elements valid, so `entry` survives that.
  RoutineEntry& entry = routines_.back();
  ResumeRoutine(entry);
  return RoutineHandle(state);
}

void Scheduler::StopRoutine(const RoutineHandle& handle) {
  if (handle.state_) {
    handle.state_->running = false;
  }
}

void Scheduler::StopRoutines(const Component& owner) {
  for (RoutineEntry& entry : routines_) {
    if (entry.owner.Get() == &owner) {
      entry.state->running = false;
    }
  }
}

void Scheduler::ResumeRoutine(RoutineEntry& entry) {
  Component* owner = entry.owner.Get();
  try {
    entry.routine.Resume();
  } catch (const std::exception& error) {
    Log::Error((owner ? owner->TypeName() : std::string("routine")) + " routine: " + error.what(),
               owner ? &owner->sceneObject() : nullptr);
    // A routine that throws is over: the error is logged and RunRoutines drops the entry.
    entry.state->running = false;
    return;
  }
  if (entry.routine.done()) {
    entry.state->running = false;
    return;
  }
  ArmWait(entry);
}

void Scheduler::ArmWait(RoutineEntry& entry) {
  RoutineWait& wait = entry.routine.wait();
  // A wait armed in frame 10 can end in frame 11 at the earliest, even one of zero seconds,
  // because WaitOver compares this number first.
  entry.armedFrame = world_.clock().frameCount();
  if (wait.kind == RoutineWait::Kind::GameSeconds) {
    wait.until = world_.clock().time() + wait.seconds;
  } else if (wait.kind == RoutineWait::Kind::RealSeconds) {
    wait.until = world_.clock().unscaledTime() + wait.seconds;
  }
}

bool Scheduler::WaitOver(RoutineEntry& entry) const {
  if (world_.clock().frameCount() <= entry.armedFrame) {
    return false;
  }
  RoutineWait& wait = entry.routine.wait();
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::GameSeconds:
      // The small tolerance keeps rounding in the sum from costing one more frame.
      return world_.clock().time() + 1e-9 >= wait.until;
    case RoutineWait::Kind::RealSeconds:
      return world_.clock().unscaledTime() + 1e-9 >= wait.until;
    case RoutineWait::Kind::Condition:
      return !wait.condition || wait.condition();
  }
  return true;
}

void Scheduler::RunRoutines() {
  // Taken before the loop: a routine started by a resumed one lands behind `count`.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& entry = routines_[i];
    if (!entry.state->running || !entry.owner) {
      entry.state->running = false;
      continue;
    }
    bool over = false;
    try {
      over = WaitOver(entry);
    } catch (const std::exception& error) {
      Log::Error(std::string("routine wait condition: ") + error.what(), &entry.owner->sceneObject());
      entry.state->running = false;
      continue;
    }
    if (over) {
      ResumeRoutine(entry);
    }
  }
  std::erase_if(routines_, [](const RoutineEntry& entry) { return !entry.state->running || !entry.owner; });
}

void Scheduler::CallLater(Component& owner, std::string name, std::function<void()> call, float seconds) {
  delayedCalls_.push_back(DelayedCall{Ref<Component>(&owner), std::move(name), std::move(call),
                                      world_.clock().time() + std::max(0.0f, seconds), ++delayedCallOrder_});
}

void Scheduler::CancelCall(const Component& owner, std::string_view name) {
  std::erase_if(delayedCalls_, [&](const DelayedCall& call) {
    return call.owner.Get() == &owner && (name.empty() || call.name == name);
  });
}

bool Scheduler::IsCallPending(const Component& owner, std::string_view name) const {
  return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& call) {
    return call.owner.Get() == &owner && (name.empty() || call.name == name);
  });
}

void Scheduler::RunDelayedCalls() {
  const double now = world_.clock().time();
  std::vector<DelayedCall> due;
  // Due calls leave the list before the first of them runs, so a callback can add or cancel calls
  // without disturbing this walk.
  std::erase_if(delayedCalls_, [&](DelayedCall& call) {
    if (!call.owner) {
      return true;
    }
    if (call.dueTime <= now + 1e-9) {
      due.push_back(std::move(call));
      return true;
    }
    return false;
  });
  std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    // Calls due at 2.0, 1.5 and 2.0 with orders 3, 4 and 5 run as 4, 3, 5.
    return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
  });
  for (DelayedCall& call : due) {
    // An earlier call of this batch may have destroyed the owner.
    if (Component* owner = call.owner.Get()) {
      world_.Guarded(*owner, call.name.empty() ? "delayed call" : call.name.c_str(), call.call);
    }
  }
}

void Scheduler::Clear() {
  routines_.clear();
  delayedCalls_.clear();
}

}  // namespace engine
