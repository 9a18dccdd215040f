/*
 * Passes each log line to standard error, an optional file and the registered sinks, and counts
 * the errors. The settings, file and sinks form one process-wide state behind a mutex, while the
 * error count is atomic and read without it. Write prints under the lock but calls the sinks after
 * releasing it. A capture is itself such a sink, registered for as long as it lives and guarding
 * its lines with its own mutex.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

#include "engine/core/Object.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextSinkId = 1;
  bool standardError = true;
  LogLevel standardErrorLevel = LogLevel::Info;
  std::ofstream file;
  std::string filePath;
  bool fileFailed = false;
  std::atomic<int> errors{0};
};

// Built on first use, so that logging already works while other static objects are being
// constructed.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "Warning: ";
    case LogLevel::Error:
      return "Error: ";
    case LogLevel::Info:
      break;
  }
  return "";
}

// The log cannot report its own file's failure through that file: standard error gets it, and
// the file is given up so that the rest of the run is not cut short line by line.
void ReportFileFailure(LogState& state) {
  state.file.close();
  state.fileFailed = true;
  // Counted and printed directly, not through Log::Error: the callers already hold the mutex, and
  // Write would lock it again.
  ++state.errors;
  std::cerr << "Error: cannot write the log file " << state.filePath
            << "; later lines go to standard error only\n";
}

}  // namespace

void Log::Info(std::string_view text, const Object* context) {
  Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
  Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
  Write(LogLevel::Error, text, context);
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
  // The context's name is fetched before the lock is taken, since DisplayName is virtual and an
  // override might log something itself.
  LogLine line{level, std::string(text), context ? context->DisplayName() : std::string()};
  LogState& state = State();
  if (level == LogLevel::Error) {
    ++state.errors;
  }
  // The sinks are copied under the lock and called outside it, so a sink may log or add and remove
  // sinks without deadlocking on the mutex.
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(state.mutex);
    const std::string formatted = Format(line);
    if (state.standardError && level >= state.standardErrorLevel) {
      std::cerr << formatted << '\n';
    }
    if (state.file.is_open()) {
      state.file << formatted << '\n';
      // Flushing each line makes a failed write show in the stream's state at once, where the next
      // check finds it, and leaves little to lose in a crash.
      state.file.flush();
      if (!state.file) {
        ReportFileFailure(state);
      }
    }
    for (const auto& [id, sink] : state.sinks) {
      sinks.push_back(sink);
    }
  }
  for (const Sink& sink : sinks) {
    sink(line);
  }
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  const int id = state.nextSinkId++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.erase(id);
}

void Log::SetStandardErrorEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.standardError = enabled;
}

bool Log::SetFile(const std::string& path) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.file.is_open()) {
    state.file.close();
    if (!state.file) {
      ReportFileFailure(state);
    }
  }
  // Error bits left by a failed write or close would otherwise stay on the stream that the next
  // file uses.
  state.file.clear();
  state.filePath = path;
  if (path.empty()) {
    return true;
  }
  state.file.open(path, std::ios::app);
  return state.file.is_open();
}

bool Log::FileFailed() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.fileFailed;
}

void Log::SetStandardErrorLevel(LogLevel lowest) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.standardErrorLevel = lowest;
}

int Log::ErrorCount() {
  return State().errors.load();
}

// A warning "low fuel" from an object named "Truck" becomes "Warning: low fuel (Truck)"; an info
// line has no prefix.
std::string Log::Format(const LogLine& line) {
  std::string text = LevelPrefix(line.level) + line.text;
  if (!line.context.empty()) {
    text += " (" + line.context + ")";
  }
  return text;
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the capture cannot be copied and has to unregister in
  // its destructor.
  sinkId_ = Log::AddSink([this](const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(sinkId_);
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// With five lines kept, 3 returns the last two. A start at or past the end, as after a Clear,
// returns none.
std::vector<LogLine> LogCapture::LinesFrom(std::size_t first) const {
  std::lock_guard lock(mutex_);
  if (first >= lines_.size()) {
    return {};
  }
  return {lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.end()};
}

// Takes no lock of its own because Count does, and the mutex is not recursive.
bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

// Counts lines, not occurrences, and searches the text alone, without level prefix or context
// name.
int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const LogLine& line : lines_) {
    if (line.text.find(text) != std::string::npos) {
      ++count;
    }
  }
  return count;
}

int LogCapture::CountLevel(LogLevel level) const {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const LogLine& line : lines_) {
    count += line.level == level ? 1 : 0;
  }
  return count;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
