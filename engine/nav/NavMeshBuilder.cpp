/*
 * Turns triangles and link declarations into the bytes of a single Detour tile. BuildNavMeshData
 * validates the input and sizes the voxel grid, then runs the stages in a fixed order:
 * BuildWalkableField finds the floor, BuildPolygons outlines it, and PackForDetour adds the links
 * and serialises the result. One rcConfig carries the sizes through the stages, and one
 * BuildContext gathers Recast's messages. The first two stages signal failure by an empty result
 * and an error text, which ends the build.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

namespace engine {
namespace {

// Walkable polygons carry this flag; the default query filter includes every flag.
constexpr unsigned short kWalkableFlag = 1;
// Recast keeps a span's height in 13 bits and a compact span's clearance in 8.
constexpr int kMaxColumnCells = RC_SPAN_MAX_HEIGHT;
constexpr int kMaxClearanceCells = 255;
// Beyond this many voxels per side one tile would take too long to build and too much memory.
constexpr int kMaxGridCells = 4096;
// Equal to Detour's own limit per polygon; tile creation refuses a larger value.
constexpr int kMaxVertsPerPolygon = 6;
constexpr float kMaxEdgeLength = 12.0f;            // metres of a polygon edge along a wall
constexpr float kMaxSimplificationError = 1.3f;    // cells a traced contour may stray from the voxels
constexpr float kMergeRegionArea = 20.0f * 20.0f;  // cells: smaller regions join a neighbour
constexpr float kDetailSampleCells = 6.0f;         // height detail sampled every this many cells
constexpr float kDetailMaxErrorCells = 1.0f;       // cells the detail surface may stray vertically

// Recast objects come from its own allocator and must go back through the matching free function.
// These deleters let the stages return early without leaking.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Keeps Recast's own complaints so that a failed stage can say why.
class BuildContext final : public rcContext {
 public:
  // Logging has to be on for doLog to be called; the timers are not read, so they stay off.
  BuildContext() : rcContext(true) { enableTimer(false); }
  [[nodiscard]] const std::string& messages() const { return messages_; }

 protected:
  // Called by Recast for each message. Progress notes are dropped, so what remains is warnings and
  // errors, joined by semicolons in the order they came. They gather over the whole build, so a
  // failure may also quote warnings from earlier stages.
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_PROGRESS) {
      return;
    }
    messages_ += messages_.empty() ? "" : "; ";
    messages_.append(message, static_cast<std::size_t>(length));
  }

 private:
  std::string messages_;
};

// Adds Recast's messages in brackets when there are some. Checks made before a Recast stage has
// run pass no context.
Failure BuildFailure(const std::string& what, const BuildContext* context = nullptr) {
  if (context && !context->messages().empty()) {
    return Failure{what + " (" + context->messages() + ")"};
  }
  return Failure{what};
}

// Guards what the later stages take for granted: a first vertex to point at, whole triangles,
// indices within the vertex array and solid ranges within the triangle list. The first fault found
// is returned.
std::optional<std::string> GeometryProblem(const NavMeshGeometry& geometry) {
  if (geometry.empty()) {
    return "there is no static geometry to build on";
  }
  if (geometry.indices.size() % 3 != 0) {
    return "the triangle list has " + std::to_string(geometry.indices.size()) +
           " indices, not a multiple of 3";
  }
  const auto vertexCount = static_cast<int>(geometry.vertices.size());
  for (std::size_t i = 0; i < geometry.indices.size(); ++i) {
    if (geometry.indices[i] < 0 || geometry.indices[i] >= vertexCount) {
      return "index " + std::to_string(i) + " is " + std::to_string(geometry.indices[i]) +
             ", but there are " + std::to_string(vertexCount) + " vertices";
    }
  }
  // Ranges count triangles, not indices: first 10 with count 12 covers triangles 10 to 21 and
  // needs a list of at least 22. A count of zero is refused because RasterizeSolid would then have
  // no vertex to take its bounds from.
  for (const NavMeshGeometry::SolidRange& solid : geometry.convexSolids) {
    if (solid.firstTriangle < 0 || solid.triangleCount <= 0 ||
        static_cast<std::size_t>(solid.firstTriangle) + static_cast<std::size_t>(solid.triangleCount) >
            geometry.triangleCount()) {
      return "a solid names triangles " + std::to_string(solid.firstTriangle) + " to " +
             std::to_string(solid.firstTriangle + solid.triangleCount - 1) + ", but there are " +
             std::to_string(geometry.triangleCount());
    }
  }
  // One infinite or NaN coordinate would spread into the bounds and from there into the grid size.
  for (const Vector3& vertex : geometry.vertices) {
    if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.z)) {
      return "a vertex is not a finite number";
    }
  }
  return std::nullopt;
}

// Converts metres to cells, rounding against the agent: height and radius up, climb down, so the
// voxel agent is never smaller or more able than asked. With the default settings, height is 20
// cells, climb 4, and a radius of 0.5 metres becomes 3 cells, or 0.6 metres. Bounds and grid size
// stay zero until BuildNavMeshData fills them in.
rcConfig MakeConfig(const NavMeshBuildSettings& settings) {
  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.agentSlope;
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / settings.cellHeight));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize));
  config.maxEdgeLen = static_cast<int>(kMaxEdgeLength / settings.cellSize);
  config.maxSimplificationError = kMaxSimplificationError;
  // Square metres become a number of cells: at cellSize 0.25 a cell covers 0.0625, so 2 square
  // metres are 32 cells.
  config.minRegionArea = static_cast<int>(settings.minRegionArea / (settings.cellSize * settings.cellSize));
  config.mergeRegionArea = static_cast<int>(kMergeRegionArea);
  config.maxVertsPerPoly = kMaxVertsPerPolygon;
  // Unlike the lengths above, the two detail values stay in metres: at cellSize 0.2 a height
  // sample is taken every 1.2 metres.
  config.detailSampleDist = settings.cellSize * kDetailSampleCells;
  config.detailSampleMaxError = settings.cellHeight * kDetailMaxErrorCells;
  return config;
}

// Grows the box in place, so it must already hold valid bounds.
void IncludeInBounds(const Vector3& point, float* bmin, float* bmax) {
  for (int axis = 0; axis < 3; ++axis) {
    bmin[axis] = std::min(bmin[axis], point[axis]);
    bmax[axis] = std::max(bmax[axis], point[axis]);
  }
}

// Needs the bounds and the grid size to be filled in. In rcConfig, height is the number of cells
// along z, so the vertical extent is worked out from the bounds instead. At cellSize 0.2 the side
// limit is 819.2 metres. When several limits are broken, just the first is reported.
std::optional<std::string> GridProblem(const rcConfig& config) {
  std::ostringstream text;
  if (config.width > kMaxGridCells || config.height > kMaxGridCells) {
    text << "the level is " << config.width << " x " << config.height << " cells, more than " << kMaxGridCells
         << " per side: raise cellSize";
  } else if ((config.bmax[1] - config.bmin[1]) / config.ch >= static_cast<float>(kMaxColumnCells)) {
    text << "the level is " << (config.bmax[1] - config.bmin[1]) << " metres tall, more than "
         << kMaxColumnCells << " cells: raise cellHeight";
  } else if (config.walkableHeight > kMaxClearanceCells) {
    text << "agentHeight is " << config.walkableHeight << " cells, more than " << kMaxClearanceCells
         << ": raise cellHeight";
  } else if (config.walkableRadius >= kMaxClearanceCells) {
    text << "agentRadius is " << config.walkableRadius << " cells, more than " << kMaxClearanceCells - 1
         << ": raise cellSize";
  } else {
    return std::nullopt;
  }
  return text.str();
}

// Gives one area per triangle, in the order of the triangle list, so that a solid's firstTriangle
// also indexes this array. Recast changes the entry only for triangles whose normal points up
// steeply enough, which makes the winding matter: at 45 degrees the normal's y must exceed about
// 0.707. The rest keep the null area; they are still voxelised as obstacles, but not as floor.
std::vector<unsigned char> TriangleAreas(BuildContext& context, const rcConfig& config,
                                         const NavMeshGeometry& geometry) {
  std::vector<unsigned char> areas(geometry.triangleCount(), RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, &geometry.vertices.front().x,
                          static_cast<int>(geometry.vertices.size()), geometry.indices.data(),
                          static_cast<int>(geometry.triangleCount()), areas.data());
  return areas;
}

// Voxelises one convex solid on its own, then puts each of its columns into `target` as a single
// span from its lowest to its highest voxel, so that nothing inside it can count as floor.
bool RasterizeSolid(BuildContext& context, const rcConfig& config, const NavMeshGeometry& geometry,
                    const unsigned char* areas, const NavMeshGeometry::SolidRange& range,
                    rcHeightfield& target) {
  // Each triangle has three indices, so triangle 10 starts at index 30.
  const int* indices = &geometry.indices[static_cast<std::size_t>(range.firstTriangle) * 3];
  Vector3 low(std::numeric_limits<float>::max());
  Vector3 high(std::numeric_limits<float>::lowest());
  for (int i = 0; i < range.triangleCount * 3; ++i) {
    low = glm::min(low, geometry.vertices[static_cast<std::size_t>(indices[i])]);
    high = glm::max(high, geometry.vertices[static_cast<std::size_t>(indices[i])]);
  }
  // The window of target cells that the solid covers, rounded outward and clamped to the grid.
  // With cells of 0.25 metres and the grid starting at 0, a solid from 1.1 to 2.3 gives x0 = 4 and
  // x1 = 10, a width of 7. Using x0 as the lower limit for x1 keeps the width at 1 or more.
  const int x0 =
      std::clamp(static_cast<int>(std::floor((low.x - config.bmin[0]) / config.cs)), 0, config.width - 1);
  const int z0 =
      std::clamp(static_cast<int>(std::floor((low.z - config.bmin[2]) / config.cs)), 0, config.height - 1);
  const int x1 =
      std::clamp(static_cast<int>(std::ceil((high.x - config.bmin[0]) / config.cs)), x0, config.width - 1);
  const int z1 =
      std::clamp(static_cast<int>(std::ceil((high.z - config.bmin[2]) / config.cs)), z0, config.height - 1);
  const int width = x1 - x0 + 1;
  const int depth = z1 - z0 + 1;
  // The scratch grid starts on a cell border of the target and shares its vertical range. Its
  // column (x, z) is therefore column (x + x0, z + z0) of the target, and span heights carry over
  // unchanged.
  const float bmin[3] = {config.bmin[0] + static_cast<float>(x0) * config.cs, config.bmin[1],
                         config.bmin[2] + static_cast<float>(z0) * config.cs};
  const float bmax[3] = {bmin[0] + static_cast<float>(width) * config.cs, config.bmax[1],
                         bmin[2] + static_cast<float>(depth) * config.cs};
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> scratch(rcAllocHeightfield());
  // `indices` already starts at the solid's first triangle, so the areas must be moved on by the
  // same number of triangles to stay paired.
  if (!scratch || !rcCreateHeightfield(&context, *scratch, width, depth, bmin, bmax, config.cs, config.ch) ||
      !rcRasterizeTriangles(&context, &geometry.vertices.front().x,
                            static_cast<int>(geometry.vertices.size()), indices, areas + range.firstTriangle,
                            range.triangleCount, *scratch, config.walkableClimb)) {
    return false;
  }
  for (int z = 0; z < depth; ++z) {
    for (int x = 0; x < width; ++x) {
      const rcSpan* span = scratch->spans[x + z * width];
      if (!span) {
        continue;
      }
      // Spans in a column are linked from low to high. The bottom comes from the first, the top
      // and the area from the last: spans 0 to 2 and 18 to 20 become one from 0 to 20, walkable if
      // the upper one was. Filling the gap is right because a convex shape has no hollow between
      // its lowest and highest voxel.
      const unsigned int bottom = span->smin;
      while (span->next) {
        span = span->next;
      }
      if (!rcAddSpan(&context, target, x + x0, z + z0, static_cast<unsigned short>(bottom),
                     static_cast<unsigned short>(span->smax), static_cast<unsigned char>(span->area),
                     config.walkableClimb)) {
        return false;
      }
    }
  }
  return true;
}

// Fills the target in two passes, solids as filled columns and then the remaining triangles as
// thin surfaces. Both passes use the same areas, computed once for the full triangle list.
bool RasterizeGeometry(BuildContext& context, const rcConfig& config, const NavMeshGeometry& geometry,
                       rcHeightfield& target) {
  std::vector<unsigned char> areas = TriangleAreas(context, config, geometry);
  for (const NavMeshGeometry::SolidRange& range : geometry.convexSolids) {
    if (!RasterizeSolid(context, config, geometry, areas.data(), range, target)) {
      return false;
    }
  }
  // Everything else as open surfaces; solid triangles are skipped by giving them no triangles.
  std::vector<int> surfaceIndices;
  // Runs in step with surfaceIndices: one area for each three indices added.
  std::vector<unsigned char> surfaceAreas;
  std::vector<bool> inSolid(geometry.triangleCount(), false);
  for (const NavMeshGeometry::SolidRange& range : geometry.convexSolids) {
    std::fill_n(inSolid.begin() + range.firstTriangle, range.triangleCount, true);
  }
  // A triangle of a solid is already in the grid as part of a filled column, so it is not added
  // again as a surface.
  for (std::size_t t = 0; t < geometry.triangleCount(); ++t) {
    if (!inSolid[t]) {
      surfaceIndices.insert(surfaceIndices.end(),
                            geometry.indices.begin() + static_cast<std::ptrdiff_t>(t * 3),
                            geometry.indices.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
      surfaceAreas.push_back(areas[t]);
    }
  }
  // Geometry made up of solids alone leaves nothing to add, which counts as success.
  return surfaceAreas.empty() ||
         rcRasterizeTriangles(&context, &geometry.vertices.front().x,
                              static_cast<int>(geometry.vertices.size()), surfaceIndices.data(),
                              surfaceAreas.data(), static_cast<int>(surfaceAreas.size()), target,
                              config.walkableClimb);
}

// Voxelises the triangles and keeps only the floor an agent fits on.
std::unique_ptr<rcCompactHeightfield, CompactDeleter> BuildWalkableField(BuildContext& context,
                                                                         const rcConfig& config,
                                                                         const NavMeshGeometry& geometry,
                                                                         std::string& error) {
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                     config.cs, config.ch)) {
    error = "the voxel grid could not be allocated";
    return nullptr;
  }
  if (!RasterizeGeometry(context, config, geometry, *solid)) {
    error = "the triangles could not be voxelised";
    return nullptr;
  }
  // The order matters. The first filter may turn a low obstacle, such as a kerb within
  // walkableClimb, into floor; the two after it only take floor away, at drops and under low
  // ceilings. Run last, the first could bring back spans that the others had not tested.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  // The compact form describes the open space above the floor rather than the solid voxels; the
  // steps from here on work on it, and the solid grid is released on return.
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> field(rcAllocCompactHeightfield());
  if (!field ||
      !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *field)) {
    error = "the walkable voxels could not be compacted";
    return nullptr;
  }
  // Must come before the regions are made, so that the polygons cover just the places where the
  // agent's centre may be. Path searches can then treat the agent as a point.
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *field)) {
    error = "the walkable area could not be shrunk by agentRadius";
    return nullptr;
  }
  // Regions are grown from the distance field, so that has to be built first. The 0 is the border
  // size: with a single tile there are no neighbours to overlap. Regions under 400 cells are
  // merged into a neighbour where possible.
  if (!rcBuildDistanceField(&context, *field) ||
      !rcBuildRegions(&context, *field, 0, config.minRegionArea, config.mergeRegionArea)) {
    error = "the walkable area could not be split into regions";
    return nullptr;
  }
  return field;
}

// Both pointers are set, or both are null after a failure, so testing the mesh is enough for the
// caller.
struct Polygons {
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
};

// Traces region outlines, splits them into convex polygons, then samples heights for each polygon.
// The last step reads the compact field again, so the caller must keep it alive until this
// returns; the contours are needed only in here.
Polygons BuildPolygons(BuildContext& context, const rcConfig& config, rcCompactHeightfield& field,
                       std::string& error) {
  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&context, field, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
    error = "the region outlines could not be traced";
    return {};
  }
  Polygons polygons{std::unique_ptr<rcPolyMesh, PolyMeshDeleter>(rcAllocPolyMesh()),
                    std::unique_ptr<rcPolyMeshDetail, DetailDeleter>(rcAllocPolyMeshDetail())};
  if (!polygons.mesh || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons.mesh)) {
    error = "the outlines could not be turned into polygons (a level this detailed needs a larger cellSize)";
    return {};
  }
  if (!polygons.detail || !rcBuildPolyMeshDetail(&context, *polygons.mesh, field, config.detailSampleDist,
                                                 config.detailSampleMaxError, *polygons.detail)) {
    error = "the height detail of the polygons could not be built";
    return {};
  }
  return polygons;
}

// Links laid out as the parallel arrays Detour expects: six floats per link in `vertices`, start
// before end, and one entry per link in the others.
struct LinkArrays {
  std::vector<float> vertices;
  std::vector<float> radii;
  std::vector<unsigned short> flags;
  std::vector<unsigned char> areas;
  std::vector<unsigned char> directions;
  std::vector<unsigned int> userIds;
};

// Gives each link the same reach, flag and area. With the default settings the reach is 0.5 * 2 +
// 0.2 = 1.2 metres.
LinkArrays PackLinks(const std::vector<NavMeshLinkDeclaration>& links, const NavMeshBuildSettings& settings) {
  // An end is joined to floor within this distance; the floor stops agentRadius short of ledges,
  // so an end placed right at an edge must still reach it.
  const float snapRadius = settings.agentRadius * 2 + settings.cellSize;
  LinkArrays arrays;
  for (std::size_t i = 0; i < links.size(); ++i) {
    for (const Vector3& point : {links[i].start, links[i].end}) {
      arrays.vertices.insert(arrays.vertices.end(), {point.x, point.y, point.z});
    }
    arrays.radii.push_back(snapRadius);
    arrays.flags.push_back(kWalkableFlag);
    arrays.areas.push_back(RC_WALKABLE_AREA);
    arrays.directions.push_back(links[i].biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
    // The id is the link's position in the input list, which is how the ids from
    // NavMesh::ConnectedLinks can be matched to declarations.
    arrays.userIds.push_back(static_cast<unsigned int>(i));
  }
  return arrays;
}

// Fills Detour's parameter block with pointers into the Recast meshes and local arrays, without
// copying. Those arrays must therefore stay alive until dtCreateNavMeshData has returned.
Result<NavMeshData> PackForDetour(const rcConfig& config, const Polygons& polygons,
                                  const NavMeshBuildInput& input) {
  const rcPolyMesh& mesh = *polygons.mesh;
  const rcPolyMeshDetail& detail = *polygons.detail;
  std::vector<unsigned short> flags(static_cast<std::size_t>(mesh.npolys), 0);
  for (int i = 0; i < mesh.npolys; ++i) {
    // A polygon without a flag passes no Detour filter, so searches would ignore it.
    if (mesh.areas[i] != RC_NULL_AREA) {
      flags[static_cast<std::size_t>(i)] = kWalkableFlag;
    }
  }
  const LinkArrays links = PackLinks(input.links, input.settings);

  dtNavMeshCreateParams params{};
  params.verts = mesh.verts;
  params.vertCount = mesh.nverts;
  params.polys = mesh.polys;
  params.polyAreas = mesh.areas;
  params.polyFlags = flags.data();
  params.polyCount = mesh.npolys;
  params.nvp = mesh.nvp;
  params.detailMeshes = detail.meshes;
  params.detailVerts = detail.verts;
  params.detailVertsCount = detail.nverts;
  params.detailTris = detail.tris;
  params.detailTriCount = detail.ntris;
  params.offMeshConVerts = links.vertices.data();
  params.offMeshConRad = links.radii.data();
  params.offMeshConFlags = links.flags.data();
  params.offMeshConAreas = links.areas.data();
  params.offMeshConDir = links.directions.data();
  params.offMeshConUserID = links.userIds.data();
  params.offMeshConCount = static_cast<int>(input.links.size());
  // Detour takes the agent's sizes in metres, so they come from the settings and not from the cell
  // counts in `config`.
  params.walkableHeight = input.settings.agentHeight;
  params.walkableRadius = input.settings.agentRadius;
  params.walkableClimb = input.settings.agentClimb;
  // Polygon vertices are stored as cell offsets from this corner, so it has to be the mesh's own.
  rcVcopy(params.bmin, mesh.bmin);
  rcVcopy(params.bmax, mesh.bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  // The tree lets box searches such as findNearestPoly skip most polygons.
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    std::ostringstream text;
    text << "the polygons could not be packed for Detour (" << mesh.nverts << " vertices, " << mesh.npolys
         << " polygons; one tile holds at most 65535 vertices: raise cellSize)";
    return BuildFailure(text.str());
  }
  // Detour allocated the buffer, so it is copied into a vector and then returned through dtFree.
  // The polygon count leaves out links.
  NavMeshData built{std::vector<std::uint8_t>(data, data + size), mesh.npolys};
  dtFree(data);
  return built;
}

}  // namespace

// Runs the checks from cheap to costly, so that bad input is refused before voxel memory is
// allocated.
Result<NavMeshData> BuildNavMeshData(const NavMeshBuildInput& input) {
  // Comes first because MakeConfig divides by the cell sizes.
  if (auto problem = input.settings.Problem()) {
    return BuildFailure(*problem);
  }
  if (auto problem = GeometryProblem(input.geometry)) {
    return BuildFailure(*problem);
  }
  rcConfig config = MakeConfig(input.settings);
  rcCalcBounds(&input.geometry.vertices.front().x, static_cast<int>(input.geometry.vertices.size()),
               config.bmin, config.bmax);
  // Link ends outside the geometry's box would be dropped by Detour.
  for (const NavMeshLinkDeclaration& link : input.links) {
    IncludeInBounds(link.start, config.bmin, config.bmax);
    IncludeInBounds(link.end, config.bmin, config.bmax);
  }
  // Has to follow the link loop, since link ends may have enlarged the box.
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  if (auto problem = GridProblem(config)) {
    return BuildFailure(*problem);
  }

  BuildContext context;
  std::string error;
  auto field = BuildWalkableField(context, config, input.geometry, error);
  if (!field) {
    return BuildFailure(error, &context);
  }
  Polygons polygons = BuildPolygons(context, config, *field, error);
  if (!polygons.mesh) {
    return BuildFailure(error, &context);
  }
  // Recast does not treat an empty mesh as an error, so it is caught here and explained by the
  // agent's size instead of failing later in Detour.
  if (polygons.mesh->npolys == 0) {
    std::ostringstream text;
    text << "the geometry has no floor that an agent of radius " << input.settings.agentRadius
         << " and height " << input.settings.agentHeight << " can stand on";
    return BuildFailure(text.str());
  }
  return PackForDetour(config, polygons, input);
}

}  // namespace engine
