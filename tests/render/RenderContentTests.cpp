/*
 * Checks the render components and settings as content drives them, without a display: scenes are
 * loaded from files or from JSON built in the test, and RenderSystem is then asked what it would
 * draw and with which options. The fixture gives each of its tests a fresh world with render, UI
 * and physics registered, which has to happen before a scene naming their components is loaded.
 * Quality levels, debug lines and screenshots are tested without that world. DebugDraw keeps
 * static state, so its test sets the switch itself and turns it off again at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <stb_image.h>
#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SkinnedMeshDrawer.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRegistration.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class RenderContentTest : public ::testing::Test {
 protected:
  RenderContentTest() {
    RegisterRender(world_.world());
    // The demo scene carries a HUD and moving bodies.
    RegisterUi(world_.world());
    RegisterPhysics(world_.world());
  }
  testing::TestWorld world_;
};

TEST_F(RenderContentTest, TheDemoSceneLoadsAndRunsWithoutADisplay) {
  SceneLoader(world_.world()).LoadInto(world_.scene(), "scenes/RenderDemo.json");
  world_.Step(30);
  // Trouble that is only logged would not fail the load or the steps, so the log is checked as
  // well.
  EXPECT_EQ(world_.log().CountLevel(LogLevel::Error), 0);
  RenderSystem& render = world_.world().System<RenderSystem>();
  // The lists below are filled by the components themselves and need no renderer behind them.
  EXPECT_FALSE(render.hasRenderer());
  EXPECT_GT(render.renderers().size(), 10u);
  EXPECT_NE(render.sun(), nullptr);
  EXPECT_NE(render.environment(), nullptr);
  // The rig put the main camera behind the hero, looking along +z.
  const Camera* camera = Camera::main(world_.world());
  ASSERT_NE(camera, nullptr);
  // A z above 0.9 in a unit vector means within about 26 degrees of +z.
  EXPECT_GT(camera->forward().z, 0.9f);
  EXPECT_LT(camera->transform().position().z, world_.world().Find("Hero")->transform().position().z);
  bool sparks = false;
  for (const ParticleSystem* particles : render.particleSystems()) {
    // One living particle in one system is enough; which effects are between bursts after 0.6 s
    // does not matter.
    sparks = sparks || particles->particleCount() > 0;
  }
  EXPECT_TRUE(sparks);
}

TEST_F(RenderContentTest, AMeshFileThatIsNotAMeshFailsTheSceneLoadWithItsLine) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "varnhold-render-content";
  std::filesystem::create_directories(root / "meshes");
  // The face asks for position 9 when three have been read, and it stands on the fourth line. The
  // stream is a temporary, so the file is flushed and closed at the end of this statement, before
  // the loader opens it.
  std::ofstream(root / "meshes" / "Broken.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n";
  // The fixture's world reads the default content, so this test needs a second world rooted at its
  // own directory, with render registered again.
  testing::TestWorld world(root);
  RegisterRender(world.world());
  const nlohmann::json scene = {
      {"objects",
       {{{"name", "Wall"},
         {"components", {{{"type", "MeshDrawer"}, {"fields", {{"mesh", "meshes/Broken.obj"}}}}}}}}}};
  try {
    SceneLoader(world.world()).LoadInto(world.scene(), scene, "scenes/Broken.json");
    ADD_FAILURE() << "the scene loaded";
  } catch (const ContentError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("meshes/Broken.obj"), std::string::npos) << message;
    EXPECT_NE(message.find("line 4"), std::string::npos) << message;
  }
  // A failed load must not leave the half-built Wall behind in the scene.
  EXPECT_TRUE(world.scene().rootObjects().empty());
}

TEST_F(RenderContentTest, MaterialInstancesLeaveTheSharedMaterialAlone) {
  SceneObject& first = world_.Create("First");
  SceneObject& second = world_.Create("Second");
  auto shared = std::make_shared<Material>();
  shared->color = {0.2f, 0.4f, 0.6f, 1};
  for (SceneObject* object : {&first, &second}) {
    object->AddComponent<MeshDrawer>().sharedMaterial = AssetRef<Material>(shared, "materials/Shared.json");
  }
  MeshDrawer& flashed = *first.GetComponent<MeshDrawer>();
  // Asking for material() gives this drawer an instance of its own, and the write goes there. Code
  // that means to change the look of one object has to take this way, since a write through the
  // shared pointer would show on both.
  flashed.material().color = {1, 1, 1, 0.5f};
  EXPECT_EQ(flashed.drawnMaterial().color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(shared->color, (Color{0.2f, 0.4f, 0.6f, 1}));
  // Addresses are compared, not colours: an equal copy would look the same but would no longer
  // follow changes to the shared material.
  EXPECT_EQ(&second.GetComponent<MeshDrawer>()->drawnMaterial(), shared.get());
  EXPECT_FALSE(second.GetComponent<MeshDrawer>()->hasMaterialInstance());
}

// The glove has no position of its own, so the expected place can come only from the bone. The
// hand's quarter turn about y takes (0, 0, 1) to (1, 0, 0), and adding its position (1, 2, 3)
// gives (2, 2, 3).
TEST_F(RenderContentTest, ASkinnedPartIsDrawnWhereItsRootBoneIsAndFlashesLikeAnyRenderer) {
  const nlohmann::json scene = {
      {"objects",
       {{{"id", "hand"}, {"name", "Hand"}, {"position", {1, 2, 3}}, {"rotation", {0, 90, 0}}},
        {{"id", "glove"},
         {"name", "Glove"},
         {"components",
          {{{"type", "SkinnedMeshDrawer"}, {"fields", {{"rootBone", "hand"}, {"primitive", "Sphere"}}}}}}}}}};
  SceneLoader(world_.world()).LoadInto(world_.scene(), scene, "scenes/Glove.json");
  const auto& glove = *world_.world().Find("Glove")->GetComponent<SkinnedMeshDrawer>();
  const Vector4 centre = glove.drawMatrix() * Vector4(0, 0, 1, 1);
  EXPECT_NEAR(glm::distance(Vector3(centre), Vector3(2, 2, 3)), 0, 1e-5f);
  EXPECT_EQ(world_.world().System<RenderSystem>().renderers().front(), &glove);
}

// Covers the ways out of the list one at a time: the component disabled, the object inactive, the
// object destroyed. No frame is stepped in between, so the list has to be right at once.
TEST_F(RenderContentTest, RenderersAnnounceThemselvesWhileEnabledAndActive) {
  SceneObject& object = world_.Create("Box");
  MeshDrawer& renderer = object.AddComponent<MeshDrawer>();
  RenderSystem& render = world_.world().System<RenderSystem>();
  EXPECT_EQ(render.renderers().size(), 1u);
  renderer.SetEnabled(false);
  EXPECT_TRUE(render.renderers().empty());
  renderer.SetEnabled(true);
  object.SetActive(false);
  EXPECT_TRUE(render.renderers().empty());
  // Active again first, so that the empty list below is the work of the destruction and not of the
  // earlier switch.
  object.SetActive(true);
  world_.world().DestroyNow(object);
  EXPECT_TRUE(render.renderers().empty());
}

TEST_F(RenderContentTest, SettingsTogglesBoundInContentSwitchShadowsPostProcessingAndQuality) {
  // Builds a toggle that starts on and calls the named operation on the object with the id
  // "graphics" when its value changes. Starting on matters: the first SetIsOn(false) is then a
  // real change.
  const auto toggle = [](const std::string& id, const std::string& operation) {
    return nlohmann::json{
        {"id", id},
        {"name", id},
        {"components",
         {{{"type", "Toggle"},
           {"fields",
            {{"isOn", true}, {"valueChanged", {{{"target", "graphics"}, {"operation", operation}}}}}}}}}};
  };
  const nlohmann::json scene = {
      {"objects",
       {{{"id", "graphics"}, {"name", "Graphics"}, {"components", {{{"type", "GraphicsOptions"}}}}},
        toggle("shadows", "SetShadows"),
        toggle("post", "SetPostProcessing"),
        toggle("low", "SetQualityLevel")}}};
  SceneLoader(world_.world()).LoadInto(world_.scene(), scene, "scenes/Options.json");
  RenderSystem& render = world_.world().System<RenderSystem>();
  world_.world().Find("shadows")->GetComponent<Toggle>()->SetIsOn(false);
  EXPECT_FALSE(render.options().shadows);
  // Still on, which shows that each toggle reached its own operation and not its neighbour's.
  EXPECT_TRUE(render.options().postProcessing);
  world_.world().Find("post")->GetComponent<Toggle>()->SetIsOn(false);
  EXPECT_FALSE(render.options().postProcessing);
  world_.world().Find("shadows")->GetComponent<Toggle>()->SetIsOn(true);
  EXPECT_TRUE(render.options().shadows);
  world_.world().Find("low")->GetComponent<Toggle>()->SetIsOn(false);  // a toggle's off passes 0
  EXPECT_EQ(render.qualityIndex(), 0);
}

// Low is what a software rasteriser draws at: each of these costs it a share of its frame.
TEST(QualityLevelTest, TheLowLevelDrawsNoShadowsNoMultisamplingNoBloomNoPixelLightingAndASmallerPicture) {
  const QualityLevel low = QualityLevel::Defaults()[0];
  EXPECT_FALSE(low.shadows);
  EXPECT_EQ(low.msaaSamples, 0);
  EXPECT_FALSE(low.bloom);
  EXPECT_LT(low.renderScale, 1);
  EXPECT_TRUE(low.vertexLighting);
  EXPECT_GT(low.smallestDrawnPixels, 0);
  EXPECT_GT(low.roundOutlinePixels, 0);
  EXPECT_GT(low.submitEveryDraws, 0);
  EXPECT_GT(low.farDistanceScale, 0);
  EXPECT_LT(low.farDistanceScale, 1);
  const QualityLevel high = QualityLevel::Defaults()[2];
  EXPECT_TRUE(high.shadows);
  EXPECT_EQ(high.renderScale, 1);
  EXPECT_FALSE(high.vertexLighting);
  EXPECT_EQ(high.smallestDrawnPixels, 0);
  // With a tolerance of 0 pixels round shapes are drawn whole.
  EXPECT_EQ(high.roundOutlinePixels, 0);
  EXPECT_EQ(high.submitEveryDraws, 0);
  EXPECT_EQ(high.farDistanceScale, 1);
}

// Entries match the levels by position, and a key left out keeps that level's default. The empty
// object in the middle is therefore needed to reach the third level.
TEST(QualityLevelTest, ProjectSettingsOverrideSomeValuesOfALevel) {
  const nlohmann::json section = {{"levels",
                                   {{{"msaaSamples", 0}, {"shadows", true}, {"submitEveryDraws", 0}},
                                    nlohmann::json::object(),
                                    {{"shadowResolution", 4096}, {"roundOutlinePixels", 0.5}}}}};
  const std::vector<QualityLevel> levels = QualityLevel::FromSection(section, "settings/project.json");
  const std::vector<QualityLevel> defaults = QualityLevel::Defaults();
  EXPECT_EQ(levels[0].msaaSamples, 0);
  EXPECT_TRUE(levels[0].shadows);
  // An explicit 0 is a value in its own right and must not be taken for a missing key, as Low's
  // default is above 0.
  EXPECT_EQ(levels[0].submitEveryDraws, 0);
  EXPECT_EQ(levels[0].roundOutlinePixels, defaults[0].roundOutlinePixels);
  EXPECT_EQ(levels[2].roundOutlinePixels, 0.5f);
  EXPECT_EQ(levels[0].shadowResolution, defaults[0].shadowResolution);
  EXPECT_EQ(levels[2].shadowResolution, 4096);
  // A section without levels still yields the full set.
  EXPECT_EQ(QualityLevel::FromSection(nlohmann::json::object(), "x").size(), 3u);
}

TEST(QualityLevelTest, MalformedLevelsSayWhereAndWhat) {
  struct Case {
    nlohmann::json section;
    const char* path;
  };
  // The first case has one entry where three are needed, so the error points at the list itself.
  // The others each spoil a single key, by wrong type, unknown name, fraction or value out of
  // range, and the path must lead to that key with the level's index in it.
  const Case cases[] = {
      {{{"levels", {nlohmann::json::object()}}}, "/quality/levels"},
      {{{"levels", {{{"msaaSamples", 3}}, nlohmann::json::object(), nlohmann::json::object()}}},
       "/quality/levels/0/msaaSamples"},
      {{{"levels", {nlohmann::json::object(), {{"renderScale", "big"}}, nlohmann::json::object()}}},
       "/quality/levels/1/renderScale"},
      {{{"levels", {{{"shadows", 1}}, nlohmann::json::object(), nlohmann::json::object()}}},
       "/quality/levels/0/shadows"},
      {{{"levels", {nlohmann::json::object(), nlohmann::json::object(), {{"shadowRes", 1024}}}}},
       "/quality/levels/2/shadowRes"},
      {{{"levels", {{{"smallestDrawnPixels", -1}}, nlohmann::json::object(), nlohmann::json::object()}}},
       "/quality/levels/0/smallestDrawnPixels"},
      {{{"levels", {nlohmann::json::object(), {{"roundOutlinePixels", "fine"}}, nlohmann::json::object()}}},
       "/quality/levels/1/roundOutlinePixels"},
      {{{"levels", {{{"submitEveryDraws", -1}}, nlohmann::json::object(), nlohmann::json::object()}}},
       "/quality/levels/0/submitEveryDraws"},
      {{{"levels", {{{"submitEveryDraws", 1.5}}, nlohmann::json::object(), nlohmann::json::object()}}},
       "/quality/levels/0/submitEveryDraws"},
      {{{"levels", {nlohmann::json::object(), {{"farDistanceScale", 11}}, nlohmann::json::object()}}},
       "/quality/levels/1/farDistanceScale"},
  };
  for (const Case& c : cases) {
    try {
      (void)QualityLevel::FromSection(c.section, "settings/project.json");
      // Reached only if nothing was thrown; the section is printed to tell the cases apart.
      ADD_FAILURE() << c.section.dump();
    } catch (const ContentError& error) {
      EXPECT_EQ(error.jsonPath(), c.path);
      EXPECT_EQ(error.file(), "settings/project.json");
    }
  }
}

TEST_F(RenderContentTest, TheApplicationQualityLevelPicksTheLevelClamped) {
  RenderSystem& render = world_.world().System<RenderSystem>();
  world_.world().application().qualityLevel = 0;
  EXPECT_EQ(render.quality().name, "Low");
  // The last index is 2, so 7 is brought down to it.
  world_.world().application().qualityLevel = 7;
  EXPECT_EQ(render.qualityIndex(), 2);
}

TEST(DebugDrawTest, LinesAreKeptOnlyInTheDevelopmentViewAndForTheirTime) {
  // An earlier test in the same process may have left the switch on.
  DebugDraw::SetEnabled(false);
  DebugDraw::Line({0, 0, 0}, {1, 0, 0});
  EXPECT_TRUE(DebugDraw::lines().empty());
  DebugDraw::SetEnabled(true);
  DebugDraw::Line({0, 0, 0}, {1, 0, 0});
  // A ray takes a direction where a line takes an end point; starting at the origin, the two come
  // out the same. Its 0.5 s outlast the first Age of 0.02 s but not the second of 0.5 s.
  DebugDraw::Ray({0, 0, 0}, {0, 2, 0}, {1, 0, 0, 1}, 0.5f);
  ASSERT_EQ(DebugDraw::lines().size(), 2u);
  EXPECT_EQ(DebugDraw::lines()[1].to, Vector3(0, 2, 0));
  DebugDraw::Age(0.02f);  // one frame: the frame-only line goes
  EXPECT_EQ(DebugDraw::lines().size(), 1u);
  DebugDraw::Age(0.5f);
  EXPECT_TRUE(DebugDraw::lines().empty());
  DebugDraw::SetEnabled(false);
}

TEST(ScreenshotTest, WritesAPngThatReadsBackTheSame) {
  Texture picture;
  picture.width = 3;
  picture.height = 2;
  for (int i = 0; i < 6; ++i) {
    // Red runs from 0 to 200 in steps of 40, so it fits a byte and no two pixels are alike: a
    // flipped or shifted picture would not compare equal.
    picture.pixels.insert(picture.pixels.end(), {static_cast<std::uint8_t>(i * 40), 10, 200, 255});
  }
  // The test does not create this directory; writing the picture has to.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "varnhold-shots" / "shot.png";
  const Result<void> written = Screenshot::WritePng(picture, file);
  ASSERT_TRUE(written) << written.error();
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 asks for four channels whatever the file holds, which makes 3 * 2 * 4 = 24 bytes
  // to compare.
  stbi_uc* read = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::vector<std::uint8_t>(read, read + 24), picture.pixels);
  stbi_image_free(read);

  // A texture without pixels is refused with a message in the result, not an exception.
  const Result<void> empty = Screenshot::WritePng(Texture{}, file);
  EXPECT_FALSE(empty);
  EXPECT_NE(empty.error().find("no picture"), std::string::npos);
}

}  // namespace
}  // namespace engine
