#pragma once

namespace engine {
class Window;
class World;
}  // namespace engine

namespace varnhold_app {

// Sets up the facilities every run has before its first scene loads: the input manager, the UI
// (drawn by the renderer over the picture, laid out for the screen it is shown on: 1280x720
// headless) and the audio. The key-value store is opened by the app itself, which knows the folder.
void InstallPlatform(engine::World& world);

// Hands the window's SDL events to the input manager and opens the gamepads. Runs once the
// window exists (WindowedRunOptions::onWindowOpen); the window's size reaches the UI and the
// input through the renderer's screen size, which the windowed run follows every frame.
void ConnectWindow(engine::World& world, engine::Window& window);

}  // namespace varnhold_app
