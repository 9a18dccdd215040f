/*
 * Keeps built tile data in files named by key, each a fixed header followed by the raw payload.
 * Store fills the header from the payload and writes both together; Load reads the file back and
 * hands the bytes to Decode, which holds them against the header before giving out the payload.
 * Both directions share FileHeader, Checksum and FileFor, so a change to one of these changes what
 * existing files mean.
 */
#include "engine/nav/NavMeshCache.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iomanip>
#include <sstream>

#include "engine/core/FileRead.h"
#include "engine/core/FileWrite.h"

namespace engine {
namespace {

constexpr std::array<char, 4> kMagic{'V', 'N', 'A', 'V'};
constexpr std::uint32_t kFormatVersion = 1;
// Larger payloads than this are not a mesh we wrote.
constexpr std::uint64_t kMaxPayloadBytes = 1ull << 30;

// Written and read as raw memory in the machine's own byte order. The fields fill 32 bytes without
// padding (4 + 4 + 8 + 8 + 8), so no unset bytes reach the file. Changing them needs a new
// kFormatVersion, or old files would be misread.
struct FileHeader {
  std::array<char, 4> magic = kMagic;
  std::uint32_t version = kFormatVersion;
  std::uint64_t key = 0;
  std::uint64_t payloadBytes = 0;
  std::uint64_t checksum = 0;
};

// 64-bit FNV-1a: xor in a byte, then multiply, wrapping modulo 2^64. The order of the bytes counts
// too, and an empty input gives the starting state.
std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
  std::uint64_t state = 0xcbf29ce484222325ull;
  for (std::size_t i = 0; i < size; ++i) {
    state = (state ^ data[i]) * 0x100000001b3ull;
  }
  return state;
}

// Creates the folder and every missing one above it for this user alone: meshes read back from
// it are trusted as far as their checks allow, so nobody else should put files in it.
Result<void> CreatePrivateFolders(const std::filesystem::path& folder) {
  std::filesystem::path path;
  for (const std::filesystem::path& part : folder) {
    path /= part;
    // mkdir makes one level at a time, so /a/b tries /, /a, then /a/b. A folder that already
    // exists is accepted and keeps its permissions.
    if (::mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
      return Failure{"cannot create " + path.string() + ": " + std::strerror(errno)};
    }
  }
  // EEXIST also comes back for a plain file, so the end of the path is looked at once more.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    return Failure{"cannot create " + folder.string() + ": a file of that name is in the way"};
  }
  return {};
}

}  // namespace

std::filesystem::path NavMeshCache::FileFor(std::uint64_t key) const {
  std::ostringstream name;
  // Padded to sixteen digits: key 255 gives 00000000000000ff.navmesh.
  name << std::hex << std::setw(16) << std::setfill('0') << key << ".navmesh";
  return directory_ / name.str();
}

std::optional<std::vector<std::uint8_t>> NavMeshCache::Load(std::uint64_t key, std::string& problem) const {
  problem.clear();
  const std::filesystem::path file = FileFor(key);
  std::error_code error;
  // symlink_status does not follow a link, so a dangling one counts as present and goes on to the
  // read. A path that cannot be examined counts as absent, with `problem` left empty.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
    return std::nullopt;
  }
  const Result<std::string> bytes = ReadRegularFile(file, sizeof(FileHeader) + kMaxPayloadBytes);
  if (!bytes) {
    problem = file.string() + " " + bytes.error();
    return std::nullopt;
  }
  Result<std::vector<std::uint8_t>> tileData = Decode(*bytes, key, file.string());
  if (!tileData) {
    problem = tileData.error();
    return std::nullopt;
  }
  return std::move(tileData).value();
}

Result<std::vector<std::uint8_t>> NavMeshCache::Decode(std::string_view bytes, std::uint64_t key,
                                                       const std::string& name) {
  FileHeader header;
  if (bytes.size() < sizeof header) {
    return Failure{name + " is not a navigation cache file of this version"};
  }
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.magic != kMagic || header.version != kFormatVersion) {
    return Failure{name + " is not a navigation cache file of this version"};
  }
  // The key is in the header as well as the name, so a file renamed to another key is refused.
  if (header.key != key || header.payloadBytes == 0 || header.payloadBytes > kMaxPayloadBytes) {
    return Failure{name + " has a damaged header"};
  }
  // Cannot wrap below zero, as the size was compared with the header's above. Surplus bytes fail
  // just as missing ones do.
  if (bytes.size() - sizeof header != header.payloadBytes) {
    return Failure{name + " is not as long as its header says"};
  }
  std::vector<std::uint8_t> payload(bytes.begin() + sizeof header, bytes.end());
  if (Checksum(payload.data(), payload.size()) != header.checksum) {
    return Failure{name + " is corrupt (checksum mismatch)"};
  }
  return payload;
}

Result<void> NavMeshCache::Store(std::uint64_t key, const std::vector<std::uint8_t>& tileData) const {
  if (Result<void> folder = CreatePrivateFolders(directory_); !folder) {
    return folder;
  }
  FileHeader header;
  header.key = key;
  header.payloadBytes = tileData.size();
  header.checksum = Checksum(tileData.data(), tileData.size());
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(tileData.data()), tileData.size());
  const std::filesystem::path file = FileFor(key);
  // The folder is the cache's alone: whatever else stands at the file's name (a FIFO, a folder)
  // goes, where WriteWholeFile would write into it in place.
  std::error_code ignored;
  // The status is that of a link itself, so a link is removed too, without touching its target.
  if (const auto status = std::filesystem::symlink_status(file, ignored);
      std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    std::filesystem::remove_all(file, ignored);
  }
  if (const Result<void> written = WriteWholeFile(file, bytes); !written) {
    return Failure{file.string() + ": " + written.error()};
  }
  return {};
}

}  // namespace engine
