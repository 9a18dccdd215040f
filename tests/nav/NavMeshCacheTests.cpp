#include <gtest/gtest.h>

#include <fstream>

#include "engine/nav/NavMeshCache.h"
#include "tests/nav/NavTestGeometry.h"
#include "tests/nav/NavWorld.h"

namespace engine::testing {
namespace {

class NavMeshCacheTest : public ::testing::Test, public NavWorld {
 protected:
  void Corrupt(std::streamoff offset, std::size_t bytes) {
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

TEST(NavMeshCacheFile, StoresAndLoadsTheSameBytesUnderTheirKey) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "varnhold-nav-tests" / "file-roundtrip";
  std::filesystem::remove_all(folder);
  const NavMeshCache cache(folder);
  const std::vector<std::uint8_t> data{1, 2, 3, 250, 0, 7};
  std::string problem;
  ASSERT_TRUE(cache.Store(0x1234, data, problem)) << problem;
  EXPECT_EQ(cache.Load(0x1234, problem), data);
  EXPECT_TRUE(problem.empty());
  EXPECT_FALSE(cache.Load(0x9999, problem).has_value());
  EXPECT_TRUE(problem.empty()) << "a plain miss is no problem";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left behind";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::testing
