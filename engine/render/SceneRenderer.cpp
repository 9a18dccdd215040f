/*
 * Draws one frame from what the RenderSystem lists: DrawFrame gathers the meshes into a FrameView,
 * then runs the shadow, scene, post-processing and UI passes in that order. The shadow pass fills
 * the depth texture that the scene pass samples, and the scene pass fills the picture that
 * post-processing brings to window size. Both mesh passes share one item list but cull it
 * separately, against the light and against the camera. The passes set GL state as they go, so
 * several steps restore what the next one relies on.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

Vector3 Rgb(const Color& color) {
  return {color.r, color.g, color.b};
}

// The six planes of a view-projection, each as (normal, distance) with the inside positive.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& viewProjection) {
  // glm stores columns, so after transposing, m[i] is row i. A visible point has clip x between -w
  // and w; the left plane, w + x >= 0, is therefore row 3 plus row 0.
  const Matrix4 m = glm::transpose(viewProjection);
  std::array<Vector4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (Vector4& plane : planes) {
    // With normals of length one, the dot product below is a distance in world units and can be
    // compared with a radius.
    plane /= glm::length(Vector3(plane));
  }
  return planes;
}

// Rejects a sphere once it lies wholly behind one plane. With the centre 2 m outside, a radius of
// 3 is kept (-2 >= -3) and a radius of 1 is rejected. A sphere just outside a corner may pass,
// which costs a draw but loses nothing from the picture.
bool SphereVisible(const std::array<Vector4, 6>& planes, const Vector3& centre, float radius) {
  return std::all_of(planes.begin(), planes.end(), [&](const Vector4& plane) {
    return glm::dot(Vector3(plane), centre) + plane.w >= -radius;
  });
}

struct Surroundings {
  Color sky;
  Color ground;
  float intensity;
  Color fog;
  float fogDensity;
};

// Negative intensity becomes 0 here, while fog density is passed on as it is and clamped when
// DrawScene sets the uniform.
Surroundings SurroundingsOf(const SceneLighting* settings) {
  if (!settings) {
    return {SceneLighting::kDefaultAmbientSky, SceneLighting::kDefaultAmbientGround,
            SceneLighting::kDefaultAmbientIntensity, SceneLighting::kDefaultFog,
            SceneLighting::kDefaultFogDensity};
  }
  return {settings->ambientSkyColor, settings->ambientGroundColor, std::max(settings->ambientIntensity, 0.0f),
          settings->fogColor, settings->fogDensity};
}

// Borrows its pointers from the renderers and meshes, so an item must not outlive the frame it was
// gathered for.
struct DrawItem {
  const Renderer* renderer;
  const Mesh* mesh;
  const Material* material;
  Matrix4 model;
  Vector3 centre;
  float radius;
  float scale;              // the model's largest stretch along an axis
  const SkinnedPose* pose;  // nullptr for a rigid mesh
  bool far = false;         // `mesh` is the renderer's stand-in for its distance
  bool coarser = false;     // `mesh` is a built-in round shape with fewer segments for its size
};

DrawItem ItemOf(const Renderer& renderer, const Mesh& mesh) {
  // The joints already lead from mesh space to world space, so the model matrix is the identity
  // and the pose's sphere is used unchanged. A mesh whose renderer has no pose takes the rigid
  // path below.
  if (const SkinnedPose* pose = mesh.skin ? renderer.skinnedPose() : nullptr) {
    return {&renderer, &mesh, &renderer.drawnMaterial(), Matrix4(1), pose->centre, pose->radius, 1, pose};
  }
  const Matrix4 model = renderer.drawMatrix();
  // Each column's length is the stretch along one axis. Taking the largest keeps the sphere around
  // the mesh under uneven scaling: half extents (1, 1, 1) stretched by (1, 2, 1) give 1.73 * 2 =
  // 3.46.
  const float scale = std::max(
      {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
  return {&renderer,
          &mesh,
          &renderer.drawnMaterial(),
          model,
          Vector3(model * Vector4(mesh.boundsCenter(), 1)),
          glm::length(mesh.boundsExtents()) * scale,
          scale,
          nullptr};
}

// A built-in round shape as coarse as the quality level lets it be at its size in the picture,
// judged at its nearest point; `pixelsPerMetreAtOneMetre` is what a metre a metre away spans.
void DrawCoarserWhereUnseen(DrawItem& item, float distance, float pixelsPerMetreAtOneMetre,
                            float tolerancePixels) {
  const float nearest = distance - item.radius;
  // A camera inside the bounding sphere leaves no positive distance to divide by, so the mesh
  // keeps its full shape.
  if (tolerancePixels <= 0 || nearest <= 0) {
    return;
  }
  // The second argument is pixels per mesh unit: scale 2 and 600 pixels at one metre, seen from 10
  // m, give 120.
  const Mesh& drawn = PrimitiveMeshes::WithinPixels(
      *item.mesh, item.scale * pixelsPerMetreAtOneMetre / nearest, tolerancePixels);
  item.coarser = &drawn != item.mesh;
  item.mesh = &drawn;
}

int ScaledSize(int windowPixels, float renderScale) {
  // 1280 pixels at a scale of 0.75 give 960. The lower limit of 1 keeps a tiny window from asking
  // for an empty picture.
  return std::max(static_cast<int>(std::lround(static_cast<float>(windowPixels) * renderScale)), 1);
}

// The distance to give a drawer choosing its far mesh, for the quality level's scale on the
// distances it switches at.
float FarMeshDistance(float metres, const QualityLevel& quality) {
  // A scale of 2 turns 100 m into 50 m, so the switch happens twice as far away. Zero or less
  // reports an infinite distance, beyond any finite switching distance.
  return quality.farDistanceScale > 0 ? metres / quality.farDistanceScale
                                      : std::numeric_limits<float>::infinity();
}

// The joints of a skinned item, or none, for the shader at hand.
void SetSkinning(ShaderProgram& shader, const DrawItem& item) {
  // Set for rigid items too, because a uniform keeps its value and would otherwise carry over from
  // a skinned mesh drawn before.
  shader.Set("uSkinned", item.pose ? 1 : 0);
  if (item.pose) {
    shader.Set("uJoints", item.pose->joints);
  }
}

std::vector<std::string> SkinningDefines() {
  // Taking the limit from MeshSkin keeps the define passed to the shaders in step with the C++
  // side.
  return {"MAX_JOINTS " + std::to_string(MeshSkin::kMaxJoints)};
}

std::vector<std::string> VertexLightingDefines() {
  std::vector<std::string> defines = SkinningDefines();
  defines.emplace_back("VERTEX_LIGHTING");
  return defines;
}

// GL ES 3.0 draws into half-float pictures only with an extension; without one the picture
// keeps 10 bits a channel and loses the light above white that bloom feeds on.
bool HalfFloatTargetsDrawable() {
  // These queries need a current GL context, and so does the constructor that calls this.
  return epoxy_is_desktop_gl() || epoxy_has_gl_extension("GL_EXT_color_buffer_float") ||
         epoxy_has_gl_extension("GL_EXT_color_buffer_half_float");
}

}  // namespace

// Worked out once in DrawFrame and then read by the passes. The items are not yet culled, since a
// mesh outside the camera's view can still cast a shadow into it.
struct SceneRenderer::FrameView {
  Camera* camera = nullptr;
  Matrix4 view{1};
  Matrix4 projection{1};
  Matrix4 viewProjection{1};
  Vector3 position{0};
  std::vector<DrawItem> items;
  QualityLevel quality;
  bool shadows = false;
  int sceneWidth = 1;  // the 3D picture's pixels
  int sceneHeight = 1;
  float pixelsPerMetreAtOneMetre = 1;  // of the 3D picture, across a metre a metre from the camera
};

SceneRenderer::SceneRenderer(const std::filesystem::path& shaderFolder)
    : lit_(shaderFolder, "lit.vert", "lit.frag", SkinningDefines()),
      litPerVertex_(shaderFolder, "lit.vert", "lit.frag", VertexLightingDefines()),
      sky_(shaderFolder, "sky.vert", "sky.frag"),
      depth_(shaderFolder, "depth.vert", "depth.frag", SkinningDefines()),
      particle_(shaderFolder, "particle.vert", "particle.frag"),
      line_(shaderFolder, "line.vert", "line.frag"),
      bright_(shaderFolder, "fullscreen.vert", "bright.frag"),
      blur_(shaderFolder, "fullscreen.vert", "blur.frag"),
      composite_(shaderFolder, "fullscreen.vert", "composite.frag"),
      ui_(shaderFolder, "ui.vert", "ui.frag"),
      post_(bright_, blur_, composite_),
      sceneFormat_(HalfFloatTargetsDrawable() ? GL_RGBA16F : GL_RGB10_A2) {}

SceneRenderer::~SceneRenderer() = default;

RenderStats SceneRenderer::DrawFrame(RenderSystem& system) {
  RenderStats stats;
  const Vector2 screen = system.screenSize();
  width_ = std::max(static_cast<int>(screen.x), 1);
  height_ = std::max(static_cast<int>(screen.y), 1);

  FrameView view;
  view.camera = Camera::main(system.world());
  view.quality = system.quality();
  // Without a main camera the window is cleared to black and the UI is still drawn, so menus work
  // in a world that has no camera.
  if (!view.camera) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawUi(system, width_, height_, stats);
    return stats;
  }
  const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
  view.view = view.camera->worldToCameraMatrix();
  view.projection = view.camera->ProjectionMatrix(aspect);
  view.viewProjection = view.projection * view.view;
  view.position = view.camera->transform().position();
  view.sceneWidth = ScaledSize(width_, view.quality.renderScale);
  view.sceneHeight = ScaledSize(height_, view.quality.renderScale);
  // For a perspective projection this matrix entry is 1 / tan(half the vertical field of view). At
  // 60 degrees and 720 pixels high that is 1.732 * 360, about 624 pixels.
  view.pixelsPerMetreAtOneMetre = view.projection[1][1] * static_cast<float>(view.sceneHeight) * 0.5f;
  for (const Renderer* renderer : system.renderers()) {
    if (const Mesh* mesh = renderer->drawnMesh(); mesh && !mesh->indices.empty()) {
      DrawItem item = ItemOf(*renderer, *mesh);
      const float distance = glm::distance(item.centre, view.position);
      item.mesh = renderer->drawnMeshAt(FarMeshDistance(distance, view.quality));
      if (item.mesh && !item.mesh->indices.empty()) {
        // Recorded before the next call, which may replace the mesh again for a different reason.
        item.far = item.mesh != mesh;
        DrawCoarserWhereUnseen(item, distance, view.pixelsPerMetreAtOneMetre,
                               view.quality.roundOutlinePixels);
        view.items.push_back(item);
      }
    }
  }
  const Light* sun = system.sun();
  // True implies that there is a sun, and both passes dereference it on that basis.
  view.shadows = view.quality.shadows && system.options().shadows && sun && sun->shadows != ShadowKind::None;

  if (view.shadows) {
    DrawShadows(system, view, stats);
  }
  DrawScene(system, view, stats);

  PostProcessSettings post;
  post.enabled = system.options().postProcessing;
  post.bloom = view.quality.bloom;
  // The settings come from the camera's own object. If the component is absent or disabled, the
  // defaults of PostProcessSettings apply.
  if (const PostProcessing* profile = view.camera->sceneObject().GetComponent<PostProcessing>();
      profile && profile->enabled()) {
    post.exposure = profile->exposure;
    post.bloomThreshold = profile->bloomThreshold;
    post.bloomIntensity = profile->bloomIntensity;
    post.vignetteIntensity = profile->vignetteIntensity;
  }
  post_.Run(scene_, post, width_, height_);
  ++stats.drawCalls;
  // Drawn after post-processing and at window size, so the render scale does not touch the UI.
  DrawUi(system, width_, height_, stats);
  return stats;
}

void SceneRenderer::DrawShadows(RenderSystem& system, const FrameView& view, RenderStats& stats) {
  const Light& sun = *system.sun();
  const Camera& camera = *view.camera;
  shadows_.Ensure(view.quality.shadowResolution);

  const float nearPlane = camera.nearClip;
  // Fitting the map to a shorter stretch of the view spends its texels on a smaller area, which
  // makes near shadows finer.
  const float farPlane = std::min(view.quality.shadowDistance, camera.farClip);
  // The clamp keeps the tangent positive and finite: it would be 0 at 0 degrees and grows without
  // limit towards 180.
  const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
  const Transform& eye = camera.transform();
  // Corners of the part of the view that gets shadows, four near and then four far. With a 60
  // degree field of view, the slice 50 m away is 0.577 * 50 = 28.9 m in half height and, at 16:9,
  // 51.3 m in half width.
  Vector3 corners[8];
  int index = 0;
  for (const float distance : {nearPlane, farPlane}) {
    const Vector3 centre = eye.position() + eye.forward() * distance;
    const Vector3 up = eye.up() * (tanHalf * distance);
    const Vector3 right = eye.right() * (tanHalf * distance * aspect);
    for (const float x : {-1.0f, 1.0f}) {
      for (const float y : {-1.0f, 1.0f}) {
        corners[index++] = centre + right * x + up * y;
      }
    }
  }
  shadows_.Fit(corners, sun.direction());

  shadows_.Begin();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more so on slopes, so that a lit surface does not
  // shadow itself through rounding.
  glPolygonOffset(1.5f, 3.0f);
  depth_.Use();
  depth_.Set("uLightMatrix", shadows_.lightMatrix());
  const std::array<Vector4, 6> planes = FrustumPlanes(shadows_.lightMatrix());
  for (const DrawItem& item : view.items) {
    // Transparent materials cast no shadow. The sphere is tested against the light's volume, so
    // casters behind the camera still count.
    if (!item.renderer->castShadows || item.material->transparent ||
        !SphereVisible(planes, item.centre, item.radius)) {
      continue;
    }
    // Uses the mesh already chosen for the camera's distance, so the shadow matches the shape that
    // is drawn.
    const GpuMesh& mesh = resources_.MeshFor(*item.mesh);
    depth_.Set("uModel", item.model);
    SetSkinning(depth_, item);
    glBindVertexArray(mesh.vertexArray);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    ++stats.shadowCasters;
  }
  glBindVertexArray(0);
  // Left on, the offset would also shift the depths of the scene pass.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawScene(RenderSystem& system, const FrameView& view, RenderStats& stats) {
  const QualityLevel& quality = view.quality;
  scene_.Ensure(view.sceneWidth, view.sceneHeight, sceneFormat_, true, quality.msaaSamples);
  scene_.BindForDrawing();

  const Color background = view.camera->backgroundColor;
  // The background is authored like every other colour; the picture is linear until the post pass.
  glClearColor(std::pow(background.r, 2.2f), std::pow(background.g, 2.2f), std::pow(background.b, 2.2f), 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // A fragment at depth 1, the value the clear leaves, still passes with LEQUAL, where LESS would
  // drop it.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);

  const Surroundings settings = SurroundingsOf(system.environment());
  const Light* sun = system.sun();

  ShaderProgram& lit = quality.vertexLighting ? litPerVertex_ : lit_;
  lit.Use();
  lit.Set("uViewProjection", view.viewProjection);
  lit.Set("uCameraPosition", view.position);
  // The shader gets the direction towards the light, the reverse of the way it shines. Without a
  // sun the colour is black, so the direction given makes no difference to the light.
  lit.Set("uToLight", sun ? -sun->direction() : Vector3(0, 1, 0));
  lit.Set("uLightColor", sun ? Rgb(sun->color) * std::max(sun->intensity, 0.0f) : Vector3(0));
  lit.Set("uAmbientSky", Rgb(settings.sky) * settings.intensity);
  lit.Set("uAmbientGround", Rgb(settings.ground) * settings.intensity);
  lit.Set("uFogColor", Rgb(settings.fog));
  lit.Set("uFogDensity", std::max(settings.fogDensity, 0.0f));
  lit.Set("uTexture", 0);
  lit.Set("uShadowMap", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, view.shadows ? shadows_.depthTexture() : 0);
  if (view.shadows) {
    lit.Set("uLightMatrix", shadows_.lightMatrix());
    lit.Set("uShadowStrength", std::clamp(sun->shadowStrength, 0.0f, 1.0f));
    lit.Set("uShadowBias", std::max(sun->shadowBias, 0.0f));
    lit.Set("uShadowTexel", 1.0f / static_cast<float>(shadows_.resolution()));
    // Expressed in shadow texels so that it follows the map's resolution: a texel covering 0.05 m
    // gives an offset of 0.075 m.
    lit.Set("uShadowNormalOffset", shadows_.texelWorldSize() * 1.5f);
    lit.Set("uShadowTaps", sun->shadows == ShadowKind::Soft ? quality.shadowFilterTaps : 1);
    lit.Set("uShadowDistance", quality.shadowDistance);
  }
  // The draw calls below bind their pictures without choosing a unit, so unit 0 has to be active
  // again or they would replace the shadow map.
  glActiveTexture(GL_TEXTURE0);

  // What the meshes without part colours read from the attribute: white.
  glVertexAttrib4f(kPartColorAttribute, 1, 1, 1, 1);

  const std::array<Vector4, 6> planes = FrustumPlanes(view.viewProjection);
  std::vector<const DrawItem*> opaque;
  std::vector<const DrawItem*> transparent;
  for (const DrawItem& item : view.items) {
    if (!SphereVisible(planes, item.centre, item.radius)) {
      continue;
    }
    // A sphere of radius r at distance d spans 2 r pixels-per-metre-at-one-metre / d of the picture.
    if (2 * item.radius * view.pixelsPerMetreAtOneMetre <
        quality.smallestDrawnPixels * glm::distance(item.centre, view.position)) {
      // A radius of 0.1 m with 600 pixels at one metre, 100 m away, spans 1.2 pixels and is left
      // out when the limit is 2. Comparing products avoids dividing by a distance of zero.
      ++stats.leftOutAsSmall;
      continue;
    }
    stats.farMeshes += item.far ? 1 : 0;
    stats.coarserShapes += item.coarser ? 1 : 0;
    (item.material->transparent ? transparent : opaque).push_back(&item);
  }
  // Near surfaces go first so that the depth test discards what they hide. Transparent ones go far
  // to near because each blends over what is already there.
  SortNearToFar(opaque, view.position);
  SortFarToNear(transparent, view.position);

  // Lives outside the lambda so that the count runs on across meshes and their parts.
  int drawsSinceSubmit = 0;
  const auto draw = [&](const DrawItem& item) {
    const Material& material = *item.material;
    lit.Set("uModel", item.model);
    // The inverse transpose keeps normals at right angles to their surface when the model is
    // stretched unevenly.
    lit.Set("uNormalMatrix", glm::transpose(glm::inverse(item.model)));
    SetSkinning(lit, item);
    lit.Set("uEmission", Rgb(material.emission));
    lit.Set("uEmissionIntensity", std::max(material.emissionIntensity, 0.0f));
    lit.Set("uTiling", material.tiling);
    lit.Set("uBoxMapping", material.mapping == TextureMapping::Box ? 1 : 0);
    lit.Set("uUnlit", material.unlit ? 1 : 0);
    lit.Set("uShadows", view.shadows && item.renderer->receiveShadows ? 1 : 0);
    const GpuMesh& mesh = resources_.MeshFor(*item.mesh);
    glBindVertexArray(mesh.vertexArray);
    // A mesh file's parts each have their own colour, tinted by the material (a hit flash). Lit
    // once a vertex, the parts' colours may come with the vertices and the mesh goes in one call:
    // on a software rasteriser a draw's own set-up costs as much as some hundred triangles.
    const MeshPart whole{0, static_cast<std::uint32_t>(mesh.indexCount), Color{}, std::nullopt, nullptr};
    const std::vector<MeshPart>& fileParts = item.mesh->parts;
    const bool inOneCall = fileParts.empty() || (quality.vertexLighting && mesh.colorBuffer != 0);
    const std::span<const MeshPart> parts =
        inOneCall ? std::span<const MeshPart>(&whole, 1) : std::span<const MeshPart>(fileParts);
    for (const MeshPart& part : parts) {
      const Color& tint = material.color;
      lit.Set("uColor", Vector4(tint.r * part.baseColor.r, tint.g * part.baseColor.g,
                                tint.b * part.baseColor.b, tint.a * part.baseColor.a));
      // A part's own smoothness wins over the material's, and its own texture does likewise below.
      // With neither texture, white is bound, which leaves the colour as it is when multiplied.
      lit.Set("uSmoothness", std::clamp(part.smoothness.value_or(material.smoothness), 0.0f, 1.0f));
      const Texture* picture = part.texture ? part.texture.get() : material.texture.Get();
      glBindTexture(GL_TEXTURE_2D, picture ? resources_.TextureFor(*picture) : resources_.whiteTexture());
      glDrawElements(
          GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
          reinterpret_cast<void*>(static_cast<std::uintptr_t>(part.firstIndex) * sizeof(std::uint32_t)));
      ++stats.drawCalls;
      // With a setting of 50 the commands are flushed after draws 50, 100 and so on. Zero or less
      // turns this off.
      if (quality.submitEveryDraws > 0 && ++drawsSinceSubmit >= quality.submitEveryDraws) {
        glFlush();
        drawsSinceSubmit = 0;
      }
    }
    stats.triangles += mesh.indexCount / 3;
  };
  for (const DrawItem* item : opaque) {
    draw(*item);
  }
  // Placed between the two lists so that transparent surfaces blend over the sky and not over the
  // background colour.
  if (const SceneLighting* environment = system.environment(); environment && environment->drawSky) {
    DrawSky(*environment, sun, view, stats);
    // DrawSky leaves its own program in use, and the uniforms set for the transparent meshes
    // belong to this one.
    lit.Use();
  }
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by nearer opaque ones but write no depth, so they
    // cannot block particles or each other.
    glDepthMask(GL_FALSE);
    for (const DrawItem* item : transparent) {
      draw(*item);
    }
    // Must be on again before the next frame, because glClear leaves depth untouched while depth
    // writes are masked.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);

  const Transform& eye = view.camera->transform();
  stats.particles = particles_.Draw(system.particleSystems(), particle_, view.viewProjection, view.position,
                                    eye.right(), eye.up());
  if (DebugDraw::enabled()) {
    lines_.Draw(DebugDraw::lines(), line_, view.viewProjection);
  }
  // Comes last so that meshes, particles and debug lines are all in the colour texture that
  // post-processing reads.
  scene_.Resolve();
}

// After the opaque surfaces, so the sky is shaded only where none of them is in front of it.
void SceneRenderer::DrawSky(const SceneLighting& settings, const Light* sun, const FrameView& view,
                            RenderStats& stats) {
  sky_.Use();
  // Lets the shader turn a position on the screen back into a point in the world, and so into a
  // viewing direction.
  sky_.Set("uInverseViewProjection", glm::inverse(view.viewProjection));
  sky_.Set("uCameraPosition", view.position);
  sky_.Set("uSkyColor", Rgb(settings.skyColor));
  sky_.Set("uHorizonColor", Rgb(settings.fogColor));
  sky_.Set("uToLight", sun ? -sun->direction() : Vector3(0, 1, 0));
  sky_.Set("uLightColor", sun ? Rgb(sun->color) * std::max(sun->intensity, 0.0f) : Vector3(0));
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // the triangle winds the other way round from the scene's front faces
  post_.DrawFullscreen();
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  ++stats.drawCalls;
}

void SceneRenderer::DrawUi(RenderSystem& system, int width, int height, RenderStats& stats) {
  // No provider, or one that returns nullptr, means no UI and no added draw calls this frame.
  if (const UiDrawList* list = system.overlay()) {
    stats.drawCalls += uiBatch_.Draw(*list, ui_, resources_, width, height);
  }
}

// Reads the window's framebuffer at the size of the last DrawFrame. Call it before the buffers are
// swapped, as the back buffer's content is undefined afterwards.
Texture SceneRenderer::CaptureFrame() const {
  Texture frame;
  frame.width = width_;
  frame.height = height_;
  frame.pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  std::vector<std::uint8_t> bottomUp(frame.pixels.size());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Rows arrive without padding, which the row size computed below depends on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const auto rowBytes = static_cast<std::size_t>(width_) * 4;
  for (int row = 0; row < height_; ++row) {
    // GL returns the bottom row first, so the rows are reversed: at a height of 720, row 0 is
    // copied from row 719.
    std::copy_n(bottomUp.begin() +
                    static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height_ - 1 - row) * rowBytes),
                rowBytes,
                frame.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowBytes));
  }
  return frame;
}

}  // namespace engine
