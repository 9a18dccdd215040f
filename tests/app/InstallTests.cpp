// The game as it leaves the build: installed under a prefix (and that prefix moved), and started
// by scripts/run.sh on a machine without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace varnhold_app {
namespace {

using test::RunResult;

// The suite points every test at the source tree's content; an installed game must not need it.
const std::vector<std::string> kNoContentSetting = {"-VARNHOLD_CONTENT"};

class InstalledGame : public ::testing::Test {
 protected:
  RunResult Install(const std::filesystem::path& prefix) {
    return test::RunProgram(VARNHOLD_CMAKE, {"--install", VARNHOLD_BUILD_DIR, "--prefix", prefix.string()},
                            Output());
  }

  // A scene only the installed content holds, so that a run finding the source tree's content
  // instead fails.
  static void AddSceneOnlyTheInstallHas(const std::filesystem::path& prefix) {
    const std::filesystem::path scenes = prefix / "share/varnhold/content/scenes";
    std::filesystem::copy_file(scenes / "TestLevel.json", scenes / "OnlyInstalled.json");
  }

  RunResult RunInstalled(const std::filesystem::path& prefix) {
    return test::RunProgram((prefix / "bin/varnhold").string(),
                            {"--headless", "--frames", "3", "--scene", "OnlyInstalled", "--data-dir",
                             (folder_.path() / "data").string()},
                            Output(), kNoContentSetting);
  }

  [[nodiscard]] std::string Output() const { return (folder_.path() / "output.txt").string(); }

  test::TempFolder folder_;
};

TEST_F(InstalledGame, FindsItsContentBesideItselfAndStillDoesWhenThePrefixMoves) {
  const std::filesystem::path prefix = folder_.path() / "prefix";
  const RunResult installed = Install(prefix);
  ASSERT_EQ(installed.exitCode, 0) << installed.output;
  AddSceneOnlyTheInstallHas(prefix);

  const RunResult run = RunInstalled(prefix);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("varnhold: frames=3"), std::string::npos) << run.output;

  const std::filesystem::path moved = folder_.path() / "moved";
  std::filesystem::rename(prefix, moved);
  const RunResult movedRun = RunInstalled(moved);
  EXPECT_EQ(movedRun.exitCode, 0) << movedRun.output;
}

// run.sh in a copy of the scripts folder, with the build and the dependency step standing in for
// themselves (they are the suite's own build): only its choice of how to start the game is under
// test here.
class RunScript : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path root = folder_.path();
    std::filesystem::create_directories(root / "scripts");
    std::filesystem::copy_file("scripts/run.sh", root / "scripts/run.sh");
    WriteExecutable(root / "scripts/deps.sh", "#!/bin/sh\nexit 0\n");
    std::filesystem::create_directories(root / "tools");
    WriteExecutable(root / "tools/cmake", "#!/bin/sh\necho \"cmake $*\"\n");
    std::filesystem::create_directories(root / "build/release/app");
    std::filesystem::create_symlink(VARNHOLD_EXECUTABLE, root / "build/release/app/varnhold");
  }

  static void WriteExecutable(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  }

  RunResult Run(const std::vector<std::string>& arguments) {
    const std::string path = "PATH=" + (folder_.path() / "tools").string() + ":" + std::getenv("PATH");
    return test::RunProgram((folder_.path() / "scripts/run.sh").string(), arguments,
                            (folder_.path() / "output.txt").string(), {"-DISPLAY", "-WAYLAND_DISPLAY", path});
  }

  test::TempFolder folder_;
};

TEST_F(RunScript, WithoutADisplayItSaysSoAndRunsHeadlessAfterShowingTheBuild) {
  const RunResult run = Run({});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("cmake --build build/release"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("runs headless"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("varnhold: frames=300"), std::string::npos) << run.output;
}

TEST_F(RunScript, AHeadlessRunAskedForIsLeftAsAsked) {
  const RunResult run = Run({"--headless", "--frames", "4"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("runs headless"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("varnhold: frames=4"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace varnhold_app
