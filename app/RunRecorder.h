#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/RunHeader.h"
#include "engine/input/InputFrame.h"

namespace varnhold_app {

// Writes a run as JSON lines: the header first, then one line per frame with the input frame the
// input manager took, {"frame": N, "input": {...}}. Each line is flushed as it is written, so a
// run that crashes leaves a recording of everything up to the crash.
class RunRecorder {
 public:
  // None, with `error` filled, when the file cannot be written.
  [[nodiscard]] static std::optional<RunRecorder> Create(const std::filesystem::path& file,
                                                         const RunHeader& header, std::string& error);

  // False (once logged by the caller) when the disk refuses the line.
  bool Write(std::int64_t frame, const engine::InputFrame& input);

 private:
  explicit RunRecorder(std::ofstream out) : out_(std::move(out)) {}

  std::ofstream out_;
};

}  // namespace varnhold_app
