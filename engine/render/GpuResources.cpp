/*
 * Keeps one set of GL objects per mesh or picture, keyed by the CPU object's address, and uploads
 * lazily when a caller asks for it. MeshFor compares element counts to decide whether an entry
 * still fits, while both TextureFor overloads go through UploadedOnce, which compares version
 * numbers before handing over to Upload. A white 1x1 texture, made at construction, stands in for
 * pictures without usable pixels. Construction, lookups and destruction all issue GL calls, so the
 * context must be current for each.
 */
#include "engine/render/GpuResources.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// GL ignores the name 0, so meshes without a skin or colour buffer need no special case. The reset
// matters because MeshFor refills the same entry, and a stale optional name would otherwise
// survive into it.
void DeleteMesh(GpuMesh& mesh) {
  glDeleteVertexArrays(1, &mesh.vertexArray);
  glDeleteBuffers(1, &mesh.vertexBuffer);
  glDeleteBuffers(1, &mesh.indexBuffer);
  glDeleteBuffers(1, &mesh.skinBuffer);
  glDeleteBuffers(1, &mesh.colorBuffer);
  mesh = {};
}

// Attributes 3 and 4: the joints (as floats, exact up to 2^24) and weights of each vertex.
void UploadSkin(GpuMesh& gpu, const MeshSkin& skin) {
  // The caller must have its vertex array bound: the attribute calls below record into it, each
  // capturing the buffer bound to GL_ARRAY_BUFFER at that moment.
  glGenBuffers(1, &gpu.skinBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.skinBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.vertices.size() * sizeof(SkinVertex)),
               skin.vertices.data(), GL_STATIC_DRAW);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(SkinVertex));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<void*>(offsetof(SkinVertex, joints)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<void*>(offsetof(SkinVertex, weights)));
}

// Expects one colour per vertex, in vertex order, and the mesh's vertex array still bound.
void UploadPartColors(GpuMesh& gpu, const std::vector<Color>& colors) {
  glGenBuffers(1, &gpu.colorBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.colorBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colors.size() * sizeof(Color)), colors.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPartColorAttribute);
  glVertexAttribPointer(kPartColorAttribute, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(Color)),
                        nullptr);
}

}  // namespace

GpuResources::GpuResources() {
  const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
  // A throwaway slot: only the name is kept, in white_, outside textures_, so the destructor
  // deletes it separately.
  GpuTexture slot;
  white_ = Upload(slot, 1, 1, white.data(), 1, false, true, false);
}

GpuResources::~GpuResources() {
  for (auto& [mesh, gpu] : meshes_) {
    DeleteMesh(gpu);
  }
  for (auto& [texture, gpu] : textures_) {
    glDeleteTextures(1, &gpu.name);
  }
  glDeleteTextures(1, &white_);
}

const GpuMesh& GpuResources::MeshFor(const Mesh& mesh) {
  // Creates an empty entry on first sight, with vertexArray 0 meaning not uploaded. References
  // into an unordered_map survive rehashing, so adding other meshes does not invalidate the
  // returned one.
  GpuMesh& gpu = meshes_[&mesh];
  if (gpu.vertexArray != 0 && gpu.vertexCount == mesh.vertices.size() &&
      gpu.indexCount == static_cast<GLsizei>(mesh.indices.size())) {
    return gpu;
  }
  if (gpu.vertexArray != 0) {
    DeleteMesh(gpu);
  }
  glGenVertexArrays(1, &gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glGenBuffers(1, &gpu.indexBuffer);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  // The index buffer binding is part of the vertex array's state, so it must be bound after the
  // array is and stay bound until the array is released.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Skin data goes up only with exactly one entry per vertex, since one index fetches all
  // attributes; otherwise attributes 3 and 4 stay disabled and skinBuffer stays 0.
  if (mesh.skin && mesh.skin->vertices.size() == mesh.vertices.size()) {
    UploadSkin(gpu, *mesh.skin);
  }
  if (const std::vector<Color> colors = mesh.PartColorsByVertex(); !colors.empty()) {
    UploadPartColors(gpu, colors);
  }
  // Unbinding keeps later buffer and attribute calls from altering this mesh's array.
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
  gpu.vertexCount = mesh.vertices.size();
  return gpu;
}

GLuint GpuResources::TextureFor(const Texture& texture) {
  return UploadedOnce(texture, true, texture.repeat, true);
}

GLuint GpuResources::TextureFor(const UiTexture& texture) {
  return UploadedOnce(texture, false, false, false);
}

template <class Picture>
GLuint GpuResources::UploadedOnce(const Picture& picture, bool flipRows, bool repeat, bool mipmaps) {
  GpuTexture& slot = textures_[&picture];
  if (slot.name != 0 && slot.version == picture.version) {
    return slot.name;
  }
  // Four bytes per pixel are required, so a 2x2 picture needs at least 16. Widening before
  // multiplying avoids int overflow. The white name is not stored in the slot, so the picture is
  // checked again on the next call and the shared texture is never deleted through textures_.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() <
          static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
    return white_;
  }
  return Upload(slot, picture.width, picture.height, picture.pixels.data(), picture.version, flipRows, repeat,
                mipmaps);
}

GLuint GpuResources::Upload(GpuTexture& slot, int width, int height, const std::uint8_t* pixels,
                            std::uint64_t version, bool flipRows, bool repeat, bool mipmaps) {
  // An existing name is kept on re-upload; glTexImage2D replaces its storage, so the size may
  // change.
  if (slot.name == 0) {
    glGenTextures(1, &slot.name);
  }
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  // Declared outside the branch because `pixels` may point into it until glTexImage2D has copied
  // the data.
  std::vector<std::uint8_t> flipped;
  if (flipRows) {
    flipped.resize(rowBytes * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
      // Row 0 takes the last source row: with height 3, rows 0, 1, 2 come from 2, 1, 0.
      std::copy_n(pixels + static_cast<std::size_t>(height - 1 - row) * rowBytes, rowBytes,
                  flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowBytes));
    }
    pixels = flipped.data();
  }
  glBindTexture(GL_TEXTURE_2D, slot.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete, so this must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  // Leaves the active unit with no 2D texture, so callers bind the returned name themselves.
  glBindTexture(GL_TEXTURE_2D, 0);
  slot.version = version;
  return slot.name;
}

}  // namespace engine
