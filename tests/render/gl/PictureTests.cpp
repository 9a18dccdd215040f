#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfMeshReader.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkinnedMeshDrawer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDrawList.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

struct Pixel {
  int r, g, b;
  [[nodiscard]] int brightness() const { return r + g + b; }
};

// A hidden window with the renderer attached to a test world: a camera at (0, 1, -6) looking
// along +z over a grey floor, under a sun shining straight down.
class PictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.hidden = true;
    settings.resizable = false;
    Result<std::unique_ptr<Window>> opened = Window::Open(settings);
    ASSERT_TRUE(opened) << opened.error();
    window_ = std::move(opened).value();
    render_ = &world_.world().System<RenderSystem>();
    render_->AttachRenderer(
        std::make_unique<SceneRenderer>(world_.world().settings().contentRoot / "shaders"));
    render_->SetScreenSize(window_->drawableSize());
    render_->SetPostProcessingEnabled(false);  // colours as lit, without tone mapping

    SceneObject& cameraObject = world_.Create("Main Camera", {0, 1, -6});
    cameraObject.SetTag("MainCamera");
    camera_ = &cameraObject.AddComponent<Camera>();
    camera_->backgroundColor = {0, 0, 0, 1};
    SceneObject& sun = world_.Create("Sun", {0, 10, 0});
    sun.transform().SetEulerDegrees({90, 0, 0});
    sun.AddComponent<Light>().shadows = ShadowKind::Hard;
    SceneObject& floor = world_.Create("Floor");
    floor.AddComponent<MeshDrawer>().primitive = PrimitiveShape::Plane;
  }

  void TearDown() override {
    if (render_) {
      render_->DetachRenderer();
    }
  }

  MeshDrawer& AddBox(const Vector3& position, const Color& color) {
    SceneObject& box = world_.Create("Box", position);
    MeshDrawer& renderer = box.AddComponent<MeshDrawer>();
    renderer.material().color = color;
    return renderer;
  }

  // Draws one frame and returns the pixel where `worldPoint` lands on the screen.
  Pixel Draw(const Vector3& worldPoint) {
    world_.Step();
    const Texture frame = render_->CaptureFrame();
    const Vector3 screen = camera_->ScreenPointOf(worldPoint);
    const int x = static_cast<int>(screen.x);
    const int row = frame.height - 1 - static_cast<int>(screen.y);  // the capture's rows run top down
    EXPECT_TRUE(x >= 0 && x < frame.width && row >= 0 && row < frame.height) << "off screen";
    const std::size_t at = (static_cast<std::size_t>(row) * frame.width + x) * 4;
    return {frame.pixels[at], frame.pixels[at + 1], frame.pixels[at + 2]};
  }

  testing::TestWorld world_;
  std::unique_ptr<Window> window_;
  RenderSystem* render_ = nullptr;
  Camera* camera_ = nullptr;
};

TEST_F(PictureTest, ObjectsLandWhereTheCameraMathSaysWithPlusXOnTheRight) {
  AddBox({1.5f, 0.5f, 0}, {1, 0, 0, 1});
  AddBox({-1.5f, 0.5f, 0}, {0, 0, 1, 1});
  const Pixel right = Draw({1.5f, 0.5f, -0.5f});
  EXPECT_GT(right.r, right.b + 60) << right.r << "," << right.g << "," << right.b;
  const Pixel left = Draw({-1.5f, 0.5f, -0.5f});
  EXPECT_GT(left.b, left.r + 60) << left.r << "," << left.g << "," << left.b;
  EXPECT_GT(camera_->ScreenPointOf({1.5f, 0.5f, 0}).x, kWidth / 2.0f);
}

TEST_F(PictureTest, TheSunsShadowDarkensTheFloorUnderABoxAndOnlyWhileShadowsAreOn) {
  AddBox({0, 1.5f, 0}, {1, 1, 1, 1});
  const Vector3 underBox(0.3f, 0, 0);
  const Vector3 openFloor(2.5f, 0, 0);
  const int shaded = Draw(underBox).brightness();
  const int lit = Draw(openFloor).brightness();
  EXPECT_LT(shaded, lit * 0.6) << shaded << " vs " << lit;
  render_->SetShadowsEnabled(false);
  EXPECT_NEAR(Draw(underBox).brightness(), lit, lit * 0.1);
}

