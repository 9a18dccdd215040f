#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include <epoxy/gl.h>

namespace engine {

// A vertex array and its buffer for vertices made anew every frame (debug lines, particles): the
// float attributes are laid out once, at locations 0, 1, 2… in the order given, and each draw
// uploads the vertices and draws them in one call. Needs a current GL context.
class StreamVertexArray {
 public:
  struct Attribute {
    GLint floats;        // 1..4
    std::size_t offset;  // bytes into the vertex (offsetof)
  };

  StreamVertexArray(std::size_t vertexBytes, std::initializer_list<Attribute> attributes);
  ~StreamVertexArray();
  StreamVertexArray(const StreamVertexArray&) = delete;
  StreamVertexArray& operator=(const StreamVertexArray&) = delete;

  // `mode` is GL_LINES, GL_TRIANGLES…; Vertex must be the layout given at construction.
  template <typename Vertex>
  void Draw(GLenum mode, const std::vector<Vertex>& vertices) {
    DrawBytes(mode, vertices.data(), vertices.size() * sizeof(Vertex), vertices.size());
  }

 private:
  void DrawBytes(GLenum mode, const void* bytes, std::size_t byteCount, std::size_t vertexCount);

  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
};

}  // namespace engine
