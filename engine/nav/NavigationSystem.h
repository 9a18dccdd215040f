#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshBuildReport.h"
#include "engine/nav/NavMeshDebugView.h"
#include "engine/nav/NavigationSettings.h"

namespace engine {

class NavAgent;
class NavLink;
class World;

// The world's navigation: the mesh of the active scene (built from its static colliders when the
// scene loads, or read from the cache), the crowd of agents on it, and the queries game code asks.
//
// Agents move in PhysicsStep rather than in a per-frame hook: at the fixed step their motion does
// not depend on the frame rate, the crowd's avoidance stays stable, and it runs after the physics
// simulation and before every OnFrame, so enemy logic reads agent positions of the current step in
// each frame and a destination set in OnFrame is planned at the next step (pathBeingPlanned until then).
class NavigationSystem final : public WorldSystem {
 public:
  // After the physics simulation, so that the agents have the last word on their objects.
  static constexpr int kOrder = 100;

  explicit NavigationSystem(World& world);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  [[nodiscard]] int Order() const override { return kOrder; }
  void SceneLoaded(Scene& scene) override;
  void PhysicsStep(float dt) override;
  void ComponentDestroyed(Component& component) override;

  // Builds (or reads from the cache) the mesh `scene`'s NavMeshSource asks for; without a surface
  // the scene has no mesh. False, with an error logged, when the surface's geometry yields none.
  bool BuildNavMesh(Scene& scene);
  // Builds from geometry given directly; `linkSources[i]` is the component behind input.links[i].
  bool BuildNavMesh(const NavMeshBuildInput& input, std::vector<Ref<NavLink>> linkSources = {});
  void ClearNavMesh();

  [[nodiscard]] const NavMesh* navMesh() const { return mesh_.get(); }
  // The mesh while the scene it was built for is still the active one; agents are placed only on
  // it, so that those of a scene being loaded wait for that scene's own mesh.
  [[nodiscard]] const NavMesh* meshOfActiveScene() const;
  [[nodiscard]] const NavMeshBuildReport& lastBuild() const { return lastBuild_; }

  // The nearest mesh point within `maxDistance` metres of `source`; false without a mesh.
  bool NearestPoint(const Vector3& source, NavPoint& hit, float maxDistance) const;
  bool PlanPath(const Vector3& source, const Vector3& target, NavMeshPath& path) const;

  // Where built meshes are kept. Defaults to the project's "navigation" section, else navCache in
  // the system's temporary folder; a folder inside content/ is refused.
  void SetCacheDirectory(const std::filesystem::path& directory);
  [[nodiscard]] const std::filesystem::path& cacheDirectory() const { return cacheDirectory_; }

  [[nodiscard]] NavMeshDebugView DebugView() const;
  // Navigation steps run so far; agents key their cached answers on it.
  [[nodiscard]] std::uint64_t stepCount() const { return stepCount_; }
  [[nodiscard]] std::size_t agentCount() const { return agents_.size(); }

 private:
  friend class NavAgent;

  void Register(NavAgent& agent);
  void Unregister(NavAgent& agent);
  [[nodiscard]] bool hasCrowd() const { return crowd_ != nullptr; }
  [[nodiscard]] NavCrowd& crowd() { return *crowd_; }
  [[nodiscard]] Ref<NavLink> LinkSource(dtPolyRef link) const;

  std::unique_ptr<NavMesh> LoadOrBuild(const NavMeshBuildInput& input);
  void Install(std::unique_ptr<NavMesh> mesh, std::vector<Ref<NavLink>> linkSources);
  void ReportLinksOffTheMesh(const NavMeshBuildInput& input) const;

  World& world_;
  NavigationSettings settings_;
  std::filesystem::path cacheDirectory_;
  // The crowd refers to the mesh: declared after it so that it goes first.
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  const Scene* meshScene_ = nullptr;  // compared only: the scene that was active when the mesh was made
  std::vector<Ref<NavLink>> linkSources_;
  std::vector<NavAgent*> agents_;  // enabled agents in the order they were enabled
  NavMeshBuildReport lastBuild_;
  std::uint64_t stepCount_ = 0;
};

}  // namespace engine
