/*
 * Feeds JSON sections to NavigationSettings::FromSection and checks the settings and the list of
 * problems that come back. One table drives the test, each row holding the input, the expected
 * messages and the resulting values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/nav/NavigationSettings.h"

namespace engine::testing {
namespace {

TEST(NavigationSettingsFromSection, ReadsKnownKeysAndNamesEveryBadOne) {
  struct Case {
    const char* json;
    std::vector<std::string> problems;
    int maxAgents;
    const char* cacheDirectory;
  };
  // A rejected value leaves its default, 512 agents and an empty path, as an absent key does. In
  // the row with two mistakes both are reported, so reading goes on after the first.
  const Case cases[] = {
      {R"({})", {}, 512, ""},
      {R"({"cacheDirectory": "/tmp/nav", "maxAgents": 64})", {}, 64, "/tmp/nav"},
      {R"({"maxAgents": 0})", {"navigation.maxAgents: expected a whole number from 1 to 4096"}, 512, ""},
      {R"({"maxAgents": 2.5})", {"navigation.maxAgents: expected a whole number from 1 to 4096"}, 512, ""},
      {R"({"cacheDirectory": ""})",
       {"navigation.cacheDirectory: expected a folder path (a non-empty string)"},
       512,
       ""},
      {R"({"maxAgent": 9, "cacheDirectory": 3})",
       {"navigation.cacheDirectory: expected a folder path (a non-empty string)",
        "navigation.maxAgent: unknown setting (known: cacheDirectory, maxAgents)"},
       512,
       ""},
      {R"([1, 2])", {"navigation: expected an object"}, 512, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    const NavigationSettings settings =
        NavigationSettings::FromSection(nlohmann::json::parse(c.json), problems);
    // Compares order as well as text: cacheDirectory is reported before maxAgent although the
    // input names it second.
    EXPECT_EQ(problems, c.problems) << c.json;
    EXPECT_EQ(settings.maxAgents, c.maxAgents) << c.json;
    EXPECT_EQ(settings.cacheDirectory, std::filesystem::path(c.cacheDirectory)) << c.json;
  }
}

}  // namespace
}  // namespace engine::testing
