#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"

namespace engine::testing {

// A clip of `seconds` of a steady mono signal at 1000 samples per second.
inline AssetRef<AudioClip> MakeClip(double seconds, const std::string& name = "test clip") {
  const auto frames = static_cast<std::size_t>(seconds * 1000);
  return AssetRef<AudioClip>(
      std::make_shared<AudioClip>(name, 1, 1000, std::vector<std::int16_t>(frames, 8000)), name);
}

// A folder of its own for one test, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ =
        std::filesystem::temp_directory_path() / ("varnhold-audio-" + std::string(test->test_suite_name()) +
                                                  "-" + test->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~ScratchFolder() { std::filesystem::remove_all(root_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
    std::filesystem::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  [[nodiscard]] const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// Where the test binary's sound device writes what it plays (see AudioTestEnvironment.cpp).
std::filesystem::path DeviceOutputFile();

}  // namespace engine::testing
