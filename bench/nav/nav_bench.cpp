// Navigation costs, each against a baseline measured in the same run:
//   - a frame of a world whose 200 agents chase a moving target, against DetourCrowd alone moving
//     200 agents after the same target with its own path following;
//   - path queries through NavMesh::PlanPath, against the same queries made on Detour directly;
//   - reading a mesh from the cache, against building it.
// Each figure is the best of several rounds, so that a busy machine shows less.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/nav/NavTestGeometry.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Governs BestSeconds and also the alternating loop in main, where each round sets up a fresh
// world and a fresh crowd, so raising it lengthens the whole run.
constexpr int kRounds = 5;
constexpr int kAgents = 200;
constexpr int kWarmUpFrames = 50;  // paths planned, the crowd spread out
// At kFrameTime this is 5 simulated seconds, after 1 second of warm-up.
constexpr int kFramesPerRound = 250;
constexpr int kQueriesPerRound = 4000;
constexpr float kFrameTime = 0.02f;  // one physics step per frame

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best time starts at 1e30 so that the first round replaces it. The callback runs kRounds
// times, so one that counts something has to reset its count when it starts.
double BestSeconds(const std::function<void()>& round) {
  double best = 1e30;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = Clock::now();
    round();
    best = std::min(best, Seconds(start));
  }
  return best;
}

// A 60 m arena with a grid of pillars and walls to path around.
NavMeshBuildInput Arena() {
  NavMeshBuildInput input;
  testing::AddFloor(input.geometry, Vector3(0), 60);
  // Five by five cells 11 m apart, with centres from -22 to 22 on both axes.
  for (int x = -2; x <= 2; ++x) {
    for (int z = -2; z <= 2; ++z) {
      const Vector3 at(static_cast<float>(x) * 11, 1.5f, static_cast<float>(z) * 11);
      // Pillars and walls alternate like a chessboard. A negative odd sum leaves a remainder of
      // -1, which still differs from 0, so the pattern holds across the origin: x = -2, z = -1
      // gives a wall, x = -2, z = -2 a pillar.
      testing::AddBox(input.geometry, at, (x + z) % 2 == 0 ? Vector3(3, 3, 3) : Vector3(7, 3, 1));
    }
  }
  return input;
}

// A circle of radius 20 at 0.2 radians a second, which makes 4 m/s, a little more than the crowd
// agents' maximum of 3.5. The position depends on the time alone, so the world and the crowd chase
// along the same curve.
Vector3 TargetAt(double seconds) {
  const float angle = static_cast<float>(seconds) * 0.2f;
  return {std::cos(angle) * 20, 0, std::sin(angle) * 20};
}

// Rows of 20 along x, stacked along z; the integer division picks the row. Agent 45 is in column 5
// of row 2, at x = -27 + 14 = -13 and z = -28 + 1.8 = -26.2.
Vector3 AgentStart(int i) {
  return {-27 + static_cast<float>(i % 20) * 2.8f, 0, -28 + static_cast<float>(i / 20) * 0.9f};
}

// Sets the destination anew each frame, so the cost of following a moving goal is part of the
// figure. It needs a NavAgent on the same object, and the target set before the first frame.
class Chaser final : public Component {
 public:
  Transform* target = nullptr;
  void OnFrame() override { sceneObject().GetComponent<NavAgent>()->SetDestination(target->position()); }
};

// Takes its place from the world's clock instead of adding up small moves, so it stays on
// TargetAt's curve whatever the frame length.
class CircleRunner final : public Component {
 public:
  void OnFrame() override { transform().SetPosition(TargetAt(time().time())); }
};

// Shared by the world rounds and the cache timing. Keep nothing else there: main removes the whole
// directory before and after the run.
std::filesystem::path BenchCache() {
  return std::filesystem::temp_directory_path() / "varnhold-nav-bench";
}

