/*
 * Connects one shared handler, Click(), to the buttons and toggles found when the component
 * begins. The search runs once, so widgets created later make no sound.
 */
#include "frontend/ButtonSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

void ButtonSounds::Reflect(engine::TypeBuilder<ButtonSounds>& type) {
  type.Name("ButtonSounds").Field("click", &ButtonSounds::click);
}

void ButtonSounds::OnBegin() {
  source_ = engine::Ref<engine::AudioSource>(sceneObject().GetComponent<engine::AudioSource>());
  for (engine::Button* button : world().FindAll<engine::Button>(true)) {
    button->clicked().AddListener(*this, [this] { Click(); });
  }
  for (engine::Toggle* toggle : world().FindAll<engine::Toggle>(true)) {
    toggle->valueChanged().AddListener(*this, [this](bool) { Click(); });
  }
}

void ButtonSounds::Click() {
  // If a first call in frame 120 plays the sound, a second call in frame 120 returns here, and one
  // in frame 121 plays again.
  if (!source_ || !click || !isRunning() || lastClickFrame_ == time().frameCount()) {
    return;
  }
  lastClickFrame_ = time().frameCount();
  source_->PlayOneShot(click);
}
