#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace varnhold_app {

// Where on the screen a UI element is, for input that taps it as a finger or a click would.
class ScreenElementCentre {
 public:
  // The centre of `target`'s own graphic, else of the first graphic drawn inside it (a button
  // whose picture is a child); none when nothing of it is on the screen.
  [[nodiscard]] static std::optional<engine::Vector2> Of(engine::World& world,
                                                         const engine::SceneObject& target);
};

}  // namespace varnhold_app
