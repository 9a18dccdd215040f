/*
 * Tracks where in a JSON document a reader stands and turns that position into errors, and writes
 * object references as hierarchy paths.
 */
#include "engine/content/FieldContext.h"

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// JSON pointer escaping: '~' and '/' inside a key.
std::string EscapedStep(const std::string& step) {
  // One pass over the characters, so the '~' an escape adds is not escaped again: "a/b~c" becomes
  // "a~1b~0c".
  std::string escaped;
  for (const char c : step) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

ReadContext::ReadContext(World& world, std::string file, Resolver resolver)
    : world_(&world), file_(std::move(file)), resolver_(std::move(resolver)) {}

Assets& ReadContext::assets() const {
  return AssetsOf(*world_);
}

const LayerNames& ReadContext::layers() const {
  return ProjectOf(*world_).layers();
}

std::string ReadContext::path() const {
  std::string pointer;
  for (const std::string& step : steps_) {
    pointer += "/" + EscapedStep(step);
  }
  return pointer;
}

Object* ReadContext::Resolve(std::string_view id, const Wanted& isWanted) const {
  // Calling an empty std::function would throw, so a context without a resolver finds nothing
  // instead.
  return resolver_ ? resolver_(id, isWanted) : nullptr;
}

void ReadContext::Fail(const std::string& expected) const {
  // The path is built before the throw unwinds the Step objects, which would pop it away.
  throw ContentError(file_, path(), expected);
}

Json WriteContext::Reference(const Object* target) const {
  if (const auto* object = dynamic_cast<const SceneObject*>(target)) {
    return object->HierarchyPath();
  }
  // A component is written as its owner's path, so the caller has to record which component was
  // meant.
  if (const auto* component = dynamic_cast<const Component*>(target)) {
    return component->sceneObject().HierarchyPath();
  }
  return nullptr;
}

}  // namespace engine
