/*
 * Records the attribute layout in a vertex array once, at construction, so each draw only binds
 * it, refills the buffer and issues one call. Both the constructor and the draw leave vertex array
 * 0 bound.
 */
#include "engine/render/StreamVertexArray.h"

namespace engine {

StreamVertexArray::StreamVertexArray(std::size_t vertexBytes, std::initializer_list<Attribute> attributes) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  GLuint location = 0;
  for (const Attribute& attribute : attributes) {
    glEnableVertexAttribArray(location);
    // The vertex array remembers the buffer bound to GL_ARRAY_BUFFER at this call, so the buffer
    // has to be bound before the loop.
    glVertexAttribPointer(location, attribute.floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(vertexBytes),
                          reinterpret_cast<void*>(attribute.offset));
    ++location;
  }
  glBindVertexArray(0);
}

StreamVertexArray::~StreamVertexArray() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void StreamVertexArray::DrawBytes(GLenum mode, const void* bytes, std::size_t byteCount,
                                  std::size_t vertexCount) {
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(byteCount), bytes, GL_STREAM_DRAW);
  glDrawArrays(mode, 0, static_cast<GLsizei>(vertexCount));
  glBindVertexArray(0);
}

}  // namespace engine
