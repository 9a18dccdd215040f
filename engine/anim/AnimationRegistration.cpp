/*
 * Registers the animator component type and the two loaders that turn JSON assets into controllers
 * and clips.
 */
#include "engine/anim/AnimationRegistration.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

void RegisterAnimation(World& world) {
  TypeRegistry& types = TypesOf(world);
  types.Register<Animator>();
  Assets& assets = AssetsOf(world);
  // The loaders keep a reference to the world, so they must not run after it is gone. They read by
  // asset path and ignore the file path.
  assets.RegisterLoader<AnimationController>([&world](const std::filesystem::path&, const std::string& path) {
    return AnimationController::Read(world, AssetsOf(world).ReadJson(path), path);
  });
  assets.RegisterLoader<AnimationClip>([&world](const std::filesystem::path&, const std::string& path) {
    ReadContext context(world, path);
    return AnimationClip::Read(AssetsOf(world).ReadJson(path), context, path);
  });
}

}  // namespace engine
