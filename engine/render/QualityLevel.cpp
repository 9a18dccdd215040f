/*
 * Supplies the three quality levels and lays a project's own values over them. FromSection starts
 * from Defaults and reads each entry of the list through a LevelReader, passing the level's
 * present value as the fallback for a missing key. An entry's place in the list, not its name,
 * decides which defaults it builds on. The first bad type, range or key throws a ContentError with
 * the file and the JSON path, so the caller gets a complete list or none.
 */
#include "engine/render/QualityLevel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"

namespace engine {
namespace {

// Reads the settings of one level's JSON object. Each getter returns `current` when the key is
// absent and otherwise checks the value before converting it. The reader keeps references to the
// JSON and the file name, so both must outlive it.
class LevelReader {
 public:
  LevelReader(const nlohmann::json& value, std::string path, const std::string& file)
      : value_(value), path_(std::move(path)), file_(file) {}

  int Int(const char* key, int current, int low, int high) const {
    const nlohmann::json* found = Find(key);
    if (!found) {
      return current;
    }
    // Both limits are allowed. The range is tested as long long before narrowing, so 5000000000 is
    // refused rather than cut down to an int. 2.0 is refused too, being a floating-point value in
    // JSON.
    if (!found->is_number_integer() || found->get<long long>() < low || found->get<long long>() > high) {
      Fail(key, "a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return found->get<int>();
  }
  float Float(const char* key, float current, float low, float high) const {
    const nlohmann::json* found = Find(key);
    if (!found) {
      return current;
    }
    // Whole numbers pass as well, so 1 is as good as 1.0.
    if (!found->is_number() || found->get<double>() < low || found->get<double>() > high) {
      Fail(key, "a number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return found->get<float>();
  }
  bool Bool(const char* key, bool current) const {
    const nlohmann::json* found = Find(key);
    if (!found) {
      return current;
    }
    // 0 and 1 are not taken for false and true.
    if (!found->is_boolean()) {
      Fail(key, "true or false");
    }
    return found->get<bool>();
  }
  std::string String(const char* key, const std::string& current) const {
    const nlohmann::json* found = Find(key);
    if (!found) {
      return current;
    }
    if (!found->is_string()) {
      Fail(key, "a string");
    }
    return found->get<std::string>();
  }
  // Refuses unknown keys. Without this a misspelt one would go unnoticed, as the getters just fall
  // back to the default. A new setting must be added to this list as well as to FromSection, or
  // files that use it are rejected.
  void CheckKeys() const {
    static const std::vector<std::string> known{"name",
                                                "shadows",
                                                "shadowResolution",
                                                "shadowFilterTaps",
                                                "shadowDistance",
                                                "msaaSamples",
                                                "renderScale",
                                                "bloom",
                                                "vertexLighting",
                                                "smallestDrawnPixels",
                                                "roundOutlinePixels",
                                                "submitEveryDraws",
                                                "farDistanceScale"};
    for (const auto& [key, unused] : value_.items()) {
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        std::string names;
        for (const std::string& name : known) {
          // The message lists every accepted key, separated by commas.
          names += (names.empty() ? "" : ", ") + name;
        }
        Fail(key.c_str(), "no such setting; known: " + names);
      }
    }
  }

 private:
  // Returns null only for an absent key. A key set to JSON null is found, and then fails the
  // getter's type check.
  const nlohmann::json* Find(const char* key) const {
    const auto found = value_.find(key);
    return found == value_.end() ? nullptr : &*found;
  }
  // Never returns, so a getter can go straight on to its conversion after the check. The path
  // reads like "/quality/levels/0/msaaSamples".
  [[noreturn]] void Fail(const char* key, const std::string& expected) const {
    throw ContentError(file_, path_ + "/" + key, expected);
  }

  const nlohmann::json& value_;
  std::string path_;
  const std::string& file_;
};

// What a level leaves out or draws coarser to stay cheap; the higher levels draw everything whole.
struct Savings {
  // These values switch every saving off, so a level made without a Savings draws in full.
  bool vertexLighting = false;
  float smallestDrawnPixels = 0;
  float roundOutlinePixels = 0;
  int submitEveryDraws = 0;
  float farDistanceScale = 1;
};

QualityLevel Level(std::string name, bool shadows, int shadowResolution, int taps, float shadowDistance,
                   int msaa, float scale, bool bloom, const Savings& savings = {}) {
  // The values are matched to QualityLevel's fields by position, so their order must follow the
  // declaration there.
  return {std::move(name),
          shadows,
          shadowResolution,
          taps,
          shadowDistance,
          msaa,
          scale,
          bloom,
          savings.vertexLighting,
          savings.smallestDrawnPixels,
          savings.roundOutlinePixels,
          savings.submitEveryDraws,
          savings.farDistanceScale};
}

}  // namespace

// The order matters: FromSection lays entry i over level i and wants as many entries as there are
// levels here.
std::vector<QualityLevel> QualityLevel::Defaults() {
  // Low is for software rasterisers and the weakest devices: there a shadow map (a second pass over
  // every caster and a look-up per pixel) costs a third of the frame, lighting every pixel another,
  // and every triangle costs its set-up however few pixels it covers. Such a rasteriser also sets
  // up every triangle on the calling thread and shades none of them until it is handed the batch.
  return {Level("Low", false, 1024, 1, 30, 0, 0.75f, false,
                {.vertexLighting = true,
                 .smallestDrawnPixels = 2,
                 .roundOutlinePixels = 1,
                 .submitEveryDraws = 96,
                 .farDistanceScale = 0.25f}),
          Level("Medium", true, 2048, 4, 40, 2, 1.0f, true), Level("High", true, 2048, 9, 50, 4, 1.0f, true)};
}

std::vector<QualityLevel> QualityLevel::FromSection(const nlohmann::json& section, const std::string& file) {
  std::vector<QualityLevel> levels = Defaults();
  // No levels to read is not an error. The key must be known to exist before the lookup below,
  // since operator[] on a const JSON object may not be used with a missing one.
  if (!section.is_object() || !section.contains("levels")) {
    return levels;
  }
  const nlohmann::json& list = section["levels"];
  if (!list.is_array() || list.size() != levels.size()) {
    throw ContentError(file, "/quality/levels", "an array of exactly 3 levels (low, medium, high)");
  }
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const nlohmann::json& entry = list[i];
    const std::string path = "/quality/levels/" + std::to_string(i);
    if (!entry.is_object()) {
      throw ContentError(file, path, "an object with the level's settings");
    }
    const LevelReader reader(entry, path, file);
    // Comes before the getters, so an unknown key is reported ahead of a bad value.
    reader.CheckKeys();
    // Changes the default in place: an entry of {"msaaSamples": 4} at index 0 gives the low level
    // 4 samples and leaves the rest of it alone.
    QualityLevel& level = levels[i];
    level.name = reader.String("name", level.name);
    level.shadows = reader.Bool("shadows", level.shadows);
    level.shadowResolution = reader.Int("shadowResolution", level.shadowResolution, 256, 8192);
    level.shadowFilterTaps = reader.Int("shadowFilterTaps", level.shadowFilterTaps, 1, 9);
    // Int checks only the range, so 3 gets through it and is refused here.
    if (level.shadowFilterTaps != 1 && level.shadowFilterTaps != 4 && level.shadowFilterTaps != 9) {
      throw ContentError(file, path + "/shadowFilterTaps", "1, 4 or 9");
    }
    level.shadowDistance = reader.Float("shadowDistance", level.shadowDistance, 1, 1000);
    level.msaaSamples = reader.Int("msaaSamples", level.msaaSamples, 0, 8);
    // Likewise 6 lies within 0 to 8 but is not an accepted sample count.
    if (level.msaaSamples != 0 && level.msaaSamples != 2 && level.msaaSamples != 4 &&
        level.msaaSamples != 8) {
      throw ContentError(file, path + "/msaaSamples", "0, 2, 4 or 8");
    }
    level.renderScale = reader.Float("renderScale", level.renderScale, 0.25f, 2);
    level.bloom = reader.Bool("bloom", level.bloom);
    level.vertexLighting = reader.Bool("vertexLighting", level.vertexLighting);
    level.smallestDrawnPixels = reader.Float("smallestDrawnPixels", level.smallestDrawnPixels, 0, 100);
    level.roundOutlinePixels = reader.Float("roundOutlinePixels", level.roundOutlinePixels, 0, 100);
    level.submitEveryDraws = reader.Int("submitEveryDraws", level.submitEveryDraws, 0, 100000);
    level.farDistanceScale = reader.Float("farDistanceScale", level.farDistanceScale, 0, 10);
  }
  return levels;
}

}  // namespace engine