// Seconds of kFramesPerRound frames of an arena world with its chasing agents.
double WorldRound() {
  World world;
  NavigationSystem& navigation = world.System<NavigationSystem>();
  navigation.SetCacheDirectory(BenchCache());
  navigation.BuildNavMesh(Arena());
  SceneObject& target = world.activeScene().CreateObject("target");
  target.AddComponent<CircleRunner>();
  for (int i = 0; i < kAgents; ++i) {
    SceneObject& object = world.activeScene().CreateObject("agent");
    object.transform().SetPosition(AgentStart(i));
    object.AddComponent<NavAgent>().stoppingDistance = 1.5f;
    // A raw pointer into the target object, which has to stay alive as long as the chasers do;
    // both belong to this round's world.
    object.AddComponent<Chaser>().target = &target.transform();
  }
  for (int i = 0; i < kWarmUpFrames; ++i) {
    world.Step(kFrameTime);
  }
  // The clock starts only here, so creating the world, its mesh and its agents, and the warm-up
  // frames, stay out of the result.
  const auto start = Clock::now();
  for (int i = 0; i < kFramesPerRound; ++i) {
    world.Step(kFrameTime);
  }
  return Seconds(start);
}

// The same chase on DetourCrowd alone: its own path queue and corridor following, no objects.
double CrowdRound(const NavMesh& mesh) {
  // Detour allocates the crowd through its own allocator, so it has to be released with
  // dtFreeCrowd and not with delete.
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
  crowd->init(kAgents, 1.0f, &mesh.detour());
  // Zeroed first, so the fields not set below, among them the filter index, stay 0; that is the
  // filter the target search asks for with getFilter(0).
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2;
  params.maxAcceleration = 8;
  params.maxSpeed = 3.5f;
  params.collisionQueryRange = 6;
  params.pathOptimizationRange = 15;
  params.separationWeight = 2;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  for (int i = 0; i < kAgents; ++i) {
    const Vector3 start = AgentStart(i);
    // The returned index is dropped: an empty crowd with room for kAgents hands out slots in
    // order, so the agents are 0 to kAgents - 1, as the frame loop assumes.
    crowd->addAgent(&start.x, &params);
  }
  const float extents[3] = {2, 4, 2};
  const auto frame = [&](int index) {
    const Vector3 target = TargetAt(static_cast<double>(index) * kFrameTime);
    dtPolyRef ref = 0;
    float onMesh[3];
    // One search per frame serves all the agents. The reference stays 0 when no polygon lies
    // within the extents, and the crowd refuses a move request with a zero reference.
    crowd->getNavMeshQuery()->findNearestPoly(&target.x, extents, crowd->getFilter(0), &ref, onMesh);
    for (int i = 0; i < kAgents; ++i) {
      crowd->requestMoveTarget(i, ref, onMesh);
    }
    crowd->update(kFrameTime, nullptr);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) {
    frame(i);
  }
  const auto start = Clock::now();
  for (int i = 0; i < kFramesPerRound; ++i) {
    // The index carries on from the warm-up, so the target doesn't jump back: the first timed
    // frame is 50, at 1.0 s.
    frame(kWarmUpFrames + i);
  }
  return Seconds(start);
}

std::vector<std::pair<Vector3, Vector3>> QueryPairs() {
  // A fixed seed, and one list handed to both measurements, so they answer the same questions.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-28, 28);
  std::vector<std::pair<Vector3, Vector3>> pairs;
  for (int i = 0; i < kQueriesPerRound; ++i) {
    pairs.emplace_back(Vector3(coordinate(random), 0, coordinate(random)),
                       Vector3(coordinate(random), 0, coordinate(random)));
  }
  return pairs;
}

// The same work as NavMesh::PlanPath, written against Detour alone.
std::size_t DetourPath(const NavMesh& mesh, const Vector3& source, const Vector3& target) {
  dtNavMeshQuery& query = mesh.query();
  const dtQueryFilter filter;
  const float extents[3] = {2, 4, 2};
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  float start[3];
  float end[3];
  query.findNearestPoly(&source.x, extents, &filter, &startRef, start);
  query.findNearestPoly(&target.x, extents, &filter, &endRef, end);
  // A zero reference means that no polygon was found near that end; the query then counts as no
  // corners.
  if (!startRef || !endRef) {
    return 0;
  }
  // Static, so that no call pays for setting up the buffers. Calls therefore share them and must
  // not overlap.
  static std::array<dtPolyRef, NavMesh::kMaxPathPolygons> polygons;
  static std::array<float, NavMesh::kMaxPathPolygons * 3> corners;
  int polygonCount = 0;
  query.findPath(startRef, endRef, start, end, &filter, polygons.data(), &polygonCount,
                 NavMesh::kMaxPathPolygons);
  if (polygonCount == 0) {
    return 0;
  }
  // Detour returns a partial path when the goal can't be reached or the buffer is full. The end
  // then moves to the point of the last polygon nearest the target, because the straight path has
  // to end inside the corridor.
  if (polygons[static_cast<std::size_t>(polygonCount - 1)] != endRef) {
    query.closestPointOnPoly(polygons[static_cast<std::size_t>(polygonCount - 1)], &target.x, end, nullptr);
  }
  int cornerCount = 0;
  query.findStraightPath(start, end, polygons.data(), polygonCount, corners.data(), nullptr, nullptr,
                         &cornerCount, NavMesh::kMaxPathPolygons);
  return static_cast<std::size_t>(cornerCount);
}

}  // namespace

