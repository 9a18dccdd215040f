/*
 * Sets up a test world with navigation and physics and gives it a cache folder under the system's
 * temporary directory, which the destructor deletes.
 */
#include "tests/nav/NavWorld.h"

#include <atomic>
#include <chrono>

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/nav/NavigationRegistration.h"
#include "engine/physics/PhysicsRegistration.h"

namespace engine::testing {
namespace {

std::filesystem::path FreshCacheDirectory() {
  static std::atomic<int> made{0};
  // The time tells apart test processes that share the temporary directory; the counter tells
  // apart worlds made within one clock tick.
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::filesystem::temp_directory_path() / "varnhold-nav-tests" /
         (std::to_string(stamp) + "-" + std::to_string(++made));
}

}  // namespace

NavWorld::NavWorld(std::filesystem::path contentRoot)
    : TestWorld(std::move(contentRoot)), cacheDirectory_(FreshCacheDirectory()) {
  RegisterNavigation(world());
  RegisterPhysics(world());
  navigation().SetCacheDirectory(cacheDirectory_);
}

NavWorld::~NavWorld() {
  // With an error code a failed removal is ignored instead of throwing out of the destructor.
  std::error_code error;
  std::filesystem::remove_all(cacheDirectory_, error);
}

NavAgent& NavWorld::CreateAgent(const std::string& name, const Vector3& position) {
  return Create(name, position).AddComponent<NavAgent>();
}

}  // namespace engine::testing
