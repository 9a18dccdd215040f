/*
 * Turns the header and each frame's input into JSON text and judges success by the stream's state
 * after a flush.
 */
#include "app/RunRecorder.h"

#include "app/InputFrameJson.h"

namespace varnhold_app {

engine::Result<RunRecorder> RunRecorder::Create(const std::filesystem::path& file, const RunHeader& header) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) {
    out << header.ToJson().dump() << '\n' << std::flush;
  }
  // Catches a failed open as well as a failed header write.
  if (!out) {
    return engine::Failure{file.string() + ": cannot write the recording"};
  }
  return RunRecorder(std::move(out));
}

bool RunRecorder::Write(std::int64_t frame, const engine::InputFrame& input) {
  nlohmann::json line = {{"frame", frame}};
  nlohmann::json json = InputFrameToJson(input);
  // A line without input reads back as a default InputFrame.
  if (!json.empty()) {
    line["input"] = std::move(json);
  }
  out_ << line.dump() << '\n' << std::flush;
  return static_cast<bool>(out_);
}

}  // namespace varnhold_app
