/*
 * Builds keyframe curves and samples them at a given time. Each factory goes through the private
 * constructor for what the two kinds share, then fills its own value list; rotation curves also
 * have their arcs measured there. Sampling starts in Locate, which turns a time into two key
 * indices and a fraction, and the samplers blend the values at those indices.
 */
#include "engine/anim/BoneCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

BoneCurve::BoneCurve(CurveTarget target, CurveProperty property, CurveInterpolation interpolation,
                     std::vector<float> times)
    : target_(std::move(target)),
      property_(property),
      interpolation_(interpolation),
      times_(std::move(times)) {}

BoneCurve BoneCurve::Positions(CurveTarget target, CurveInterpolation interpolation, std::vector<float> times,
                               std::vector<Vector3> values) {
  BoneCurve curve(std::move(target), CurveProperty::Position, interpolation, std::move(times));
  curve.positions_ = std::move(values);
  return curve;
}

BoneCurve BoneCurve::Rotations(CurveTarget target, CurveInterpolation interpolation, std::vector<float> times,
                               std::vector<Quaternion> values) {
  BoneCurve curve(std::move(target), CurveProperty::Rotation, interpolation, std::move(times));
  // A quaternion and its negative are the same rotation, so a key is flipped when its dot product
  // with the key before is negative. The loop must run forward, as each key is compared with a
  // predecessor that may itself have been flipped.
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = glm::normalize(values[i]);
    if (i > 0 && glm::dot(values[i - 1], values[i]) < 0) {
      values[i] = -values[i];
    }
  }
  curve.rotations_ = std::move(values);
  curve.MeasureArcs();
  return curve;
}

void BoneCurve::MeasureArcs() {
  // As glm::slerp measures them, so that a sample comes out the same to the bit.
  arcs_.resize(rotations_.empty() ? 0 : rotations_.size() - 1);
  for (std::size_t i = 0; i < arcs_.size(); ++i) {
    Arc& arc = arcs_[i];
    const float cosine = glm::dot(rotations_[i], rotations_[i + 1]);
    // Near a cosine of 1 the sine nears 0 and could not be divided by, so SampleRotation leaves
    // such arcs to glm::slerp and never reads their angle or sine.
    arc.nearlyEqual = cosine > 1 - glm::epsilon<float>();
    arc.angle = std::acos(cosine);
    arc.sine = std::sin(arc.angle);
  }
}

BoneCurve::Span BoneCurve::Locate(float time) const {
  // Finds the first key later than the time, so a time exactly on a key starts at that key. With
  // keys at 0, 1 and 3, time 1.5 gives from 1, to 2 and fraction 0.25.
  const auto next = std::upper_bound(times_.begin(), times_.end(), time);
  if (next == times_.begin()) {
    return {};
  }
  if (next == times_.end()) {
    return {times_.size() - 1, times_.size() - 1, 0};
  }
  const auto to = static_cast<std::size_t>(next - times_.begin());
  const std::size_t from = to - 1;
  if (interpolation_ == CurveInterpolation::Step) {
    return {from, from, 0};
  }
  return {from, to, (time - times_[from]) / (times_[to] - times_[from])};
}

Vector3 BoneCurve::NearestPoint(float time) const {
  const Span span = Locate(time);
  return glm::mix(positions_[span.from], positions_[span.to], span.fraction);
}

Quaternion BoneCurve::SampleRotation(float time) const {
  const Span span = Locate(time);
  // Covers both ends and stepped curves, and keeps the last key, which has no arc after it, from
  // indexing arcs_.
  if (span.from == span.to) {
    return rotations_[span.from];
  }
  const Arc& arc = arcs_[span.from];
  const Quaternion& from = rotations_[span.from];
  const Quaternion& to = rotations_[span.to];
  if (arc.nearlyEqual) {
    return glm::slerp(from, to, span.fraction);
  }
  return (std::sin((1 - span.fraction) * arc.angle) * from + std::sin(span.fraction * arc.angle) * to) /
         arc.sine;
}

}  // namespace engine
