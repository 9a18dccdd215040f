#include <cstdlib>
#include <fstream>

#include "tests/audio/AudioTestSupport.h"

namespace engine::testing {
namespace {

std::filesystem::path OutputFolder() {
  return std::filesystem::temp_directory_path() / ("varnhold-audio-device-" + std::to_string(::getpid()));
}

// Every sound device these tests open is OpenAL Soft's file writer, set up before the first
// OpenAL call of the process: the device path runs for real on any machine, with or without
// sound hardware, and what it played can be read back.
class FileWriterDevice : public ::testing::Environment {
 public:
  void SetUp() override {
    std::filesystem::create_directories(OutputFolder());
    const std::filesystem::path config = OutputFolder() / "alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers=wave\n[wave]\nfile=" << DeviceOutputFile().string() << "\n";
    ::setenv("ALSOFT_CONF", config.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(OutputFolder()); }
};

const ::testing::Environment* const kFileWriter = ::testing::AddGlobalTestEnvironment(new FileWriterDevice);

}  // namespace

std::filesystem::path DeviceOutputFile() {
  return OutputFolder() / "played.wav";
}

}  // namespace engine::testing
