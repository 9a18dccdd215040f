#include "app/RunRecording.h"

#include <fstream>
#include <stdexcept>

#include "app/InputFrameJson.h"

namespace varnhold_app {
namespace {

engine::InputFrame ReadFrameLine(const nlohmann::json& line, std::int64_t expectedFrame) {
  if (!line.is_object() || !line.contains("frame") || !line["frame"].is_number_integer()) {
    throw std::runtime_error("expected {\"frame\": N, \"input\": {...}}");
  }
  const auto frame = line["frame"].get<std::int64_t>();
  if (frame != expectedFrame) {
    throw std::runtime_error("frame " + std::to_string(frame) + " where frame " +
                             std::to_string(expectedFrame) +
                             " was due; frames must follow each other from 1");
  }
  for (const auto& [key, value] : line.items()) {
    if (key != "frame" && key != "input") {
      throw std::runtime_error("unknown member \"" + key + "\"");
    }
  }
  return line.contains("input") ? InputFrameFromJson(line["input"]) : engine::InputFrame{};
}

}  // namespace

std::optional<RunRecording> RunRecording::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot read the recording";
    return std::nullopt;
  }
  RunRecording recording;
  std::string text;
  int lineNumber = 0;
  bool haveHeader = false;
  while (std::getline(in, text)) {
    ++lineNumber;
    if (text.find_first_not_of(" \t\r") == std::string::npos) {
      continue;
    }
    try {
      const nlohmann::json line = nlohmann::json::parse(text);
      if (!haveHeader) {
        recording.header = RunHeader::FromJson(line);
        haveHeader = true;
      } else {
        recording.frames.push_back(
            ReadFrameLine(line, static_cast<std::int64_t>(recording.frames.size()) + 1));
      }
    } catch (const std::exception& failure) {
      error = file.string() + ":" + std::to_string(lineNumber) + ": " + failure.what();
      return std::nullopt;
    }
  }
  if (!haveHeader) {
    error = file.string() + ":1: the recording is empty (no header line)";
    return std::nullopt;
  }
  return recording;
}

}  // namespace varnhold_app
