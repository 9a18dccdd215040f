#include "engine/content/EditorEvent.h"

#include <algorithm>
#include <exception>

#include "engine/content/NameSuggestions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

const std::vector<std::string> kBindingKeys{"target", "component", "operation", "argument"};

std::vector<std::string> ComponentTypeNames(const TypeRegistry& types) {
  std::vector<std::string> names;
  for (const std::string& name : types.Names()) {
    if (types.Find(name)->kind == TypeKind::Component) {
      names.push_back(name);
    }
  }
  return names;
}

std::string RequiredString(const Json& binding, const std::string& key, ReadContext& context) {
  ReadContext::Step step(context, key);
  if (!binding.contains(key)) {
    context.Fail("an event binding needs \"" + key + "\"");
  }
  const Json& value = binding.at(key);
  if (!value.is_string()) {
    field_detail::Expected(context, "a string", value);
  }
  return value.get<std::string>();
}

void CheckBindingKeys(const Json& binding, ReadContext& context) {
  for (const auto& [key, value] : binding.items()) {
    if (std::find(kBindingKeys.begin(), kBindingKeys.end(), key) == kBindingKeys.end()) {
      ReadContext::Step step(context, key);
      context.Fail("unknown key '" + key + "' of an event binding; its keys are " + JoinNames(kBindingKeys));
    }
  }
}

// The binding names its component type: that type must have the operation.
const OperationInfo& NamedOperation(const TypeInfo& type, const std::string& operationName,
                                    ReadContext& context) {
  const OperationInfo* operation = type.FindOperation(operationName);
  if (!operation) {
    ReadContext::Step step(context, "operation");
    const std::vector<std::string> close = CloseNames(operationName, type.OperationNames());
    context.Fail("unknown operation '" + operationName + "' of " + type.name +
                 (close.empty() ? std::string() : " (did you mean " + JoinNames(close) + "?)") +
                 "; its operations are " + JoinNames(type.OperationNames()));
  }
  return *operation;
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

EditorEvent::Binding ReadBinding(const Json& binding, ReadContext& context) {
  if (!binding.is_object()) {
    field_detail::Expected(context, "an event binding {\"target\": id, \"operation\": name}", binding);
  }
  CheckBindingKeys(binding, context);
  const std::string operationName = RequiredString(binding, "operation", context);
  const std::string targetId = RequiredString(binding, "target", context);
  const TypeRegistry& types = context.world().types();

  const TypeInfo* namedType = nullptr;
  const OperationInfo* operation = nullptr;
  if (binding.contains("component")) {
    namedType = &NamedComponentType(RequiredString(binding, "component", context), context);
    operation = &NamedOperation(*namedType, operationName, context);
  }
  // Without a named type the binding goes to the first component that has the operation.
  const auto isWanted = [&](const Object& candidate) {
    const auto* component = dynamic_cast<const Component*>(&candidate);
    const TypeInfo* type = component ? types.FindFor(*component) : nullptr;
    if (!type) {
      return false;
    }
    return namedType ? type == namedType : type->FindOperation(operationName) != nullptr;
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
  if (!operation) {
    operation = types.FindFor(*target)->FindOperation(operationName);
  }

  ReadContext::Step step(context, "argument");
  const Json argument = binding.contains("argument") ? binding.at("argument") : Json(nullptr);
  return {Ref<Component>(target), operation->name, ReadOperationArgument(argument, *operation, context)};
}

}  // namespace

int EditorEvent::AddListener(const Object& owner, std::function<void()> call) {
  listeners_.push_back({nextId_, owner.liveness(), std::move(call)});
  return nextId_++;
}

int EditorEvent::AddListener(std::function<void()> call) {
  listeners_.push_back({nextId_, nullptr, std::move(call)});
  return nextId_++;
}

void EditorEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

void EditorEvent::RemoveAllListeners() {
  listeners_.clear();
}

void EditorEvent::Invoke() const {
  // Copies, so that a listener may add or remove listeners (or bindings) while this raise runs.
  const std::vector<Binding> bindings = bindings_;
  const std::vector<Listener> listeners = listeners_;
  for (const Binding& binding : bindings) {
    Component* target = binding.target.Get();
    if (!target) {
      continue;
    }
    if (!InvokeOperation(target->world(), *target, binding.operation, binding.argument)) {
      Log::Error("EditorEvent: " + target->TypeName() + " has no operation '" + binding.operation + "'",
                 target);
    }
  }
  for (const Listener& listener : listeners) {
    if (listener.owner && !listener.owner->alive) {
      continue;
    }
    try {
      listener.call();
    } catch (const std::exception& error) {
      Log::Error(std::string("EditorEvent: a listener failed: ") + error.what());
    }
  }
}

void FieldTraits<EditorEvent>::Read(const Json& value, EditorEvent& out, ReadContext& context) {
  if (!value.is_array()) {
    field_detail::Expected(context, "an array of event bindings", value);
  }
  std::vector<EditorEvent::Binding> bindings;
  for (std::size_t i = 0; i < value.size(); ++i) {
    ReadContext::Step step(context, i);
    bindings.push_back(ReadBinding(value[i], context));
  }
  out.bindings_ = std::move(bindings);
}

Json FieldTraits<EditorEvent>::Write(const EditorEvent& value, const WriteContext& context) {
  Json bindings = Json::array();
  for (const EditorEvent::Binding& binding : value.bindings_) {
    Json written = {{"target", context.Reference(binding.target.Get())}, {"operation", binding.operation}};
    if (const Component* target = binding.target.Get()) {
      written["component"] = target->TypeName();
    }
    if (!std::holds_alternative<std::monostate>(binding.argument)) {
      written["argument"] = WriteOperationArgument(binding.argument, context);
    }
    bindings.push_back(std::move(written));
  }
  return bindings;
}

void FieldTraits<EditorEvent>::Copy(const EditorEvent& from, EditorEvent& to, CopyContext& context) {
  std::vector<EditorEvent::Binding> bindings;
  for (const EditorEvent::Binding& binding : from.bindings_) {
    EditorEvent::Binding copied = binding;
    copied.target = Ref<Component>(dynamic_cast<Component*>(context.Remap(binding.target.Get())));
    if (const auto* object = std::get_if<Ref<Object>>(&binding.argument)) {
      copied.argument = Ref<Object>(context.Remap(object->Get()));
    }
    bindings.push_back(std::move(copied));
  }
  to.bindings_ = std::move(bindings);
}

}  // namespace engine
