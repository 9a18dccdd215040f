#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace varnhold {

// The file a run's state dumps go to: a JSON array with one document per dumped frame, in frame
// order, rewritten whole after each dump so that the file is valid JSON whenever the run stops.
class StateDumpFile {
 public:
  explicit StateDumpFile(std::filesystem::path file) : file_(std::move(file)) {}

  // False, with `error` filled, when the file cannot be written.
  bool Add(nlohmann::json document, std::string& error);

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }
  [[nodiscard]] std::size_t size() const { return documents_.size(); }

 private:
  std::filesystem::path file_;
  nlohmann::json documents_ = nlohmann::json::array();
};

}  // namespace varnhold
