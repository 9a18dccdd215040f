#include "engine/nav/NavMeshCache.h"

#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "engine/core/FileRead.h"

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

// Creates the folder and every missing one above it for this user alone: meshes read back from
// it are trusted as far as their checks allow, so nobody else should put files in it.
bool CreatePrivateFolders(const std::filesystem::path& folder, std::string& problem) {
  std::filesystem::path path;
  for (const std::filesystem::path& part : folder) {
    path /= part;
    if (::mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
      problem = "cannot create " + path.string() + ": " + std::strerror(errno);
      return false;
    }
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    problem = "cannot create " + folder.string() + ": a file of that name is in the way";
    return false;
  }
  return true;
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
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
    return std::nullopt;
  }
  std::string readProblem;
  const std::optional<std::string> bytes =
      ReadRegularFile(file, sizeof(FileHeader) + kMaxPayloadBytes, readProblem);
  if (!bytes) {
    problem = file.string() + " " + readProblem;
    return std::nullopt;
  }
  return Decode(*bytes, key, file.string(), problem);
}

std::optional<std::vector<std::uint8_t>> NavMeshCache::Decode(std::string_view bytes, std::uint64_t key,
                                                              const std::string& name, std::string& problem) {
  FileHeader header;
  if (bytes.size() < sizeof header) {
    problem = name + " is not a navigation cache file of this version";
    return std::nullopt;
  }
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.magic != kMagic || header.version != kFormatVersion) {
    problem = name + " is not a navigation cache file of this version";
    return std::nullopt;
  }
  if (header.key != key || header.payloadBytes == 0 || header.payloadBytes > kMaxPayloadBytes) {
    problem = name + " has a damaged header";
    return std::nullopt;
  }
  if (bytes.size() - sizeof header != header.payloadBytes) {
    problem = name + " is not as long as its header says";
    return std::nullopt;
  }
  std::vector<std::uint8_t> payload(bytes.begin() + sizeof header, bytes.end());
  if (Checksum(payload.data(), payload.size()) != header.checksum) {
    problem = name + " is corrupt (checksum mismatch)";
    return std::nullopt;
  }
  return payload;
}

bool NavMeshCache::Store(std::uint64_t key, const std::vector<std::uint8_t>& tileData,
                         std::string& problem) const {
  problem.clear();
  if (!CreatePrivateFolders(directory_, problem)) {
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
  std::error_code error;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    FileHeader header;
    header.key = key;
    header.payloadBytes = tileData.size();
    header.checksum = Checksum(tileData.data(), tileData.size());
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(tileData.data()), static_cast<std::streamsize>(tileData.size()));
    out.close();
    if (!out) {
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
