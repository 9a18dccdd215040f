/*
 * Converts single field values between JSON and engine types, and whole records by walking their
 * registered fields. A record reader finds each key's FieldInfo and calls its read function, which
 * gets the record as an untyped pointer, so the TypeInfo passed in must describe the object really
 * behind it. Readers check the JSON before they assign, and report a mismatch through the Expected
 * helpers, which throw with the context's current path. Nested steps on that context are what make
 * an error point at one element.
 */
#include "engine/content/FieldTraits.h"

#include <charconv>

#include "engine/content/Content.h"
#include "engine/content/NameSuggestions.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/DemangledName.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr std::size_t kMaxQuotedLength = 40;

// Keeps error messages short: 40 characters are quoted whole, while a text of 41 shows its first
// 40 and "...".
std::string Quoted(const std::string& text) {
  if (text.size() <= kMaxQuotedLength) {
    return "\"" + text + "\"";
  }
  return "\"" + text.substr(0, kMaxQuotedLength) + "...\"";
}

// Prefers the name content files use; a type that is not registered falls back to its C++ name
// without the engine:: prefix.
std::string ReferenceTypeName(const std::type_index& type, const ReadContext& context) {
  if (const TypeInfo* info = TypesOf(context.world()).Find(type)) {
    return info->name;
  }
  std::string name = DemangledName(type.name());
  constexpr std::string_view kEnginePrefix = "engine::";
  if (name.starts_with(kEnginePrefix)) {
    name.erase(0, kEnginePrefix.size());
  }
  return name;
}

std::optional<float> HexChannel(std::string_view digits) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // from_chars stops without an error at the first character that is no digit, so "1g" would pass
  // as 1 if the end were not compared as well.
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return static_cast<float>(value) / 255.0f;
}

std::optional<Color> ParseHexColor(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) {
    return std::nullopt;
  }
  if (text[0] != '#') {
    return std::nullopt;
  }
  std::array<float, 4> channels{1, 1, 1, 1};
  // Seven characters give 3 channels and nine give 4; with three, alpha keeps its initial 1.
  // "#FF8000" is cut into "FF", "80" and "00", which become 1, 128/255 (about 0.5) and 0.
  const std::size_t count = (text.size() - 1) / 2;
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<float> channel = HexChannel(std::string_view(text).substr(1 + 2 * i, 2));
    if (!channel) {
      return std::nullopt;
    }
    channels[i] = *channel;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

namespace field_detail {

void Expected(const ReadContext& context, const std::string& what) {
  context.Fail("expected " + what);
}

void Expected(const ReadContext& context, const std::string& what, const Json& found) {
  context.Fail("expected " + what + ", found " + Describe(found));
}

std::string Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number (" + value.dump() + ")";
    case Json::value_t::string:
      return "a string " + Quoted(value.get<std::string>());
    case Json::value_t::array:
      return "an array of " + std::to_string(value.size());
    case Json::value_t::object:
      return "an object";
    default:
      return "an unreadable value";
  }
}

float ReadFloat(const Json& value, const ReadContext& context) {
  if (!value.is_number()) {
    Expected(context, "a number", value);
  }
  const double number = value.get<double>();
  // Tested after narrowing: 1e39 is finite as a double but becomes infinity as a float, and is
  // refused.
  if (!std::isfinite(static_cast<float>(number))) {
    Expected(context, "a number within the range of a float", value);
  }
  return static_cast<float>(number);
}

// The count must match exactly, and a bad element is reported at its own index.
std::vector<float> ReadFloats(const Json& value, std::size_t count, ReadContext& context) {
  const std::string what = "an array of " + std::to_string(count) + " numbers";
  if (!value.is_array() || value.size() != count) {
    Expected(context, what, value);
  }
  std::vector<float> numbers(count);
  for (std::size_t i = 0; i < count; ++i) {
    ReadContext::Step step(context, i);
    numbers[i] = ReadFloat(value[i], context);
  }
  return numbers;
}

// Null is a valid value and means no object, whereas an id that resolves to nothing the caller
// wants is an error.
Object* ReadReference(const Json& value, const std::type_index& type, const ReadContext::Wanted& isWanted,
                      const ReadContext& context) {
  if (value.is_null()) {
    return nullptr;
  }
  if (!value.is_string()) {
    Expected(context, "a reference to an object id of this file, or null", value);
  }
  const std::string id = value.get<std::string>();
  Object* found = context.Resolve(id, isWanted);
  if (!found) {
    context.Fail("no object with id '" + id + "' of type " + ReferenceTypeName(type, context) +
                 " in this file");
  }
  return found;
}

// Rethrows the asset's error at the place that refers to it. The inner message, with its own file
// and path, is kept at the end, so a chain of assets reads from the outermost file inwards.
void LoadReferencedAsset(const std::string& path, const ReadContext& context,
                         const std::function<void()>& load) {
  try {
    load();
  } catch (const ContentError& error) {
    context.Fail("a usable asset at '" + path + "': " + error.what());
  }
}

std::shared_ptr<void> LoadAsset(const std::string& path, const std::type_info& type,
                                const ReadContext& context) {
  std::shared_ptr<void> loaded;
  // The callback returns nothing, so the result leaves through the captured variable.
  LoadReferencedAsset(path, context, [&] { loaded = context.assets().Load(path, type); });
  return loaded;
}

