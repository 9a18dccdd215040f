#include "engine/core/AxisInput.h"

namespace engine {
namespace {

AxisInput::Provider& CurrentProvider() {
  static AxisInput::Provider provider;
  return provider;
}

}  // namespace

float AxisInput::Get(std::string_view axisName) {
  const Provider& provider = CurrentProvider();
  return provider ? provider(axisName) : 0.0f;
}

void AxisInput::SetProvider(Provider provider) {
  CurrentProvider() = std::move(provider);
}

const AxisInput::Provider& AxisInput::provider() {
  return CurrentProvider();
}

}  // namespace engine
