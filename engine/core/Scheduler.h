#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class World;

// The world's resumable routines and delayed calls (see Component::StartRoutine and
// Component::CallLater): each belongs to a component and is dropped once that component is
// destroyed. Both run in the frame's routine step, routines first; what a routine or call starts
// during that step waits for the next frame. Owned by the world, which must outlive it.
class Scheduler {
 public:
  explicit Scheduler(World& world) : world_(world) {}

  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutines(const Component& owner);

  // `name` is the operation's name, or empty for a callable: CancelCall with an empty name
  // cancels all of the owner's calls.
  void CallLater(Component& owner, std::string name, std::function<void()> call, float seconds);
  void CancelCall(const Component& owner, std::string_view name);
  [[nodiscard]] bool IsCallPending(const Component& owner, std::string_view name) const;

  // Step 6 of the frame: resumes routines whose wait is over, then runs delayed calls now due.
  void RunRoutines();
  void RunDelayedCalls();
  void Clear();

 private:
  struct RoutineEntry {
    Ref<Component> owner;
    Routine routine;
    std::shared_ptr<RoutineHandle::State> state;
    std::int64_t armedFrame = -1;  // frame in which the current wait began
  };
  struct DelayedCall {
    Ref<Component> owner;
    std::string name;
    std::function<void()> call;
    double dueTime = 0;  // game seconds
    std::uint64_t order = 0;
  };

  void ArmWait(RoutineEntry& entry);
  [[nodiscard]] bool WaitOver(RoutineEntry& entry) const;
  void ResumeRoutine(RoutineEntry& entry);

  World& world_;
  std::deque<RoutineEntry> routines_;
  std::vector<DelayedCall> delayedCalls_;
  std::uint64_t delayedCallOrder_ = 0;
};

}  // namespace engine
