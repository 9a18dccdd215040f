/*
 * Decides whether a block of bytes is a well-formed Detour tile before its counts and indices are
 * followed. The order matters: the header is copied out and checked first, including that its
 * counts add up to the exact size, and only then does TileView turn them into section addresses.
 * Coordinates, polygons, the bounding tree and links are checked through that view. The first
 * problem ends the check and comes back as a sentence; an empty result means that every check
 * passed.
 */
#include "engine/nav/NavMeshTileCheck.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// A tile's sections, in the order and with the 4-byte padding that Detour lays them out in.
struct TileLayout {
  // Byte offsets from the start of the tile; `end` is the size the whole tile must have.
  std::uint64_t verts = 0;
  std::uint64_t polys = 0;
  std::uint64_t links = 0;
  std::uint64_t detailMeshes = 0;
  std::uint64_t detailVerts = 0;
  std::uint64_t detailTris = 0;
  std::uint64_t bvTree = 0;
  std::uint64_t offMeshCons = 0;
  std::uint64_t end = 0;
};

std::uint64_t Align4(std::uint64_t bytes) {
  // Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
  return (bytes + 3) & ~std::uint64_t{3};
}

// Each offset is the one before plus that section's padded size. Counts must not be negative,
// since the cast would make them huge; in 64 bits, products of int counts and these small sizes do
// not overflow.
TileLayout LayoutOf(const dtMeshHeader& header) {
  const auto count = [](int value) { return static_cast<std::uint64_t>(value); };
  TileLayout layout;
  layout.verts = Align4(sizeof(dtMeshHeader));
  layout.polys = layout.verts + Align4(sizeof(float) * 3 * count(header.vertCount));
  layout.links = layout.polys + Align4(sizeof(dtPoly) * count(header.polyCount));
  layout.detailMeshes = layout.links + Align4(sizeof(dtLink) * count(header.maxLinkCount));
  layout.detailVerts = layout.detailMeshes + Align4(sizeof(dtPolyDetail) * count(header.detailMeshCount));
  layout.detailTris = layout.detailVerts + Align4(sizeof(float) * 3 * count(header.detailVertCount));
  // Four bytes per triangle: three corner numbers and the flags.
  layout.bvTree = layout.detailTris + Align4(4 * count(header.detailTriCount));
  layout.offMeshCons = layout.bvTree + Align4(sizeof(dtBVNode) * count(header.bvNodeCount));
  layout.end = layout.offMeshCons + Align4(sizeof(dtOffMeshConnection) * count(header.offMeshConCount));
  return layout;
}

bool AllFinite(const float* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) {
      return false;
    }
  }
  return true;
}

// Far beyond any level, and near enough that squared distances stay finite: Detour's nearest-edge
// search keeps no edge when every distance is infinite, and reads through the null it is left with.
constexpr float kFarthestCoordinate = 1e6f;

// A detail triangle's flags byte holds two bits per edge; the low bit of each marks an edge on its
// polygon's outline.
constexpr std::uint8_t kAnyOutlineEdge =
    DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4;

// A NaN passes, because its comparison is false, so AllFinite has to run first.
bool AllNear(const float* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (std::abs(values[i]) > kFarthestCoordinate) {
      return false;
    }
  }
  return true;
}

// The sections of a tile whose layout has been checked against its size.
class TileView {
 public:
  // Make one only after CheckHeader has accepted the header, as the accessors do no range checks.
  // The bytes and the header are borrowed and must outlive the view.
  TileView(const std::uint8_t* data, const dtMeshHeader& header)
      : data_(data), header_(header), layout_(LayoutOf(header)) {}

  [[nodiscard]] const dtMeshHeader& header() const { return header_; }
  [[nodiscard]] const float* verts() const { return At<float>(layout_.verts); }
  [[nodiscard]] const dtPoly* polys() const { return At<dtPoly>(layout_.polys); }
  [[nodiscard]] const dtPolyDetail* detailMeshes() const { return At<dtPolyDetail>(layout_.detailMeshes); }
  [[nodiscard]] const float* detailVerts() const { return At<float>(layout_.detailVerts); }
  [[nodiscard]] const std::uint8_t* detailTris() const { return data_ + layout_.detailTris; }
  [[nodiscard]] const dtBVNode* bvTree() const { return At<dtBVNode>(layout_.bvTree); }
  [[nodiscard]] const dtOffMeshConnection* offMeshCons() const {
    return At<dtOffMeshConnection>(layout_.offMeshCons);
  }

