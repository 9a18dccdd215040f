/*
 * Covers the cache that saves a built mesh in a file chosen by the hash of its input. A build
 * first looks for that file; if it is absent, damaged or holds an unsound tile, the mesh is built
 * afresh and the file is written again, so a bad cache costs time but not the mesh. Tests reach
 * this through BuildNavMesh and lastBuild(), or put bytes in place with NavMeshCache directly. Two
 * stages of checking are told apart: the file's header, length and checksum, then the tile inside
 * against Detour's layout.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>

#include "engine/nav/NavMeshCache.h"
#include "tests/nav/NavTestGeometry.h"
#include "tests/nav/NavWorld.h"

namespace engine::testing {
namespace {

class NavMeshCacheTest : public ::testing::Test, public NavWorld {
 protected:
  void Corrupt(std::streamoff offset, std::size_t bytes) {
    // Opened for reading and writing, since writing alone would empty the file; the bytes are
    // replaced in place and the length stays, which keeps the length check out of it.
    std::fstream file(navigation().lastBuild().cacheFile, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    for (std::size_t i = 0; i < bytes; ++i) {
      file.put('\x5a');
    }
  }
};

TEST_F(NavMeshCacheTest, ASecondBuildOfTheSameInputIsReadFromTheCache) {
  ASSERT_TRUE(navigation().BuildNavMesh(FloorWithWall()));
  const NavMeshBuildReport first = navigation().lastBuild();
  EXPECT_FALSE(first.fromCache);
  EXPECT_TRUE(std::filesystem::exists(first.cacheFile));
  EXPECT_EQ(first.cacheFile.parent_path(), cacheDirectory());

  ASSERT_TRUE(navigation().BuildNavMesh(FloorWithWall()));
  const NavMeshBuildReport second = navigation().lastBuild();
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(second.cacheFile, first.cacheFile);
  EXPECT_EQ(second.polygonCount, first.polygonCount);

  NavMeshPath path;
  // A wall lies between the two points, so a Complete path shows that the mesh read from the file
  // is usable.
  EXPECT_TRUE(navigation().PlanPath(Vector3(-5, 0, -4), Vector3(-5, 0, 4), path));
  EXPECT_EQ(path.status, PathStatus::Complete);

  NavMeshBuildInput changed = FloorWithWall();
  changed.settings.agentRadius = 0.4f;
  ASSERT_TRUE(navigation().BuildNavMesh(changed));
  EXPECT_FALSE(navigation().lastBuild().fromCache);
  EXPECT_NE(navigation().lastBuild().cacheFile, first.cacheFile);
}

TEST_F(NavMeshCacheTest, ABadCacheFileIsReportedAndReplacedByAFreshBuild) {
  struct Damage {
    const char* name;
    std::streamoff offset;
    std::size_t bytes;
    bool truncate;
    const char* expected;
  };
  const Damage damages[] = {
      {"payload bytes flipped", 200, 16, false, "corrupt (checksum mismatch)"},
      {"header overwritten", 0, 4, false, "not a navigation cache file of this version"},
      {"cut short", 0, 0, true, "not as long as its header says"},
  };
  for (const Damage& damage : damages) {
    // Gives each round a whole file to damage; from the second round on it comes from the cache.
    ASSERT_TRUE(navigation().BuildNavMesh(FloorWithWall())) << damage.name;
    const std::filesystem::path file = navigation().lastBuild().cacheFile;
    if (damage.truncate) {
      std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    } else {
      Corrupt(damage.offset, damage.bytes);
    }
    log().Clear();
    ASSERT_TRUE(navigation().BuildNavMesh(FloorWithWall())) << damage.name;
    EXPECT_FALSE(navigation().lastBuild().fromCache) << damage.name;
    EXPECT_TRUE(log().Contains("Navigation: " + file.string() + " is " + damage.expected +
                               "; building the mesh again"))
        << damage.name;
    ASSERT_TRUE(navigation().BuildNavMesh(FloorWithWall())) << damage.name;
    EXPECT_TRUE(navigation().lastBuild().fromCache) << damage.name << ": the rebuilt mesh was cached again";
  }
}

TEST_F(NavMeshCacheTest, AnUnwritableCacheFolderCostsOnlyTheCaching) {
  // A regular file where a folder is needed makes the creation fail whatever the user's
  // permissions, even for root.
  const std::filesystem::path blocker = cacheDirectory() / "file";
  std::filesystem::create_directories(cacheDirectory());
  std::ofstream(blocker) << "not a folder";
  navigation().SetCacheDirectory(blocker / "navCache");
  ASSERT_TRUE(navigation().BuildNavMesh(FloorWithWall()));
  EXPECT_TRUE(log().Contains("Navigation: the mesh is not cached: cannot create"));
  EXPECT_NE(navigation().navMesh(), nullptr);
}

TEST_F(NavMeshCacheTest, RefusesACacheFolderInsideContent) {
  navigation().SetCacheDirectory(world().settings().contentRoot / "navCache");
  EXPECT_TRUE(log().Contains("Navigation: the cache folder "));
  EXPECT_EQ(navigation().cacheDirectory(), NavigationSettings::DefaultCacheDirectory());
}

// One way to damage a tile: where Detour's own layout puts a part, and what to write there.
struct Forgery {
  const char* name;
  std::function<void(std::uint8_t* data, const dtMeshTile& tile)> alter;
  const char* problem;  // what the check says
};

// Detour's pointers lead into tile.data. The distance of a part from that start, say 100 bytes, is
// the same in a copy with the same layout, so data + 100 is the part there and can be written.
template <class T>
T* InData(std::uint8_t* data, const dtMeshTile& tile, const T* part) {
  return reinterpret_cast<T*>(data + (reinterpret_cast<const std::uint8_t*>(part) - tile.data));
}

// Each entry breaks one thing and leaves the rest as it was, so that the check named in its last
// field is the one to catch it. The indices lie far beyond what a small tile holds, and the
// neighbour 0x7ff0 stays below 0x8000, the bit by which Detour marks a border to another tile.
std::vector<Forgery> Forgeries() {
  return {
      {"a polygon count beyond the data",
       [](std::uint8_t* data, const dtMeshTile& tile) { InData(data, tile, tile.header)->polyCount += 40; },
       "the tile's header counts do not add up to its size"},
      {"a negative link count",
       [](std::uint8_t* data, const dtMeshTile& tile) { InData(data, tile, tile.header)->maxLinkCount = -1; },
       "the tile's header has a count out of range"},
      {"the link polygons moved",
       [](std::uint8_t* data, const dtMeshTile& tile) { InData(data, tile, tile.header)->offMeshBase -= 1; },
       "the tile's polygon, detail mesh and link counts do not match"},
      {"a corner past the vertices",
       [](std::uint8_t* data, const dtMeshTile& tile) {
         InData(data, tile, tile.polys)[0].verts[1] = 0xfff0;
       },
       "polygon 0 names a vertex outside the tile"},
      {"a neighbour past the polygons",
       [](std::uint8_t* data, const dtMeshTile& tile) { InData(data, tile, tile.polys)[0].neis[0] = 0x7ff0; },
       "polygon 0 names a neighbour outside the tile"},
      {"seven corners",
       [](std::uint8_t* data, const dtMeshTile& tile) { InData(data, tile, tile.polys)[0].vertCount = 7; },
       "polygon 0 has 7 corners"},
      {"a detail mesh past its triangles",
       [](std::uint8_t* data, const dtMeshTile& tile) {
         // Close to the top of a signed 32-bit number, so a signed sum with triCount would
         // overflow once triCount exceeds 15.
         InData(data, tile, tile.detailMeshes)[0].triBase = 0x7ffffff0;
       },
       "polygon 0's detail mesh reaches outside the tile"},
      {"a detail mesh without triangles",
       [](std::uint8_t* data, const dtMeshTile& tile) {
         InData(data, tile, tile.detailMeshes)[0].triCount = 0;
       },
       "polygon 0's detail mesh has no triangle"},
      {"a detail mesh without an outline",
       [](std::uint8_t* data, const dtMeshTile& tile) {
         const dtPolyDetail& detail = tile.detailMeshes[0];
         for (unsigned t = 0; t < detail.triCount; ++t) {
           // Four bytes per triangle: three corners, then the flags that tell which edges lie on
           // the polygon's outline. For triangle 2 from the base 0 that is byte 11.
           InData(data, tile, tile.detailTris)[(detail.triBase + t) * 4 + 3] = 0;
         }
       },
       "polygon 0's detail mesh has no edge on the polygon's outline"},
      {"a detail triangle corner past its mesh",
       [](std::uint8_t* data, const dtMeshTile& tile) { InData(data, tile, tile.detailTris)[0] = 200; },
       "polygon 0's detail mesh has a triangle with a corner outside it"},
      {"a bounding tree leaf past the polygons",
       [](std::uint8_t* data, const dtMeshTile& tile) {
         dtBVNode* nodes = InData(data, tile, tile.bvTree);
         for (int i = 0; i < tile.header->bvNodeCount; ++i) {
           // In Detour's tree a leaf holds a polygon index and an inner node a negative number, so
           // the first node that passes is a leaf.
           if (nodes[i].i >= 0) {
             nodes[i].i = 30000;
             return;
           }
         }
       },
       "points outside the tile"},
      {"a link naming a polygon past the tile",
       [](std::uint8_t* data, const dtMeshTile& tile) {
         InData(data, tile, tile.offMeshCons)[0].poly = 0xfff0;
       },
       "link 0 is not sound"},
      {"a link end out of reach",
       [](std::uint8_t* data, const dtMeshTile& tile) {
         // Finite, yet its square overflows a float, so a test for finite numbers alone would let
         // it through.
         InData(data, tile, tile.offMeshCons)[0].pos[0] = 3e30f;
       },
       "link 0 is not sound"},
      {"a vertex that is not a number",
       [](std::uint8_t* data, const dtMeshTile& tile) { InData(data, tile, tile.verts)[4] = std::nanf(""); },
       "the tile has a vertex that is not a finite position"},
      {"a vertex whose squared distance is infinite",
       [](std::uint8_t* data, const dtMeshTile& tile) { InData(data, tile, tile.verts)[4] = 1e30f; },
       "the tile reaches farther than a million units"},
  };
}

TEST_F(NavMeshCacheTest, AForgedFileWithAValidChecksumAroundUnsoundTileDataIsRebuiltAndReplaced) {
  ASSERT_TRUE(navigation().BuildNavMesh(PlatformsWithLink(true)));
  const std::uint64_t key = navigation().lastBuild().inputHash;
  const NavMeshCache cache(cacheDirectory());
  std::string problem;
  const std::vector<std::uint8_t> sound = cache.Load(key, problem).value();
  // Detour's own layout of the sound tile says where each part of the data is.
  const Result<std::unique_ptr<NavMesh>> built = NavMesh::FromTileData(sound);
  ASSERT_TRUE(built) << built.error();
  const std::unique_ptr<NavMesh>& reference = *built;
  const dtNavMesh& detour = reference->detour();
  // The tile belongs to the mesh held by built, which therefore has to live as long as the loop.
  const dtMeshTile& tile = *detour.getTile(0);
  ASSERT_GT(tile.header->offMeshConCount, 0) << "the forgeries need a link";
  for (const Forgery& forgery : Forgeries()) {
    SCOPED_TRACE(forgery.name);
    std::vector<std::uint8_t> forged = sound;
    forgery.alter(forged.data(), tile);
    // Store writes a matching checksum over the forged bytes, so the file itself passes and the
    // tile check has to refuse it.
    const Result<void> stored = cache.Store(key, forged);
    ASSERT_TRUE(stored) << stored.error();
    log().Clear();
    ASSERT_TRUE(navigation().BuildNavMesh(PlatformsWithLink(true)));
    EXPECT_FALSE(navigation().lastBuild().fromCache);
    EXPECT_TRUE(log().Contains("was refused: ")) << "nothing said why";
    EXPECT_TRUE(log().Contains(forgery.problem));
    // The fresh build must give the same bytes as the first, which also means that the build is
    // repeatable.
    EXPECT_EQ(cache.Load(key, problem), sound) << "the forged file was not replaced";
  }
}

TEST_F(NavMeshCacheTest, AFifoInPlaceOfTheCacheFileIsReplacedWithoutWaitingOnIt) {
  const std::filesystem::path file = NavMeshCache(cacheDirectory()).FileFor(PlatformsWithLink(true).Hash());
  std::filesystem::create_directories(cacheDirectory());
  // Opening a FIFO to read waits for a writer, and there is none: a loader that did so would hang
  // the test.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  ASSERT_TRUE(navigation().BuildNavMesh(PlatformsWithLink(true)));
  EXPECT_FALSE(navigation().lastBuild().fromCache);
  EXPECT_TRUE(log().Contains(file.string() + " is a FIFO, not a regular file; building the mesh again"));
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(NavMeshCacheFolder, IsTheUsersOwnCacheFolderMadeForTheUserAlone) {
  const char* saved = std::getenv("XDG_CACHE_HOME");
  // Copied at once, since setenv can invalidate the pointer from getenv.
  const std::string previous = saved ? saved : "";
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / "varnhold-nav-tests" / "xdg-cache";
  // Folders left from an earlier run could have other permissions and would not be created by
  // Store below.
  std::filesystem::remove_all(home);
  ::setenv("XDG_CACHE_HOME", home.c_str(), 1);
  const std::filesystem::path folder = NavigationSettings::DefaultCacheDirectory();
  ::setenv("XDG_CACHE_HOME", "relative/is/ignored", 1);
  const std::filesystem::path withRelative = NavigationSettings::DefaultCacheDirectory();
  // Restored before the first check, so that a failed ASSERT cannot leave later tests with the
  // changed variable.
  if (saved) {
    ::setenv("XDG_CACHE_HOME", previous.c_str(), 1);
  } else {
    ::unsetenv("XDG_CACHE_HOME");
  }
  EXPECT_EQ(folder, home / "varnhold" / "navCache");
  EXPECT_EQ(withRelative, std::filesystem::path(std::getenv("HOME")) / ".cache" / "varnhold" / "navCache");

  // Creates the missing folders on the way down; each must be open to its owner alone, mode 0700.
  const Result<void> stored = NavMeshCache(folder).Store(1, {1, 2, 3});
  ASSERT_TRUE(stored) << stored.error();
  for (const std::filesystem::path& made : {home, home / "varnhold", folder}) {
    EXPECT_EQ(std::filesystem::status(made).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << made;
  }
  std::filesystem::remove_all(home);
}

TEST(NavMeshCacheFile, StoresAndLoadsTheSameBytesUnderTheirKey) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "varnhold-nav-tests" / "file-roundtrip";
  // Leftovers of an aborted run would spoil the count of files at the end.
  std::filesystem::remove_all(folder);
  const NavMeshCache cache(folder);
  const std::vector<std::uint8_t> data{1, 2, 3, 250, 0, 7};
  const Result<void> stored = cache.Store(0x1234, data);
  ASSERT_TRUE(stored) << stored.error();
  std::string problem;
  EXPECT_EQ(cache.Load(0x1234, problem), data);
  EXPECT_TRUE(problem.empty());
  // An absent key gives no data and no problem text, so callers can tell it from a damaged file.
  EXPECT_FALSE(cache.Load(0x9999, problem).has_value());
  EXPECT_TRUE(problem.empty()) << "a plain miss is no problem";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left behind";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::testing
