#include "app/StateDumpFile.h"

#include <fstream>

namespace varnhold_app {

std::optional<StateDumpFile> StateDumpFile::Create(std::filesystem::path file, std::string& error) {
  StateDumpFile dumps(std::move(file));
  if (!dumps.Write(error)) {
    return std::nullopt;
  }
  return dumps;
}

bool StateDumpFile::Add(nlohmann::json document, std::string& error) {
  documents_.push_back(std::move(document));
  return Write(error);
}

bool StateDumpFile::Write(std::string& error) const {
  // A sibling file renamed over the old one: a reader never sees half an array.
  std::filesystem::path partial = file_;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << documents_.dump(2) << '\n';
    if (!out) {
      error = file_.string() + ": cannot write the state dump";
      return false;
    }
  }
  std::error_code renameError;
  std::filesystem::rename(partial, file_, renameError);
  if (renameError) {
    error = file_.string() + ": cannot write the state dump (" + renameError.message() + ")";
    std::filesystem::remove(partial, renameError);
    return false;
  }
  return true;
}

}  // namespace varnhold_app
