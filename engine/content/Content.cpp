/*
 * Builds the world's registry, project settings and asset store in that order, gives the world the
 * registry, and offers shorthands that reach them through World::System.
 */
#include "engine/content/Content.h"

#include "engine/content/Assets.h"
#include "engine/content/ContentError.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Content::Content(World& world)
    : world_(world), types_(std::make_unique<TypeRegistry>()), project_(std::make_unique<ProjectSettings>()) {
  world_.SetReflection(types_.get());
  const std::filesystem::path projectFile = world_.settings().contentRoot / "settings" / "project.json";
  try {
    project_->Load(projectFile.string());
  } catch (const ContentError& error) {
    // A settings file that cannot be used does not stop the world: the error is logged and
    // construction goes on.
    Log::Error(std::string("Project settings: ") + error.what());
  }
  assets_ = std::make_unique<Assets>(world_);
}

Content::~Content() {
  // Data assets reset their fields through the registry, so the store goes first.
  assets_.reset();
  // The world was given a plain pointer to the registry, which is freed after this body, so the
  // pointer is cleared first.
  world_.SetReflection(nullptr);
}

TypeRegistry& TypesOf(World& world) {
  return world.System<Content>().types();
}

ProjectSettings& ProjectOf(World& world) {
  return world.System<Content>().project();
}

Assets& AssetsOf(World& world) {
  return world.System<Content>().assets();
}

}  // namespace engine
