#pragma once

#include <string>
#include <vector>

namespace varnhold_app::test {

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// Runs `program` with `arguments`, each quoted, with `environment` ("NAME=value", or "-NAME" to
// unset) in front; `outputFile` takes what it prints.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& outputFile, const std::vector<std::string>& environment = {});

// Runs the `varnhold` executable as a player or a CI job would.
RunResult RunGame(const std::vector<std::string>& arguments, const std::string& outputFile,
                  const std::vector<std::string>& environment = {});

}  // namespace varnhold_app::test
