/*
 * Runs each scene file in the content's scenes folder for two simulated seconds and fails on any
 * error in the log, then checks separately that the build list names existing files. The folder is
 * read when the tests are registered, so a scene added there becomes a test case without an edit
 * here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/TypeCatalogue.h"
#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// Every scene a player can reach, and every other scene shipped under content/scenes.
std::vector<std::string> ShippedScenes() {
  std::vector<std::string> scenes;
  for (const auto& entry : std::filesystem::directory_iterator(TestWorld::DefaultContentRoot() / "scenes")) {
    if (entry.path().extension() == ".json") {
      scenes.push_back("scenes/" + entry.path().filename().string());
    }
  }
  // Directory iteration has no set order; sorting keeps the order of the cases stable.
  std::sort(scenes.begin(), scenes.end());
  return scenes;
}

class ContentScene : public ::testing::TestWithParam<std::string> {};

TEST_P(ContentScene, LoadsAndRunsTwoSecondsHeadlessWithoutAnError) {
  TestWorld test;
  varnhold_app::RegisterCatalogue(test.world());
  test.world().System<engine::SceneSwitcher>().LoadScene(GetParam());
  test.Step(120, 1.0f / 60.0f);
  for (const LogLine& line : test.log().Lines()) {
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
  // A load that left the scene empty without logging an error would pass the loop above.
  EXPECT_GT(test.world().activeScene().objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ContentScene, ::testing::ValuesIn(ShippedScenes()),
                         [](const ::testing::TestParamInfo<std::string>& scene) {
                           std::string name = std::filesystem::path(scene.param).stem().string();
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so "a-1.json" becomes "a1". Two files that differ only in dropped
                           // characters would clash.
                           std::erase_if(name,
                                         [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                           return name;
                         });

TEST(BuildList, StartsWithASceneThatExists) {
  TestWorld test;
  const auto& list = ProjectOf(test.world()).buildList();
  // The loop below would pass on an empty list without checking anything.
  ASSERT_FALSE(list.empty());
  for (const std::string& scene : list) {
    EXPECT_TRUE(std::filesystem::exists(TestWorld::DefaultContentRoot() / scene)) << scene;
  }
}

}  // namespace
}  // namespace engine::testing
