/*
 * Writes UI shapes into the draw list, flipping both y axes on the way. Vertices and indices are
 * appended, and CurrentCommand decides whether a triangle extends the last draw command or starts
 * a new one.
 */
#include "engine/ui/UiGeometry.h"

#include <cmath>

namespace engine {
namespace {

// Clamps first, since a value outside 0..1 would not fit the byte; 0.5 gives 127.5 and rounds to
// 128.
std::uint8_t Channel(float value) {
  return static_cast<std::uint8_t>(std::lround(math::Clamp01(value) * 255.0f));
}

}  // namespace

std::uint32_t UiGeometry::AddVertex(const Vector2& position, const Vector2& uv, const Color& color) {
  UiVertex vertex;
  vertex.x = position.x;
  // On a screen 1080 high, y = 1000 from the bottom becomes 80 from the top.
  vertex.y = static_cast<float>(list_.screenHeight) - position.y;
  vertex.u = uv.x;
  vertex.v = 1.0f - uv.y;
  vertex.r = Channel(color.r);
  vertex.g = Channel(color.g);
  vertex.b = Channel(color.b);
  vertex.a = Channel(color.a);
  list_.vertices.push_back(vertex);
  return static_cast<std::uint32_t>(list_.vertices.size() - 1);
}

void UiGeometry::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // Fetched before the indices go in, because a new command takes the current index count as its
  // firstIndex.
  UiDrawCommand& command = CurrentCommand();
  list_.indices.insert(list_.indices.end(), {a, b, c});
  command.indexCount += 3;
}

void UiGeometry::AddQuad(const Rect& rect, const Rect& uvRect, const Color& color) {
  const std::uint32_t bottomLeft = AddVertex(rect.min(), uvRect.min(), color);
  const std::uint32_t bottomRight =
      AddVertex({rect.xMax(), rect.yMin()}, {uvRect.xMax(), uvRect.yMin()}, color);
  const std::uint32_t topRight = AddVertex(rect.max(), uvRect.max(), color);
  const std::uint32_t topLeft = AddVertex({rect.xMin(), rect.yMax()}, {uvRect.xMin(), uvRect.yMax()}, color);
  // Both triangles share the bottomLeft to topRight diagonal, so four vertices are enough.
  AddTriangle(bottomLeft, topRight, bottomRight);
  AddTriangle(bottomLeft, topLeft, topRight);
}

UiDrawCommand& UiGeometry::CurrentCommand() {
  if (list_.commands.empty() || list_.commands.back().texture != texture_) {
    UiDrawCommand command;
    command.texture = texture_;
    command.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
    list_.commands.push_back(command);
  }
  return list_.commands.back();
}

}  // namespace engine
