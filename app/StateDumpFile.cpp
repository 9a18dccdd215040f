#include "app/StateDumpFile.h"

#include "engine/core/FileWrite.h"

namespace varnhold_app {

std::optional<StateDumpFile> StateDumpFile::Create(std::filesystem::path file, std::string& error) {
  StateDumpFile dumps(std::move(file));
  if (!dumps.Write(error)) {
    return std::nullopt;
  }
  return dumps;
}

bool StateDumpFile::Add(nlohmann::ordered_json document, std::string& error) {
  documents_.push_back(std::move(document));
  return Write(error);
}

bool StateDumpFile::Write(std::string& error) const {
  std::string problem;
  if (!engine::WriteWholeFile(file_, documents_.dump(2) + "\n", problem)) {
    error = file_.string() + ": cannot write the state dump: " + problem;
    return false;
  }
  return true;
}

}  // namespace varnhold_app
