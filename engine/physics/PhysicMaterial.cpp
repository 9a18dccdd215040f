/*
 * Keeps surface values exactly as loaded and corrects them only when they are read. Since the raw
 * numbers survive, Problem can name both the loaded value and the one the getters use instead.
 */
#include "engine/physics/PhysicMaterial.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

PhysicMaterial::PhysicMaterial(std::string name, float friction, float bounce)
    : name_(std::move(name)), friction_(friction), bounce_(bounce) {}

void PhysicMaterial::Reflect(TypeBuilder<PhysicMaterial>& type) {
  type.Name("PhysicMaterial")
      .Field("name", &PhysicMaterial::name_)
      .Field("friction", &PhysicMaterial::friction_)
      .Field("bounce", &PhysicMaterial::bounce_);
}

std::string PhysicMaterial::name() const {
  return name_.empty() ? std::filesystem::path(assetPath).stem().string() : name_;
}

float PhysicMaterial::friction() const {
  // NaN and infinity fall back to the default, while a finite negative such as -2 becomes 0.
  return std::isfinite(friction_) ? std::max(0.0f, friction_) : kDefaultFriction;
}

float PhysicMaterial::bounce() const {
  return std::isfinite(bounce_) ? std::clamp(bounce_, 0.0f, 1.0f) : 0.0f;
}

std::string PhysicMaterial::Problem() const {
  std::string problem;
  // The negated comparison also catches NaN, which fails every ordered comparison; isfinite adds
  // positive infinity.
  if (!(friction_ >= 0) || !std::isfinite(friction_)) {
    problem +=
        "friction " + NumberText(friction_) + " is not a number >= 0 (using " + NumberText(friction()) + ")";
  }
  // NaN and both infinities fail this range test too. Friction -1 with bounce 2 gives both
  // messages, joined by a semicolon.
  if (!(bounce_ >= 0 && bounce_ <= 1)) {
    problem += std::string(problem.empty() ? "" : "; ") + "bounce " + NumberText(bounce_) +
               " is outside 0..1 (using " + NumberText(bounce()) + ")";
  }
  return problem;
}

}  // namespace engine
