/*
 * Checks how Assets turns a content path into a loaded object: which paths it accepts, which type
 * it hands back, what it keeps for later and how it reports failures. The tests load small fixture
 * files, among them data assets that refer to each other in a circle and templates that contain
 * themselves. Sharing is tested by comparing pointers, since two loads of one path must yield the
 * same object. LoadError, from the shared fixture header, hands back the ContentError of a failing
 * load so that its file and JSON path can be checked.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "tests/content/ContentWorld.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;
using engine::SceneObject;

// A type made up for these tests, so that loads of it depend on the loader a test registers.
struct TextAsset {
  std::string text;
};

using AssetsTest = ContentWorld;

TEST_F(AssetsTest, RefusesPathsThatLeaveContentOrAreMalformed) {
  struct Case {
    const char* path;
    const char* why;
  };
  // The third path steps into data and then up twice, so it leaves content although it does not
  // begin with '..'. Each case names its reason, so that a path refused for another one fails the
  // test.
  const Case cases[] = {
      {"", "the path is empty"},
      {"../x.json", "it climbs out with '..'"},
      {"data/../../x.json", "it climbs out with '..'"},
      {"/etc/passwd", "it is absolute"},
      {"data\\Key.json", "it contains a backslash"},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.path);
    const engine::ContentError error = LoadError([&] { (void)AssetsOf(world()).Resolve(refused.path); });
    EXPECT_EQ(error.file(), refused.path);
    EXPECT_NE(std::string(error.what()).find(refused.why), std::string::npos) << error.what();
  }
}

TEST_F(AssetsTest, ResolvesPathsInsideContent) {
  // Canonical because Resolve returns real paths: with a symbolic link somewhere above the
  // fixtures, the plain path would not compare equal.
  const fs::path root = fs::canonical(engine::testing::TestWorld::Fixture("content"));
  EXPECT_EQ(AssetsOf(world()).Resolve("data/Key.json"), root / "data" / "Key.json");
  EXPECT_EQ(AssetsOf(world()).Resolve("data/./Key.json"), root / "data" / "Key.json");
}

TEST(AssetsLinks, RefusesALinkThatLeadsOutOfContent) {
  const fs::path base = fs::path(::testing::TempDir()) / "varnhold_assets_links";
  // Removes what an earlier, interrupted run may have left; creating the link fails when it
  // already exists.
  fs::remove_all(base);
  fs::create_directories(base / "content");
  fs::create_directories(base / "outside");
  std::ofstream(base / "outside" / "secret.json") << "{}";
  // The path through the link has no '..' in it and looks like any other inside content, so it can
  // be refused only by following the link before comparing with the root.
  fs::create_directory_symlink(base / "outside", base / "content" / "linked");

  engine::testing::TestWorld test(base / "content");
  EXPECT_THROW((void)AssetsOf(test.world()).ReadJson("linked/secret.json"), engine::ContentError);
  fs::remove_all(base);
}

TEST_F(AssetsTest, DataAssetsLoadOnceAndMayBeOfADerivedType) {
  const auto key = AssetsOf(world()).Load<KeyData>("data/Key.json");
  EXPECT_EQ(key->code, 7);
  EXPECT_EQ(key->assetPath, "data/Key.json");
  // Compares pointers, not contents: the second load must return the object of the first.
  EXPECT_EQ(AssetsOf(world()).Load<KeyData>("data/Key.json"), key);

  const auto master = AssetsOf(world()).Load<KeyData>("data/MasterKey.json");
  // Asked for as the base type, the asset still has the type its file names; it is not cut down to
  // KeyData.
  ASSERT_NE(dynamic_cast<const MasterKeyData*>(master.get()), nullptr);
  // The reference inside the master key leads to the key loaded above, so references and direct
  // loads share one cache.
  EXPECT_EQ(master->next.Get(), key.get());
  // Asking by the derived type finds the same object, so the type asked for does not lead to a
  // second copy.
  EXPECT_EQ(AssetsOf(world()).Load<MasterKeyData>("data/MasterKey.json").get(), master.get());
}

TEST_F(AssetsTest, RefusesADataAssetOfAnotherType) {
  struct Case {
    std::function<void()> load;
    const char* message;
  };
  engine::Assets& assets = AssetsOf(world());
  // A derived asset may stand for its base, but not the other way round: KeyData is no
  // MasterKeyData. LockData is simply another type.
  const Case cases[] = {
      {[&] { (void)assets.Load<MasterKeyData>("data/Key.json"); },
       "expected a data asset of type MasterKeyData, found KeyData"},
      {[&] { (void)assets.Load<LockData>("data/Key.json"); },
       "expected a data asset of type LockData, found KeyData"},
      // Asked by type_info alone, a data asset must be of exactly that type.
      {[&] { (void)assets.Load("data/MasterKey.json", typeid(KeyData)); },
       "expected a data asset of type KeyData, found MasterKeyData"},
  };
  for (const Case& wrong : cases) {
    SCOPED_TRACE(wrong.message);
    const engine::ContentError error = LoadError(wrong.load);
    // The error points at the type entry of the asset's file, where the mismatch lies.
    EXPECT_EQ(error.jsonPath(), "/type");
    EXPECT_NE(std::string(error.what()).find(wrong.message), std::string::npos) << error.what();
  }
}

TEST_F(AssetsTest, DataAssetsReferringToEachOtherInACircleShareOneCopy) {
  const auto ringA = AssetsOf(world()).Load<KeyData>("data/RingA.json");
  ASSERT_TRUE(ringA->next);
  EXPECT_EQ(ringA->next->label, "B");
  // Going round from A to B and on leads back to the very object that was loaded first. For this,
  // A must be known to the loader before its own references are resolved.
  EXPECT_EQ(ringA->next->next.Get(), ringA.get());
}

TEST_F(AssetsTest, AFailedLoadCachesNothingOfWhatItLoaded) {
  const engine::ContentError error =
      LoadError([&] { (void)AssetsOf(world()).Load<KeyData>("data/BrokenRingA.json"); });
  EXPECT_EQ(error.file(), "data/BrokenRingA.json");
  EXPECT_EQ(error.jsonPath(), "/fields/code");
  // The second asset loaded fine on the way, but pointed at the broken one: it is not kept.
  EXPECT_THROW((void)AssetsOf(world()).Load<KeyData>("data/BrokenRingB.json"), engine::ContentError);
}

TEST_F(AssetsTest, ReportsATemplateThatContainsItself) {
  // Tried twice because the first failure must leave nothing behind: a template still marked as
  // loading, or kept half built, would change the second report.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const engine::ContentError error =
        LoadError([&] { (void)AssetsOf(world()).Load<SceneObject>("templates/LoopA.json"); });
    // The message has to show the whole chain, ending with the template it started from, so that
    // an author can see where to break it.
    EXPECT_NE(std::string(error.what())
                  .find("templates/LoopA.json -> templates/LoopB.json -> templates/LoopA.json"),
              std::string::npos)
        << error.what();
  }
}

TEST_F(AssetsTest, ATemplateHasExactlyOneRoot) {
  const engine::ContentError error =
      LoadError([&] { (void)AssetsOf(world()).Load<SceneObject>("templates/TwoRoots.json"); });
  // The error points at the list of objects as a whole, since neither of the two roots is wrong by
  // itself.
  EXPECT_EQ(error.jsonPath(), "/objects");
  EXPECT_NE(std::string(error.what()).find("exactly one root object in a template, found 2"),
            std::string::npos);
}

TEST_F(AssetsTest, RegisteredLoadersRunOncePerPath) {
  int loads = 0;
  // Captures the counter by reference; loads must outlive the use of this loader, which it does as
  // the loads stay within this test.
  AssetsOf(world()).RegisterLoader<TextAsset>([&](const fs::path& file, const std::string&) {
    ++loads;
    std::ifstream stream(file);
    return std::make_shared<TextAsset>(TextAsset{std::string(std::istreambuf_iterator<char>(stream), {})});
  });
  const auto text = AssetsOf(world()).Load<TextAsset>("data/Lock.json");
  EXPECT_EQ(AssetsOf(world()).Load<TextAsset>("data/Lock.json"), text);
  EXPECT_EQ(loads, 1);
  EXPECT_NE(text->text.find("LockData"), std::string::npos);

  AssetsOf(world()).Clear();
  // The old object is still held by text, so its address cannot be reused and a different pointer
  // proves a fresh load. The loader itself survives Clear, as the second run shows.
  EXPECT_NE(AssetsOf(world()).Load<TextAsset>("data/Lock.json"), text);
  EXPECT_EQ(loads, 2);
}

TEST_F(AssetsTest, ALoaderFailureOrAMissingLoaderIsAContentError) {
  // The return type is written out because the body only throws and would otherwise be deduced as
  // void. The loader throws a plain runtime_error, which must arrive as a ContentError that keeps
  // its text.
  AssetsOf(world()).RegisterLoader<TextAsset>(
      [](const fs::path&, const std::string&) -> std::shared_ptr<TextAsset> {
        throw std::runtime_error("bad bytes");
      });
  const engine::ContentError failed =
      LoadError([&] { (void)AssetsOf(world()).Load<TextAsset>("data/Lock.json"); });
  EXPECT_NE(std::string(failed.what()).find("bad bytes"), std::string::npos);

  // The file exists and the path is valid, so the failure comes from the type alone: no loader was
  // registered for it.
  struct Unloadable {};
  const engine::ContentError missing =
      LoadError([&] { (void)AssetsOf(world()).Load<Unloadable>("data/Lock.json"); });
  EXPECT_NE(std::string(missing.what()).find("no loader is registered"), std::string::npos);
}

}  // namespace
}  // namespace content_test
