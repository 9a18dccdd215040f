#include "engine/nav/NavMeshCache.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace engine {
namespace {

constexpr std::array<char, 4> kMagic{'V', 'N', 'A', 'V'};
constexpr std::uint32_t kFormatVersion = 1;
// Larger payloads than this are not a mesh we wrote.
constexpr std::uint64_t kMaxPayloadBytes = 1ull << 30;

struct FileHeader {
  std::array<char, 4> magic = kMagic;
  std::uint32_t version = kFormatVersion;
  std::uint64_t key = 0;
  std::uint64_t payloadBytes = 0;
  std::uint64_t checksum = 0;
};

std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
  std::uint64_t state = 0xcbf29ce484222325ull;
  for (std::size_t i = 0; i < size; ++i) {
    state = (state ^ data[i]) * 0x100000001b3ull;
  }
  return state;
}

}  // namespace

std::filesystem::path NavMeshCache::FileFor(std::uint64_t key) const {
  std::ostringstream name;
  name << std::hex << std::setw(16) << std::setfill('0') << key << ".navmesh";
  return directory_ / name.str();
}

std::optional<std::vector<std::uint8_t>> NavMeshCache::Load(std::uint64_t key, std::string& problem) const {
  problem.clear();
  const std::filesystem::path file = FileFor(key);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  FileHeader header;
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  if (!in || header.magic != kMagic || header.version != kFormatVersion) {
    problem = file.string() + " is not a navigation cache file of this version";
    return std::nullopt;
  }
  if (header.key != key || header.payloadBytes == 0 || header.payloadBytes > kMaxPayloadBytes) {
    problem = file.string() + " has a damaged header";
    return std::nullopt;
  }
  std::vector<std::uint8_t> payload(static_cast<std::size_t>(header.payloadBytes));
  in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
  if (!in || in.peek() != std::ifstream::traits_type::eof()) {
    problem = file.string() + " is not as long as its header says";
    return std::nullopt;
  }
  if (Checksum(payload.data(), payload.size()) != header.checksum) {
    problem = file.string() + " is corrupt (checksum mismatch)";
    return std::nullopt;
  }
  return payload;
}

bool NavMeshCache::Store(std::uint64_t key, const std::vector<std::uint8_t>& tileData,
                         std::string& problem) const {
  problem.clear();
  std::error_code error;
  std::filesystem::create_directories(directory_, error);
  if (error) {
    problem = "cannot create " + directory_.string() + ": " + error.message();
    return false;
  }
  const std::filesystem::path file = FileFor(key);
  // Test runs and a game may share a folder: each writer gets a temporary name of its own.
  static std::atomic<std::uint64_t> writes{0};
  std::ostringstream suffix;
  suffix << '.' << std::chrono::steady_clock::now().time_since_epoch().count() << '-' << ++writes
         << ".partial";
  std::filesystem::path partial = file;
  partial += suffix.str();
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    FileHeader header;
    header.key = key;
    header.payloadBytes = tileData.size();
    header.checksum = Checksum(tileData.data(), tileData.size());
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(tileData.data()), static_cast<std::streamsize>(tileData.size()));
    if (!out.flush()) {
      problem = "cannot write " + partial.string();
      std::filesystem::remove(partial, error);
      return false;
    }
  }
  std::filesystem::rename(partial, file, error);
  if (error) {
    problem = "cannot rename " + partial.string() + " to " + file.string() + ": " + error.message();
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}

}  // namespace engine
