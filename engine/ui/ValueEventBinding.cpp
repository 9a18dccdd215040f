#include "engine/ui/ValueEventBinding.h"

#include <algorithm>

#include "engine/content/NameSuggestions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

const std::vector<std::string> kBindingKeys{"target", "component", "operation", "argument"};

std::string RequiredString(const Json& binding, const std::string& key, ReadContext& context) {
  ReadContext::Step step(context, key);
  if (!binding.contains(key)) {
    context.Fail("a value event binding needs \"" + key + "\"");
  }
  const Json& value = binding.at(key);
  if (!value.is_string()) {
    field_detail::Expected(context, "a string", value);
  }
  return value.get<std::string>();
}

void CheckKeys(const Json& binding, ReadContext& context) {
  for (const auto& [key, value] : binding.items()) {
    if (std::find(kBindingKeys.begin(), kBindingKeys.end(), key) == kBindingKeys.end()) {
      ReadContext::Step step(context, key);
      context.Fail("unknown key '" + key + "' of a value event binding; its keys are " +
                   JoinNames(kBindingKeys));
    }
  }
}

std::vector<std::string> ComponentTypeNames(const TypeRegistry& types) {
  std::vector<std::string> names;
  for (const std::string& name : types.Names()) {
    if (types.Find(name)->kind == TypeKind::Component) {
      names.push_back(name);
    }
  }
  return names;
}

const TypeInfo& NamedComponentType(const std::string& typeName, ReadContext& context) {
  const TypeRegistry& types = context.world().types();
  const TypeInfo* type = types.Find(typeName);
  if (!type || type->kind != TypeKind::Component) {
    ReadContext::Step step(context, "component");
    context.Fail(UnknownName("component type", typeName, ComponentTypeNames(types)));
  }
  return *type;
}

const OperationInfo& NamedOperation(const TypeInfo& type, const std::string& operationName,
                                    ReadContext& context) {
  const OperationInfo* operation = type.FindOperation(operationName);
  if (!operation) {
    ReadContext::Step step(context, "operation");
    context.Fail(UnknownName("operation of " + type.name, operationName, type.OperationNames()));
  }
  return *operation;
}

bool TakesValue(ArgumentKind argument, EventValueKind kind) {
  if (argument == ArgumentKind::None || argument == ArgumentKind::Float) {
    return true;
  }
  return kind == EventValueKind::Bool && (argument == ArgumentKind::Bool || argument == ArgumentKind::Int);
}

std::string ValueDescription(EventValueKind kind) {
  return kind == EventValueKind::Bool
             ? "a toggle's state (passed to a bool operation as it is, to an int or float one as 1 or 0)"
             : "a slider's value (passed to a float operation)";
}

ValueEventBinding ReadOne(const Json& binding, EventValueKind kind, ReadContext& context) {
  if (!binding.is_object()) {
    field_detail::Expected(context, "a value event binding {\"target\": id, \"operation\": name}", binding);
  }
  CheckKeys(binding, context);
  const std::string operationName = RequiredString(binding, "operation", context);
  const std::string targetId = RequiredString(binding, "target", context);
  const TypeRegistry& types = context.world().types();
  const TypeInfo* namedType =
      binding.contains("component")
          ? &NamedComponentType(RequiredString(binding, "component", context), context)
          : nullptr;
  if (namedType) {
    NamedOperation(*namedType, operationName, context);
  }
  const auto isWanted = [&](const Object& candidate) {
    const auto* component = dynamic_cast<const Component*>(&candidate);
    const TypeInfo* type = component ? types.FindFor(*component) : nullptr;
    return type && (namedType ? type == namedType : type->FindOperation(operationName) != nullptr);
  };

  Component* target = nullptr;
  {
    ReadContext::Step step(context, "target");
    target = dynamic_cast<Component*>(context.Resolve(targetId, isWanted));
    if (!target) {
      context.Fail("no object with id '" + targetId + "' in this file that has " +
                   (namedType ? "a " + namedType->name + " component"
                              : "a component with the operation '" + operationName + "'"));
    }
  }
  const OperationInfo& operation = *types.FindFor(*target)->FindOperation(operationName);

  ValueEventBinding read;
  read.target = Ref<Component>(target);
  read.operation = operation.name;
  read.argumentKind = operation.argument;
  if (binding.contains("argument")) {
    ReadContext::Step step(context, "argument");
    read.argument = ReadOperationArgument(binding.at("argument"), operation, context);
    return read;
  }
  if (!TakesValue(operation.argument, kind)) {
    ReadContext::Step step(context, "operation");
    context.Fail("an operation that can take " + ValueDescription(kind) + ", or a fixed \"argument\"; " +
                 operation.name + " takes something else");
  }
  read.passesValue = operation.argument != ArgumentKind::None;
  return read;
}

}  // namespace

void ValueEventBinding::Call(bool value) const {
  if (!passesValue) {
    CallWith(argument);
  } else if (argumentKind == ArgumentKind::Bool) {
    CallWith(value);
  } else if (argumentKind == ArgumentKind::Int) {
    CallWith(value ? 1 : 0);
  } else {
    CallWith(value ? 1.0f : 0.0f);
  }
}

void ValueEventBinding::Call(float value) const {
  CallWith(passesValue ? OperationArgument(value) : argument);
}

void ValueEventBinding::CallWith(const OperationArgument& value) const {
  Component* component = target.Get();
  if (!component) {
    return;
  }
  if (!InvokeOperation(component->world(), *component, operation, value)) {
    Log::Error("Value event: " + component->TypeName() + " has no operation '" + operation + "'", component);
  }
}

std::vector<ValueEventBinding> ValueEventBinding::ReadAll(const Json& value, EventValueKind kind,
                                                          ReadContext& context) {
  if (!value.is_array()) {
    field_detail::Expected(context, "an array of value event bindings", value);
  }
  std::vector<ValueEventBinding> bindings;
  for (std::size_t i = 0; i < value.size(); ++i) {
    ReadContext::Step step(context, i);
    bindings.push_back(ReadOne(value[i], kind, context));
  }
  return bindings;
}

Json ValueEventBinding::WriteAll(const std::vector<ValueEventBinding>& bindings,
                                 const WriteContext& context) {
  Json written = Json::array();
  for (const ValueEventBinding& binding : bindings) {
    Json entry = {{"target", context.Reference(binding.target.Get())}, {"operation", binding.operation}};
    if (const Component* target = binding.target.Get()) {
      entry["component"] = target->TypeName();
    }
    if (!binding.passesValue && binding.argumentKind != ArgumentKind::None) {
      entry["argument"] = WriteOperationArgument(binding.argument, context);
    }
    written.push_back(std::move(entry));
  }
  return written;
}

std::vector<ValueEventBinding> ValueEventBinding::CopyAll(const std::vector<ValueEventBinding>& bindings,
                                                          CopyContext& context) {
  std::vector<ValueEventBinding> copies;
  for (const ValueEventBinding& binding : bindings) {
    ValueEventBinding copy = binding;
    copy.target = Ref<Component>(dynamic_cast<Component*>(context.Remap(binding.target.Get())));
    if (const auto* object = std::get_if<Ref<Object>>(&binding.argument)) {
      copy.argument = Ref<Object>(context.Remap(object->Get()));
    }
    copies.push_back(std::move(copy));
  }
  return copies;
}

}  // namespace engine
