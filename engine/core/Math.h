#pragma once

// Conventions, written down once: metres and seconds; y is up, +z is forward and +x is right, as
// seen by a camera (a left-handed view, so the renderer uses the LH projection helpers). Angles in
// the API are degrees; Euler angles apply z first, then x, then y. A positive rotation about y
// turns forward toward right; a positive rotation about x tips forward down.

#ifndef GLM_FORCE_XYZW_ONLY
#define GLM_FORCE_XYZW_ONLY
#endif
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};

Quaternion Identity();
// Degrees, applied z first, then x, then y.
Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
// Degrees in 0..360 per axis, inverse of Euler.
Vector3 EulerDegrees(const Quaternion& rotation);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
float Angle(const Quaternion& a, const Quaternion& b);                           // degrees
float Angle(const Vector3& a, const Vector3& b);                                 // degrees, 0..180
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);  // degrees
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 SafeNormalize(const Vector3& v);  // zero stays zero
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);  // degrees, -180..180
float Repeat(float t, float length);
float InverseLerp(float a, float b, float value);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float Clamp01(float value);
// Critically damped smoothing toward a target; never overshoots it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);

}  // namespace math
}  // namespace engine
