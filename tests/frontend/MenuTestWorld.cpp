/*
 * Sets up the world that the menu tests step through, and answers two questions about it. The
 * constructor registers the UI, audio and front-end types before it asks for the input and UI
 * systems. Showing() gives an empty string for a scene without roots.
 */
#include "tests/frontend/MenuTestWorld.h"

#include "engine/audio/AudioRegistration.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/input/InputManager.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"
#include "frontend/FrontendRegistration.h"

namespace frontend_test {

MenuTestWorld::MenuTestWorld() : test(engine::testing::TestWorld::Fixture("frontend")) {
  engine::RegisterUi(world());
  engine::RegisterAudio(world());
  RegisterFrontend(world());
  (void)world().System<engine::InputManager>();
  (void)world().System<engine::UiSystem>();
}

std::string MenuTestWorld::Showing() {
  const std::vector<engine::SceneObject*> roots = world().activeScene().rootObjects();
  return roots.empty() ? std::string() : roots.front()->name();
}

int MenuTestWorld::Logged(const std::string& text) {
  int count = 0;
  for (const engine::LogLine& line : log().Lines()) {
    // Other levels and partial matches add nothing, so a test can demand exactly one line.
    count += line.level == engine::LogLevel::Info && line.text == text ? 1 : 0;
  }
  return count;
}

}  // namespace frontend_test
