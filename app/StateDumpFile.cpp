/*
 * Holds the dumps in memory as one array and writes all of it out each time. Create hands out an
 * instance only after a first successful write.
 */
#include "app/StateDumpFile.h"

#include "engine/core/FileWrite.h"

namespace varnhold_app {

engine::Result<StateDumpFile> StateDumpFile::Create(std::filesystem::path file) {
  StateDumpFile dumps(std::move(file));
  if (engine::Result<void> written = dumps.Write(); !written) {
    return engine::Failure{written.error()};
  }
  return dumps;
}

engine::Result<void> StateDumpFile::Add(nlohmann::ordered_json document) {
  // Appended before writing, so size() counts the document even if the write fails.
  documents_.push_back(std::move(document));
  return Write();
}

engine::Result<void> StateDumpFile::Write() const {
  if (const engine::Result<void> written = engine::WriteWholeFile(file_, documents_.dump(2) + "\n");
      !written) {
    return engine::Failure{file_.string() + ": cannot write the state dump: " + written.error()};
  }
  return {};
}

}  // namespace varnhold_app
