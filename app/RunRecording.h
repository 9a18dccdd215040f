#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunHeader.h"
#include "engine/core/Result.h"
#include "engine/input/InputFrame.h"

namespace engine {
struct InputBindings;
}

namespace varnhold_app {

// A recording read back (see RunRecorder): its header and the input of every frame, frame 1
// first. Read whole and checked before a replay starts.
struct RunRecording {
  // Larger files and lines are refused before they fill the memory: a day-long run at 60 frames a
  // second stays well within them.
  static constexpr std::uint64_t kMaxFileBytes = 512ull * 1024 * 1024;
  static constexpr std::size_t kMaxLineBytes = 1024 * 1024;

  RunHeader header;
  std::vector<engine::InputFrame> frames;

  // Fails with "FILE:LINE: what" when the file cannot be read or a line is wrong.
  static engine::Result<RunRecording> Load(const std::filesystem::path& file);
  // The same for the text of a recording; `fileName` names it in errors.
  static engine::Result<RunRecording> Parse(std::string_view text, const std::string& fileName);

  // Axis and button names the bindings do not know, once each, as "FILE: frame N: what" lines: a
  // recording made with other bindings would otherwise replay input that drives nothing.
  [[nodiscard]] std::vector<std::string> UnknownNames(const engine::InputBindings& bindings,
                                                      const std::string& fileName) const;
};

}  // namespace varnhold_app
