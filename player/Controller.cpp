/*
 * Carries the sensitivity between the key-value store and the slider: read once at the start,
 * written back on each change.
 */
#include "player/Controller.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"

namespace {
// CameraSensitivity stores under the same string, so the two must change together.
constexpr const char* kSensitivityKey = "save";
}

void Controller::Reflect(engine::TypeBuilder<Controller>& type) {
  type.Name("Controller")
      .Field("slider", &Controller::slider)
      .Field("sliderValue", &Controller::sliderValue)
      .Operation("OnSensitivityChanged", &Controller::OnSensitivityChanged);
}

void Controller::OnBegin() {
  engine::KeyValueStore& store = world().System<engine::KeyValueStore>();
  // HasKey is asked first so that a stored 0 is not mistaken for nothing stored.
  slider->SetValue(store.HasKey(kSensitivityKey) ? store.GetFloat(kSensitivityKey) : sliderValue);
}

void Controller::OnSensitivityChanged(float value) {
  world().System<engine::KeyValueStore>().SetFloat(kSensitivityKey, value);
}
