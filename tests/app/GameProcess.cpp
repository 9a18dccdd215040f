#include "tests/app/GameProcess.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace varnhold_app::test {

RunResult RunGame(const std::vector<std::string>& arguments, const std::string& outputFile,
                  const std::vector<std::string>& environment) {
  // env takes its unsettings before its settings.
  std::string unset;
  std::string set;
  for (const std::string& setting : environment) {
    if (setting.starts_with("-")) {
      unset += " -u '" + setting.substr(1) + "'";
    } else {
      set += " '" + setting + "'";
    }
  }
  std::string command = "env" + unset + set;
  command += std::string(" ") + VARNHOLD_EXECUTABLE;
  for (const std::string& argument : arguments) {
    command += " '" + argument + "'";
  }
  command += " > '" + outputFile + "' 2>&1";
  const int status = std::system(command.c_str());
  RunResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(outputFile);
  std::ostringstream text;
  text << in.rdbuf();
  result.output = text.str();
  return result;
}

}  // namespace varnhold_app::test
