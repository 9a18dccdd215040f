#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "player/VHThirdPersonController.h"

namespace Varnhold::ThirdPersonController {

// On the player's root object: the walk and run clips' footstep events play the footstep sound,
// but only while the player is really moving.
class VHPlayerAudioHandler : public engine::Component {
 public:
  static constexpr float kSilentSpeed =
      0.1f;  // the context's Speed (0..1) at or below which steps are silent

  static void Reflect(engine::TypeBuilder<VHPlayerAudioHandler>& type);

  void OnBegin() override;
  // The movement clips' footstep event.
  void FootSteps();

 private:
  engine::AssetRef<engine::AudioClip> _footSteps;
  engine::Ref<engine::AudioSource> _audioSource;     // on the same object, found at creation
  engine::Ref<VHThirdPersonController> _controller;  // on the same object, found at creation
};

}  // namespace Varnhold::ThirdPersonController
