#include "engine/content/ContentFile.h"

#include <optional>

#include "engine/content/ContentError.h"
#include "engine/core/FileRead.h"

namespace engine {

std::string ReadContentFile(const std::filesystem::path& file, const std::string& name) {
  std::string problem;
  std::optional<std::string> bytes = ReadRegularFile(file, kMaxContentFileBytes, problem);
  if (!bytes) {
    throw ContentError(name, "", "expected an existing, readable file: " + file.string() + " " + problem);
  }
  return std::move(*bytes);
}

}  // namespace engine
