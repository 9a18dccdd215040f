#pragma once

#include <array>
#include <utility>

#include "engine/content/AssetRef.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A picture stretched over its rectangle and multiplied with `color`; plain colour without a
// sprite (a panel background). A Filled image shows only the part `fillAmount` of it: a bar that
// grows from one edge (Horizontal, Vertical) or a sector that sweeps around the centre (Radial360).
class Image final : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillKind { Horizontal, Vertical, Radial360 };

  static void Reflect(TypeBuilder<Image>& type);

  [[nodiscard]] const AssetRef<Sprite>& sprite() const { return sprite_; }
  void SetSprite(AssetRef<Sprite> sprite) { sprite_ = std::move(sprite); }
  [[nodiscard]] Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  [[nodiscard]] FillKind fillKind() const { return fillKind_; }
  void SetFillKind(FillKind method) { fillKind_ = method; }
  [[nodiscard]] int fillFrom() const { return fillFrom_; }
  void SetFillOrigin(int origin) { fillFrom_ = origin; }
  [[nodiscard]] bool clockwise() const { return clockwise_; }
  void SetFillClockwise(bool clockwise) { clockwise_ = clockwise; }
  // 0..1; values outside are clamped, so reading back gives the clamped value.
  [[nodiscard]] float fillAmount() const;
  void SetFillAmount(float amount);

  void Populate(UiGeometry& geometry, const GraphicContext& context) const override;

 private:
  void PopulateBar(UiGeometry& geometry, const Rect& rect, const Color& color, float amount) const;
  void PopulateRadial(UiGeometry& geometry, const Rect& rect, const Color& color, float amount) const;

  AssetRef<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillKind fillKind_ = FillKind::Radial360;
  // Where the fill starts: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
  // Radial360 0 = bottom, 1 = right, 2 = top, 3 = left. Other values count as 0.
  int fillFrom_ = 0;
  bool clockwise_ = true;
  float fillAmount_ = 1;  // 0..1
};

template <>
struct EnumNames<Image::Type> {
  static constexpr std::array<std::pair<Image::Type, const char*>, 2> kValues{{
      {Image::Type::Simple, "Simple"},
      {Image::Type::Filled, "Filled"},
  }};
};

template <>
struct EnumNames<Image::FillKind> {
  static constexpr std::array<std::pair<Image::FillKind, const char*>, 3> kValues{{
      {Image::FillKind::Horizontal, "Horizontal"},
      {Image::FillKind::Vertical, "Vertical"},
      {Image::FillKind::Radial360, "Radial360"},
  }};
};

}  // namespace engine
