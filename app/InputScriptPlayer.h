#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "app/InputScript.h"
#include "engine/core/Math.h"

namespace engine {
class InputSimulation;
}

namespace varnhold_app {

// Plays an input script into the input simulation, one frame at a time. Each step begins in the
// first frame that starts at or after its time; held things stay held for every frame that starts
// before their end (and for one frame at least); movements spread over a time are handed out in
// proportion to the time each frame covers, and add up to the whole movement.
class InputScriptPlayer {
 public:
  // Screen pixels of a UI element's centre by hierarchy path; none when it is not on the screen.
  using ElementLocator = std::function<std::optional<engine::Vector2>(std::string_view path)>;

  explicit InputScriptPlayer(InputScript script);

  // Shapes the simulation's next frame, which starts at `time` on the script's clock and lasts
  // `frameTime` seconds. A tap on an element that is not on the screen is logged as an error,
  // with the script's file and line, and skipped.
  void Apply(double time, double frameTime, engine::InputSimulation& simulation,
             const ElementLocator& locate);

  // Every step has run to its end, buttons are up again, and the clock has reached the script's
  // length.
  [[nodiscard]] bool finished() const { return finished_; }
  [[nodiscard]] const InputScript& script() const { return script_; }

 private:
  enum class Phase { Waiting, Running, Done };
  struct Progress {
    Phase phase = Phase::Waiting;
    bool firstFrame = false;  // began in the frame being applied
    double handedOut = 0;     // share of a spread movement given so far, 0..1
    engine::Vector2 tapPosition{0};
  };

  void Advance(const InputScript::Step& step, Progress& progress, double time, double frameTime,
               engine::InputSimulation& simulation, const ElementLocator& locate);
  void Begin(const InputScript::Step& step, Progress& progress, engine::InputSimulation& simulation,
             const ElementLocator& locate);
  void HandOut(const InputScript::Step& step, Progress& progress, double time, double frameTime,
               engine::InputSimulation& simulation);
  void ApplyHeldStates(engine::InputSimulation& simulation) const;

  InputScript script_;
  std::vector<Progress> progress_;
  std::map<int, engine::Vector2> fingers_;  // script finger -> where it is now
  bool finished_ = false;
};

}  // namespace varnhold_app
