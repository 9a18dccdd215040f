#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/RunHeader.h"
#include "engine/core/Result.h"
#include "engine/input/InputFrame.h"

namespace varnhold_app {

// Writes a run as JSON lines: the header first, then one line per frame with the input frame the
// input manager took, {"frame": N, "input": {...}}. Each line is flushed as it is written, so a
// run that crashes leaves a recording of everything up to the crash.
class RunRecorder {
 public:
  // Fails, naming the file, when it cannot be written.
  static engine::Result<RunRecorder> Create(const std::filesystem::path& file, const RunHeader& header);

  // False (once logged by the caller) when the disk refuses the line.
  bool Write(std::int64_t frame, const engine::InputFrame& input);

 private:
  explicit RunRecorder(std::ofstream out) : out_(std::move(out)) {}

  std::ofstream out_;
};

}  // namespace varnhold_app
