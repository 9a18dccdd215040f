// The `varnhold` executable in a window on the virtual display the test runs under: window size,
// full screen, the default quality on a software renderer, and errors shown over the picture.
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/app/GameChild.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace varnhold_app {
namespace {

using test::RunResult;

const std::filesystem::path kYard = "tests/app/fixtures/yard";

struct Picture {
  int width = 0;
  int height = 0;
  std::shared_ptr<stbi_uc> pixels;  // RGBA rows, top row first

  // Channel 0..255 of the pixel `x` across and `y` down from the top-left corner.
  [[nodiscard]] int At(int x, int y, int channel) const {
    return pixels
        .get()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4 +
               static_cast<std::size_t>(channel)];
  }
};

// The yard of the run tests with the game's shaders, which a window needs.
class WindowRuns : public ::testing::Test {
 protected:
  WindowRuns() {
    std::filesystem::copy(kYard, content_, std::filesystem::copy_options::recursive);
    std::filesystem::copy("content/shaders", content_ / "shaders", std::filesystem::copy_options::recursive);
  }

  RunResult Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--content", content_.string(), "--data-dir", File("saves")});
    return test::RunGame(arguments, File("output.txt"));
  }
  [[nodiscard]] std::string File(const std::string& name) const { return (folder_.path() / name).string(); }

  static Picture Read(const std::string& file) {
    Picture picture;
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
    EXPECT_NE(pixels, nullptr) << file;
    picture.pixels.reset(pixels, stbi_image_free);
    return picture;
  }

  test::TempFolder folder_;
  std::filesystem::path content_ = folder_.path() / "content";
};

TEST_F(WindowRuns, TheWindowTakesTheSizeAskedForOrTheWholeScreen) {
  struct Case {
    std::vector<std::string> arguments;
    int width;
    int height;
  };
  const Case cases[] = {
      {{}, 1280, 720},
      {{"--window", "800x600"}, 800, 600},
      {{"--fullscreen"}, 1280, 720},
      {{"--fullscreen", "--window", "320x200"}, 1280, 720},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--screenshot", File("shot.png"), "--at-frame", "3"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const RunResult result = Run(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Picture shot = Read(File("shot.png"));
    EXPECT_EQ(shot.width, c.width) << result.output;
    EXPECT_EQ(shot.height, c.height) << result.output;
  }
}

// SDL turns these signals into a request to close the window only where nobody handles them; the
// game's own handler must keep working once the window is open.
TEST_F(WindowRuns, ASignalEndsTheWindowedRunAsClosingTheWindowDoesAndTheLogSaysSo) {
  test::GameChild game({"--content", content_.string(), "--data-dir", File("saves"), "--log", File("log.txt"),
                        "--record", File("run.jsonl")},
                       File("output.txt"));
  ASSERT_TRUE(test::WaitForLines(File("run.jsonl"), 10, 60)) << "the window never drew its frames";
  game.Signal(SIGTERM);
  const std::optional<test::ChildEnding> ending = game.Wait(60);
  ASSERT_TRUE(ending) << "the game did not end";
  ASSERT_TRUE(ending->exited) << "killed by signal " << ending->signal;
  EXPECT_EQ(ending->exitCode, 0);
  std::ifstream log(File("log.txt"));
  std::string line;
  std::string last;
  while (std::getline(log, line)) {
    last = line;
  }
  EXPECT_TRUE(last.starts_with("Run stopped by SIGTERM after frame ")) << last;
}

TEST_F(WindowRuns, ASoftwareRendererStartsAtQualityZeroUnlessToldOtherwise) {
  const RunResult chosen = Run({"--frames", "3"});
  ASSERT_EQ(chosen.exitCode, 0) << chosen.output;
  ASSERT_NE(chosen.output.find("llvmpipe"), std::string::npos) << "the virtual display draws in software";
  EXPECT_NE(chosen.output.find("Quality 0: llvmpipe"), std::string::npos) << chosen.output;
  const RunResult told = Run({"--frames", "3", "--quality", "2"});
  ASSERT_EQ(told.exitCode, 0) << told.output;
  EXPECT_EQ(told.output.find("Quality 0"), std::string::npos) << told.output;
}

TEST_F(WindowRuns, AnErrorAfterTheStartIsShownOverThePictureAndTheExitStatusSaysSo) {
  const auto run = [&](const std::string& script) {
    std::ofstream(File("script.txt"), std::ios::trunc) << script;
    // A fixed frame time: a window otherwise draws frames as fast as it can, and frame 20 could come
    // before the script's tap.
    return Run({"--input-script", File("script.txt"), "--dt", "0.02", "--screenshot", File("shot.png"),
                "--at-frame", "20"});
  };
  const RunResult clean = run("wait 0.1\n");
  ASSERT_EQ(clean.exitCode, 0) << clean.output;
  const Picture calm = Read(File("shot.png"));
  const RunResult failing = run("wait 0.1\ntap \"Canvas/No Such Button\"\n");
  EXPECT_EQ(failing.exitCode, 1) << failing.output;
  EXPECT_NE(failing.output.find("No Such Button"), std::string::npos) << failing.output;
  const Picture warned = Read(File("shot.png"));

  // The panel spans the top of the screen in a dark red.
  const int x = warned.width / 2;
  const int y = 10;
  EXPECT_GT(warned.At(x, y, 0), 60) << "red";
  EXPECT_LT(warned.At(x, y, 1), 40) << "green";
  EXPECT_FALSE(calm.At(x, y, 0) > 60 && calm.At(x, y, 1) < 40) << "no panel without an error";
}

}  // namespace
}  // namespace varnhold_app