 private:
  template <class T>
  const T* At(std::uint64_t offset) const {
    return reinterpret_cast<const T*>(data_ + offset);
  }

  const std::uint8_t* data_;
  const dtMeshHeader& header_;
  TileLayout layout_;
};

std::optional<std::string> CheckHeader(const dtMeshHeader& header, std::size_t size) {
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
    return "the data is not a navigation mesh of this Detour version";
  }
  // Sixteen bits index polygons and vertices; larger counts are not a tile Recast made.
  constexpr int kMaxIndexed = 0xffff;
  // Rules out negative counts before LayoutOf casts them. At least one link is required because
  // Detour writes to the last link slot when it adds a tile.
  const bool countsInRange =
      header.polyCount >= 0 && header.polyCount <= kMaxIndexed && header.vertCount >= 0 &&
      header.vertCount <= kMaxIndexed && header.maxLinkCount >= 1 && header.detailMeshCount >= 0 &&
      header.detailVertCount >= 0 && header.detailTriCount >= 0 && header.bvNodeCount >= 0 &&
      header.offMeshConCount >= 0 && header.offMeshBase >= 0;
  if (!countsInRange) {
    return "the tile's header has a count out of range";
  }
  // Exact equality, so neither a short tile nor trailing bytes get through. From here on, every
  // section lies inside the data.
  if (LayoutOf(header).end != size) {
    return "the tile's header counts do not add up to its size of " + std::to_string(size) + " bytes";
  }
  if (header.x != 0 || header.y != 0 || header.layer != 0) {
    return "the tile is not the single tile of a mesh";
  }
  const float values[] = {header.walkableHeight, header.walkableRadius, header.walkableClimb, header.bmin[0],
                          header.bmin[1],        header.bmin[2],        header.bmax[0],       header.bmax[1],
                          header.bmax[2],        header.bvQuantFactor};
  // A flat mesh may have equal lowest and highest y, but x and z need a real extent.
  if (!AllFinite(values, std::size(values)) || !(header.bmin[0] < header.bmax[0]) ||
      !(header.bmin[1] <= header.bmax[1]) || !(header.bmin[2] < header.bmax[2]) ||
      !(header.bvQuantFactor > 0)) {
    return "the tile's bounds or agent sizes are not sound";
  }
  // Recast puts the ground polygons first, each with a detail mesh, then one polygon per link.
  if (header.offMeshBase + header.offMeshConCount != header.polyCount ||
      header.detailMeshCount != header.offMeshBase) {
    // With ten ground polygons and two links, offMeshBase and detailMeshCount must be 10 and
    // polyCount 12.
    return "the tile's polygon, detail mesh and link counts do not match";
  }
  return std::nullopt;
}

// Expects a checked header and an index below polyCount. The index alone says which kind the
// polygon must be: from offMeshBase on, it is a link.
std::optional<std::string> CheckPolygon(const TileView& tile, int index) {
  const dtMeshHeader& header = tile.header();
  const dtPoly& poly = tile.polys()[index];
  const bool link = index >= header.offMeshBase;
  const unsigned char type = link ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND;
  const std::string which = "polygon " + std::to_string(index);
  if (poly.getType() != type) {
    return which + " is not of the kind its place in the tile says";
  }
  const bool cornersFit =
      link ? poly.vertCount == 2 : poly.vertCount >= 3 && poly.vertCount <= DT_VERTS_PER_POLYGON;
  if (!cornersFit) {
    return which + " has " + std::to_string(poly.vertCount) + " corners";
  }
  for (int k = 0; k < poly.vertCount; ++k) {
    if (poly.verts[k] >= header.vertCount) {
      return which + " names a vertex outside the tile";
    }
    const unsigned short neighbour = poly.neis[k];
    // Neighbours are numbered from 1, with 0 for none, so of 12 polygons the last is 12 and 13
    // fails. Values with DT_EXT_LINK mark a side on the tile's border and hold no polygon number.
    if (!link && neighbour != 0 && !(neighbour & DT_EXT_LINK) && neighbour > header.polyCount) {
      return which + " names a neighbour outside the tile";
    }
  }
  // Links have no detail mesh, so reading one at this index would run past that section.
  if (link) {
    return std::nullopt;
  }
  const dtPolyDetail& detail = tile.detailMeshes()[index];
  // Added in 64 bits, so a base near the top of 32 bits cannot wrap round to a small sum and pass.
  if (std::uint64_t{detail.vertBase} + detail.vertCount >
          static_cast<std::uint64_t>(header.detailVertCount) ||
      std::uint64_t{detail.triBase} + detail.triCount > static_cast<std::uint64_t>(header.detailTriCount)) {
    return which + "'s detail mesh reaches outside the tile";
  }
  // The height and nearest-point queries walk the detail triangles and assume there is one.
  if (detail.triCount == 0) {
    return which + "'s detail mesh has no triangle";
  }
  // Detail corners count the polygon's own corners first, then its extra vertices: 5 corners and 2
  // extras allow 0 to 6.
  const unsigned cornerCount = poly.vertCount + detail.vertCount;
  bool outlined = false;
  for (unsigned t = 0; t < detail.triCount; ++t) {
    const std::uint8_t* triangle = tile.detailTris() + (std::size_t{detail.triBase} + t) * 4;
    if (triangle[0] >= cornerCount || triangle[1] >= cornerCount || triangle[2] >= cornerCount) {
      return which + "'s detail mesh has a triangle with a corner outside it";
    }
    outlined = outlined || (triangle[3] & kAnyOutlineEdge) != 0;
  }
  // The nearest point on the outline is searched among the edges flagged as outline, and Detour
  // reads through a null when there is none.
  if (!outlined) {
    return which + "'s detail mesh has no edge on the polygon's outline";
  }
  return std::nullopt;
}

