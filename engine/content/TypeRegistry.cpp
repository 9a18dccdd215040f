/*
 * Looks up reflected type descriptions by content name or C++ type, and uses them to call
 * operations by name. TypeRegistry::Add files one TypeInfo under both keys, and the Find methods
 * return null for whatever was not added. To run an operation, InvokeOperation goes from the
 * component to its TypeInfo, then to the OperationInfo, whose invoke does the call.
 * ReadOperationArgument and WriteOperationArgument convert the value passed along from and to
 * JSON.
 */
#include "engine/content/TypeRegistry.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  // Working fields are found here too, although FieldNames leaves them out. If a name is listed
  // twice, as when a type redeclares a field it inherited earlier, the first entry wins.
  const auto found = std::find_if(fields.begin(), fields.end(),
                                  [&](const FieldInfo& field) { return field.name == fieldName; });
  return found == fields.end() ? nullptr : &*found;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  const auto found = operations.find(operationName);
  return found == operations.end() ? nullptr : &found->second;
}

std::vector<std::string> TypeInfo::FieldNames() const {
  std::vector<std::string> names;
  for (const FieldInfo& field : fields) {
    if (!field.working) {
      names.push_back(field.name);
    }
  }
  return names;
}

std::vector<std::string> TypeInfo::OperationNames() const {
  std::vector<std::string> names;
  for (const auto& [operationName, operation] : operations) {
    names.push_back(operationName);
  }
  return names;
}

void TypeRegistry::Add(const TypeInfo& info) {
  const auto sameName = byName_.find(info.name);
  // Adding the same type again passes this check and just replaces the pointers. A different type
  // returns before either map is touched, so it is not added under its C++ type either.
  if (sameName != byName_.end() && sameName->second->type != info.type) {
    // Two C++ types under one content name would make files ambiguous; the first one keeps it.
    Log::Error("TypeRegistry: '" + info.name + "' already names another type; keeping the first");
    return;
  }
  // The maps hold pointers, not copies, so info must outlive the registry; the function-local
  // statics that Register passes do so until program exit.
  byName_.insert_or_assign(info.name, &info);
  byType_.insert_or_assign(info.type, &info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_index& type) const {
  const auto found = byType_.find(type);
  return found == byType_.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::FindFor(const Component& component) const {
  // typeid on the reference yields the object's dynamic class, and the match is exact: an
  // unregistered subclass of a registered component gives null.
  return Find(std::type_index(typeid(component)));
}

std::vector<std::string> TypeRegistry::Names(TypeKind kind) const {
  std::vector<std::string> names;
  for (const auto& [name, info] : byName_) {
    if (info->kind == kind) {
      names.push_back(name);
    }
  }
  return names;
}

std::string_view TypeRegistry::TypeNameOf(const Component& component) const {
  const TypeInfo* info = FindFor(component);
  return info ? std::string_view(info->name) : std::string_view();
}

Reflection::Operation TypeRegistry::FindOperation(const Component& component, std::string_view name) const {
  const TypeInfo* info = FindFor(component);
  const OperationInfo* operation = info ? info->FindOperation(name) : nullptr;
  if (!operation) {
    return nullptr;
  }
  // The empty argument holds std::monostate, which ArgumentAs turns into a default: an operation
  // taking an int receives 0, one taking a pointer receives null. invoke casts statically, so
  // target must be of the class the operation was looked up for.
  return [operation](Component& target) { operation->invoke(target, {}); };
}

bool InvokeOperation(World& world, Component& component, std::string_view name,
                     const OperationArgument& argument) {
  const TypeInfo* info = TypesOf(world).FindFor(component);
  const OperationInfo* operation = info ? info->FindOperation(name) : nullptr;
  if (!operation) {
    return false;
  }
  // The stored name is passed because a string_view need not end in a null character, which a C
  // string requires.
  world.Guarded(component, operation->name.c_str(), [&] { operation->invoke(component, argument); });
  return true;
}

OperationArgument ReadOperationArgument(const Json& value, const OperationInfo& operation,
                                        ReadContext& context) {
  switch (operation.argument) {
    case ArgumentKind::None:
      if (!value.is_null()) {
        field_detail::Expected(context, "no argument, as " + operation.name + " takes none", value);
      }
      return {};
    case ArgumentKind::Bool: {
      bool state = false;
      FieldTraits<bool>::Read(value, state, context);
      return state;
    }
    case ArgumentKind::Int: {
      int number = 0;
      FieldTraits<int>::Read(value, number, context);
      return number;
    }
    case ArgumentKind::Float:
      return field_detail::ReadFloat(value, context);
    case ArgumentKind::String: {
      std::string text;
      FieldTraits<std::string>::Read(value, text, context);
      return text;
    }
    case ArgumentKind::Object:
      // argumentType and accepts were both set from the method's pointer parameter, so the
      // reference is read against the class that ArgumentAs later casts to.
      return Ref<Object>(
          field_detail::ReadReference(value, operation.argumentType, operation.accepts, context));
    case ArgumentKind::Asset: {
      if (!value.is_string()) {
        field_detail::Expected(context, "an asset path (a string)", value);
      }
      const std::string path = value.get<std::string>();
      std::shared_ptr<void> asset;
      field_detail::LoadReferencedAsset(path, context,
                                        [&] { asset = operation.loadArgument(context.assets(), path); });
      return AnyAsset{path, std::move(asset), operation.argumentType};
    }
  }
  // Each case above returns, so this is reached only if argument holds a value outside the
  // enumerators.
  return {};
}

Json WriteOperationArgument(const OperationArgument& argument, const WriteContext& context) {
  return std::visit(
      [&](const auto& value) -> Json {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<Value, Ref<Object>>) {
          return context.Reference(value.Get());
        } else if constexpr (std::is_same_v<Value, AnyAsset>) {
          // A null asset is written as null even when a path is set.
          return value.asset ? Json(value.path) : Json(nullptr);
        } else {
          return value;
        }
      },
      argument);
}

}  // namespace engine
