#pragma once

#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

namespace engine {

class Mesh;
struct Texture;
struct UiTexture;

// Attribute 5 of a mesh whose parts' colours its vertices carry, read by the shaders that light
// once a vertex; unset, it reads as white.
inline constexpr GLuint kPartColorAttribute = 5;

struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLuint skinBuffer = 0;   // joints and weights of a skinned mesh's vertices
  GLuint colorBuffer = 0;  // the part colour of each vertex (Mesh::PartColorsByVertex); 0: none
  GLsizei indexCount = 0;
  std::size_t vertexCount = 0;  // with indexCount, tells a reused address from the mesh uploaded
};

// GPU copies of meshes and pictures, made on first use and kept while the renderer lives. A
// picture is uploaded again when its version changes. Needs a current GL context.
class GpuResources {
 public:
  GpuResources();
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  const GpuMesh& MeshFor(const Mesh& mesh);
  // Mesh pictures: uv v = 0 is the bottom row, so rows are uploaded bottom up.
  GLuint TextureFor(const Texture& texture);
  // UI pictures: v = 0 is the top row.
  GLuint TextureFor(const UiTexture& texture);
  [[nodiscard]] GLuint whiteTexture() const { return white_; }

 private:
  struct GpuTexture {
    GLuint name = 0;
    std::uint64_t version = 0;
  };
  // The picture's texture, uploaded again only when its version changed; white for an empty one.
  template <class Picture>
  GLuint UploadedOnce(const Picture& picture, bool flipRows, bool repeat, bool mipmaps);
  GLuint Upload(GpuTexture& slot, int width, int height, const std::uint8_t* pixels, std::uint64_t version,
                bool flipRows, bool repeat, bool mipmaps);

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const void*, GpuTexture> textures_;
  GLuint white_ = 0;
};

}  // namespace engine
