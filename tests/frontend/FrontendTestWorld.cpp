/*
 * Sets up the world the front-end tests share and gives them access to its settings, scene files
 * and buttons. Find is the base for Click, and both work on hierarchy paths.
 */
#include "tests/frontend/FrontendTestWorld.h"

#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/SceneLoader.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"
#include "frontend/FrontendRegistration.h"

namespace frontend_test {

FrontendTestWorld::FrontendTestWorld(float frameSeconds) : frameTime(frameSeconds) {
  engine::RegisterUi(world());
  RegisterFrontend(world());
  (void)world().System<engine::UiSystem>();
  // Fixes the network state, so results do not depend on the connection of the machine running the
  // tests.
  world().System<engine::Reachability>().SetOverride(engine::NetworkAccess::LocalNetwork);
}

engine::ServiceSettings& FrontendTestWorld::settings() {
  return world().System<engine::ServiceConfiguration>().settings();
}

void FrontendTestWorld::Load(const std::string& contentPath) {
  engine::SceneLoader(world()).LoadInto(test.scene(), contentPath);
}

engine::SceneObject* FrontendTestWorld::Find(const std::string& path) {
  engine::SceneObject* found = nullptr;
  world().VisitHierarchy([&](engine::SceneObject& object) {
    // When several objects share a path, the first one visited wins.
    if (found == nullptr && object.HierarchyPath() == path) {
      found = &object;
    }
  });
  return found;
}

void FrontendTestWorld::Click(const std::string& path) {
  engine::SceneObject* object = Find(path);
  // A fatal assertion leaves this function but not the calling test, which carries on after the
  // recorded failure. Inactive objects are found too, so a click does not prove that the button
  // was visible.
  ASSERT_NE(object, nullptr) << path;
  engine::Button* button = object->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << path;
  button->clicked().Raise();
}

}  // namespace frontend_test