// Quality 0 lights once a vertex, which on a flat face comes out as lit once a pixel.
TEST_F(PictureTest, TheLowQualityLevelLightsFlatFacesAsTheOthersDoButDrawsNoShadows) {
  AddBox({0, 1.5f, 0}, {1, 1, 1, 1});
  const Vector3 underBox(0.3f, 0, 0);
  const Vector3 openFloor(2.5f, 0, 0);
  const Vector3 sideOfBox(0, 1.5f, -0.5f);
  world_.world().application().qualityLevel = 1;
  const int lit = Draw(openFloor).brightness();
  const int side = Draw(sideOfBox).brightness();
  EXPECT_LT(Draw(underBox).brightness(), lit * 0.6);
  world_.world().application().qualityLevel = 0;
  EXPECT_NEAR(Draw(openFloor).brightness(), lit, lit * 0.1);
  EXPECT_NEAR(Draw(sideOfBox).brightness(), side, side * 0.1 + 3);
  EXPECT_NEAR(Draw(underBox).brightness(), lit, lit * 0.1);
}

TEST_F(PictureTest, AMaterialInstanceColourChangedInAFrameIsDrawnInThatFrame) {
  MeshDrawer& box = AddBox({0, 0.5f, 0}, {1, 1, 1, 1});
  const Vector3 face(0, 0.5f, -0.5f);
  const Pixel white = Draw(face);
  box.material().color = {0, 1, 0, 1};
  const Pixel green = Draw(face);
  // The face looks at the camera, away from the sun: only ambient light reaches it.
  EXPECT_GT(white.r, 40);
  EXPECT_LT(green.r, 10);
  EXPECT_GT(green.g, white.g * 0.8);
}

// The shaders bend a skinned mesh with its bones: the hinge fixture's triangle (turned to face the
// camera) covers a point below its top edge until its tip bone turns a quarter turn, which swings
// it up and over a point above that edge.
TEST_F(PictureTest, ASkinnedMeshIsDrawnWhereItsBonesBendIt) {
  SceneObject& hinge = world_.Create("Hinge", {0, 0.5f, 0});
  hinge.transform().SetEulerDegrees({0, 180, 0});
  SceneObject& base = world_.Create("Base");
  base.transform().SetParent(&hinge.transform(), false);
  SceneObject& tip = world_.Create("Tip", {0, 1, 0});
  tip.transform().SetParent(&base.transform(), false);
  SceneObject& body = world_.Create("Body");
  body.transform().SetParent(&hinge.transform(), false);
  auto& drawer = body.AddComponent<SkinnedMeshDrawer>();
  drawer.mesh =
      AssetRef<Mesh>(std::make_shared<Mesh>(GltfMeshReader::Read(
                         testing::TestWorld::Fixture("render") / "Hinge.gltf", "meshes/Hinge.gltf")),
                     "meshes/Hinge.gltf");
  drawer.material().unlit = true;
  const Vector3 belowTheTop(-0.5f, 1.3f, 0);  // (0.5, 0.8) in the hinge's own plane
  const Vector3 aboveTheTop(0.1f, 2.1f, 0);   // (-0.1, 1.6)
  const Pixel restingBelow = Draw(belowTheTop);
  EXPECT_GT(restingBelow.r, restingBelow.g + 60) << "the triangle's own red";
  EXPECT_LT(Draw(aboveTheTop).brightness(), 30);

  tip.transform().SetLocalEulerDegrees({0, 0, 90});
  EXPECT_LT(Draw(belowTheTop).brightness(), 30);
  const Pixel bentAbove = Draw(aboveTheTop);
  EXPECT_GT(bentAbove.r, bentAbove.g + 60) << bentAbove.r << "," << bentAbove.g << "," << bentAbove.b;
}

// A picture whose left half is black and right half white: one stripe pair per repeat.
std::shared_ptr<Texture> HalfBlackHalfWhite() {
  auto texture = std::make_shared<Texture>();
  texture->width = texture->height = 64;
  texture->pixels.resize(64 * 64 * 4);
  for (std::size_t i = 0; i < texture->pixels.size(); i += 4) {
    const std::uint8_t value = (i / 4) % 64 < 32 ? 0 : 255;
    texture->pixels[i] = texture->pixels[i + 1] = texture->pixels[i + 2] = value;
    texture->pixels[i + 3] = 255;
  }
  return texture;
}

