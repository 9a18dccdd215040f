/*
 * Turns the text that asks for a scene into either a build index or a content path, and later
 * passes that choice to the scene switcher. Resolve tries the readings in a fixed order: index,
 * build list entry, content path, then bare name in the scenes folder. The first reading that
 * applies decides, and a failure lists what could have been asked for.
 */
#include "app/StartScene.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/NameSuggestions.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/World.h"

namespace varnhold_app {
namespace {

constexpr const char* kSceneFolder = "scenes";

// The names a scene can be asked for by: the build list's, then the other files of content/scenes.
std::vector<std::string> KnownNames(engine::World& world) {
  std::vector<std::string> names;
  for (const std::string& path : engine::ProjectOf(world).buildList()) {
    names.push_back(engine::ProjectSettings::SceneName(path));
  }
  std::vector<std::string> others;
  // With an error code, a folder that cannot be opened gives an empty listing instead of an
  // exception, so the build list's names are still returned.
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(world.settings().contentRoot / kSceneFolder, error)) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() == ".json" && std::find(names.begin(), names.end(), name) == names.end()) {
      others.push_back(name);
    }
  }
  // Directory order is unspecified; sorting keeps the message the same from run to run. The build
  // list's names stay in front in their own order.
  std::sort(others.begin(), others.end());
  names.insert(names.end(), others.begin(), others.end());
  return names;
}

std::string BuildListText(engine::World& world) {
  const std::size_t size = engine::ProjectOf(world).buildList().size();
  std::vector<std::string> names;
  for (const std::string& path : engine::ProjectOf(world).buildList()) {
    names.push_back(engine::ProjectSettings::SceneName(path));
  }
  // The empty case is split off because size - 1 would wrap around to a huge number for an
  // unsigned 0.
  return size == 0 ? "the build list in settings/project.json is empty"
                   : "the build list has " + std::to_string(size) + " (0 to " + std::to_string(size - 1) +
                         "): " + engine::JoinNames(names);
}

// A path that Resolve rejects with a ContentError counts as a file that does not exist, so the
// caller can give its own message.
bool ContentFileExists(engine::World& world, const std::string& path) {
  try {
    return std::filesystem::is_regular_file(engine::AssetsOf(world).Resolve(path));
  } catch (const engine::ContentError&) {
    return false;
  }
}

}  // namespace

engine::Result<StartScene> StartScene::Resolve(engine::World& world, const std::string& asked) {
  const std::vector<std::string>& buildList = engine::ProjectOf(world).buildList();
  // Text of digits alone is always an index: a scene file 12.json outside the build list is not
  // found as "12", but is as "scenes/12.json". "-1" is not all digits and is treated as a name.
  const bool isIndex = !asked.empty() && asked.find_first_not_of("0123456789") == std::string::npos;
  if (asked.empty() || isIndex) {
    std::size_t index = 0;
    // Empty text makes from_chars fail and leaves index at 0, which is the wanted default, so the
    // status matters only for digits. A number too large for the type is refused through that
    // status, and the size check covers the rest: with three scenes, "3" fails.
    const auto [end, status] = std::from_chars(asked.data(), asked.data() + asked.size(), index);
    if ((isIndex && (status != std::errc() || end != asked.data() + asked.size())) ||
        index >= buildList.size()) {
      return engine::Failure{"no scene at build index " + (asked.empty() ? std::string("0") : asked) + ": " +
                             BuildListText(world)};
    }
    return StartScene(static_cast<int>(index));
  }
  // Comes before the file checks, so a scene in the build list is loaded by its index even when
  // asked for by name.
  if (const int index = engine::ProjectOf(world).BuildIndexOf(asked); index >= 0) {
    return StartScene(index);
  }
  if (asked.ends_with(".json")) {
    if (!ContentFileExists(world, asked)) {
      return engine::Failure{"no scene file " + asked + " in the content folder " +
                             world.settings().contentRoot.string()};
    }
    return StartScene(asked);
  }
  const std::string inFolder = std::string(kSceneFolder) + "/" + asked + ".json";
  // Only a name without a slash is looked up in the folder: "menu" becomes "scenes/menu.json",
  // while "a/menu" goes straight to the failure below.
  if (asked.find('/') == std::string::npos && ContentFileExists(world, inFolder)) {
    return StartScene(inFolder);
  }
  const std::vector<std::string> known = KnownNames(world);
  const std::vector<std::string> close = engine::CloseNames(asked, known);
  return engine::Failure{
      "no scene named '" + asked + "'" +
      (close.empty() ? std::string() : " (did you mean " + engine::JoinNames(close) + "?)") +
      "; the scenes are " + engine::JoinNames(known)};
}

void StartScene::Load(engine::World& world) const {
  // The path constructor leaves buildIndex_ at -1, so the sign tells which of the two members
  // holds the scene.
  if (buildIndex_ >= 0) {
    world.System<engine::SceneSwitcher>().LoadScene(buildIndex_);
  } else {
    world.System<engine::SceneSwitcher>().LoadScene(path_);
  }
}

}  // namespace varnhold_app
