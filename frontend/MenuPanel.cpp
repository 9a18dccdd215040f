/*
 * Switches the panel's own scene object on and off, with Show, Hide and Toggle all going through
 * SetShown.
 */
#include "frontend/MenuPanel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"

void MenuPanel::Reflect(engine::TypeBuilder<MenuPanel>& type) {
  type.Name("MenuPanel")
      .Operation("Show", &MenuPanel::Show)
      .Operation("Hide", &MenuPanel::Hide)
      .Operation("Toggle", &MenuPanel::Toggle)
      .Operation("SetShown", &MenuPanel::SetShown);
}

void MenuPanel::Show() {
  SetShown(true);
}

void MenuPanel::Hide() {
  SetShown(false);
}

void MenuPanel::Toggle() {
  // Negates the object's flag rather than a copy kept here, so it stays right when other code
  // activates the panel.
  SetShown(!sceneObject().activeFlag());
}

void MenuPanel::SetShown(bool shown) {
  sceneObject().SetActive(shown);
}
