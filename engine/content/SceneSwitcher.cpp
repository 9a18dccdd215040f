/*
 * Turns requests to change scene into an actual switch at one fixed point, AfterDestructions.
 * LoadScene only stores a request, while background loads wait in a queue and move into the same
 * single request slot once their file is read and activation is allowed. Activate then replaces
 * the scenes, fills the new one and announces it. At most one switch happens per call of
 * AfterDestructions.
 */
#include "engine/content/SceneSwitcher.h"

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/SceneLoad.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::optional<SceneSwitcher::SceneRequest> SceneSwitcher::Resolve(int buildIndex) const {
  const auto& list = ProjectOf(world_).buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("LoadScene: no scene at build index " + std::to_string(buildIndex) + " (the build list has " +
               std::to_string(list.size()) + ")");
    return std::nullopt;
  }
  SceneRequest request;
  request.path = list[static_cast<std::size_t>(buildIndex)];
  request.name = ProjectSettings::SceneName(request.path.string());
  request.buildIndex = buildIndex;
  return request;
}

// The build list is tried first, by name or path. A name ending in ".json" may also point to a
// scene outside the list; resolving it through the assets here reports a bad path at the time of
// the request.
std::optional<SceneSwitcher::SceneRequest> SceneSwitcher::Resolve(std::string_view name) const {
  const int index = ProjectOf(world_).BuildIndexOf(name);
  if (index >= 0) {
    return Resolve(index);
  }
  if (name.ends_with(".json")) {
    try {
      (void)AssetsOf(world_).Resolve(name);
    } catch (const ContentError& error) {
      Log::Error(std::string("LoadScene: ") + error.what());
      return std::nullopt;
    }
    SceneRequest request;
    request.path = std::string(name);
    request.name = ProjectSettings::SceneName(name);
    return request;
  }
  Log::Error("LoadScene: no scene named '" + std::string(name) + "' in the build list");
  return std::nullopt;
}

// There is one slot, so of several calls before the next switch the last one counts.
void SceneSwitcher::LoadScene(int buildIndex) {
  request_ = Resolve(buildIndex);
}

void SceneSwitcher::LoadScene(std::string_view name) {
  request_ = Resolve(name);
}

std::shared_ptr<SceneLoad> SceneSwitcher::LoadSceneInBackground(int buildIndex) {
  return QueueBackgroundLoad(Resolve(buildIndex));
}

std::shared_ptr<SceneLoad> SceneSwitcher::LoadSceneInBackground(std::string_view name) {
  return QueueBackgroundLoad(Resolve(name));
}

// Returns a handle in either case, so callers need not test for null. The queue shares ownership
// of it, which lets a caller drop the handle without stopping the load.
std::shared_ptr<SceneLoad> SceneSwitcher::QueueBackgroundLoad(std::optional<SceneRequest> request) {
  auto load = std::make_shared<SceneLoad>();
  if (request) {
    request->load = load;
    backgroundLoads_.push_back(std::move(*request));
  } else {
    // Already logged by Resolve; the caller's wait ends at once.
    load->failed_ = true;
    load->done_ = true;
  }
  return load;
}

void SceneSwitcher::AfterDestructions() {
  AdvanceBackgroundLoads();
  if (request_) {
    // Taken out of the slot before activating, so a LoadScene call made during the switch is kept
    // for the next round instead of being erased.
    SceneRequest request = std::move(*request_);
    request_.reset();
    Activate(std::move(request));
  }
}

// Moves each queued load on by one step. A load whose file has just been read can go straight to
// the request slot in the same pass.
void SceneSwitcher::AdvanceBackgroundLoads() {
  for (auto it = backgroundLoads_.begin(); it != backgroundLoads_.end();) {
    SceneLoad& load = *it->load;
    if (load.progress_ < 0.9f) {
      // Reading the file is the loading part; creating the objects is the activation.
      try {
        it->document = AssetsOf(world_).ReadJson(it->path.string());
        load.progress_ = 0.9f;
      } catch (const ContentError& error) {
        Log::Error(std::string("LoadSceneInBackground: ") + error.what());
        load.failed_ = true;
        load.done_ = true;
        it = backgroundLoads_.erase(it);
        continue;
      }
    }
    // A load that is ready stays queued while the slot is taken, by a LoadScene call or by an
    // earlier background load, and tries again next time.
    if (load.activateWhenReady && !request_) {
      request_ = std::move(*it);
      it = backgroundLoads_.erase(it);
      continue;
    }
    ++it;
  }
}

// The old scenes are replaced before the new content is read in, so a content error does not bring
// them back: it is logged, and the new scene stays without the file's objects.
void SceneSwitcher::Activate(SceneRequest request) {
  Scene& scene = world_.ReplaceScenes(request.name, request.buildIndex);
  SceneLoader loader(world_);
  try {
    // A null document means that nothing was read ahead, as with a plain LoadScene, so the loader
    // reads the file now.
    if (request.document.is_null()) {
      loader.LoadInto(scene, request.path.string());
    } else {
      loader.LoadInto(scene, request.document, request.path.string());
    }
  } catch (const ContentError& error) {
    Log::Error(std::string("LoadScene: ") + error.what());
  }
  // Only background loads carry a handle. It is completed before the announcement, so listeners
  // already see the load as done.
  if (request.load) {
    request.load->progress_ = 1.0f;
    request.load->done_ = true;
  }
  world_.AnnounceSceneLoaded(scene);
}

}  // namespace engine
