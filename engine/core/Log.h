#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;     // exactly as written by the caller
  std::string context;  // the context object's name, empty when none
};

// The engine's log: one plain line per call. Process-wide, because every part of the program
// writes to the same log. Sinks are standard error (on by default), an optional file and any
// number of in-memory captures.
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view text, const Object* context = nullptr);
  static void Warning(std::string_view text, const Object* context = nullptr);
  static void Error(std::string_view text, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  static void SetStandardErrorEnabled(bool enabled);
  // Lines below `lowest` stay off standard error; the file and the captures still get them.
  static void SetStandardErrorLevel(LogLevel lowest);
  // Appends to `path`; an empty path closes the file. Returns false when it cannot be opened. A
  // line that cannot be written (a full disk) is an error on standard error, and closes the file.
  [[nodiscard]] static bool SetFile(const std::string& path);
  // Whether a line (or the close) of a log file has failed since the process started.
  [[nodiscard]] static bool FileFailed();

  // Errors written since the process started; the app's exit status depends on it.
  static int ErrorCount();

  static std::string Format(const LogLine& line);
};

// Keeps every line written while it lives; tests read what the game logged through it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<LogLine> Lines() const;
  // The lines from the `first` one on (0 = the first kept), so that a reader can take only what
  // is new since it last looked.
  [[nodiscard]] std::vector<LogLine> LinesFrom(std::size_t first) const;
  [[nodiscard]] bool Contains(std::string_view text) const;
  [[nodiscard]] int Count(std::string_view text) const;
  [[nodiscard]] int CountLevel(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  int sinkId_ = 0;
};

}  // namespace engine
