/*
 * Reads a file through one descriptor: open it, check type and size with fstat, then fill a buffer
 * of that size. Because the checks look at the open descriptor and not at the path, they describe
 * the very file that is read, even if the path is replaced meanwhile.
 */
#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Closes the descriptor on every way out of the read.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  // A copy would close the same descriptor a second time.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) {
    return "a folder";
  }
  if (S_ISFIFO(mode)) {
    return "a FIFO";
  }
  if (S_ISSOCK(mode)) {
    return "a socket";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "a device";
  }
  return "not a regular file";
}

}  // namespace

Result<std::string> ReadRegularFile(const std::filesystem::path& file, std::uint64_t maxBytes) {
  // Non-blocking, so that opening a FIFO with no writer returns at once; the type check below
  // refuses it before anything is read.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    return Failure{errno == ENOENT ? "does not exist"
                                   : std::string("cannot be opened (") + std::strerror(errno) + ")"};
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) {
    return Failure{std::string("cannot be examined (") + std::strerror(errno) + ")"};
  }
  if (!S_ISREG(status.st_mode)) {
    return Failure{"is " + KindOf(status.st_mode) + ", not a regular file"};
  }
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > maxBytes) {
    return Failure{"is " + DescribeBytes(size) + ", more than the " + DescribeBytes(maxBytes) + " allowed"};
  }
  // The size is fixed here, so bytes appended during the read are left out and the result cannot
  // grow past maxBytes.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  // A read may return less than was asked for: with 10000 bytes wanted and 4096 received, the next
  // round asks for 5904 at offset 4096. One interrupted by a signal is simply repeated.
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return Failure{std::string("cannot be read (") + std::strerror(errno) + ")"};
    }
    if (got == 0) {
      // Shortened while being read: what is there is all there is.
      bytes.resize(done);
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

// A larger unit is used only when it divides exactly, so nothing is rounded: 2048 gives "2 KiB"
// but 1536 stays "1536 bytes".
std::string DescribeBytes(std::uint64_t bytes) {
  constexpr std::uint64_t kKiB = 1024;
  constexpr std::uint64_t kMiB = kKiB * 1024;
  if (bytes >= kMiB && bytes % kMiB == 0) {
    return std::to_string(bytes / kMiB) + " MiB";
  }
  if (bytes >= kKiB && bytes % kKiB == 0) {
    return std::to_string(bytes / kKiB) + " KiB";
  }
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace engine
