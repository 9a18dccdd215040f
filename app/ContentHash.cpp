/*
 * Boils a folder down to one short text: the files are listed and sorted first, then each one's
 * path and bytes are streamed through a single running hash. The hash depends on the order it is
 * fed in, so the list must be complete and sorted before the first byte goes in.
 */
#include "app/ContentHash.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace varnhold_app {
namespace {

class Fnv1a64 {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= kPrime;
    }
  }
  [[nodiscard]] std::uint64_t value() const { return hash_; }

 private:
  static constexpr std::uint64_t kOffset = 14695981039346656037ull;
  static constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t hash_ = kOffset;
};

std::vector<std::string> SortedFiles(const std::filesystem::path& root) {
  std::vector<std::string> files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error)) {
      files.push_back(std::filesystem::relative(it->path(), root, error).generic_string());
    }
  }
  // Directory iteration has no specified order; unsorted, the same folder could hash differently
  // on two machines.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::string ContentHash(const std::filesystem::path& root) {
  Fnv1a64 hash;
  std::array<char, 1 << 16> buffer{};
  for (const std::string& file : SortedFiles(root)) {
    // The terminating zero keeps "ab" + "c" apart from "a" + "bc".
    hash.Add(std::string_view(file.c_str(), file.size() + 1));
    std::ifstream in(root / file, std::ios::binary);
    // A short last block makes read() fail, yet gcount() still tells how much arrived: a
    // 70000-byte file gives 65536 bytes, then 4464.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
      hash.Add(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    hash.Add(std::string_view("\0", 1));
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value()));
  return text;
}

}  // namespace varnhold_app
