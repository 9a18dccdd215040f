/*
 * Opens real, hidden SDL windows and checks two layers on them: the pump that hands events to
 * listeners, and the loop that runs a world frame by frame. The loop tests share one small set of
 * options, change the limit or the screenshot they are about, and judge each run from outside by
 * its return code. The world's frame clock, its log and the PNG read back from disk supply the
 * rest of the evidence.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <stb_image.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "engine/render/WindowedRun.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Asks the application to quit in the given frame.
class QuitInFrame : public Component {
 public:
  std::int64_t frame = 2;
  void OnFrame() override {
    // The match is exact, so a frame the clock has already passed would never raise the request.
    if (time().frameCount() == frame) {
      world().application().quitRequested = true;
    }
  }
};

// The screenshot test expects this 160 x 120 size in the PNG it reads back.
WindowedRunOptions SmallHiddenRun() {
  WindowedRunOptions options;
  options.window.width = 160;
  options.window.height = 120;
  options.window.hidden = true;
  options.physicsStepTime = 0.02f;
  return options;
}

TEST(WindowTest, ListenersGetEveryEventInOrderAndCloseEndsTheWindow) {
  WindowSettings settings;
  settings.hidden = true;
  Result<std::unique_ptr<Window>> opened = Window::Open(settings);
  ASSERT_TRUE(opened) << opened.error();
  const std::unique_ptr<Window> window = std::move(opened).value();
  std::vector<std::int32_t> seen;
  int removedCalls = 0;
  window->AddEventListener([&](const SDL_Event& event) {
    // SDL queues window events of its own, so only the test's user events are recorded.
    if (event.type == SDL_USEREVENT) {
      seen.push_back(event.user.code);
    }
  });
  // Counts events of every type, so a single delivery after the removal would show.
  const int removed = window->AddEventListener([&](const SDL_Event&) { ++removedCalls; });
  window->RemoveEventListener(removed);
  // Both events are queued before the one pump, which must therefore deliver 7 and then 8 in a
  // single call.
  for (std::int32_t code : {7, 8}) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = code;
    SDL_PushEvent(&event);
  }
  EXPECT_TRUE(window->PumpEvents());
  EXPECT_EQ(seen, (std::vector<std::int32_t>{7, 8}));
  EXPECT_EQ(removedCalls, 0);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->PumpEvents());
  EXPECT_TRUE(window->closeRequested());
}

TEST(WindowedRunTest, RunsTheFrameLimitAndStopsWhenTheApplicationQuits) {
  testing::TestWorld world;
  world.Create("Main Camera").AddComponent<Camera>();
  WindowedRunOptions options = SmallHiddenRun();
  options.frames = 3;
  EXPECT_EQ(RunWindowed(world.world(), options), 0);
  EXPECT_EQ(world.world().clock().frameCount(), 3);

  world.Create("Quitter").AddComponent<QuitInFrame>().frame = 5;
  // With no limit of 3 to end it, this run stops through the quit request, and frame 5 is the last
  // one counted.
  options.frames = -1;
  EXPECT_EQ(RunWindowed(world.world(), options), 0);
  EXPECT_EQ(world.world().clock().frameCount(), 5);
}

TEST(WindowedRunTest, WritesTheScreenshotOfTheAskedFrameAndEnds) {
  testing::TestWorld world;
  SceneObject& camera = world.Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>().backgroundColor = {0, 1, 0, 1};
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "varnhold-run" / "frame.png";
  // A picture left by an earlier run would otherwise load below even if this run wrote nothing.
  std::filesystem::remove(file);
  WindowedRunOptions options = SmallHiddenRun();
  options.screenshotFile = file;
  options.screenshotFrame = 4;
  options.quality = 0;
  EXPECT_EQ(RunWindowed(world.world(), options), 0);
  EXPECT_EQ(world.world().clock().frameCount(), 4);
  EXPECT_EQ(world.world().application().qualityLevel, 0);
  int width = 0;
  int height = 0;
  int channels = 0;
  // Four channels are forced, so pixels[0] and pixels[1] are the red and green of the top-left
  // pixel whatever the file stores.
  stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << file;
  EXPECT_EQ(width, 160);
  EXPECT_EQ(height, 120);
  EXPECT_LT(pixels[0], 40);  // the green background, through the post pass
  EXPECT_GT(pixels[1], 150);
  stbi_image_free(pixels);
}

TEST(WindowedRunTest, AScreenshotThatCannotBeWrittenFailsTheRunWithAnError) {
  // A full disk through a link of the test's own: were the device ever replaced instead of
  // written, only the link would go.
  const std::filesystem::path full = std::filesystem::temp_directory_path() / "varnhold-run" / "full.png";
  std::filesystem::create_directories(full.parent_path());
  // Removes the link itself and not its target; creating the symlink would throw if the name were
  // still taken.
  std::filesystem::remove(full);
  std::filesystem::create_symlink("/dev/full", full);
  // The first path lies in a folder that cannot be created under /proc; the second opens, but
  // writes to it fail for lack of space.
  for (const std::filesystem::path& file : {std::filesystem::path("/proc/varnhold/cannot/frame.png"), full}) {
    // A fresh world for each path keeps one case's log lines from satisfying the other's checks.
    testing::TestWorld world;
    WindowedRunOptions options = SmallHiddenRun();
    options.screenshotFile = file;
    EXPECT_EQ(RunWindowed(world.world(), options), 1);
    EXPECT_TRUE(world.log().Contains("screenshot " + file.string() + ": the file cannot be written"));
    EXPECT_FALSE(world.log().Contains("Screenshot written"));
  }
  std::filesystem::remove(full);
}

TEST(WindowedRunTest, AScreenshotFrameBeyondTheFrameLimitIsAnError) {
  testing::TestWorld world;
  WindowedRunOptions options = SmallHiddenRun();
  options.frames = 2;
  options.screenshotFile = std::filesystem::temp_directory_path() / "varnhold-run" / "never.png";
  options.screenshotFrame = 5;
  EXPECT_EQ(RunWindowed(world.world(), options), 1);
  EXPECT_TRUE(world.log().Contains("the run ended after 2 frames, before frame 5 was drawn"));
}

}  // namespace
}  // namespace engine
