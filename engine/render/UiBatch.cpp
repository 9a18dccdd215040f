/*
 * Draws a UI draw list through one vertex array whose layout is fixed at construction and whose
 * vertex and index buffers are refilled by each draw. Draw checks the list, sets the GL state,
 * uploads both arrays whole and then issues one indexed call per usable command. It leaves
 * blending, depth testing and face culling off, so a later pass has to enable what it needs.
 */
#include "engine/render/UiBatch.h"

#include <cstddef>

#include "engine/render/GpuResources.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

UiBatch::UiBatch() {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The element buffer binding is stored in the vertex array, so Draw gets it back by binding the
  // array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  // Normalised: colour bytes 0..255 reach the shader as 0..1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                        reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glBindVertexArray(0);
}

UiBatch::~UiBatch() {
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

int UiBatch::Draw(const UiDrawList& list, ShaderProgram& shader, GpuResources& resources, int screenWidth,
                  int screenHeight) {
  if (list.commands.empty() || list.vertices.empty() || list.indices.empty()) {
    return 0;
  }
  for (const std::uint32_t index : list.indices) {
    if (index >= list.vertices.size()) {
      return 0;  // a broken list draws nothing rather than reading past its vertices
    }
  }
  glViewport(0, 0, screenWidth, screenHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 =
  // 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader.Use();
  // The viewport uses the real size but the shader gets the layout's; a list without a size falls
  // back to the real one.
  const float layoutWidth =
      list.screenWidth > 0 ? static_cast<float>(list.screenWidth) : static_cast<float>(screenWidth);
  const float layoutHeight =
      list.screenHeight > 0 ? static_cast<float>(list.screenHeight) : static_cast<float>(screenHeight);
  shader.Set("uScreenSize", Vector2(layoutWidth, layoutHeight));
  shader.Set("uTexture", 0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  int drawCalls = 0;
  for (const UiDrawCommand& command : list.commands) {
    // With 12 indices, a command starting at 6 with 6 passes; one starting at 9 with 6 is skipped.
    if (command.indexCount == 0 ||
        static_cast<std::size_t>(command.firstIndex) + command.indexCount > list.indices.size()) {
      continue;
    }
    glBindTexture(GL_TEXTURE_2D,
                  command.texture ? resources.TextureFor(*command.texture) : resources.whiteTexture());
    // The last argument is a byte offset into the bound index buffer: firstIndex 6 becomes 24.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::size_t>(command.firstIndex) * sizeof(std::uint32_t)));
    ++drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  return drawCalls;
}

}  // namespace engine
