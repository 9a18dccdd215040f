#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene, usually on the main camera's object: positional sounds are heard from
// its position and facing. With several enabled listeners the one enabled first is used.
class AudioListener final : public Component {
 public:
  static void Reflect(TypeBuilder<AudioListener>& type);

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
