/*
 * Keeps an enabled listener on the AudioSystem's list and takes it off when disabled, so enabling
 * it again puts it behind the others.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::Reflect(TypeBuilder<AudioListener>& type) {
  type.Name("AudioListener");
}

void AudioListener::OnEnabled() {
  world().System<AudioSystem>().AddListener(*this);
}

void AudioListener::OnDisabled() {
  world().System<AudioSystem>().RemoveListener(*this);
}

}  // namespace engine
