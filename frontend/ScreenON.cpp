/*
 * The first component to begin claims the static instance, which later ones test to recognise
 * themselves as duplicates, and screen sleep is turned off for the application.
 */
#include "frontend/ScreenON.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

engine::Ref<ScreenON> ScreenON::instance;

void ScreenON::Reflect(engine::TypeBuilder<ScreenON>& type) {
  type.Name("ScreenON");
}

void ScreenON::OnBegin() {
  if (instance) {
    Destroy(sceneObject());
  } else {
    instance = engine::Ref<ScreenON>(this);
  }
  world().KeepAcrossScenes(sceneObject());
  world().application().screenSleep = engine::AppSettings::kNeverSleep;
}
