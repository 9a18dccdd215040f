#pragma once

#include <string>

#include "engine/content/FieldContext.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

// The target and operation of one content binding (editor-bound events, widgets' value events):
//   {"target": "objectId", "component": "TypeName", "operation": "Name", "argument": ...}
// "component" is optional: without it the first component of the object that has the operation
// is taken. What the argument means is the caller's business.
struct BoundOperation {
  Component* target = nullptr;
  const OperationInfo* operation = nullptr;

  // Strict: a binding that is not an object, an unknown key, a missing or non-text "target" or
  // "operation", an unknown component type or operation, or a target without it fails with the
  // JSON path and what was expected. `what` names the binding in messages ("an event binding").
  static BoundOperation Read(const Json& binding, const std::string& what, ReadContext& context);

  // The copy's target (and an object argument) point into the copied tree when they pointed into
  // the original.
  static Ref<Component> RemapTarget(const Ref<Component>& target, CopyContext& context);
  static OperationArgument RemapArgument(const OperationArgument& argument, CopyContext& context);
};

}  // namespace engine
