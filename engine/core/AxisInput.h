#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The process-wide source of named input-axis values for the camera rig's aim axes. The input
// system installs its own; game code may replace it (touch look pads do) and restore it.
class AxisInput {
 public:
  using Provider = std::function<float(std::string_view axisName)>;

  static float Get(std::string_view axisName);
  static void SetProvider(Provider provider);
  [[nodiscard]] static const Provider& provider();
};

}  // namespace engine
