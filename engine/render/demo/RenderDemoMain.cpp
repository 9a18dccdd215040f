// Opens a scene in a window with the renderer's switches on the command line:
//   render_demo --scene scenes/RenderDemo.json --quality 2 --screenshot out.png --at-frame 30
#include <cstdint>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowedRun.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"

// Parses the switches, sets up a world with rendering, UI and physics, connects the UI to the
// renderer, loads the scene and hands over to RunWindowed, whose result becomes the exit code.
int main(int argc, char** argv) {
  CLI::App app("Varnhold render demo");
  std::string scene = "scenes/RenderDemo.json";
  std::string content = "content";
  engine::WindowedRunOptions options;
  // A fixed step by default, so that frame N shows the same moment of the scene however fast the
  // machine is; --dt 0 switches to real time.
  options.physicsStepTime = 1.0f / 60.0f;
  std::string screenshot;
  bool noShadows = false;
  bool noPost = false;
  bool development = false;
  std::uint64_t seed = 1;
  // The parser writes through references to these variables, so a switch that is not given leaves
  // its default, and the values are final only after CLI11_PARSE.
  app.add_option("--scene", scene, "content path of the scene to open");
  app.add_option("--content", content, "the content folder");
  app.add_option("--frames", options.frames, "frames to run (-1 until the window closes)");
  app.add_option("--dt", options.physicsStepTime, "seconds per frame; 0 for real time");
  app.add_option("--screenshot", screenshot, "PNG file to write");
  app.add_option("--at-frame", options.screenshotFrame, "frame whose picture is written");
  // The range is checked only for a value given on the command line; without the switch, quality
  // stays -1 and RunWindowed decides.
  app.add_option("--quality", options.quality, "quality level 0..2")->check(CLI::Range(0, 2));
  app.add_option("--width", options.window.width, "window width in pixels");
  app.add_option("--height", options.window.height, "window height in pixels");
  app.add_option("--seed", seed, "random seed");
  app.add_flag("--no-shadows", noShadows, "switch shadows off");
  app.add_flag("--no-post", noPost, "switch post-processing off");
  app.add_flag("--dev", development, "development view: debug lines");
  app.add_flag("--gles", options.window.openGlEs, "a GL ES 3.0 context, as on a phone");
  // Returns from main on a bad argument and after --help, so nothing below runs then.
  CLI11_PARSE(app, argc, argv);
  options.screenshotFile = screenshot;

  engine::WorldSettings settings;
  settings.contentRoot = content;
  settings.seed = seed;
  settings.headless = false;
  engine::World world(settings);
  engine::RegisterRender(world);
  engine::RegisterUi(world);
  engine::RegisterPhysics(world);

  engine::RenderSystem& render = world.System<engine::RenderSystem>();
  render.SetShadowsEnabled(!noShadows);
  render.SetPostProcessingEnabled(!noPost);
  engine::DebugDraw::SetEnabled(development);
  engine::UiSystem& ui = world.System<engine::UiSystem>();
  // Both callbacks hold `ui` by reference, so they are valid only while the world keeps that
  // system.
  render.SetOverlay([&ui] { return &ui.DrawList(); });
  // Added before RunWindowed, which sets the screen size before the first frame.
  render.AddScreenSizeListener([&ui](const engine::Vector2& size) {
    ui.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
  });

  try {
    // Loading comes before the window is opened, so a content error ends the program with 1 and no
    // window appears.
    engine::SceneLoader(world).LoadInto(world.activeScene(), scene);
  } catch (const engine::ContentError& error) {
    engine::Log::Error(error.what());
    return 1;
  }
  if (development) {
    // World axes beside the hero, kept for the whole run: x red, y green, z blue.
    constexpr float kForever = 1e9f;
    const engine::Vector3 origin(-1.5f, 0.02f, 1.5f);
    // Each axis is 3 units long: x runs from -1.5 to 1.5, y from 0.02 to 3.02 and z from 1.5 to
    // 4.5.
    engine::DebugDraw::Line(origin, origin + engine::Vector3(3, 0, 0), {1, 0.1f, 0.1f, 1}, kForever);
    engine::DebugDraw::Line(origin, origin + engine::Vector3(0, 3, 0), {0.1f, 1, 0.1f, 1}, kForever);
    engine::DebugDraw::Line(origin, origin + engine::Vector3(0, 0, 3), {0.2f, 0.4f, 1, 1}, kForever);
  }
  return engine::RunWindowed(world, options);
}
