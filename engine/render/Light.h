#pragma once

#include <array>
#include <utility>

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ShadowKind { None, Hard, Soft };

template <>
struct EnumNames<ShadowKind> {
  static constexpr std::array<std::pair<ShadowKind, const char*>, 3> kValues{
      {{ShadowKind::None, "None"}, {ShadowKind::Hard, "Hard"}, {ShadowKind::Soft, "Soft"}}};
};

// A directional light (the sun): it shines along the object's forward axis. The renderer uses
// the first enabled one; it casts the scene's shadows unless `shadows` is None or shadows are
// switched off in the render options.
class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.9f, 1};
  float intensity = 1;  // >= 0
  ShadowKind shadows = ShadowKind::Soft;
  float shadowStrength = 0.85f;  // 0..1: how much of the light a shadow takes away
  float shadowBias = 0.0015f;    // depth offset, in the light's normalised depth, >= 0

  static void Reflect(TypeBuilder<Light>& type);

  void OnEnabled() override;
  void OnDisabled() override;

  [[nodiscard]] Vector3 direction() const;  // unit, the way the light travels
};

}  // namespace engine
