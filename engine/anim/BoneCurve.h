#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/HumanoidBone.h"
#include "engine/core/Math.h"

namespace engine {

enum class CurveProperty { Position, Rotation };  // the bone's local position or local rotation
enum class CurveInterpolation { Linear, Step };   // Step holds each key until the next one

template <>
struct EnumNames<CurveProperty> {
  static constexpr std::array<std::pair<CurveProperty, const char*>, 2> kValues{
      {{CurveProperty::Position, "Position"}, {CurveProperty::Rotation, "Rotation"}}};
};

template <>
struct EnumNames<CurveInterpolation> {
  static constexpr std::array<std::pair<CurveInterpolation, const char*>, 2> kValues{
      {{CurveInterpolation::Linear, "Linear"}, {CurveInterpolation::Step, "Step"}}};
};

// The bone a curve animates: a path of object names below the animator's object ("" is the
// animator's object itself), or a humanoid bone resolved through the animator's bone map.
struct CurveTarget {
  std::string path;
  std::optional<HumanoidBone> humanBone;
};

// Keyframes of one property of one bone. Keys are in strictly increasing time; before the first
// key the curve holds the first value, after the last key the last value.
class BoneCurve {
 public:
  static BoneCurve Positions(CurveTarget target, CurveInterpolation interpolation, std::vector<float> times,
                             std::vector<Vector3> values);
  static BoneCurve Rotations(CurveTarget target, CurveInterpolation interpolation, std::vector<float> times,
                             std::vector<Quaternion> values);

  [[nodiscard]] const CurveTarget& target() const { return target_; }
  [[nodiscard]] CurveProperty property() const { return property_; }

  [[nodiscard]] Vector3 NearestPoint(float time) const;
  [[nodiscard]] Quaternion SampleRotation(float time) const;

 private:
  BoneCurve(CurveTarget target, CurveProperty property, CurveInterpolation interpolation,
            std::vector<float> times);

  struct Span {
    std::size_t from = 0;
    std::size_t to = 0;
    float fraction = 0;  // 0 at `from`, 1 at `to`
  };
  [[nodiscard]] Span Locate(float time) const;

  // The arc between two neighbouring rotation keys: what a spherical blend between them works out
  // again at every sample, worked out once. The keys share a hemisphere, so no arc is the long way.
  struct Arc {
    bool nearlyEqual = false;  // so close that they are blended linearly
    float angle = 0;           // radians
    float sine = 0;            // of the angle
  };
  void MeasureArcs();

  CurveTarget target_;
  CurveProperty property_;
  CurveInterpolation interpolation_;
  std::vector<float> times_;
  std::vector<Vector3> positions_;
  std::vector<Quaternion> rotations_;  // each in the hemisphere of its predecessor: shortest arcs
  std::vector<Arc> arcs_;              // [i]: from key i to key i + 1
};

}  // namespace engine
