// The shipped content, damaged one file and one place at a time the way a careless edit or a
// hostile file would: a number out of any range, a value of the wrong kind, a missing or doubled
// key, a cut-off file. Every mutant must either run, or fail with errors that name the file and
// the JSON path; never crash, hang or trip a sanitizer. Mutants are made from a fixed seed, so a
// failure names the one to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "app/TypeCatalogue.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

using Json = nlohmann::json;

constexpr int kGroups = 10;
constexpr int kMutantsPerGroup = 30;

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Content paths of every JSON file shipped, in a fixed order.
std::vector<std::string> ContentJsonFiles(const std::filesystem::path& root) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

void CollectPointers(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
  out.push_back(at);
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      CollectPointers(member, at / key, out);
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      CollectPointers(value[i], at / i, out);
    }
  }
}

// One damaged copy of `text`, chosen by `random`.
std::string Mutate(const std::string& text, std::mt19937& random) {
  const auto pick = [&random](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  const int kind = static_cast<int>(pick(10));
  if (kind == 0) {
    return text.substr(0, pick(text.size()));  // cut off
  }
  Json document = Json::parse(text);
  std::vector<Json::json_pointer> places;
  CollectPointers(document, Json::json_pointer(), places);
  const Json::json_pointer place = places[pick(places.size())];
  if (kind == 1 && !place.empty()) {
    Json& parent = document.at(place.parent_pointer());
    if (parent.is_object()) {
      parent.erase(place.back());
    } else {
      parent.erase(std::stoul(place.back()));
    }
    return document.dump(1);
  }
  if (kind == 2) {
    // The same key twice: the parser of the game must refuse it, so it is made in the text.
    const std::size_t brace = text.find('{', pick(text.size()));
    std::string doubled = text;
    if (brace != std::string::npos) {
      doubled.insert(brace + 1, "\"name\": 1, \"name\": 2, ");
    }
    return doubled;
  }
  const Json hostile[] = {1e38,
                          -1e38,
                          -1,
                          0,
                          2147483648LL,
                          1e-45,
                          "",
                          "x",
                          "../../outside.json",
                          nullptr,
                          true,
                          Json::array(),
                          Json::object(),
                          {1e30, 1e30, 1e30},
                          -2147483649LL,
                          0.5};
  document.at(place) = hostile[pick(std::size(hostile))];
  std::string dumped = document.dump(1);
  if (kind == 3) {
    // A number no double holds, in place of the one just written when it was a number.
    const std::size_t digit = dumped.find_first_of("0123456789", pick(dumped.size()));
    if (digit != std::string::npos) {
      dumped.insert(digit, "9e400,\"x\":");
    }
  }
  return dumped;
}

// An error the player can act on: it names a content file, and a place in it when it is JSON.
bool NamesFileAndPlace(const std::string& error) {
  return error.find(".json") != std::string::npos &&
         (error.find(": at /") != std::string::npos || error.find(".json: ") != std::string::npos);
}

class ContentMutation : public ::testing::TestWithParam<int> {};

TEST_P(ContentMutation, RunsOrFailsWithTheFileAndThePlace) {
  const ScratchFolder folder;
  const std::filesystem::path root = folder.path() / "content";
  std::filesystem::copy(TestWorld::DefaultContentRoot(), root, std::filesystem::copy_options::recursive);
  const std::vector<std::string> files = ContentJsonFiles(root);
  std::mt19937 random(static_cast<unsigned>(GetParam()));
  for (int mutant = 0; mutant < kMutantsPerGroup; ++mutant) {
    const std::string& file = files[std::uniform_int_distribution<std::size_t>(0, files.size() - 1)(random)];
    const std::string original = ReadText(root / file);
    std::ofstream(root / file, std::ios::binary | std::ios::trunc) << Mutate(original, random);
    SCOPED_TRACE("group " + std::to_string(GetParam()) + ", mutant " + std::to_string(mutant) + " of " +
                 file);
    {
      TestWorld test(root);
      varnhold_app::RegisterCatalogue(test.world());
      test.world().System<NavigationSystem>().SetCacheDirectory(folder.path() / "navCache");
      test.world().System<SceneSwitcher>().LoadScene(mutant % 3);
      test.Step(4, mutant % 2 == 0 ? 1.0f / 60.0f : 1.0f / 30.0f);
      // Later errors may follow from the first (a build list cut short has no scene to load).
      const std::vector<LogLine> lines = test.log().Lines();
      const auto firstError = std::find_if(lines.begin(), lines.end(),
                                           [](const LogLine& line) { return line.level == LogLevel::Error; });
      if (firstError != lines.end()) {
        EXPECT_TRUE(NamesFileAndPlace(firstError->text)) << firstError->text;
      }
    }
    std::ofstream(root / file, std::ios::binary | std::ios::trunc) << original;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ContentMutation, ::testing::Range(1, kGroups + 1));

}  // namespace
}  // namespace engine::testing
