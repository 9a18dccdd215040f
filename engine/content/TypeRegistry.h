#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/core/FrameSteps.h"
#include "engine/core/Reflection.h"

namespace engine {

// An asset passed as an operation's argument (animation events): its path and the loaded value.
struct AnyAsset {
  std::string path;
  std::shared_ptr<void> asset;
  std::type_index type = typeid(void);
};

// The one argument an operation called by name may take.
using OperationArgument = std::variant<std::monostate, int, float, std::string, Ref<Object>, AnyAsset, bool>;

enum class ArgumentKind { None, Int, Float, String, Object, Asset, Bool };

struct FieldInfo {
  std::string name;
  std::string valueType;  // for error messages
  // A working field holds a run-time value of the type's own (a ground distance, a timer, the
  // state a machine is in): state dumps show it among the other fields, but content cannot set
  // it (its read fails, naming it) and a copy of the object starts from its default (its copy
  // does nothing).
  bool working = false;
  std::function<void(const Json&, void*, ReadContext&)> read;
  std::function<Json(const void*, const WriteContext&)> write;
  std::function<void(const void*, void*, CopyContext&)> copy;
};

struct OperationInfo {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  std::type_index argumentType = typeid(void);  // the object or asset type an argument must have
  std::function<void(Component&, const OperationArgument&)> invoke;
  // Object arguments: whether a candidate object or component has the type the operation takes.
  std::function<bool(const Object&)> accepts;
  // Asset arguments: loads the asset at a content path as the type the operation takes.
  std::function<std::shared_ptr<void>(Assets&, const std::string&)> loadArgument;
};

enum class TypeKind { Component, Record, DataAsset };

// What content knows of one type: its name, how to make one, its fields and its operations.
// Built once per type from the type's static Reflect and immutable afterwards.
struct TypeInfo {
  std::string name;
  TypeKind kind = TypeKind::Record;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::shared_ptr<DataAsset>()> createDataAsset;
  std::vector<FieldInfo> fields;
  std::map<std::string, OperationInfo, std::less<>> operations;
  // The address FieldInfo read/write/copy take for an instance: the T inside the Component or
  // DataAsset (not the same address when T has more than one base).
  std::function<void*(Component&)> componentFields;
  std::function<void*(DataAsset&)> dataAssetFields;

  [[nodiscard]] const FieldInfo* FindField(std::string_view fieldName) const;
  [[nodiscard]] const OperationInfo* FindOperation(std::string_view operationName) const;
  // The fields content may set, for error messages; working fields are left out.
  [[nodiscard]] std::vector<std::string> FieldNames() const;
  [[nodiscard]] std::vector<std::string> OperationNames() const;
  [[nodiscard]] void* FieldsOf(Component& component) const { return componentFields(component); }
  [[nodiscard]] const void* FieldsOf(const Component& component) const {
    return componentFields(const_cast<Component&>(component));
  }
  [[nodiscard]] void* FieldsOf(DataAsset& asset) const { return dataAssetFields(asset); }
};

namespace field_detail {
template <class A>
constexpr ArgumentKind KindOf() {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<Plain, bool>) {
    return ArgumentKind::Bool;
  } else if constexpr (std::is_same_v<Plain, int>) {
    return ArgumentKind::Int;
  } else if constexpr (std::is_same_v<Plain, float>) {
    return ArgumentKind::Float;
  } else if constexpr (std::is_same_v<Plain, std::string>) {
    return ArgumentKind::String;
  } else if constexpr (std::is_pointer_v<Plain>) {
    return ArgumentKind::Object;
  } else {
    return ArgumentKind::Asset;
  }
}

template <class A>
A ArgumentAs(const OperationArgument& argument) {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<Plain, bool> || std::is_same_v<Plain, int> || std::is_same_v<Plain, float> ||
                std::is_same_v<Plain, std::string>) {
    const Plain* value = std::get_if<Plain>(&argument);
    return value ? *value : Plain{};
  } else if constexpr (std::is_pointer_v<Plain>) {
    // An object argument: a pointer to the object or component type the operation takes.
    const Ref<Object>* ref = std::get_if<Ref<Object>>(&argument);
    return ref ? dynamic_cast<Plain>(ref->Get()) : nullptr;
  } else {
    // An asset argument: AssetRef<T>.
    const AnyAsset* any = std::get_if<AnyAsset>(&argument);
    using Asset = typename Plain::element_type;
    return any ? Plain(std::static_pointer_cast<Asset>(any->asset), any->path) : Plain{};
  }
}
}  // namespace field_detail

