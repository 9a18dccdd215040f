/*
 * Rotation, vector and scalar helpers over GLM that take and return angles in degrees and convert
 * to radians inside. Zero-length vectors normalize to zero, which the look and from-to rotations
 * turn into the identity. Several helpers rest on others here, above all SafeNormalize, Angle,
 * Repeat and Clamp01, so a change to one of those reaches its callers too.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {
namespace {

constexpr float kEpsilon = 1e-6f;

// Wraps into 0 up to 360. fmod keeps the sign, so -30 stays -30 and is lifted to 330; values
// within 0.0001 of a full turn become 0, so that rounding noise around zero does not read as
// nearly 360.
float NormalizeDegrees(float degrees) {
  float value = std::fmod(degrees, 360.0f);
  if (value < 0) {
    value += 360.0f;
  }
  return value >= 360.0f - 1e-4f ? 0.0f : value;
}

}  // namespace

Quaternion Identity() {
  return Quaternion(1, 0, 0, 0);
}

Quaternion Euler(const Vector3& degrees) {
  const Quaternion x = glm::angleAxis(glm::radians(degrees.x), kRight);
  const Quaternion y = glm::angleAxis(glm::radians(degrees.y), kUp);
  const Quaternion z = glm::angleAxis(glm::radians(degrees.z), kForward);
  // Applied to a vector, this rolls about z first, then pitches about x, then turns about y.
  // EulerDegrees reads its matrix entries on the strength of this order.
  return glm::normalize(y * x * z);
}

Quaternion Euler(float x, float y, float z) {
  return Euler(Vector3(x, y, z));
}

Vector3 EulerDegrees(const Quaternion& rotation) {
  // Rotation matrix of y * x * z; read the angles back from its entries.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // Rounding can push the entry slightly past 1, where asin would return NaN.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sinX);
  float y = 0;
  float z = 0;
  // Within about 0.8 degrees of straight up or down the entries used here shrink towards zero and
  // no longer tell yaw from roll.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)),
          NormalizeDegrees(glm::degrees(z))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(glm::radians(degrees), SafeNormalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = SafeNormalize(forward);
  if (glm::length2(f) < kEpsilon) {
    return Identity();
  }
  Vector3 right = glm::cross(up, f);
  // The cross product vanishes when up is zero or parallel to forward. World up then stands in, or
  // world forward when the view itself is almost vertical.
  if (glm::length2(right) < kEpsilon) {
    right = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
  }
  right = glm::normalize(right);
  const Vector3 trueUp = glm::cross(f, right);
  const glm::mat3 basis(right, trueUp, f);
  return glm::normalize(glm::quat_cast(basis));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = SafeNormalize(from);
  const Vector3 b = SafeNormalize(to);
  if (glm::length2(a) < kEpsilon || glm::length2(b) < kEpsilon) {
    return Identity();
  }
  return glm::rotation(a, b);
}

// Goes the fraction maxDegrees / angle of the way: 30 of 90 degrees is a third. A zero angle
// returns early, before the division.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle < kEpsilon) {
    return to;
  }
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // A quaternion and its negative are the same rotation, so the absolute value gives the shorter
  // angle, at most 180 degrees.
  const float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Differences below roughly 0.16 degrees count as zero, which makes RotateTowards finish on its
  // target.
  return dot > 1.0f - kEpsilon ? 0.0f : glm::degrees(2.0f * std::acos(dot));
}

float Angle(const Vector3& a, const Vector3& b) {
  const float lengths = std::sqrt(glm::length2(a) * glm::length2(b));
  if (lengths < 1e-12f) {
    return 0;
  }
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float unsignedAngle = Angle(from, to);
  // Positive when the turn is counter-clockwise seen with the axis pointing at the viewer;
  // parallel and opposite vectors also count as positive.
  const float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
  return unsignedAngle * sign;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
  const float lengthSquared = glm::length2(normal);
  if (lengthSquared < kEpsilon) {
    return v;
  }
  // Dividing by the squared length lets the normal have any length: (3, 4, 0) with normal (0, 2,
  // 0) loses (0, 4, 0) and leaves (3, 0, 0).
  return v - normal * (glm::dot(v, normal) / lengthSquared);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  const Vector3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance < kEpsilon) {
    return target;
  }
  return current + delta / distance * maxDistance;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float length = glm::length(v);
  return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

Vector3 SafeNormalize(const Vector3& v) {
  const float length = glm::length(v);
  return length > kEpsilon ? v / length : Vector3(0);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) {
    return target;
  }
  return current + (target > current ? maxDelta : -maxDelta);
}

// The short way round, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) {
    delta -= 360.0f;
  }
  return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) {
    return target;
  }
  // The target is restated as current + delta to take the short way, so the result may leave
  // 0..360: from 350 towards 10 by 15 gives 365.
  return MoveTowards(current, current + delta, maxDelta);
}

// floor makes negative input wrap upwards: -30 with length 360 gives 330. The length must be
// positive.
float Repeat(float t, float length) {
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float InverseLerp(float a, float b, float value) {
  // Equal ends would divide by zero. Reversed ends work: from 10 to 0, the value 4 gives 0.6.
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

// Follows the target like a critically damped spring. The velocity is carried from call to call,
// so the caller keeps one variable per smoothed value.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance that is acted on is what limits the speed.
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float clampedTarget = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = clampedTarget + (change + temp) * decay;
  // Arriving past the target would be an overshoot: stop on it instead.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = dt > 0 ? (result - target) / dt : 0.0f;
  }
  return result;
}

}  // namespace engine::math
