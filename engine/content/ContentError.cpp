/*
 * Builds the what() text; the base class is initialised first, so it reads the strings before the
 * members move them away.
 */
#include "engine/content/ContentError.h"

namespace engine {

ContentError::ContentError(std::string file, std::string jsonPath, std::string expected)
    : std::runtime_error(file + ": at " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " + expected),
      file_(std::move(file)),
      jsonPath_(std::move(jsonPath)),
      expected_(std::move(expected)) {}

}  // namespace engine
