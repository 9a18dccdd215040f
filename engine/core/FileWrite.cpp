#include "engine/core/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

Failure FailedStep(const char* step) {
  return Failure{std::string("cannot ") + step + " (" + std::strerror(errno) + ")"};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      if (written == 0) {
        errno = EIO;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Opens, writes and closes `path`; a failed close is a failed write (the data may not be there).
Result<void> WriteAndClose(const std::filesystem::path& path, int flags, std::string_view bytes) {
  const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) {
    return FailedStep("open it for writing");
  }
  if (!WriteAll(fd, bytes)) {
    Failure failure = FailedStep("write it");
    ::close(fd);
    return failure;
  }
  if (::close(fd) != 0) {
    return FailedStep("finish writing it");
  }
  return {};
}

bool IsSomethingElseThanAFile(const std::filesystem::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace

Result<void> WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  if (IsSomethingElseThanAFile(file)) {
    // Not blocking: a FIFO nobody reads is refused instead of waited on.
    return WriteAndClose(file, O_TRUNC | O_NONBLOCK, bytes);
  }
  // Writers in one process, or two games sharing a folder, each get a name of their own.
  static std::atomic<unsigned> writes{0};
  std::filesystem::path partial = file;
  partial += "." + std::to_string(::getpid()) + "-" + std::to_string(++writes) + ".partial";
  if (Result<void> written = WriteAndClose(partial, O_CREAT | O_TRUNC | O_EXCL, bytes); !written) {
    ::unlink(partial.c_str());
    return written;
  }
  if (::rename(partial.c_str(), file.c_str()) != 0) {
    Failure failure = FailedStep("put it in place");
    ::unlink(partial.c_str());
    return failure;
  }
  return {};
}

}  // namespace engine
