#pragma once

// How each kind of field value is read from content, written to a state dump and copied from a
// template to its copy. Add a specialisation of FieldTraits for a new value type; records (structs
// with a static Reflect) and enums (with an EnumNames specialisation) work without one.

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/Assets.h"
#include "engine/content/FieldContext.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Component;
struct TypeInfo;

// Specialise for an enum: a list of {value, "Name"} pairs, e.g.
//   template <> struct engine::EnumNames<WeaponType> {
//     static constexpr std::array<std::pair<WeaponType, const char*>, 2> kValues{{{...}, {...}}};
//   };
template <class E>
struct EnumNames;

template <class T, class = void>
struct HasEnumNames : std::false_type {};
template <class T>
struct HasEnumNames<T, std::void_t<decltype(EnumNames<T>::kValues)>> : std::true_type {};

template <class T, class = void>
struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T, std::void_t<decltype(&T::Reflect)>> : std::true_type {};

template <class T, class = void>
struct FieldTraits;

namespace field_detail {
[[noreturn]] void Expected(const ReadContext& context, const std::string& what);
// "expected <what>, found <a description of found>" at the current path.
[[noreturn]] void Expected(const ReadContext& context, const std::string& what, const Json& found);
// How a JSON value reads in an error message: "a string \"abc\"", "an array of 2", "null"...
std::string Describe(const Json& value);
float ReadFloat(const Json& value, const ReadContext& context);
std::vector<float> ReadFloats(const Json& value, std::size_t count, ReadContext& context);
// The object or component a reference names, or nullptr for null; `type` names it in errors.
Object* ReadReference(const Json& value, const std::type_index& type, const ReadContext::Wanted& isWanted,
                      const ReadContext& context);
std::shared_ptr<void> LoadAsset(const std::string& path, const std::type_info& type,
                                const ReadContext& context);
// Runs `load`; a content error of the asset it loads is reported at the referring value too.
void LoadReferencedAsset(const std::string& path, const ReadContext& context,
                         const std::function<void()>& load);
template <class T>
std::shared_ptr<T> LoadAsset(const std::string& path, const ReadContext& context) {
  std::shared_ptr<T> loaded;
  LoadReferencedAsset(path, context, [&] { loaded = context.assets().template Load<T>(path); });
  return loaded;
}
void ReadRecord(const Json& value, void* record, const TypeInfo& info, ReadContext& context);
Json WriteRecord(const void* record, const TypeInfo& info, const WriteContext& context);
void CopyRecord(const void* from, void* to, const TypeInfo& info, CopyContext& context);
template <class T>
const TypeInfo& RecordInfo();
}  // namespace field_detail

template <>
struct FieldTraits<bool> {
  static void Read(const Json& value, bool& out, ReadContext& context) {
    if (!value.is_boolean()) {
      field_detail::Expected(context, "true or false", value);
    }
    out = value.get<bool>();
  }
  static Json Write(const bool& value, const WriteContext&) { return value; }
  static void Copy(const bool& from, bool& to, CopyContext&) { to = from; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& value, T& out, ReadContext& context) {
    if (!value.is_number_integer()) {
      field_detail::Expected(context, "a whole number", value);
    }
    if (!InRange(value)) {
      field_detail::Expected(context,
                             "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                                 std::to_string(std::numeric_limits<T>::max()),
                             value);
    }
    out = value.get<T>();
  }
  static Json Write(const T& value, const WriteContext&) { return value; }
  static void Copy(const T& from, T& to, CopyContext&) { to = from; }

 private:
  static bool InRange(const Json& value) {
    if (value.is_number_unsigned()) {
      return std::cmp_less_equal(value.get<std::uint64_t>(), std::numeric_limits<T>::max());
    }
    const auto number = value.get<std::int64_t>();
    return std::in_range<T>(number);
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& value, T& out, ReadContext& context) {
    out = static_cast<T>(field_detail::ReadFloat(value, context));
  }
  static Json Write(const T& value, const WriteContext&) {
    return std::isfinite(value) ? Json(value) : Json(nullptr);
  }
  static void Copy(const T& from, T& to, CopyContext&) { to = from; }
};

template <>
struct FieldTraits<std::string> {
  static void Read(const Json& value, std::string& out, ReadContext& context) {
    if (!value.is_string()) {
      field_detail::Expected(context, "a string", value);
    }
    out = value.get<std::string>();
  }
  static Json Write(const std::string& value, const WriteContext&) { return value; }
  static void Copy(const std::string& from, std::string& to, CopyContext&) { to = from; }
};

template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  using Vec = glm::vec<N, float, glm::defaultp>;
  static void Read(const Json& value, Vec& out, ReadContext& context) {
    const std::vector<float> numbers = field_detail::ReadFloats(value, N, context);
    for (glm::length_t i = 0; i < N; ++i) {
      out[i] = numbers[static_cast<std::size_t>(i)];
    }
  }
  static Json Write(const Vec& value, const WriteContext&) {
    Json array = Json::array();
    for (glm::length_t i = 0; i < N; ++i) {
      array.push_back(value[i]);
    }
    return array;
  }
  static void Copy(const Vec& from, Vec& to, CopyContext&) { to = from; }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldTraits<Quaternion> {
  static void Read(const Json& value, Quaternion& out, ReadContext& context);
  static Json Write(const Quaternion& value, const WriteContext&);
  static void Copy(const Quaternion& from, Quaternion& to, CopyContext&) { to = from; }
};