// Filled by a type's static Reflect:
//   static void Reflect(TypeBuilder<Door>& type) {
//     type.Name("Door").Field("speed", &Door::speed).Working("_openness", &Door::_openness)
//         .Operation("Open", &Door::Open);
//   }
// Fields and working fields go in the order the type declares them: state dumps keep it.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& Name(std::string name) {
    info_.name = std::move(name);
    return *this;
  }

  // Takes over the fields and operations of a reflected base class.
  template <class Base>
  TypeBuilder& Inherits() {
    static_assert(std::is_base_of_v<Base, T>);
    TypeInfo base;
    TypeBuilder<Base> builder(base);
    Base::Reflect(builder);
    for (FieldInfo& field : base.fields) {
      info_.fields.push_back(RebaseField<Base>(std::move(field)));
    }
    for (auto& [name, operation] : base.operations) {
      info_.operations.insert_or_assign(name, operation);
    }
    return *this;
  }

  template <class F, class Owner>
  TypeBuilder& Field(std::string name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    FieldInfo field;
    field.name = std::move(name);
    field.valueType = DemangledTypeName(typeid(F));
    field.read = [member](const Json& value, void* object, ReadContext& context) {
      FieldTraits<F>::Read(value, static_cast<T*>(object)->*member, context);
    };
    field.write = [member](const void* object, const WriteContext& context) {
      return FieldTraits<F>::Write(static_cast<const T*>(object)->*member, context);
    };
    field.copy = [member](const void* from, void* to, CopyContext& context) {
      FieldTraits<F>::Copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, context);
    };
    info_.fields.push_back(std::move(field));
    return *this;
  }

  // A working field kept as a member; see FieldInfo::working.
  template <class F, class Owner>
  requires(!std::is_function_v<F>) TypeBuilder& Working(std::string name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    return AddWorking(std::move(name), DemangledTypeName(typeid(F)),
                      [member](const void* object, const WriteContext& context) {
                        return FieldTraits<F>::Write(static_cast<const T*>(object)->*member, context);
                      });
  }
  // A working value read through a const accessor, for state the type does not keep as one
  // member; an accessor may build the JSON itself.
  template <class R, class Owner>
  TypeBuilder& Working(std::string name, R (Owner::*accessor)() const) {
    static_assert(std::is_base_of_v<Owner, T>);
    using Value = std::remove_cvref_t<R>;
    return AddWorking(std::move(name), DemangledTypeName(typeid(Value)),
                      [accessor](const void* object, const WriteContext& context) {
                        if constexpr (std::is_same_v<Value, Json>) {
                          static_cast<void>(context);
                          return Json((static_cast<const T*>(object)->*accessor)());
                        } else {
                          return FieldTraits<Value>::Write((static_cast<const T*>(object)->*accessor)(),
                                                           context);
                        }
                      });
  }

  // An operation content may call by name (editor-bound events, animation events, delayed
  // calls): no argument, or one int, float, std::string, object pointer or AssetRef.
  template <class Owner>
  TypeBuilder& Operation(std::string name, void (Owner::*method)()) {
    OperationInfo operation;
    operation.name = name;
    operation.invoke = [method](Component& component, const OperationArgument&) {
      (static_cast<T&>(component).*method)();
    };
    info_.operations.insert_or_assign(std::move(name), std::move(operation));
    return *this;
  }
  template <class Owner, class A>
  TypeBuilder& Operation(std::string name, void (Owner::*method)(A)) {
    OperationInfo operation;
    operation.name = name;
    operation.argument = field_detail::KindOf<A>();
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_pointer_v<Plain>) {
      using Target = std::remove_cv_t<std::remove_pointer_t<Plain>>;
      operation.argumentType = typeid(Target);
      operation.accepts = [](const Object& candidate) {
        return dynamic_cast<const Target*>(&candidate) != nullptr;
      };
    } else if constexpr (field_detail::KindOf<A>() == ArgumentKind::Asset) {
      using Asset = typename Plain::element_type;
      operation.argumentType = typeid(Asset);
      operation.loadArgument = [](Assets& assets, const std::string& path) {
        return std::static_pointer_cast<void>(assets.Load<Asset>(path));
      };
    }
    operation.invoke = [method](Component& component, const OperationArgument& argument) {
      (static_cast<T&>(component).*method)(field_detail::ArgumentAs<A>(argument));
    };
    info_.operations.insert_or_assign(std::move(name), std::move(operation));
    return *this;
  }

 private:
  TypeBuilder& AddWorking(std::string name, std::string valueType,
                          std::function<Json(const void*, const WriteContext&)> write) {
    FieldInfo field;
    field.name = std::move(name);
    field.valueType = std::move(valueType);
    field.working = true;
    field.read = [typeName = info_.name, fieldName = field.name](const Json&, void*, ReadContext& context) {
      context.Fail("'" + fieldName + "'" + (typeName.empty() ? std::string() : " of " + typeName) +
                   " is a working field, set while the game runs; content cannot set it");
    };
    field.write = std::move(write);
    field.copy = [](const void*, void*, CopyContext&) {};
    info_.fields.push_back(std::move(field));
    return *this;
  }

  template <class Base>
  static FieldInfo RebaseField(FieldInfo field) {
    // Base fields were bound for Base*; convert through the real class so multiple inheritance
    // offsets stay right.
    auto read = std::move(field.read);
    auto write = std::move(field.write);
    auto copy = std::move(field.copy);
    field.read = [read](const Json& value, void* object, ReadContext& context) {
      read(value, static_cast<Base*>(static_cast<T*>(object)), context);
    };
    field.write = [write](const void* object, const WriteContext& context) {
      return write(static_cast<const Base*>(static_cast<const T*>(object)), context);
    };
    field.copy = [copy](const void* from, void* to, CopyContext& context) {
      copy(static_cast<const Base*>(static_cast<const T*>(from)), static_cast<Base*>(static_cast<T*>(to)),
           context);
    };
    return field;
  }

  TypeInfo& info_;
};

