/*
 * Reads a recording's text into a header and a gapless list of frames, and can then compare the
 * names used there with the input bindings. Load fetches the file within its size limit and passes
 * the text to Parse, which walks it line by line. The helpers throw on bad content, and Parse
 * turns what they throw into a failure with file and line, so a caller gets a whole recording or
 * none.
 */
#include "app/RunRecording.h"

#include <set>
#include <stdexcept>

#include "app/InputFrameJson.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/core/FileRead.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputBindingsFile.h"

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
  // Unknown members are refused, so a misspelt "input" is an error and not a frame silently read
  // as having no input.
  for (const auto& [key, value] : line.items()) {
    if (key != "frame" && key != "input") {
      throw std::runtime_error("unknown member \"" + key + "\"");
    }
  }
  return line.contains("input") ? InputFrameFromJson(line["input"]) : engine::InputFrame{};
}

// Rethrows with only the JSON path and what was expected, since Parse puts the file name and line
// number in front.
nlohmann::json ParseLine(std::string_view text, int lineNumber) {
  try {
    return engine::ParseJsonText(text, "", lineNumber);
  } catch (const engine::ContentError& error) {
    const std::string where = error.jsonPath().empty() ? "" : "at " + error.jsonPath() + ": ";
    throw std::runtime_error(where + error.expected());
  }
}

}  // namespace

engine::Result<RunRecording> RunRecording::Load(const std::filesystem::path& file) {
  const engine::Result<std::string> text = engine::ReadRegularFile(file, kMaxFileBytes);
  if (!text) {
    return engine::Failure{file.string() + ": cannot read the recording: it " + text.error()};
  }
  return Parse(*text, file.string());
}

engine::Result<RunRecording> RunRecording::Parse(std::string_view text, const std::string& fileName) {
  RunRecording recording;
  int lineNumber = 0;
  bool haveHeader = false;
  for (std::size_t at = 0; at < text.size();) {
    // The last line may lack a newline: find then gives npos and the line ends at the text's end.
    // For "a\nb" the lines end at 1 and 3, and `at` becomes 2 and then 4, which stops the loop.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    // Blank lines are skipped but already counted, so line numbers in errors match the file.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
      continue;
    }
    try {
      // Checked before parsing, and inside the try so that the failure carries the line number.
      if (line.size() > kMaxLineBytes) {
        throw std::runtime_error("the line is longer than " + engine::DescribeBytes(kMaxLineBytes));
      }
      const nlohmann::json json = ParseLine(line, lineNumber);
      if (!haveHeader) {
        recording.header = RunHeader::FromJson(json);
        haveHeader = true;
      } else {
        // The expected number follows from the frames read so far: after two frames only frame 3
        // is accepted, so gaps, repeats and swapped lines fail.
        recording.frames.push_back(
            ReadFrameLine(json, static_cast<std::int64_t>(recording.frames.size()) + 1));
      }
    } catch (const std::exception& failure) {
      return engine::Failure{fileName + ":" + std::to_string(lineNumber) + ": " + failure.what()};
    }
  }
  // Reached with a header but no frame lines, the recording is still valid and has an empty frame
  // list.
  if (!haveHeader) {
    return engine::Failure{fileName + ":1: the recording is empty (no header line)"};
  }
  return recording;
}

std::vector<std::string> RunRecording::UnknownNames(const engine::InputBindings& bindings,
                                                    const std::string& fileName) const {
  std::vector<std::string> errors;
  std::set<std::string> reported;
  const auto report = [&](std::size_t frame, const char* kind, const std::string& name) {
    // The kind is part of the key, so a button and an axis of the same name are reported
    // separately, each with the first frame that uses it.
    if (reported.insert(std::string(kind) + " " + name).second) {
      errors.push_back(fileName + ": frame " + std::to_string(frame + 1) + ": no " + kind + " \"" + name +
                       "\" in " + engine::kInputBindingsPath);
    }
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    for (const std::string& button : frames[i].buttons) {
      if (!bindings.HasButton(button)) {
        report(i, "button", button);
      }
    }
    for (const auto& axis : frames[i].axes) {
      if (!bindings.HasAxis(axis.first)) {
        report(i, "axis", axis.first);
      }
    }
  }
  return errors;
}

}  // namespace varnhold_app
