#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace varnhold_app {

// The file a run's state dumps go to: a JSON array with one document per dumped frame, in frame
// order, rewritten whole after each dump so that the file is valid JSON whenever the run stops.
class StateDumpFile {
 public:
  // Writes an empty array, so that a file that cannot be written stops the run before it starts.
  // None, with `error` filled, when it cannot be written.
  [[nodiscard]] static std::optional<StateDumpFile> Create(std::filesystem::path file, std::string& error);

  // False, with `error` filled, when the file cannot be written.
  bool Add(nlohmann::ordered_json document, std::string& error);

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }
  [[nodiscard]] std::size_t size() const { return documents_.size(); }

 private:
  explicit StateDumpFile(std::filesystem::path file) : file_(std::move(file)) {}
  [[nodiscard]] bool Write(std::string& error) const;

  std::filesystem::path file_;
  nlohmann::ordered_json documents_ = nlohmann::ordered_json::array();
};

}  // namespace varnhold_app
