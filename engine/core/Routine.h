#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class World;

// What a suspended routine waits for. The world's scheduler checks it once per frame, in the
// routine step.
struct RoutineWait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, Condition };
  Kind kind = Kind::NextFrame;
  double until = 0;  // game or real time at which the wait ends
  float seconds = 0;
  std::function<bool()> condition;
};

// A C++20 coroutine owned by a component (see Component::StartRoutine). Inside it:
//   co_await NextFrame{};          co_await Seconds{0.5f};    (scaled game clock)
//   co_await RealSeconds{1.0f};    co_await WaitUntil{[&] { return done; }};
// Any object with IsDone() (an async scene load, a web request) can be awaited via WaitUntil.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  [[nodiscard]] Handle handle() const { return handle_; }
  [[nodiscard]] bool done() const { return !handle_ || handle_.done(); }
  [[nodiscard]] RoutineWait& wait() { return handle_.promise().wait; }
  // Runs until the next suspension; rethrows what the routine threw.
  void Resume();

 private:
  Handle handle_;
};

namespace routine_detail {
template <class Self>
struct WaitAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const {
    static_cast<const Self*>(this)->Fill(handle.promise().wait);
  }
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

struct NextFrame : routine_detail::WaitAwaiter<NextFrame> {
  void Fill(RoutineWait& wait) const { wait = RoutineWait{}; }
};

struct Seconds : routine_detail::WaitAwaiter<Seconds> {
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
  void Fill(RoutineWait& wait) const {
    wait = RoutineWait{};
    wait.kind = RoutineWait::Kind::GameSeconds;
    wait.seconds = seconds;
  }
};

struct RealSeconds : routine_detail::WaitAwaiter<RealSeconds> {
  explicit RealSeconds(float s) : seconds(s) {}
  float seconds;
  void Fill(RoutineWait& wait) const {
    wait = RoutineWait{};
    wait.kind = RoutineWait::Kind::RealSeconds;
    wait.seconds = seconds;
  }
};

struct WaitUntil : routine_detail::WaitAwaiter<WaitUntil> {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  void Fill(RoutineWait& wait) const {
    wait = RoutineWait{};
    wait.kind = RoutineWait::Kind::Condition;
    wait.condition = condition;
  }
};

// Identifies a started routine so that it can be stopped; empty when none.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  [[nodiscard]] bool IsRunning() const { return state_ && state_->running; }
  explicit operator bool() const { return IsRunning(); }

 private:
  friend class Scheduler;
  struct State {
    bool running = true;
  };
  explicit RoutineHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace engine