// A box of one colour from the near mesh and another from the far one: the camera is 6 m away.
TEST_F(PictureTest, TheFarMeshIsDrawnFromItsDistanceOnAndTheMeshNearer) {
  const auto coloured = [](const Color& color) {
    auto box = std::make_shared<Mesh>(*PrimitiveMeshes::Get(PrimitiveShape::Box));
    box->parts = {MeshPart{0, static_cast<std::uint32_t>(box->indices.size()), color, std::nullopt, nullptr}};
    return box;
  };
  MeshDrawer& box = AddBox({0, 0.5f, 0}, {1, 1, 1, 1});
  box.material().unlit = true;
  box.mesh = AssetRef<Mesh>(coloured({1, 0, 0, 1}), "meshes/Red.obj");
  box.farMesh = AssetRef<Mesh>(coloured({0, 0, 1, 1}), "meshes/Blue.obj");
  const Vector3 face(0, 0.5f, -0.5f);
  struct Case {
    float farDistance;
    bool far;
  };
  for (const Case c : {Case{6.5f, false}, Case{5.5f, true}, Case{0, false}}) {
    box.farDistance = c.farDistance;
    const Pixel seen = Draw(face);
    EXPECT_EQ(seen.b > seen.r + 100, c.far)
        << c.farDistance << ": " << seen.r << "," << seen.g << "," << seen.b;
    EXPECT_EQ(render_->stats().farMeshes, c.far ? 1 : 0) << c.farDistance;
  }
}

// The camera is 6 m off: a far mesh from 20 m on comes in at quality 0, whose scale on the far
// distances brings it within 6 m, and not at quality 1.
TEST_F(PictureTest, TheQualityLevelScalesTheDistanceTheFarMeshComesInAt) {
  MeshDrawer& box = AddBox({0, 0.5f, 0}, {1, 1, 1, 1});
  box.farMesh = AssetRef<Mesh>(std::make_shared<Mesh>(*PrimitiveMeshes::Get(PrimitiveShape::Sphere)),
                               "meshes/Ball.obj");
  box.farDistance = 20;
  ASSERT_LE(QualityLevel::Defaults()[0].farDistanceScale * box.farDistance, 6);
  for (const int quality : {0, 1}) {
    world_.world().application().qualityLevel = quality;
    (void)Draw({0, 0.5f, -0.5f});
    EXPECT_EQ(render_->stats().farMeshes, quality == 0 ? 1 : 0) << "quality " << quality;
  }
}

// Lit once a vertex, a mesh whose parts differ only in colour is one draw, each part in its own
// colour; lit once a pixel, a draw a part.
TEST_F(PictureTest, AtQualityZeroAMeshOfColouredPartsIsDrawnInOneCallInTheColoursOfItsParts) {
  auto twoBoxes = std::make_shared<Mesh>();
  const Mesh& box = *PrimitiveMeshes::Get(PrimitiveShape::Box);
  for (const float x : {-0.75f, 0.75f}) {
    const auto first = static_cast<std::uint32_t>(twoBoxes->vertices.size());
    for (MeshVertex vertex : box.vertices) {
      vertex.position.x = vertex.position.x * 0.5f + x;
      twoBoxes->vertices.push_back(vertex);
    }
    for (const std::uint32_t index : box.indices) {
      twoBoxes->indices.push_back(first + index);
    }
  }
  twoBoxes->RecalculateBounds();
  const auto half = static_cast<std::uint32_t>(box.indices.size());
  twoBoxes->parts = {MeshPart{0, half, {1, 0, 0, 1}, std::nullopt, nullptr},
                     MeshPart{half, half, {0, 0, 1, 1}, std::nullopt, nullptr}};
  MeshDrawer& drawer = AddBox({0, 0.5f, 0}, {1, 1, 1, 1});
  drawer.castShadows = false;
  drawer.mesh = AssetRef<Mesh>(twoBoxes, "meshes/TwoBoxes.glb");
  struct Case {
    int quality;
    int drawsOfTheMesh;
  };
  for (const Case c : {Case{0, 1}, Case{1, 2}}) {
    world_.world().application().qualityLevel = c.quality;
    drawer.SetEnabled(false);
    (void)Draw({0, 0.5f, -0.5f});
    const int without = render_->stats().drawCalls;
    drawer.SetEnabled(true);
    const Pixel left = Draw({-0.75f, 0.5f, -0.5f});
    EXPECT_EQ(render_->stats().drawCalls - without, c.drawsOfTheMesh) << "quality " << c.quality;
    const Pixel right = Draw({0.75f, 0.5f, -0.5f});
    EXPECT_GT(left.r, left.b + 60) << "quality " << c.quality << ": " << left.r << "," << left.g << ","
                                   << left.b;
    EXPECT_GT(right.b, right.r + 60) << "quality " << c.quality << ": " << right.r << "," << right.g << ","
                                     << right.b;
  }
}

