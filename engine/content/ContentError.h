#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content file that cannot be used: which file, where in it (a JSON pointer such as
// "/objects/2/components/0/fields/speed") and what was expected there.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string jsonPath, std::string expected);

  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] const std::string& jsonPath() const { return jsonPath_; }
  [[nodiscard]] const std::string& expected() const { return expected_; }

 private:
  std::string file_;
  std::string jsonPath_;
  std::string expected_;
};

}  // namespace engine
