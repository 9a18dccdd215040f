#pragma once

namespace engine {

// Progress of an asynchronous scene load: 0..0.9 while loading, 0.9 while it waits for
// activation, 1 when done. With activateWhenReady false the switch waits until it is set.
class SceneLoad {
 public:
  [[nodiscard]] float progress() const { return progress_; }
  [[nodiscard]] bool isDone() const { return done_; }
  [[nodiscard]] bool IsDone() const { return done_; }
  bool activateWhenReady = true;

 private:
  friend class SceneSwitcher;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace engine
