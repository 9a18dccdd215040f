/*
 * Runs a world in a window and turns the outcome into an exit code. Setup opens the window first,
 * because the renderer needs its GL context, and the locals are declared so that the renderer is
 * detached before the window is destroyed. Each frame then takes events, follows the application's
 * current settings, steps the world, and either writes the screenshot or swaps buffers and waits
 * for the frame rate cap.
 */
#include "engine/render/WindowedRun.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr float kFirstFrameSeconds = 1.0f / 60.0f;

// Holds the GL renderer in the render system for the length of the run and takes it back before
// the context goes away.
class AttachedRenderer {
 public:
  AttachedRenderer(RenderSystem& system, std::unique_ptr<SceneRenderer> renderer) : system_(system) {
    system_.AttachRenderer(std::move(renderer));
  }
  ~AttachedRenderer() { system_.DetachRenderer(); }
  AttachedRenderer(const AttachedRenderer&) = delete;
  AttachedRenderer& operator=(const AttachedRenderer&) = delete;

 private:
  RenderSystem& system_;
};

// Looks for the name anywhere in the string, since drivers add details around it, as in "llvmpipe
// (LLVM ...)".
bool IsSoftwareRasteriser(const std::string& rendererName) {
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
    if (rendererName.find(software) != std::string::npos) {
      return true;
    }
  }
  return false;
}

void ApplySwapInterval(Window& window, const AppSettings& application, int& applied) {
  // Counts above 1 are treated as 1.
  const int wanted = application.vSyncCount > 0 ? 1 : 0;
  if (wanted != applied) {
    if (!window.SetSwapInterval(wanted) && wanted == 1) {
      Log::Warning("Vsync is not available; frames are paced by the target frame rate only");
    }
    // Recorded even when the driver refuses, so the call and its warning are not repeated every
    // frame.
    applied = wanted;
  }
}

// SDL can only keep the display awake or let it sleep on the system's own schedule; a finite
// time-out of ours is left to the system.
void ApplyScreenSleep(const AppSettings& application, bool& keptAwake) {
  const bool wanted = application.screenSleep == AppSettings::kNeverSleep;
  if (wanted == keptAwake) {
    return;
  }
  if (wanted) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
  keptAwake = wanted;
}

void WaitForTargetRate(const AppSettings& application, SteadyClock::time_point frameStart) {
  if (application.frameRateCap <= 0) {
    return;
  }
  // The wait is counted from the frame's start, so the work done is part of it: a cap of 50 gives
  // 20 ms, a frame that took 12 ms sleeps for 8, and one that took 25 does not sleep.
  const auto frameLength = std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(1.0 / application.frameRateCap));
  std::this_thread::sleep_until(frameStart + frameLength);
}

}  // namespace

int RunWindowed(World& world, const WindowedRunOptions& options) {
  Result<std::unique_ptr<Window>> opened = Window::Open(options.window);
  if (!opened) {
    Log::Error("Windowed run: " + opened.error());
    return kWindowedRunNotStarted;
  }
  const std::unique_ptr<Window> window = std::move(opened).value();
  const std::string rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            rendererName);
  RenderSystem& render = world.System<RenderSystem>();
  std::unique_ptr<SceneRenderer> renderer;
  try {
    renderer = std::make_unique<SceneRenderer>(world.settings().contentRoot / "shaders");
  } catch (const std::runtime_error& failure) {
    Log::Error(std::string("Windowed run: ") + failure.what());
    return kWindowedRunNotStarted;
  }
  // Declared after `window`, so it is destroyed first, while the context still exists.
  const AttachedRenderer attached(render, std::move(renderer));
  if (options.quality >= 0) {
    world.application().qualityLevel = options.quality;
  } else if (IsSoftwareRasteriser(rendererName)) {
    world.application().qualityLevel = 0;
    Log::Info("Quality 0: " + rendererName + " draws in software (--quality 1 or 2 to choose another)");
  }
  render.SetScreenSize(window->drawableSize());
  if (options.onWindowOpen) {
    options.onWindowOpen(*window);
  }

  // Matches neither 0 nor 1, so the first frame always sets the interval.
  int swapInterval = -1;
  bool screenKeptAwake = false;
  auto previousFrame = SteadyClock::now();
  const bool wantsScreenshot = !options.screenshotFile.empty();
  std::int64_t framesRun = 0;
  // A negative limit never ends the loop; a limit of 0 runs no frame.
  for (std::int64_t frame = 1; options.frames < 0 || frame <= options.frames; ++frame) {
    const auto frameStart = SteadyClock::now();
    if (!window->PumpEvents()) {
      break;
    }
    render.SetScreenSize(window->drawableSize());
    ApplySwapInterval(*window, world.application(), swapInterval);
    ApplyScreenSleep(world.application(), screenKeptAwake);
    const float measured = std::chrono::duration<float>(frameStart - previousFrame).count();
    previousFrame = frameStart;
    // A fixed step takes precedence over the clock. In real time the first frame has no earlier
    // frame to measure from, only the moment since setup, so it gets a nominal 1/60 s.
    world.Step(options.physicsStepTime > 0 ? options.physicsStepTime
                                           : (frame == 1 ? kFirstFrameSeconds : measured));
    // Set after the step, so a frame cut short by a close request is not counted in the message
    // below.
    framesRun = frame;

    // Captured before the swap, after which the back buffer's contents are undefined.
    if (wantsScreenshot && frame == options.screenshotFrame) {
      if (const Result<void> written = Screenshot::WritePng(render.CaptureFrame(), options.screenshotFile);
          !written) {
        Log::Error(written.error());
        return 1;
      }
      Log::Info("Screenshot written to " + options.screenshotFile.string());
      return 0;
    }
    window->SwapBuffers();
    // Checked after the swap, so the frame in which quitting was requested is still shown.
    if (world.application().quitRequested) {
      break;
    }
    WaitForTargetRate(world.application(), frameStart);
  }
  // A written screenshot has already returned, so getting here with one wanted means its frame
  // never came.
  if (wantsScreenshot) {
    Log::Error("screenshot " + options.screenshotFile.string() + ": the run ended after " +
               std::to_string(framesRun) + " frames, before frame " +
               std::to_string(options.screenshotFrame) + " was drawn");
    return 1;
  }
  return 0;
}

}  // namespace engine
