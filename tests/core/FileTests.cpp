// Reading and writing the files the game is given by name: what is not a regular file neither
// blocks nor floods it, and a write that does not reach the disk is a failure.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>

#include "engine/core/FileRead.h"
#include "engine/core/FileWrite.h"
#include "tests/support/ScratchFolder.h"

namespace engine::testing {
namespace {

TEST(ReadRegularFile, ReadsAFileWhole) {
  const ScratchFolder folder;
  ScratchFolder::Write(folder.path() / "a.txt", std::string("line\n\0binary", 12));
  const Result<std::string> read = ReadRegularFile(folder.path() / "a.txt", 100);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(*read, std::string("line\n\0binary", 12));
}

TEST(ReadRegularFile, RefusesWhatWouldBlockFloodOrHoldNothing) {
  const ScratchFolder folder;
  ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
  ScratchFolder::Write(folder.path() / "big.txt", std::string(101, 'x'));
  struct Case {
    std::filesystem::path file;
    const char* expected;
  };
  const Case cases[] = {
      {folder.path() / "fifo", "is a FIFO, not a regular file"},
      {"/dev/zero", "is a device, not a regular file"},
      {folder.path(), "is a folder, not a regular file"},
      {folder.path() / "big.txt", "is 101 bytes, more than the 100 bytes allowed"},
      {folder.path() / "missing.txt", "does not exist"},
  };
  for (const Case& c : cases) {
    const Result<std::string> read = ReadRegularFile(c.file, 100);
    EXPECT_FALSE(read) << c.file;
    EXPECT_EQ(read.error(), c.expected) << c.file;
  }
}

TEST(WriteWholeFile, ReplacesAFileWholeAndLeavesNothingBeside) {
  const ScratchFolder folder;
  const std::filesystem::path file = folder.path() / "out.json";
  for (const char* bytes : {"old", "new"}) {
    const Result<void> written = WriteWholeFile(file, bytes);
    ASSERT_TRUE(written) << written.error();
  }
  EXPECT_EQ(ScratchFolder::Read(file), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(WriteWholeFile, AFullDiskAFifoNobodyReadsAndAMissingFolderAreFailures) {
  const ScratchFolder folder;
  ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
  // Through a link of the test's own: were the device ever replaced instead of written, only the
  // link would go.
  std::filesystem::create_symlink("/dev/full", folder.path() / "full");
  struct Case {
    std::filesystem::path file;
    const char* expected;
  };
  const Case cases[] = {
      {folder.path() / "full", "cannot write it (No space left on device)"},
      {folder.path() / "fifo", "cannot open it for writing (No such device or address)"},
      {folder.path() / "no" / "out.json", "cannot open it for writing (No such file or directory)"},
  };
  for (const Case& c : cases) {
    const Result<void> written = WriteWholeFile(c.file, "bytes");
    EXPECT_FALSE(written) << c.file;
    EXPECT_EQ(written.error(), c.expected) << c.file;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "full"))
      << "a device is written in place, never replaced";
  EXPECT_TRUE(std::filesystem::is_fifo(folder.path() / "fifo"));
}

}  // namespace
}  // namespace engine::testing
