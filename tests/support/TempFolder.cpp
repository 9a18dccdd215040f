/*
 * Names each folder by process id and an atomic counter, so folders made at the same time do not
 * collide, and deletes it again on destruction.
 */
#include "tests/support/TempFolder.h"

#include <unistd.h>

#include <atomic>

namespace varnhold_app::test {

TempFolder::TempFolder() {
  static std::atomic<int> next{0};
  path_ = std::filesystem::temp_directory_path() /
          ("varnhold-test-" + std::to_string(getpid()) + "-" + std::to_string(next++));
  // Clears what an earlier process with the same id may have left.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // A throwing destructor would end the program, so errors are dropped.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace varnhold_app::test
