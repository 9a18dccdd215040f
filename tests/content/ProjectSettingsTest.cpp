/*
 * Checks how project settings are read: layer names, tags, the list of scenes to build, and
 * sections kept for other modules. The tests load the game's own settings, a fixture or a text
 * written to the temporary folder, and then query the object. A load that fails must leave the
 * earlier values in place, which the test with malformed texts checks by loading a sound file
 * first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/ContentError.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace content_test {
namespace {

using engine::ProjectSettings;
using engine::testing::TestWorld;

std::string WriteSettings(const std::string& text) {
  // One file per test: the test runner starts the tests of this suite as parallel processes.
  const std::string file = ::testing::TempDir() + "varnhold_project_settings_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
  // The stream is a temporary, closed at the end of this statement, so the text is written out
  // before the caller loads it. Opening the file again cuts the old text, so one test can write
  // many times.
  std::ofstream(file) << text;
  return file;
}

TEST(ProjectSettingsTest, TheGameNamesItsLayersTagsAndStartScene) {
  ProjectSettings settings;
  settings.Load((TestWorld::DefaultContentRoot() / "settings" / "project.json").string());

  // An empty string stands for a layer without a name. The gaps at 3, 6, 7 and 17 and the last
  // index, 31, are checked as well.
  const std::pair<int, const char*> layers[] = {
      {0, "Default"},
      {1, "TransparentFX"},
      {2, "Ignore Raycast"},
      {3, ""},
      {4, "Water"},
      {5, "UI"},
      {6, ""},
      {7, ""},
      {8, "Player"},
      {9, "Enemy"},
      {10, "ItemPickUp"},
      {11, "Weapon"},
      {12, "Ground"},
      {13, "Ragdoll"},
      {14, "Projectile"},
      {15, "HitBox"},
      {16, "Debris"},
      {17, ""},
      {31, ""},
  };
  for (const auto& [layer, name] : layers) {
    EXPECT_EQ(settings.layers().Name(layer), name) << "layer " << layer;
  }
  EXPECT_EQ(settings.tags(),
            (std::vector<std::string>{"Untagged", "Player", "MainCamera", "Weapon", "Ammo", "Enemy",
                                      "GameController", "Respawn", "Finish", "EditorOnly"}));
  ASSERT_FALSE(settings.buildList().empty());
  EXPECT_EQ(settings.buildList()[0], "scenes/MainMenu.json");
  // A scene is found by its bare name or by its path; the index counts from 0, and -1 means it is
  // not in the list.
  EXPECT_EQ(settings.BuildIndexOf("FirstLevel"), 2);
  EXPECT_EQ(settings.BuildIndexOf("scenes/FirstLevel.json"), 2);
  EXPECT_EQ(settings.BuildIndexOf("Nowhere"), -1);
}

TEST(ProjectSettingsTest, RejectsAMalformedFileAndKeepsWhatItHad) {
  struct Case {
    const char* text;
    const char* jsonPath;
    const char* message;
  };
  // Columns count from 1: the unfinished scenes text has 12 characters, so its error is at column
  // 13, and the second tags key opens at column 24. An empty path means the document itself.
  const Case cases[] = {
      {R"({"layers": {"32": "Far"}})", "/layers/32", "a layer index from 0 to 31"},
      {R"({"layers": {"eight": "Far"}})", "/layers/eight", "a layer index from 0 to 31"},
      {R"({"layers": {"8": 8}})", "/layers/8", "a layer name"},
      {R"({"layers": {"8": "A", "9": "A"}})", "/layers", "the layer name 'A' is used twice"},
      {R"({"layers": "Default"})", "/layers", "an object of layer index to name, or an array"},
      {R"({"tags": ["Player"]})", "/tags", "include \"Untagged\""},
      {R"({"tags": ["Untagged", "Untagged"]})", "/tags/1", "'Untagged' is listed twice"},
      {R"({"scenes": "scenes/FirstLevel.json"})", "/scenes", "an array of scene content paths"},
      {R"({"scenes": [3]})", "/scenes/0", "a non-empty string"},
      {R"([1])", "", "an object of settings sections"},
      {R"({"scenes": [)", "/scenes/0", "expected valid JSON: syntax error at line 1, column 13"},
      {R"({"navigaton": {}})", "/navigaton",
       "unknown project settings key 'navigaton' (did you mean navigation?)"},
      {R"({"tags": ["Untagged"], "tags": ["Untagged"]})", "/tags",
       "found \"tags\" again at line 1, column 24"},
  };
  for (const Case& malformed : cases) {
    SCOPED_TRACE(malformed.text);
    ProjectSettings settings;
    // Gives the settings known values first, so a failed load that had changed some of them would
    // show below.
    settings.Load(engine::testing::TestWorld::Fixture("content/settings/project.json").string());
    const std::string file = WriteSettings(malformed.text);
    try {
      settings.Load(file);
      ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& error) {
      EXPECT_EQ(error.file(), file);
      EXPECT_EQ(error.jsonPath(), malformed.jsonPath);
      EXPECT_NE(std::string(error.what()).find(malformed.message), std::string::npos) << error.what();
    }
    EXPECT_EQ(settings.layers().Name(9), "Enemy");
    EXPECT_EQ(settings.tags().size(), 3u);
    EXPECT_EQ(settings.buildList().size(), 2u);
  }
}

TEST(ProjectSettingsTest, KeepsOtherSectionsForTheirModules) {
  ProjectSettings settings;
  settings.Load(engine::testing::TestWorld::Fixture("content/settings/project.json").string());
  EXPECT_DOUBLE_EQ(settings.Section("physics")["gravity"][1].get<double>(), -9.81);
  EXPECT_EQ(settings.Section("input"), nlohmann::json::object());
  settings.SetSection("input", {{"axes", nlohmann::json::array()}});
  EXPECT_TRUE(settings.Section("input").contains("axes"));
}

TEST(ProjectSettingsTest, LayersGivenAsAnArrayNameAllThirtyTwo) {
  ProjectSettings settings;
  // Four names for 32 layers: index 4 is the first one past the end, and it comes out unnamed.
  settings.Load(WriteSettings(R"({"layers": ["Default", "", "Ignore Raycast", "Floor"]})"));
  EXPECT_EQ(settings.layers().Name(1), "");
  EXPECT_EQ(settings.layers().Name(3), "Floor");
  EXPECT_EQ(settings.layers().Name(4), "");  // the built-in "Water" is not kept
}

TEST(ProjectSettingsTest, AMissingFileGivesTheDefaults) {
  ProjectSettings settings;
  // Does not throw: a missing file is allowed, unlike a malformed one.
  settings.Load("no/such/project.json");
  EXPECT_EQ(settings.layers().Name(0), "Default");
  EXPECT_TRUE(settings.buildList().empty());
  EXPECT_EQ(settings.tags().front(), "Untagged");
}

}  // namespace
}  // namespace content_test