std::optional<std::string> CheckBoundingTree(const TileView& tile) {
  const dtMeshHeader& header = tile.header();
  for (int i = 0; i < header.bvNodeCount; ++i) {
    const dtBVNode& node = tile.bvTree()[i];
    // A leaf holds a ground polygon's index; an inner node the number of nodes to skip past its
    // subtree.
    const bool fits = node.i >= 0 ? node.i < header.offMeshBase
                                  : static_cast<std::int64_t>(i) - node.i <= header.bvNodeCount;
    // Node 3 holding -4 skips to node 7, which may equal the node count, as that ends the walk.
    // The subtraction is done in 64 bits because the lowest int has no positive counterpart.
    if (!fits) {
      return "bounding tree node " + std::to_string(i) + " points outside the tile";
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckLinks(const TileView& tile) {
  const dtMeshHeader& header = tile.header();
  for (int i = 0; i < header.offMeshConCount; ++i) {
    const dtOffMeshConnection& connection = tile.offMeshCons()[i];
    // Link i must name the i-th polygon after the ground ones. `pos` holds both end points, three
    // floats each.
    if (connection.poly != header.offMeshBase + i || !AllFinite(connection.pos, 6) ||
        !AllNear(connection.pos, 6) || !std::isfinite(connection.rad) || connection.rad < 0 ||
        connection.rad > kFarthestCoordinate) {
      return "link " + std::to_string(i) + " is not sound";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckNavMeshTile(std::span<const std::uint8_t> data) {
  if (data.size() < sizeof(dtMeshHeader)) {
    return "the data is too short to be a navigation mesh";
  }
  dtMeshHeader header;
  // Copied because the bytes may not be aligned for a header; the view then refers to this local
  // copy.
  std::memcpy(&header, data.data(), sizeof header);
  if (auto problem = CheckHeader(header, data.size())) {
    return problem;
  }
  const TileView tile(data.data(), header);
  // Needs the header check behind it: the counts are now known not to be negative and to fit the
  // data.
  if (!AllFinite(tile.verts(), 3 * static_cast<std::size_t>(header.vertCount)) ||
      !AllFinite(tile.detailVerts(), 3 * static_cast<std::size_t>(header.detailVertCount))) {
    return "the tile has a vertex that is not a finite position";
  }
  if (!AllNear(tile.verts(), 3 * static_cast<std::size_t>(header.vertCount)) ||
      !AllNear(tile.detailVerts(), 3 * static_cast<std::size_t>(header.detailVertCount)) ||
      !AllNear(header.bmin, 3) || !AllNear(header.bmax, 3)) {
    return "the tile reaches farther than a million units";
  }
  for (int p = 0; p < header.polyCount; ++p) {
    if (auto problem = CheckPolygon(tile, p)) {
      return problem;
    }
  }
  if (auto problem = CheckBoundingTree(tile)) {
    return problem;
  }
  return CheckLinks(tile);
}

}  // namespace engine
