/*
 * Starts the game with fork and exec so that a test can signal it and watch it while it runs.
 * Waiting for its end and waiting for its output share one polling loop with a deadline. The
 * ending is stored when the child is reaped, and the destructor relies on that to know whether a
 * process is left to kill.
 */
#include "tests/app/GameChild.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace varnhold_app::test {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(2);

// Runs in the child and must not return into the test's code, so each failure leaves through _exit
// with 127.
[[noreturn]] void ExecGame(const std::vector<std::string>& arguments, const std::string& outputFile) {
  const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (output < 0 || ::dup2(output, STDOUT_FILENO) < 0 || ::dup2(output, STDERR_FILENO) < 0) {
    ::_exit(127);
  }
  std::vector<char*> argv{const_cast<char*>(VARNHOLD_EXECUTABLE)};
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  ::execv(VARNHOLD_EXECUTABLE, argv.data());
  ::_exit(127);
}

template <typename Done>
bool PollFor(double seconds, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the deadline, so even zero seconds gives one check.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

}  // namespace

GameChild::GameChild(const std::vector<std::string>& arguments, const std::string& outputFile) {
  pid_ = ::fork();
  if (pid_ == 0) {
    ExecGame(arguments, outputFile);
  }
}

GameChild::~GameChild() {
  // After waitpid has reaped the child its number may belong to another process, so a stored
  // ending rules out the kill.
  if (pid_ > 0 && !ending_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

void GameChild::Signal(int signal) const {
  ::kill(pid_, signal);
}

std::optional<ChildEnding> GameChild::Wait(double seconds) {
  PollFor(seconds, [this] {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) != pid_) {
      return false;
    }
    ending_ = ChildEnding{WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                          WIFSIGNALED(status) ? WTERMSIG(status) : 0};
    return true;
  });
  return ending_;
}

// Counts newline characters, so a last line still being written does not count yet.
bool WaitForLines(const std::string& file, int lines, double seconds) {
  return PollFor(seconds, [&] {
    std::ifstream in(file);
    return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n') >= lines;
  });
}

}  // namespace varnhold_app::test
