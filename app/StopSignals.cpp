#include "app/StopSignals.h"

#include <csignal>

namespace varnhold_app {
namespace {

// Process-wide by nature: a signal is delivered to the process, and its handler may only set a
// flag of this type.
volatile std::sig_atomic_t received = 0;

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void NoteStopSignal(int signal) {
  received = signal;
}

}  // namespace

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // The handler goes after the first signal: the next one gets the default, which ends the process.
  action.sa_flags = SA_RESETHAND;
  for (const int signal : kStopSignals) {
    sigaction(signal, &action, nullptr);
  }
}

std::optional<std::string> StopSignals::Received() {
  switch (received) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
  }
  return std::nullopt;
}

}  // namespace varnhold_app
