/*
 * Turns one JSON binding into a live component and the operation to call on it, and redirects such
 * a binding when its object tree is copied. Read checks the shape and the names first, then asks
 * the context's resolver for a component that fits. Failures go through ReadContext::Fail, which
 * throws, so the code after a check relies on it having passed. Steps pushed on the context give
 * those errors their JSON path.
 */
#include "engine/content/BoundOperation.h"

#include <algorithm>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/NameSuggestions.h"
#include "engine/core/World.h"

namespace engine {
namespace {

const std::vector<std::string> kBindingKeys{"target", "component", "operation", "argument"};

// The step is pushed before the key is looked up, so a missing key is reported at the path where
// it belongs, such as /0/operation. It is popped again on return.
std::string RequiredString(const Json& binding, const std::string& key, const std::string& what,
                           ReadContext& context) {
  ReadContext::Step step(context, key);
  if (!binding.contains(key)) {
    context.Fail(what + " needs \"" + key + "\"");
  }
  const Json& value = binding.at(key);
  if (!value.is_string()) {
    field_detail::Expected(context, "a string", value);
  }
  return value.get<std::string>();
}

void CheckKeys(const Json& binding, const std::string& what, ReadContext& context) {
  for (const auto& [key, value] : binding.items()) {
    if (std::find(kBindingKeys.begin(), kBindingKeys.end(), key) == kBindingKeys.end()) {
      ReadContext::Step step(context, key);
      context.Fail("unknown key '" + key + "' of " + what + "; its keys are " + JoinNames(kBindingKeys));
    }
  }
}

// A name registered under another kind counts as unknown here, and the suggestions are drawn from
// component types alone.
const TypeInfo& NamedComponentType(const std::string& typeName, ReadContext& context) {
  const TypeRegistry& types = TypesOf(context.world());
  const TypeInfo* type = types.Find(typeName);
  if (!type || type->kind != TypeKind::Component) {
    ReadContext::Step step(context, "component");
    context.Fail(UnknownName("component type", typeName, types.Names(TypeKind::Component)));
  }
  return *type;
}

// The binding names its component type: that type must have the operation.
void CheckNamedOperation(const TypeInfo& type, const std::string& operationName, ReadContext& context) {
  if (!type.FindOperation(operationName)) {
    ReadContext::Step step(context, "operation");
    const std::vector<std::string> close = CloseNames(operationName, type.OperationNames());
    context.Fail("unknown operation '" + operationName + "' of " + type.name +
                 (close.empty() ? std::string() : " (did you mean " + JoinNames(close) + "?)") +
                 "; its operations are " + JoinNames(type.OperationNames()));
  }
}

}  // namespace

BoundOperation BoundOperation::Read(const Json& binding, const std::string& what, ReadContext& context) {
  if (!binding.is_object()) {
    field_detail::Expected(context, what + " {\"target\": id, \"operation\": name}", binding);
  }
  // Runs before the required keys are read, so a misspelt "operaton" is named as an unknown key
  // instead of surfacing as a missing "operation".
  CheckKeys(binding, what, context);
  const std::string operationName = RequiredString(binding, "operation", what, context);
  const std::string targetId = RequiredString(binding, "target", what, context);
  const TypeRegistry& types = TypesOf(context.world());
  const TypeInfo* namedType = nullptr;
  if (binding.contains("component")) {
    namedType = &NamedComponentType(RequiredString(binding, "component", what, context), context);
    CheckNamedOperation(*namedType, operationName, context);
  }
  // Accepts a component whose registry entry is the named one or, with no name given, one whose
  // type has the operation. The scene object itself and components of unregistered types are
  // turned down.
  const auto isWanted = [&](const Object& candidate) {
    const auto* component = dynamic_cast<const Component*>(&candidate);
    const TypeInfo* type = component ? types.FindFor(*component) : nullptr;
    return type && (namedType ? type == namedType : type->FindOperation(operationName) != nullptr);
  };

  ReadContext::Step step(context, "target");
  auto* target = dynamic_cast<Component*>(context.Resolve(targetId, isWanted));
  if (!target) {
    context.Fail("no object with id '" + targetId + "' in this file that has " +
                 (namedType ? "a " + namedType->name + " component"
                            : "a component with the operation '" + operationName + "'"));
  }
  // Neither lookup comes back null: isWanted accepted this component with a registered type, and
  // that type has the operation, by CheckNamedOperation or by the test itself.
  return {target, types.FindFor(*target)->FindOperation(operationName)};
}

// Remap hands back a pointer it has no copy for, so a target outside the copied tree stays the
// original's target.
Ref<Component> BoundOperation::RemapTarget(const Ref<Component>& target, CopyContext& context) {
  return Ref<Component>(dynamic_cast<Component*>(context.Remap(target.Get())));
}

OperationArgument BoundOperation::RemapArgument(const OperationArgument& argument, CopyContext& context) {
  if (const auto* object = std::get_if<Ref<Object>>(&argument)) {
    return Ref<Object>(context.Remap(object->Get()));
  }
  return argument;
}

}  // namespace engine