// Colours are [r, g, b] or [r, g, b, a] with channels 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
  static void Read(const Json& value, Color& out, ReadContext& context);
  static Json Write(const Color& value, const WriteContext&);
  static void Copy(const Color& from, Color& to, CopyContext&) { to = from; }
};

// Layer masks are arrays of layer names (or a raw 32-bit number).
template <>
struct FieldTraits<LayerMask> {
  static void Read(const Json& value, LayerMask& out, ReadContext& context);
  static Json Write(const LayerMask& value, const WriteContext&);
  static void Copy(const LayerMask& from, LayerMask& to, CopyContext&) { to = from; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E> && HasEnumNames<E>::value>> {
  static void Read(const Json& value, E& out, ReadContext& context) {
    if (value.is_string()) {
      for (const auto& [enumValue, name] : EnumNames<E>::kValues) {
        if (value.get<std::string>() == name) {
          out = enumValue;
          return;
        }
      }
    }
    std::string names;
    for (const auto& [enumValue, name] : EnumNames<E>::kValues) {
      names += names.empty() ? std::string("one of ") + name : std::string(", ") + name;
    }
    field_detail::Expected(context, names, value);
  }
  static Json Write(const E& value, const WriteContext&) {
    for (const auto& [enumValue, name] : EnumNames<E>::kValues) {
      if (enumValue == value) {
        return name;
      }
    }
    return static_cast<long long>(value);
  }
  static void Copy(const E& from, E& to, CopyContext&) { to = from; }
};

// An object or component of the same file, by its content id: "target": "door" (or null).
// For a component type, the first component of that type on the object with that id.
template <class T>
struct FieldTraits<Ref<T>> {
  static void Read(const Json& value, Ref<T>& out, ReadContext& context) {
    const auto isWanted = [](const Object& candidate) {
      return dynamic_cast<const T*>(&candidate) != nullptr;
    };
    out = Ref<T>(dynamic_cast<T*>(field_detail::ReadReference(value, typeid(T), isWanted, context)));
  }
  static Json Write(const Ref<T>& value, const WriteContext& context) {
    return context.Reference(value.Get());
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, CopyContext& context) {
    to = Ref<T>(dynamic_cast<T*>(context.Remap(from.Get())));
  }
};

// An asset by its path under content/: "weapon": "data/weapons/Pistol.json" (or null).
template <class T>
struct FieldTraits<AssetRef<T>> {
  static void Read(const Json& value, AssetRef<T>& out, ReadContext& context) {
    if (value.is_null()) {
      out = {};
      return;
    }
    if (!value.is_string()) {
      field_detail::Expected(context, "an asset path (a string) or null", value);
    }
    const std::string path = value.get<std::string>();
    out = AssetRef<T>(field_detail::LoadAsset<T>(path, context), path);
  }
  static Json Write(const AssetRef<T>& value, const WriteContext&) {
    return value ? Json(value.path()) : Json(nullptr);
  }
  static void Copy(const AssetRef<T>& from, AssetRef<T>& to, CopyContext&) { to = from; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Read(const Json& value, std::vector<T>& out, ReadContext& context) {
    if (!value.is_array()) {
      field_detail::Expected(context, "an array", value);
    }
    std::vector<T> items(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      ReadContext::Step step(context, i);
      FieldTraits<T>::Read(value[i], items[i], context);
    }
    out = std::move(items);
  }
  static Json Write(const std::vector<T>& value, const WriteContext& context) {
    Json array = Json::array();
    for (const T& item : value) {
      array.push_back(FieldTraits<T>::Write(item, context));
    }
    return array;
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, CopyContext& context) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
      FieldTraits<T>::Copy(from[i], to[i], context);
    }
  }
};

// A fixed number of values: content must give exactly N.
template <class T, std::size_t N>
struct FieldTraits<std::array<T, N>> {
  static void Read(const Json& value, std::array<T, N>& out, ReadContext& context) {
    if (!value.is_array() || value.size() != N) {
      field_detail::Expected(context, "an array of " + std::to_string(N), value);
    }
    std::array<T, N> items{};
    for (std::size_t i = 0; i < N; ++i) {
      ReadContext::Step step(context, i);
      FieldTraits<T>::Read(value[i], items[i], context);
    }
    out = std::move(items);
  }
  static Json Write(const std::array<T, N>& value, const WriteContext& context) {
    Json array = Json::array();
    for (const T& item : value) {
      array.push_back(FieldTraits<T>::Write(item, context));
    }
    return array;
  }
  static void Copy(const std::array<T, N>& from, std::array<T, N>& to, CopyContext& context) {
    for (std::size_t i = 0; i < N; ++i) {
      FieldTraits<T>::Copy(from[i], to[i], context);
    }
  }
};

// Nested records: plain structs with a static Reflect(TypeBuilder<T>&).
template <class T>
struct FieldTraits<T, std::enable_if_t<HasReflect<T>::value && !std::is_base_of_v<Object, T>>> {
  static void Read(const Json& value, T& out, ReadContext& context) {
    field_detail::ReadRecord(value, &out, field_detail::RecordInfo<T>(), context);
  }
  static Json Write(const T& value, const WriteContext& context) {
    return field_detail::WriteRecord(&value, field_detail::RecordInfo<T>(), context);
  }
  static void Copy(const T& from, T& to, CopyContext& context) {
    field_detail::CopyRecord(&from, &to, field_detail::RecordInfo<T>(), context);
  }
};

}  // namespace engine