// The TypeInfo of a reflected type, built on first use.
template <class T>
const TypeInfo& TypeInfoOf() {
  static const TypeInfo info = [] {
    TypeInfo built;
    built.type = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
      built.kind = TypeKind::Component;
      if constexpr (std::is_default_constructible_v<T>) {
        built.createComponent = [] {
          auto component = std::make_unique<T>();
          component->SetImplementedSteps(StepsImplementedBy<T>());
          return component;
        };
      }
      built.componentFields = [](Component& component) -> void* { return &static_cast<T&>(component); };
    } else if constexpr (std::is_base_of_v<DataAsset, T>) {
      built.kind = TypeKind::DataAsset;
      if constexpr (std::is_default_constructible_v<T>) {
        built.createDataAsset = [] { return std::make_shared<T>(); };
      }
      built.dataAssetFields = [](DataAsset& asset) -> void* { return &static_cast<T&>(asset); };
    }
    TypeBuilder<T> builder(built);
    T::Reflect(builder);
    if (built.name.empty()) {
      built.name = DemangledTypeName(typeid(T));
    }
    return built;
  }();
  return info;
}

template <class T>
const TypeInfo& field_detail::RecordInfo() {
  return TypeInfoOf<T>();
}

// Names the reflected types that content files may use. One per world, made by its content.
class TypeRegistry final : public Reflection {
 public:
  template <class T>
  TypeRegistry& Register() {
    Add(TypeInfoOf<T>());
    return *this;
  }
  void Add(const TypeInfo& info);

  [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
  [[nodiscard]] const TypeInfo* Find(const std::type_index& type) const;
  [[nodiscard]] const TypeInfo* FindFor(const Component& component) const;
  // The names of the types of one kind, in name order: what an unknown name could have been.
  [[nodiscard]] std::vector<std::string> Names(TypeKind kind) const;

  [[nodiscard]] std::string_view TypeNameOf(const Component& component) const override;
  [[nodiscard]] Operation FindOperation(const Component& component, std::string_view name) const override;

 private:
  std::map<std::string, const TypeInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

// Calls the registered operation `name` on `component` through World::Guarded, so that a throw
// is logged; false (and nothing called) when the component's type has no such operation.
bool InvokeOperation(World& world, Component& component, std::string_view name,
                     const OperationArgument& argument = {});

// The argument of a call bound in content ("argument" of an event binding, a clip event), read
// as the operation takes it: absent or null for none, an object id for an object, a content path
// for an asset.
OperationArgument ReadOperationArgument(const Json& value, const OperationInfo& operation,
                                        ReadContext& context);
[[nodiscard]] Json WriteOperationArgument(const OperationArgument& argument, const WriteContext& context);

}  // namespace engine
