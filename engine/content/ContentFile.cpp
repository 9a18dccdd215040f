/*
 * Reads a content file within the size limit and turns a failed read into a ContentError with an
 * empty JSON path, meaning the whole file.
 */
#include "engine/content/ContentFile.h"

#include <optional>

#include "engine/content/ContentError.h"
#include "engine/core/FileRead.h"

namespace engine {

std::string ReadContentFile(const std::filesystem::path& file, const std::string& name) {
  Result<std::string> bytes = ReadRegularFile(file, kMaxContentFileBytes);
  if (!bytes) {
    throw ContentError(name, "",
                       "expected an existing, readable file: " + file.string() + " " + bytes.error());
  }
  return std::move(bytes).value();
}

}  // namespace engine
