/*
 * Keeps one navigation mesh and the crowd walking on it, and swaps both whenever a scene loads or
 * a build is asked for. A scene build gathers geometry and links, then goes through the overload
 * taking plain input, which loads or builds the mesh, installs it and reports unused links. Agents
 * stay registered across swaps: they leave the old crowd before it is destroyed and try to join
 * the new one afterwards. Each physics step prepares the agents, advances the crowd once and lets
 * the agents finish. lastBuild_ carries the outcome and error text between these stages.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <sstream>

#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshSceneSource.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {
namespace {

// The crowd's spatial grid and placement box are sized for agents up to this radius; larger
// ones still work, with coarser neighbour searches.
constexpr float kCrowdAgentRadius = 1.0f;  // metres

// Compares whole path components after resolving links and "..", so /a/content2 is not inside
// /a/content, while /a/content/nav and /a/content itself are. The folder is inside when mismatch
// runs through all of its components.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path absolutePath =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
  const std::filesystem::path absoluteFolder =
      std::filesystem::weakly_canonical(std::filesystem::absolute(folder), error);
  const auto [folderEnd, pathAt] =
      std::mismatch(absoluteFolder.begin(), absoluteFolder.end(), absolutePath.begin(), absolutePath.end());
  return folderEnd == absoluteFolder.end();
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : world_(world) {
  std::vector<std::string> problems;
  settings_ = NavigationSettings::FromSection(ProjectOf(world).Section("navigation"), problems);
  const std::filesystem::path file = world.settings().contentRoot / "settings" / "project.json";
  for (const std::string& problem : problems) {
    Log::Error(file.string() + ": " + problem + " (the default is used)");
  }
  // The configured folder goes through the same check against the content root as one set later by
  // a caller.
  SetCacheDirectory(settings_.cacheDirectory.empty() ? NavigationSettings::DefaultCacheDirectory()
                                                     : settings_.cacheDirectory);
}

// Agents may outlive the system, so their back pointer is cleared. Unregister is not used here
// because it erases from agents_, which would break this loop.
NavigationSystem::~NavigationSystem() {
  for (NavAgent* agent : agents_) {
    agent->Leave();
    agent->system_ = nullptr;
  }
}

// Takes effect at the next build, since LoadOrBuild makes its cache object from cacheDirectory_
// each time; a mesh already installed stays.
void NavigationSystem::SetCacheDirectory(const std::filesystem::path& directory) {
  if (IsInside(directory, world_.settings().contentRoot)) {
    Log::Error("Navigation: the cache folder " + directory.string() + " is inside content/; using " +
               NavigationSettings::DefaultCacheDirectory().string() + " instead");
    cacheDirectory_ = NavigationSettings::DefaultCacheDirectory();
    return;
  }
  cacheDirectory_ = directory;
}

void NavigationSystem::SceneLoaded(Scene& scene) {
  BuildNavMesh(scene);
}

bool NavigationSystem::BuildNavMesh(Scene& scene) {
  const std::vector<NavMeshSource*> surfaces = FindSurfaces(scene);
  if (surfaces.empty()) {
    ClearNavMesh();
    return false;
  }
  // Starts at 1 because the first surface found is the one used; every later one only gets a
  // warning.
  for (std::size_t i = 1; i < surfaces.size(); ++i) {
    Log::Warning(
        "Navigation: scene '" + scene.name() + "' has more than one NavMeshSource; this one is ignored",
        &surfaces[i]->sceneObject());
  }
  const NavMeshSource& surface = *surfaces.front();
  std::vector<Ref<NavLink>> linkSources;
  const NavMeshBuildInput input = CollectNavMeshInput(scene, surface, linkSources);
  if (!BuildNavMesh(input, std::move(linkSources))) {
    Log::Error("Navigation: scene '" + scene.name() +
                   "' asks for a navigation mesh but none was made: " + lastBuild_.error,
               &surface.sceneObject());
    return false;
  }
  return true;
}

bool NavigationSystem::BuildNavMesh(const NavMeshBuildInput& input, std::vector<Ref<NavLink>> linkSources) {
  const auto start = std::chrono::steady_clock::now();
  // Starts from an empty report so that an error or cache flag of the previous build cannot show
  // up in this one.
  lastBuild_ = NavMeshBuildReport{};
  lastBuild_.inputHash = input.Hash();
  lastBuild_.triangleCount = input.geometry.triangleCount();
  lastBuild_.linkCount = static_cast<int>(input.links.size());
  std::unique_ptr<NavMesh> mesh = LoadOrBuild(input);
  lastBuild_.milliseconds = MillisecondsSince(start);
  if (!mesh) {
    ClearNavMesh();
    return false;
  }
  lastBuild_.built = true;
  // Read before the mesh is moved into Install, after which the local pointer is null.
  lastBuild_.polygonCount = mesh->polygonCount();
  // The line goes into state dumps, which two runs of one recording must write alike: whether the
  // mesh came from the cache and how long it took stay in lastBuild().
  std::ostringstream text;
  text << "Navigation: mesh of " << lastBuild_.polygonCount << " polygons from " << lastBuild_.triangleCount
       << " triangles and " << lastBuild_.linkCount << " links";
  Log::Info(text.str());
  Install(std::move(mesh), std::move(linkSources));
  // Must follow Install, because it reads the mesh_ and linkSources_ set there.
  ReportLinksOffTheMesh(input);
  return true;
}

void NavigationSystem::ReportLinksOffTheMesh(const NavMeshBuildInput& input) const {
  // Install drops the mesh again when the crowd cannot be set up, and then there is nothing to
  // compare the links with.
  if (!mesh_) {
    return;
  }
  const std::vector<unsigned int> connected = mesh_->ConnectedLinks();
  for (std::size_t i = 0; i < input.links.size(); ++i) {
    if (std::find(connected.begin(), connected.end(), static_cast<unsigned int>(i)) != connected.end()) {
      continue;
    }
    const NavMeshLinkDeclaration& link = input.links[i];
    std::ostringstream text;
    text << "Navigation: the link from (" << link.start.x << ", " << link.start.y << ", " << link.start.z
         << ") to (" << link.end.x << ", " << link.end.y << ", " << link.end.z
         << ") is not used: both ends must be on walkable floor (within agentClimb of it)";
    // Callers may pass geometry without link components; the warning then names only the
    // coordinates and no object.
    const NavLink* source = i < linkSources_.size() ? linkSources_[i].Get() : nullptr;
    Log::Warning(text.str(), source ? &source->sceneObject() : nullptr);
  }
}

// Tries the cache first and falls back to building, so a cached file that is refused costs time
// but not the mesh. Returns null only when building fails or the fresh data is refused, with the
// reason in lastBuild_.error.
std::unique_ptr<NavMesh> NavigationSystem::LoadOrBuild(const NavMeshBuildInput& input) {
  const NavMeshCache cache(cacheDirectory_);
  lastBuild_.cacheFile = cache.FileFor(lastBuild_.inputHash);
  std::string problem;
  if (auto cached = cache.Load(lastBuild_.inputHash, problem)) {
    Result<std::unique_ptr<NavMesh>> mesh = NavMesh::FromTileData(*cached);
    if (mesh) {
      lastBuild_.fromCache = true;
      return std::move(mesh).value();
    }
    problem = lastBuild_.cacheFile.string() + " was refused: " + mesh.error();
  }
  // Covers both a problem reported by the cache and tile data refused above; with no text set, the
  // build goes ahead silently.
  if (!problem.empty()) {
    Log::Warning("Navigation: " + problem + "; building the mesh again");
  }
  const Result<NavMeshData> built = BuildNavMeshData(input);
  if (!built) {
    lastBuild_.error = built.error();
    return nullptr;
  }
  Result<std::unique_ptr<NavMesh>> mesh = NavMesh::FromTileData(built->tileData);
  if (!mesh) {
    lastBuild_.error = mesh.error();
    return nullptr;
  }
  // Stored only after FromTileData has accepted the data, so a tile that cannot become a mesh is
  // not cached. A failed store is just a warning, as the mesh itself is usable.
  if (const Result<void> stored = cache.Store(lastBuild_.inputHash, built->tileData); !stored) {
    Log::Warning("Navigation: the mesh is not cached: " + stored.error());
  }
  return std::move(mesh).value();
}

// Replaces mesh and crowd in a fixed order: agents leave while their crowd still exists, the crowd
// goes before the mesh it refers to, and agents are placed again once both new objects stand.
// Assigning mesh_ first would leave the old crowd pointing at a destroyed mesh.
void NavigationSystem::Install(std::unique_ptr<NavMesh> mesh, std::vector<Ref<NavLink>> linkSources) {
  for (NavAgent* agent : agents_) {
    agent->Leave();
  }
  crowd_.reset();
  mesh_ = std::move(mesh);
  meshScene_ = &world_.activeScene();
  linkSources_ = std::move(linkSources);
  crowd_ = std::make_unique<NavCrowd>(*mesh_, settings_.maxAgents, kCrowdAgentRadius);
  if (!crowd_->valid()) {
    Log::Error("Navigation: the crowd of " + std::to_string(settings_.maxAgents) +
               " agents could not be set up");
    // A mesh without a crowd is not kept. The agents have already left, and they remain in agents_
    // for a later Install to place.
    crowd_.reset();
    mesh_.reset();
    lastBuild_.built = false;
    return;
  }
  for (NavAgent* agent : agents_) {
    agent->TryPlace();
  }
}

// Leaves agents_ and lastBuild_ alone: the agents wait for the next mesh, and a failed scene build
// still reads the error text after this call.
void NavigationSystem::ClearNavMesh() {
  for (NavAgent* agent : agents_) {
    agent->Leave();
  }
  crowd_.reset();
  mesh_.reset();
  meshScene_ = nullptr;
  linkSources_.clear();
}

const NavMesh* NavigationSystem::meshOfActiveScene() const {
  return meshScene_ == &world_.activeScene() ? mesh_.get() : nullptr;
}

void NavigationSystem::PhysicsStep(float dt) {
  // Counted even without a crowd, so the number advances with every physics step whether or not
  // there is a mesh.
  ++stepCount_;
  if (!crowd_) {
    return;
  }
  const double time = world_.clock().fixedTime();
  // All agents are prepared before the single Advance and finished after it, so no agent finishes
  // its step while another is still unprepared.
  for (NavAgent* agent : agents_) {
    agent->PrepareStep(dt, time);
  }
  crowd_->Advance(dt);
  for (NavAgent* agent : agents_) {
    agent->FinishStep(dt);
  }
}

void NavigationSystem::ComponentDestroyed(Component& component) {
  // The system_ test skips agents that are not registered here, including those Unregister has
  // already detached.
  if (auto* agent = dynamic_cast<NavAgent*>(&component); agent && agent->system_ == this) {
    Unregister(*agent);
  }
}

void NavigationSystem::Register(NavAgent& agent) {
  // A repeated registration must not add a second entry, or the agent would be prepared and
  // finished twice per step. Join still runs each time.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) {
    agents_.push_back(&agent);
  }
  agent.Join(*this);
}

void NavigationSystem::Unregister(NavAgent& agent) {
  // Leave comes first, while system_ still points here.
  agent.Leave();
  agent.system_ = nullptr;
  std::erase(agents_, &agent);
}

// The connection's userId serves as an index into linkSources_. The bounds check covers meshes
// installed with fewer components than links, or none; the result is then an empty reference, as
// it is for a polygon that is no off-mesh connection.
Ref<NavLink> NavigationSystem::LinkSource(dtPolyRef link) const {
  const dtOffMeshConnection* connection = mesh_ ? mesh_->detour().getOffMeshConnectionByRef(link) : nullptr;
  if (!connection || connection->userId >= linkSources_.size()) {
    return {};
  }
  return linkSources_[connection->userId];
}

bool NavigationSystem::NearestPoint(const Vector3& source, NavPoint& hit, float maxDistance) const {
  if (!mesh_) {
    // The result is filled in even without a mesh, so the caller never reads values left from an
    // earlier query.
    hit = NavPoint{source, std::numeric_limits<float>::infinity(), false};
    return false;
  }
  return mesh_->NearestPoint(source, hit, maxDistance);
}

bool NavigationSystem::PlanPath(const Vector3& source, const Vector3& target, NavMeshPath& path) const {
  if (!mesh_) {
    // Clearing keeps a reused path object from still holding the route of an earlier plan.
    path.Clear();
    return false;
  }
  return mesh_->PlanPath(source, target, path);
}

NavMeshDebugView NavigationSystem::DebugView() const {
  NavMeshDebugView view;
  if (!mesh_) {
    return view;
  }
  view.meshEdges = mesh_->TriangleEdges();
  view.links = mesh_->LinkSegments();
  for (NavAgent* agent : agents_) {
    if (agent->hasPath()) {
      view.agentPaths.push_back({Ref<NavAgent>(agent), agent->path().corners});
    }
  }
  return view;
}

}  // namespace engine