int main() {
  Log::SetStandardErrorEnabled(false);
  // A cache left by an interrupted run must not serve this one.
  std::filesystem::remove_all(BenchCache());

  const NavMeshBuildInput arena = Arena();
  const Result<NavMeshData> built = BuildNavMeshData(arena);
  Result<std::unique_ptr<NavMesh>> made =
      built ? NavMesh::FromTileData(built->tileData) : Failure{built.error()};
  // One check covers both steps, since a failed build passes its error on in place of a mesh.
  if (!made) {
    std::fprintf(stderr, "the arena did not build: %s\n", made.error().c_str());
    return 1;
  }
  const std::unique_ptr<NavMesh> mesh = std::move(made).value();

  // Rounds of both kinds alternate, so that a change in the machine's load hits both alike.
  double worldSeconds = 1e30;
  double crowdSeconds = 1e30;
  for (int i = 0; i < kRounds; ++i) {
    worldSeconds = std::min(worldSeconds, WorldRound());
    crowdSeconds = std::min(crowdSeconds, CrowdRound(*mesh));
  }
  // Seconds for a round become milliseconds per frame: 1 s over 250 frames is 4 ms, which the line
  // below prints as 4 * 1000 / 200 = 20 us per agent.
  const double worldFrameMs = worldSeconds / kFramesPerRound * 1e3;
  const double crowdFrameMs = crowdSeconds / kFramesPerRound * 1e3;
  std::printf(
      "frame with %d chasing agents: %.3f ms, %.2f us per agent (DetourCrowd alone %.3f ms, ratio %.2f)\n",
      kAgents, worldFrameMs, worldFrameMs * 1e3 / kAgents, crowdFrameMs, worldFrameMs / crowdFrameMs);

  const auto pairs = QueryPairs();
  std::size_t ourCorners = 0;
  std::size_t detourCorners = 0;
  const double ours = BestSeconds([&] {
    NavMeshPath path;
    // Reset in each round, or the total would cover all the rounds and no longer match a single
    // pass.
    ourCorners = 0;
    for (const auto& [from, to] : pairs) {
      mesh->PlanPath(from, to, path);
      ourCorners += path.corners.size();
    }
  });
  const double direct = BestSeconds([&] {
    detourCorners = 0;
    for (const auto& [from, to] : pairs) {
      detourCorners += DetourPath(*mesh, from, to);
    }
  });
  std::printf(
      "path queries: %.0f per second through NavMesh::PlanPath, %.0f per second on Detour directly "
      "(time ratio %.2f; %zu and %zu corners)\n",
      kQueriesPerRound / ours, kQueriesPerRound / direct, ours / direct, ourCorners, detourCorners);

  const double build = BestSeconds([&] { (void)BuildNavMeshData(arena); });
  World world;
  NavigationSystem& navigation = world.System<NavigationSystem>();
  navigation.SetCacheDirectory(BenchCache());
  // Runs once untimed, so that the rounds below repeat a build this directory has already served.
  navigation.BuildNavMesh(arena);
  const double cached = BestSeconds([&] { navigation.BuildNavMesh(arena); });
  std::printf("mesh: built in %.2f ms, read from the cache in %.2f ms (%.0fx faster)\n", build * 1e3,
              cached * 1e3, build / cached);
  std::filesystem::remove_all(BenchCache());
  // The exit code fails when the corner totals differ, because the two timings would then not be
  // for the same work. Only the sums are compared, not the single paths.
  return ourCorners == detourCorners ? 0 : 1;
}
