/*
 * Builds a shell command that starts a program through env, waits for it to end and returns its
 * exit code with everything it printed. The output goes through a file, which is read back once
 * the command is over.
 */
#include "tests/app/GameProcess.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace varnhold_app::test {

RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& outputFile, const std::vector<std::string>& environment) {
  // env takes its unsettings before its settings.
  std::string unset;
  std::string set;
  for (const std::string& setting : environment) {
    // "-DISPLAY" becomes -u 'DISPLAY', while "NAME=value" is passed on as it is.
    if (setting.starts_with("-")) {
      unset += " -u '" + setting.substr(1) + "'";
    } else {
      set += " '" + setting + "'";
    }
  }
  std::string command = "env" + unset + set;
  command += " '" + program + "'";
  for (const std::string& argument : arguments) {
    command += " '" + argument + "'";
  }
  command += " > '" + outputFile + "' 2>&1";
  const int status = std::system(command.c_str());
  RunResult result;
  // A command that did not end by exiting has no exit code and is reported as -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(outputFile);
  std::ostringstream text;
  text << in.rdbuf();
  result.output = text.str();
  return result;
}

RunResult RunGame(const std::vector<std::string>& arguments, const std::string& outputFile,
                  const std::vector<std::string>& environment) {
  return RunProgram(VARNHOLD_EXECUTABLE, arguments, outputFile, environment);
}

}  // namespace varnhold_app::test
