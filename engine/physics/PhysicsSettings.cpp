/*
 * Turns the physics section of the project settings into a PhysicsSettings value without ever
 * rejecting the section as a whole. Read starts from the defaults and overwrites them key by key
 * through the helpers, which check the JSON type before converting. What cannot be used becomes a
 * line in the caller's list of problems, and reading goes on with the next key or pair.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {
namespace {

using Json = nlohmann::json;

// Gives all three components or nothing: [0, -10, 0] is accepted, as integers count as numbers,
// but one bad element discards the whole vector. The caller words the problem.
std::optional<Vector3> ReadVector(const Json& value) {
  if (!value.is_array() || value.size() != 3) {
    return std::nullopt;
  }
  Vector3 vector;
  for (int axis = 0; axis < 3; ++axis) {
    const Json& number = value[static_cast<std::size_t>(axis)];
    if (!number.is_number() || !std::isfinite(number.get<double>())) {
      return std::nullopt;
    }
    vector[axis] = number.get<float>();
  }
  return vector;
}

// An empty result has already added its problem under the path `where`, so the caller must not
// report it again.
std::optional<int> ReadLayer(const Json& value, const LayerNames& layers, const std::string& where,
                             std::vector<std::string>& problems) {
  if (!value.is_string()) {
    problems.push_back(where + ": expected a layer name, found " + value.dump());
    return std::nullopt;
  }
  const std::optional<int> layer = layers.Find(value.get<std::string>());
  if (!layer) {
    problems.push_back(where + ": unknown layer \"" + value.get<std::string>() + "\"");
  }
  return layer;
}

// Pairs stand alone: a bad one is reported and skipped, and the good ones before and after it
// still reach the matrix.
void ReadIgnored(const Json& list, const LayerNames& layers, CollisionMatrix& matrix,
                 std::vector<std::string>& problems) {
  if (!list.is_array()) {
    problems.push_back("physics/ignore: expected an array of [layer, layer] pairs, found " + list.dump());
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "physics/ignore/" + std::to_string(i);
    const Json& pair = list[i];
    if (!pair.is_array() || pair.size() != 2) {
      problems.push_back(where + ": expected a pair [layer, layer], found " + pair.dump());
      continue;
    }
    // Both names are read before either is tested, so a first pair with two unknown layers yields
    // two problems, at physics/ignore/0/0 and physics/ignore/0/1.
    const std::optional<int> a = ReadLayer(pair[0], layers, where + "/0", problems);
    const std::optional<int> b = ReadLayer(pair[1], layers, where + "/1", problems);
    if (a && b) {
      matrix.SetIgnored(*a, *b, true);
    }
  }
}

}  // namespace

PhysicsSettings PhysicsSettings::Read(const Json& section, const LayerNames& layers,
                                      std::vector<std::string>& problems) {
  PhysicsSettings settings;
  if (!section.is_object()) {
    problems.push_back("physics: expected an object, found " + section.dump());
    return settings;
  }
  for (const auto& [key, value] : section.items()) {
    if (key == "gravity") {
      if (const std::optional<Vector3> gravity = ReadVector(value)) {
        settings.gravity = *gravity;
      } else {
        problems.push_back("physics/gravity: expected [x, y, z] of finite numbers, found " + value.dump());
      }
    } else if (key == "queriesHitTriggers") {
      if (value.is_boolean()) {
        settings.queriesHitTriggers = value.get<bool>();
      } else {
        problems.push_back("physics/queriesHitTriggers: expected true or false, found " + value.dump());
      }
    } else if (key == "ignore") {
      ReadIgnored(value, layers, settings.matrix, problems);
    } else {
      problems.push_back("physics/" + key +
                         ": unknown key; the keys are gravity, queriesHitTriggers, ignore");
    }
  }
  return settings;
}

}  // namespace engine
