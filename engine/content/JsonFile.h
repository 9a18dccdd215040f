#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Reads and parses one JSON file. `name` is how errors name it (a content path, or the file).
// Throws ContentError when the file cannot be read, or at the line, column and byte where the
// syntax goes wrong.
[[nodiscard]] nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& name);

}  // namespace engine
