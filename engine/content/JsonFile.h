#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Reads and parses one JSON file. `name` is how errors name it (a content path, or the file).
// Throws ContentError when the file cannot be read (see ReadContentFile), or at the line, column
// and byte where the text goes wrong (see ParseJsonText).
[[nodiscard]] nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& name);

// Parses JSON text strictly: on top of the grammar, a number too large for a double and a key
// given twice in one object are errors. Throws ContentError naming `name`, the JSON path and the
// position (lines counted from `firstLine`, for text cut from a longer file).
[[nodiscard]] nlohmann::json ParseJsonText(std::string_view text, const std::string& name, int firstLine = 1);

}  // namespace engine
