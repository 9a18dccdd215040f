/*
 * Polls the device's reachability every frame and mirrors it in a button's enabled state and a
 * caption's alpha.
 */
#include "frontend/InternetChecker.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"

void InternetChecker::Reflect(engine::TypeBuilder<InternetChecker>& type) {
  type.Name("InternetChecker")
      .Field("button", &InternetChecker::button)
      .Field("text", &InternetChecker::text);
}

void InternetChecker::OnBegin() {
  // Both fields are overwritten whatever content stored in them. If the object lacks one of the
  // widgets, OnFrame() skips it and still updates the other.
  button = sceneObject().GetComponent<engine::Button>();
  text = sceneObject().GetComponent<engine::Text>();
}

void InternetChecker::OnFrame() {
  const bool anyNetwork =
      world().System<engine::Reachability>().internetReachability() != engine::NetworkAccess::None;
  if (engine::Button* target = button.Get()) {
    target->SetEnabled(anyNetwork);
  }
  if (engine::Text* caption = text.Get()) {
    // Only the alpha is replaced, so the caption keeps its red, green and blue.
    engine::Color color = caption->color();
    color.a = anyNetwork ? 1.0f : kDimmedAlpha;
    caption->SetColor(color);
  }
}