// The picture at quality 0 is 180 pixels high here: a 2 cm box 6 m off spans about one of them.
TEST_F(PictureTest, ItemsTooFewPixelsAcrossAreLeftOutOnlyAtTheLevelsThatSaySo) {
  SceneObject& speck = world_.Create("Speck", {1, 0.5f, 0});
  speck.transform().SetLocalScale(Vector3(0.02f));
  speck.AddComponent<MeshDrawer>();
  AddBox({-1, 0.5f, 0}, {0, 1, 0, 1}).transform().SetLocalScale(Vector3(0.2f));
  world_.world().application().qualityLevel = 0;
  const Pixel small = Draw({-1, 0.5f, -0.1f});
  EXPECT_GT(small.g, small.r + 30) << "a box 10 times that size is drawn";
  EXPECT_EQ(render_->stats().leftOutAsSmall, 1);
  speck.transform().SetPosition({1, 0.5f, -5});
  (void)Draw({-1, 0.5f, -0.1f});
  EXPECT_EQ(render_->stats().leftOutAsSmall, 0) << "a metre from the camera it is drawn";
  speck.transform().SetPosition({1, 0.5f, 0});
  world_.world().application().qualityLevel = 1;
  (void)Draw({-1, 0.5f, -0.1f});
  EXPECT_EQ(render_->stats().leftOutAsSmall, 0);
}

// The picture at quality 0 is 180 pixels high here: a 40 cm ball 6 m off is some twelve of them
// across, where a quarter of the sphere's segments keep its outline within a pixel; a 2 m ball
// 3 m off fills a third of the picture.
TEST_F(PictureTest, RoundShapesAreDrawnCoarserOnlyWhereTheirSizeAndTheQualityLevelLetThem) {
  SceneObject& ball = world_.Create("Ball");
  MeshDrawer& drawer = ball.AddComponent<MeshDrawer>();
  drawer.primitive = PrimitiveShape::Sphere;
  drawer.material().color = {1, 0, 0, 1};
  drawer.material().unlit = true;
  struct Case {
    int quality;
    float size;
    float z;
    int coarser;
  };
  for (const Case c : {Case{0, 0.4f, 0, 1}, Case{1, 0.4f, 0, 0}, Case{0, 2, -3, 0}}) {
    world_.world().application().qualityLevel = c.quality;
    ball.transform().SetPosition({0, 1, c.z});
    ball.transform().SetLocalScale(Vector3(c.size));
    const Pixel centre = Draw({0, 1, c.z - c.size * 0.5f});
    EXPECT_GT(centre.r, centre.g + 100) << c.quality << ", " << c.size;
    EXPECT_EQ(render_->stats().coarserShapes, c.coarser) << c.quality << ", " << c.size;
  }
}

