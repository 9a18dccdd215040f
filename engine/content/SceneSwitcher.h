#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class SceneLoad;
class World;

// Switches the world's scene: resolves a build index or name against the build list (or a
// scene file under content/), reads it at once or in the background, and activates it at the end
// of the frame, after the frame's destructions. Everything but the objects kept across scenes goes.
// Unknown names and indices are logged and change nothing.
class SceneSwitcher final : public WorldSystem {
 public:
  explicit SceneSwitcher(World& world) : world_(world) {}

  void LoadScene(int buildIndex);
  void LoadScene(std::string_view name);
  // Progress is 0.9 once the file is read, while only activation remains.
  std::shared_ptr<SceneLoad> LoadSceneInBackground(int buildIndex);
  std::shared_ptr<SceneLoad> LoadSceneInBackground(std::string_view name);

  void AfterDestructions() override;

 private:
  struct SceneRequest {
    std::filesystem::path path;
    std::string name;
    int buildIndex = -1;
    std::shared_ptr<SceneLoad> load;
    nlohmann::json document;  // read ahead by an asynchronous load
  };

  [[nodiscard]] std::optional<SceneRequest> Resolve(int buildIndex) const;
  [[nodiscard]] std::optional<SceneRequest> Resolve(std::string_view name) const;
  std::shared_ptr<SceneLoad> QueueBackgroundLoad(std::optional<SceneRequest> request);
  void AdvanceBackgroundLoads();
  void Activate(SceneRequest request);

  World& world_;
  std::optional<SceneRequest> request_;
  std::vector<SceneRequest> backgroundLoads_;
};

}  // namespace engine
