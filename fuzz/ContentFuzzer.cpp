// Any bytes as a content file, read by each loader in turn: a scene, a data asset, an animation
// controller, the input bindings and the project settings. Each either loads or fails with a
// ContentError; anything else escaping a loader, a crash or a hang is a fault. The world runs
// over a copy of the shipped content, so that what a file refers to is there to be loaded.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/TypeCatalogue.h"
#include "engine/anim/AnimationController.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputBindingsFile.h"

namespace {

const std::string kInputPath = "fuzz/input.json";

class Fixture {
 public:
  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnhold-fuzz-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::copy(VARNHOLD_CONTENT_DIR, root_, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(root_ / "fuzz");
    engine::Log::SetStandardErrorEnabled(false);
    engine::WorldSettings settings;
    settings.contentRoot = root_;
    settings.headless = true;
    settings.seed = 1;
    world_ = std::make_unique<engine::World>(settings);
    varnhold_app::RegisterCatalogue(*world_);
    std::atexit([] { std::filesystem::remove_all(Instance().root_); });
  }

  // Never destroyed: the type descriptions the world's assets are reset through are statics of
  // their own, and at exit they may already be gone.
  static Fixture& Instance() {
    static Fixture* const fixture = new Fixture();
    return *fixture;
  }

  void Run(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = root_ / kInputPath;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Attempt([&] {
      for (engine::SceneObject* root :
           engine::SceneLoader(*world_).LoadInto(world_->activeScene(), kInputPath)) {
        world_->DestroyNow(*root);
      }
    });
    Attempt([&] {
      static_cast<void>(world_->System<engine::Content>().assets().Load<engine::DataAsset>(kInputPath));
    });
    Attempt([&] {
      static_cast<void>(
          world_->System<engine::Content>().assets().Load<engine::AnimationController>(kInputPath));
    });
    static_cast<void>(engine::LoadInputBindings(file, kInputPath));
    Attempt([&] { engine::ProjectSettings().Load(file.string()); });
  }

 private:
  template <class Load>
  void Attempt(const Load& load) {
    try {
      load();
    } catch (const engine::ContentError&) {
    }
    world_->System<engine::Content>().assets().Clear();
  }

  std::filesystem::path root_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fixture::Instance().Run(data, size);
  return 0;
}
