/*
 * Turns an image into textured triangles for one frame. Populate picks the texture, then emits a
 * whole quad, a cropped quad for a bar, or a triangle fan around the centre for a radial fill.
 * Each vertex's texture coordinates match its place in the full rectangle, so a partial fill
 * uncovers the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/ui/UiGeometry.h"

namespace engine {
namespace {

constexpr float kFullTurn = 360.0f;  // degrees

struct FanPoint {
  float angle = 0;  // degrees swept from the start direction
  Vector2 unit{0};  // on the boundary of the square -1..1
};

// Directions in the square -1..1, by the angle of standard orientation (0 = right, 90 = up).
Vector2 SquareBoundaryPoint(float degrees) {
  const float radians = glm::radians(degrees);
  const Vector2 direction{std::cos(radians), std::sin(radians)};
  // Dividing by the larger component pushes the direction out to the square: 45 degrees gives (1,
  // 1). That component is at least about 0.7, so it is never zero.
  return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

float RadialStartAngle(int origin) {
  switch (origin) {
    case 1:
      return 0;  // right
    case 2:
      return 90;  // top
    case 3:
      return 180;  // left
    default:
      return 270;  // bottom
  }
}

// The outline of the swept sector: its start, every corner it passes, its end.
std::vector<FanPoint> RadialOutline(int origin, bool clockwise, float sweep) {
  const float start = RadialStartAngle(origin);
  const float direction = clockwise ? -1.0f : 1.0f;
  // Swept angles always grow from 0; this turns them back into standard orientation for either
  // direction.
  const auto absolute = [&](float swept) { return start + direction * swept; };

  std::vector<FanPoint> outline{{0, SquareBoundaryPoint(start)}};
  std::vector<float> corners;
  for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Degrees travelled before reaching the corner. From the bottom (270) clockwise, the corner at
    // 225 comes after 45 and the one at 315 after 315. A 90 degree sweep thus passes only the
    // first, giving points at 0, 45 and 90.
    const float swept = math::Repeat(direction * (corner - start), kFullTurn);
    // A corner exactly at the end is left out, since the end point is added separately.
    if (swept < sweep) {
      corners.push_back(swept);
    }
  }
  // The loop above finds corners in fixed order, here 225, 135, 45, 315, but the fan needs them in
  // sweep order.
  std::sort(corners.begin(), corners.end());
  for (const float swept : corners) {
    outline.push_back({swept, SquareBoundaryPoint(absolute(swept))});
  }
  outline.push_back({sweep, SquareBoundaryPoint(absolute(sweep))});
  return outline;
}

Rect FullUv() {
  return Rect{0, 0, 1, 1};
}

}  // namespace

void Image::Reflect(TypeBuilder<Image>& type) {
  type.Name("Image")
      .Inherits<Graphic>()
      .Field("sprite", &Image::sprite_)
      .Field("type", &Image::type_)
      .Field("fillKind", &Image::fillKind_)
      .Field("fillFrom", &Image::fillFrom_)
      .Field("clockwise", &Image::clockwise_)
      .Field("fillAmount", &Image::fillAmount_);
}

float Image::fillAmount() const {
  // Clamped on reading too, because Reflect registers the raw field, which can be filled without
  // the setter.
  return math::Clamp01(fillAmount_);
}

void Image::SetFillAmount(float amount) {
  // NaN passes through comparisons unpredictably, so it is stored as an empty fill.
  fillAmount_ = std::isnan(amount) ? 0.0f : math::Clamp01(amount);
}

void Image::Populate(UiGeometry& geometry, const GraphicContext& context) const {
  geometry.SetTexture(sprite_ ? &sprite_->texture() : nullptr);
  const Rect& rect = context.screenRect;
  if (type_ == Type::Simple) {
    geometry.AddQuad(rect, FullUv(), context.color);
    return;
  }
  const float amount = fillAmount();
  // An empty fill adds no geometry at all.
  if (amount <= 0) {
    return;
  }
  if (fillKind_ == FillKind::Radial360) {
    PopulateRadial(geometry, rect, context.color, amount);
  } else {
    PopulateBar(geometry, rect, context.color, amount);
  }
}

void Image::PopulateBar(UiGeometry& geometry, const Rect& rect, const Color& color, float amount) const {
  Rect shown = rect;
  Rect uv = FullUv();
  const bool fromFarEdge = fillFrom_ == 1;
  if (fillKind_ == FillKind::Horizontal) {
    shown.width = rect.width * amount;
    uv.width = amount;
    if (fromFarEdge) {
      // Filling from the right with amount 0.25, a rectangle at x 100 and 200 wide shows x 250 to
      // 300 with u from 0.75 to 1.
      shown.x = rect.xMax() - shown.width;
      uv.x = 1 - amount;
    }
  } else {
    shown.height = rect.height * amount;
    uv.height = amount;
    if (fromFarEdge) {
      shown.y = rect.yMax() - shown.height;
      uv.y = 1 - amount;
    }
  }
  geometry.AddQuad(shown, uv, color);
}

void Image::PopulateRadial(UiGeometry& geometry, const Rect& rect, const Color& color, float amount) const {
  // Angles are measured in the unit square and stretched to the rectangle, so that a quarter of
  // the fill always covers a quarter of the picture, whatever its aspect.
  const auto vertexAt = [&](const Vector2& unit) {
    // Maps -1..1 to 0..1, so the centre lands on (0.5, 0.5); the same pair serves as position and
    // texture coordinate.
    const Vector2 uv = (unit + Vector2(1)) * 0.5f;
    return geometry.AddVertex(rect.PointAt(uv), uv, color);
  };
  const std::uint32_t centre = vertexAt(Vector2(0));
  const std::vector<FanPoint> outline = RadialOutline(fillFrom_, clockwise_, amount * kFullTurn);
  std::uint32_t previous = vertexAt(outline.front().unit);
  for (std::size_t i = 1; i < outline.size(); ++i) {
    const std::uint32_t next = vertexAt(outline[i].unit);
    // Neighbouring triangles share an edge, so n outline points make n - 1 triangles. Their
    // winding follows the fill direction.
    geometry.AddTriangle(centre, previous, next);
    previous = next;
  }
}

}  // namespace engine
