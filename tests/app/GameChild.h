#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace varnhold_app::test {

// How a child process ended: by itself with a status, or by a signal it did not handle.
struct ChildEnding {
  bool exited = false;
  int exitCode = -1;
  int signal = 0;
};

// The `varnhold` executable started as a child that runs while the test watches its files and
// signals it; standard output and error go to `outputFile`. A child still running at the end is
// killed.
class GameChild {
 public:
  GameChild(const std::vector<std::string>& arguments, const std::string& outputFile);
  ~GameChild();
  GameChild(const GameChild&) = delete;
  GameChild& operator=(const GameChild&) = delete;

  void Signal(int signal) const;
  // The ending, or nothing when the child is still running after `seconds`.
  std::optional<ChildEnding> Wait(double seconds);

 private:
  pid_t pid_ = -1;
  std::optional<ChildEnding> ending_;
};

// Whether `file` has at least `lines` lines within `seconds`.
bool WaitForLines(const std::string& file, int lines, double seconds);

}  // namespace varnhold_app::test
