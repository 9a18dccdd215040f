#pragma once

#include <memory>

#include "engine/core/WorldSystem.h"

namespace engine {

class Assets;
class ProjectSettings;
class TypeRegistry;
class World;

// The world's content: the registry of the types content files may name, the project settings
// (read from settings/project.json under the content root when the system is made) and the asset
// store. It is the first system to go when the world ends, while every other still exists, so
// that templates and data assets can still tell the others they are leaving.
class Content final : public WorldSystem {
 public:
  static constexpr int kOrder = -10000;  // before every other system, also at the world's end

  explicit Content(World& world);
  ~Content() override;
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  [[nodiscard]] int Order() const override { return kOrder; }

  [[nodiscard]] TypeRegistry& types() { return *types_; }
  [[nodiscard]] ProjectSettings& project() { return *project_; }
  [[nodiscard]] Assets& assets() { return *assets_; }

 private:
  World& world_;
  std::unique_ptr<TypeRegistry> types_;
  std::unique_ptr<ProjectSettings> project_;
  std::unique_ptr<Assets> assets_;
};

// Shorthands for the parts of the world's content; each makes the content system on first use.
[[nodiscard]] TypeRegistry& TypesOf(World& world);
[[nodiscard]] ProjectSettings& ProjectOf(World& world);
[[nodiscard]] Assets& AssetsOf(World& world);

}  // namespace engine
