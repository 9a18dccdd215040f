#pragma once

#include <string>
#include <vector>

namespace varnhold_app::test {

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// Runs the `varnhold` executable with `arguments` as a player or a CI job would, each argument
// quoted, with `environment` ("NAME=value", or "-NAME" to unset) in front; `outputFile` takes
// what it prints.
RunResult RunGame(const std::vector<std::string>& arguments, const std::string& outputFile,
                  const std::vector<std::string>& environment = {});

}  // namespace varnhold_app::test
