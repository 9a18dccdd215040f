/*
 * Plays the footstep sound in answer to animation events. OnBegin looks up the audio source and
 * the controller on the same object, and FootSteps reads the speed through that controller, so
 * OnBegin has to run first.
 */
#include "weapons/VHPlayerAudioHandler.h"

#include "enemies/CommonFunctions.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Varnhold::ThirdPersonController {

void VHPlayerAudioHandler::Reflect(engine::TypeBuilder<VHPlayerAudioHandler>& type) {
  type.Name("VHPlayerAudioHandler")
      .Field("_footSteps", &VHPlayerAudioHandler::_footSteps)
      .Working("_audioSource", &VHPlayerAudioHandler::_audioSource)
      .Working("_controller", &VHPlayerAudioHandler::_controller)
      .Operation("FootSteps", &VHPlayerAudioHandler::FootSteps);
}

void VHPlayerAudioHandler::OnBegin() {
  _audioSource = sceneObject().GetComponent<engine::AudioSource>();
  _controller = sceneObject().GetComponent<VHThirdPersonController>();
}

void VHPlayerAudioHandler::FootSteps() {
  // A Speed of 0.05 plays and logs nothing, 0.5 does both.
  if (_controller->Context().Speed > kSilentSpeed) {
    CommonFunctions::PlayOneShotAudioClip(_audioSource.Get(), _footSteps);
    engine::Log::Info("Play foot step audio", &sceneObject());
  }
}

}  // namespace Varnhold::ThirdPersonController