TEST_F(PictureTest, BoxMappingRepeatsTheTexturePerMetreWhateverTheSizeTheObjectIsDrawnAt) {
  for (const float width : {8.0f, 2.0f}) {
    SceneObject& wall = world_.Create("Wall", {0, 1, 0});
    wall.transform().SetLocalScale({width, 2, 0.2f});
    MeshDrawer& renderer = wall.AddComponent<MeshDrawer>();
    renderer.material().texture = AssetRef<Texture>(HalfBlackHalfWhite(), "stripes");
    renderer.material().mapping = TextureMapping::Box;
    const float face = -0.1f;  // the side looking at the camera, across x and y
    const int darkAt = Draw({0.25f, 1, face}).brightness();
    const int lightAt = Draw({0.75f, 1, face}).brightness();
    EXPECT_GT(lightAt, darkAt + 100) << "width " << width;
    EXPECT_NEAR(Draw({-0.75f, 1, face}).brightness(), darkAt, 30) << "width " << width;
    renderer.material().mapping = TextureMapping::MeshUv;  // the face's uv span the whole width
    EXPECT_NEAR(Draw({0.25f, 1, face}).brightness(), Draw({0.75f, 1, face}).brightness(), 30)
        << "width " << width;
    world_.world().DestroyNow(wall);
  }
}

TEST_F(PictureTest, TheSkyRisesFromTheFogColourAtTheHorizonToTheSkyColourOverheadBehindTheScene) {
  SceneLighting& surroundings = world_.Create("Surroundings").AddComponent<SceneLighting>();
  surroundings.fogColor = {1, 0, 0, 1};
  surroundings.fogDensity = 0;
  surroundings.skyColor = {0, 0, 1, 1};
  AddBox({0, 2.5f, 0}, {0, 1, 0, 1});
  const Vector3 nearHorizon(-4, 3.8f, 100);  // 1.5 degrees above the horizon
  const Vector3 high(-4, 40, 100);           // 20 degrees up
  EXPECT_EQ(Draw(high).brightness(), 0) << "without drawSky the camera's background shows";
  surroundings.drawSky = true;
  const Pixel low = Draw(nearHorizon);
  EXPECT_GT(low.r, low.b + 80) << low.r << "," << low.g << "," << low.b;
  const Pixel top = Draw(high);
  EXPECT_GT(top.b, top.r) << top.r << "," << top.g << "," << top.b;
  const Pixel box = Draw({0, 2.5f, -0.5f});
  EXPECT_GT(box.g, box.r + 20) << "the box in front keeps its colour";
  EXPECT_GT(box.g, box.b + 20);
}

TEST_F(PictureTest, ParticlesGlowInFrontOfTheCamera) {
  SceneObject& effect = world_.Create("Sparks", {0, 1.5f, 0});
  ParticleSystem& particles = effect.AddComponent<ParticleSystem>();
  particles.playOnLoad = false;
  particles.birthSpeed = {0, 0};
  particles.birthSize = {1.5f, 1.5f};
  particles.lifetime = {5, 5};
  particles.birthColor = particles.endColor = {1, 0.5f, 0.1f, 1};
  const int before = Draw({0, 1.5f, 0}).brightness();
  particles.Emit(3);
  const Pixel glow = Draw({0, 1.5f, 0});
  EXPECT_GT(glow.brightness(), before + 150);
  EXPECT_GT(glow.r, glow.b);
}

TEST_F(PictureTest, TheUiDrawListCoversThePictureAtItsPixels) {
  UiDrawList list;
  list.screenWidth = kWidth;
  list.screenHeight = kHeight;
  // A magenta square over the top-left 40 x 40 pixels (UI pixels run from the top-left, y down).
  const UiVertex corner{0, 0, 0, 0, 255, 0, 255, 255};
  list.vertices = {corner, corner, corner, corner};
  list.vertices[1].x = 40;
  list.vertices[2].x = 40;
  list.vertices[2].y = 40;
  list.vertices[3].y = 40;
  list.indices = {0, 1, 2, 0, 2, 3};
  list.commands = {{nullptr, 0, 6}};
  render_->SetOverlay([&list] { return &list; });
  world_.Step();
  const Texture frame = render_->CaptureFrame();
  const auto pixel = [&](int x, int row) {
    const std::size_t at = (static_cast<std::size_t>(row) * frame.width + x) * 4;
    return Pixel{frame.pixels[at], frame.pixels[at + 1], frame.pixels[at + 2]};
  };
  const Pixel inside = pixel(20, 20);
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(inside.g, 0);
  EXPECT_EQ(inside.b, 255);
  const Pixel outside = pixel(60, 20);
  EXPECT_FALSE(outside.r == 255 && outside.b == 255 && outside.g == 0);
}

}  // namespace
}  // namespace engine
