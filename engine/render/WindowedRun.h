#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/render/Window.h"

namespace engine {

class World;

struct WindowedRunOptions {
  WindowSettings window;
  std::int64_t frames = -1;              // stop after this many frames; -1 runs until quit
  float physicsStepTime = 0;             // seconds per frame for a reproducible run, > 0; 0 = real time
  std::filesystem::path screenshotFile;  // empty = no screenshot
  std::int64_t screenshotFrame = 1;  // the frame (1 = the first) whose picture is written, then the run ends
  // 0..2 sets the application's quality level; -1 keeps it, except on a software rasteriser,
  // where quality 0 is chosen (the higher levels cost it several times as much per frame).
  int quality = -1;
  // Runs once the window and renderer exist, before the first frame (input listeners, UI size).
  std::function<void(Window&)> onWindowOpen;
};

// The windowed main loop: opens the window, gives the world's RenderSystem a GL renderer and
// steps the world once per frame until the window closes, the application asks to quit, the
// frame limit is reached or the screenshot has been written. Vsync follows the application's
// vSyncCount; a frameRateCap above 0 caps the frame rate on top of it.
// Returns 0; kWindowedRunNotStarted when the window or the renderer cannot start (then no frame
// ran); 1 when the screenshot cannot be written or its frame is never reached. Each is logged as
// an error.
inline constexpr int kWindowedRunNotStarted = 2;
int RunWindowed(World& world, const WindowedRunOptions& options);

}  // namespace engine
