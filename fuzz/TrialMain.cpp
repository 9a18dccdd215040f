// Runs a fuzz target without the fuzzing engine, so that the sanitizer build tries every reader
// of outside input on each test run: each seed file as it is, then mutants of the seeds (bit
// flips, telling bytes, cut, repeated and spliced ranges) until a time or a count budget runs out.
// The mutants come from a fixed seed, so a run is repeatable up to where its budget ends.
// Coverage-guided fuzzing for hours is scripts/fuzz.sh's job, with the fuzzing engine itself.
//
// Usage: TARGET --seconds S --runs N --ext .json --last FILE SEED_PATH...
// Before each input runs it is written to FILE, so an input that crashes the process is left there.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// Inputs past this size only slow the trial down; the readers' own limits are tested elsewhere.
constexpr std::size_t kMaxInputBytes = 64 * 1024;

struct Options {
  double seconds = 10;
  long runs = 100000;
  std::string extension;
  std::filesystem::path lastInput = "fuzz-last-input";
  std::vector<std::filesystem::path> seedPaths;
};

[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << "fuzz trial: " << problem
            << "\nusage: TARGET --seconds S --runs N --ext .json --last FILE SEED_PATH...\n";
  std::exit(2);
}

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int index = 1; index < argc; ++index) {
    const std::string argument = argv[index];
    const auto value = [&]() -> std::string {
      if (index + 1 >= argc) {
        Usage(argument + " needs a value");
      }
      return argv[++index];
    };
    try {
      if (argument == "--seconds") {
        options.seconds = std::stod(value());
      } else if (argument == "--runs") {
        options.runs = std::stol(value());
      } else if (argument == "--ext") {
        options.extension = value();
      } else if (argument == "--last") {
        options.lastInput = value();
      } else {
        options.seedPaths.emplace_back(argument);
      }
    } catch (const std::logic_error&) {
      Usage("bad number for " + argument);
    }
  }
  if (options.seedPaths.empty()) {
    Usage("no seed path given");
  }
  return options;
}

Bytes ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes.resize(std::min(bytes.size(), kMaxInputBytes));
  return bytes;
}

std::vector<Bytes> ReadSeeds(const Options& options) {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& path : options.seedPaths) {
    if (std::filesystem::is_regular_file(path)) {
      files.push_back(path);
      continue;
    }
    if (!std::filesystem::is_directory(path)) {
      std::cerr << "fuzz trial: no seed file or folder " << path << "\n";
      std::exit(2);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
      if (entry.is_regular_file() &&
          (options.extension.empty() || entry.path().extension() == options.extension)) {
        files.push_back(entry.path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<Bytes> seeds;
  std::transform(files.begin(), files.end(), std::back_inserter(seeds), ReadFile);
  if (seeds.empty()) {
    std::cerr << "fuzz trial: the seed paths hold no " << options.extension << " file\n";
    std::exit(2);
  }
  return seeds;
}

// Bytes that change what a reader sees: structure, quoting, signs, exponents, ends of ranges.
constexpr std::uint8_t kTellingBytes[] = {0,   0xff, 0x7f, 0x80, '"', '\\', '{',  '}', '[', ']', ',',
                                          ':', '-',  '.',  'e',  '9', '0',  '\n', ' ', 't', 'n', 0xef};

class Mutator {
 public:
  explicit Mutator(const std::vector<Bytes>& seeds) : seeds_(seeds) {}

  Bytes Next() {
    Bytes input = seeds_[Below(seeds_.size())];
    const std::size_t mutations = 1 + Below(4);
    for (std::size_t count = 0; count < mutations; ++count) {
      Mutate(input);
    }
    input.resize(std::min(input.size(), kMaxInputBytes));
    return input;
  }

 private:
  std::size_t Below(std::size_t bound) {
    return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
  }

  void Mutate(Bytes& input) {
    if (input.empty()) {
      input.push_back(kTellingBytes[Below(std::size(kTellingBytes))]);
      return;
    }
    const std::size_t at = Below(input.size());
    const std::size_t length = 1 + Below(std::min<std::size_t>(input.size() - at, 16));
    switch (Below(6)) {
      case 0:
        input[at] = static_cast<std::uint8_t>(input[at] ^ (1u << Below(8)));
        break;
      case 1:
        input[at] = kTellingBytes[Below(std::size(kTellingBytes))];
        break;
      case 2:
        input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                    input.begin() + static_cast<std::ptrdiff_t>(at + length));
        break;
      case 3: {
        const Bytes range(input.begin() + static_cast<std::ptrdiff_t>(at),
                          input.begin() + static_cast<std::ptrdiff_t>(at + length));
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(Below(input.size() + 1)), range.begin(),
                     range.end());
        break;
      }
      case 4:
        input.resize(at);
        break;
      default:
        Splice(input, at);
        break;
    }
  }

  // The tail of another seed in place of this one's, so that parts meet that never met.
  void Splice(Bytes& input, std::size_t at) {
    const Bytes& other = seeds_[Below(seeds_.size())];
    const std::size_t from = Below(other.size() + 1);
    input.resize(at);
    input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
  }

  const std::vector<Bytes>& seeds_;
  std::mt19937_64 random_{20261225};
};

void Try(const Bytes& input, const std::filesystem::path& lastInput) {
  std::ofstream(lastInput, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  const std::vector<Bytes> seeds = ReadSeeds(options);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
  for (const Bytes& seed : seeds) {
    Try(seed, options.lastInput);
  }
  Mutator mutator(seeds);
  long runs = 0;
  while (runs < options.runs && std::chrono::steady_clock::now() < deadline) {
    Try(mutator.Next(), options.lastInput);
    ++runs;
  }
  std::filesystem::remove(options.lastInput);
  std::cout << "fuzz trial: " << seeds.size() << " seeds and " << runs << " mutants ran without a fault\n";
  return 0;
}
