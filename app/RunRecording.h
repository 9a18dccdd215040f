#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/RunHeader.h"
#include "engine/input/InputFrame.h"

namespace varnhold_app {

// A recording read back (see RunRecorder): its header and the input of every frame, frame 1
// first. Read whole and checked before a replay starts.
struct RunRecording {
  RunHeader header;
  std::vector<engine::InputFrame> frames;

  // None, with `error` as "FILE:LINE: what", when the file cannot be read or a line is wrong.
  [[nodiscard]] static std::optional<RunRecording> Load(const std::filesystem::path& file,
                                                        std::string& error);
};

}  // namespace varnhold_app