// Applies just the keys that are present: a field the JSON leaves out keeps the value the record
// already has. Fields read before a failure stay written.
void ReadRecord(const Json& value, void* record, const TypeInfo& info, ReadContext& context) {
  if (!value.is_object()) {
    Expected(context, "an object with fields of " + info.name, value);
  }
  // The default nlohmann object is sorted by key, so fields are read in that order and not as the
  // file lists them; a field's reader cannot count on another having run first.
  for (const auto& [key, fieldValue] : value.items()) {
    ReadContext::Step step(context, key);
    const FieldInfo* field = info.FindField(key);
    if (!field) {
      const std::vector<std::string> close = CloseNames(key, info.FieldNames());
      context.Fail("unknown field '" + key + "' of " + info.name +
                   (close.empty() ? std::string() : " (did you mean " + JoinNames(close) + "?)") +
                   "; its fields are " + JoinNames(info.FieldNames()));
    }
    field->read(fieldValue, record, context);
  }
}

Json WriteRecord(const void* record, const TypeInfo& info, const WriteContext& context) {
  Json object = Json::object();
  for (const FieldInfo& field : info.fields) {
    object[field.name] = field.write(record, context);
  }
  return object;
}

// Goes through each field's own copy function, not a plain assignment, so that references can be
// redirected through the context.
void CopyRecord(const void* from, void* to, const TypeInfo& info, CopyContext& context) {
  for (const FieldInfo& field : info.fields) {
    field.copy(from, to, context);
  }
}

}  // namespace field_detail

// Content gives rotations as three Euler angles in degrees, x, y, z, not as quaternion components.
void FieldTraits<Quaternion>::Read(const Json& value, Quaternion& out, ReadContext& context) {
  const std::vector<float> degrees = field_detail::ReadFloats(value, 3, context);
  out = math::Euler(Vector3(degrees[0], degrees[1], degrees[2]));
}

Json FieldTraits<Quaternion>::Write(const Quaternion& value, const WriteContext&) {
  // Several angle triples describe the same rotation, so the numbers written may differ from the
  // ones that were read.
  const Vector3 degrees = math::EulerDegrees(value);
  return Json::array({degrees.x, degrees.y, degrees.z});
}

void FieldTraits<Color>::Read(const Json& value, Color& out, ReadContext& context) {
  static const std::string kExpected =
      "a colour: [r, g, b] or [r, g, b, a] with channels 0..1, or \"#RRGGBB[AA]\"";
  if (value.is_string()) {
    const std::optional<Color> parsed = ParseHexColor(value.get<std::string>());
    if (!parsed) {
      field_detail::Expected(context, kExpected, value);
    }
    out = *parsed;
    return;
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
    field_detail::Expected(context, kExpected, value);
  }
  // Alpha stays 1 when the array has three numbers. The output is assigned after the loop, so a
  // bad channel leaves it unchanged.
  std::array<float, 4> channels{1, 1, 1, 1};
  for (std::size_t i = 0; i < value.size(); ++i) {
    ReadContext::Step step(context, i);
    channels[i] = field_detail::ReadFloat(value[i], context);
    if (channels[i] < 0 || channels[i] > 1) {
      field_detail::Expected(context, "a colour channel from 0 to 1", value[i]);
    }
  }
  out = Color{channels[0], channels[1], channels[2], channels[3]};
}

Json FieldTraits<Color>::Write(const Color& value, const WriteContext&) {
  return Json::array({value.r, value.g, value.b, value.a});
}

void FieldTraits<LayerMask>::Read(const Json& value, LayerMask& out, ReadContext& context) {
  // The range is checked on 64 bits before the cast, since 4294967296 would otherwise wrap to 0.
  // Negative and fractional numbers are not unsigned in the parsed JSON, so they fall through to
  // the array check and fail there.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= LayerMask::All().bits) {
    out = LayerMask{static_cast<std::uint32_t>(value.get<std::uint64_t>())};
    return;
  }
  if (!value.is_array()) {
    field_detail::Expected(context, "a layer mask: an array of layer names, or a number from 0 to 4294967295",
                           value);
  }
  LayerMask mask;
  for (std::size_t i = 0; i < value.size(); ++i) {
    ReadContext::Step step(context, i);
    if (!value[i].is_string()) {
      field_detail::Expected(context, "a layer name", value[i]);
    }
    const std::string name = value[i].get<std::string>();
    const std::optional<int> layer = context.layers().Find(name);
    if (!layer) {
      // Layers without a name are left out of the list, as content has no way to refer to them.
      std::vector<std::string> known;
      for (int index = 0; index < LayerNames::kCount; ++index) {
        if (!context.layers().Name(index).empty()) {
          known.push_back(context.layers().Name(index));
        }
      }
      context.Fail(UnknownName("layer", name, known));
    }
    // Bits are joined with OR, so the order of the names does not matter and naming a layer twice
    // changes nothing.
    mask.bits |= LayerMask::Of(*layer).bits;
  }
  out = mask;
}

Json FieldTraits<LayerMask>::Write(const LayerMask& value, const WriteContext&) {
  // A dump has no layer names at hand; the number is the form that always reads back.
  return value.bits;
}

}  // namespace engine
