#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace varnhold_app {

// The file a run's state dumps go to: a JSON array with one document per dumped frame, in frame
// order, rewritten whole after each dump so that the file is valid JSON whenever the run stops.
class StateDumpFile {
 public:
  // Writes an empty array, so that a file that cannot be written stops the run before it starts.
  // Fails, naming the file, when it cannot be written.
  static engine::Result<StateDumpFile> Create(std::filesystem::path file);

  // Fails, naming the file, when it cannot be written; the document is kept for the next write.
  engine::Result<void> Add(nlohmann::ordered_json document);

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }
  [[nodiscard]] std::size_t size() const { return documents_.size(); }

 private:
  explicit StateDumpFile(std::filesystem::path file) : file_(std::move(file)) {}
  [[nodiscard]] engine::Result<void> Write() const;

  std::filesystem::path file_;
  nlohmann::ordered_json documents_ = nlohmann::ordered_json::array();
};

}  // namespace varnhold_app
