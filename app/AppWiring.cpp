/*
 * Connects the renderer, UI and input manager through callbacks that hold references to those
 * systems, so the systems must stay alive for as long as the renderer or the window can still call
 * back.
 */
#include "app/AppWiring.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"

namespace varnhold_app {

void InstallPlatform(engine::World& world) {
  engine::InputManager& input = world.System<engine::InputManager>();
  engine::UiSystem& ui = world.System<engine::UiSystem>();
  engine::RenderSystem& render = world.System<engine::RenderSystem>();
  world.System<engine::AudioSystem>();
  render.SetOverlay([&ui] { return &ui.DrawList(); });
  render.AddScreenSizeListener([&ui, &input](const engine::Vector2& size) {
    // The UI takes whole pixels, so a fractional size is cut down (1280.7 becomes 1280), while the
    // input manager gets it as it came.
    ui.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    input.SetScreenSize(size);
  });
}

void ConnectWindow(engine::World& world, engine::Window& window) {
  engine::InputManager& input = world.System<engine::InputManager>();
  window.AddEventListener([&input](const SDL_Event& event) { input.HandleEvent(event); });
  input.OpenGamepads();
}

}  // namespace varnhold_app
