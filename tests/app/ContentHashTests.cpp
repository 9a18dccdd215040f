/*
 * Builds small content folders and compares their hashes, to pin down what the hash depends on:
 * relative paths and file bytes, but not the folder's location or the order of creation. One test
 * edits a single folder step by step and undoes changes to return to the first hash; the other
 * compares separate folders.
 */
#include "app/ContentHash.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace varnhold_app {
namespace {

// Creates missing parent folders and replaces the whole file; binary mode keeps the bytes exactly
// as given.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(ContentHash, AnyEditAdditionRemovalOrRenameChangesIt) {
  const test::TempFolder folder;
  const std::filesystem::path root = folder.path();
  Write(root / "scenes/Level.json", "{}");
  Write(root / "settings/project.json", R"({"scenes": []})");
  const std::string original = ContentHash(root);
  EXPECT_EQ(original.size(), 16u);
  EXPECT_EQ(ContentHash(root), original);

  Write(root / "scenes/Level.json", "{ }");
  const std::string edited = ContentHash(root);
  EXPECT_NE(edited, original);
  Write(root / "scenes/Level.json", "{}");
  EXPECT_EQ(ContentHash(root), original) << "the same bytes hash the same";

  std::filesystem::rename(root / "scenes/Level.json", root / "scenes/Level2.json");
  EXPECT_NE(ContentHash(root), original);
  // Undone before the next step, so that the empty file is the only difference there.
  std::filesystem::rename(root / "scenes/Level2.json", root / "scenes/Level.json");

  Write(root / "scenes/Empty.json", "");
  EXPECT_NE(ContentHash(root), original) << "an empty file counts";
  std::filesystem::remove(root / "scenes/Empty.json");
  EXPECT_EQ(ContentHash(root), original);
}

TEST(ContentHash, TwoFoldersWithTheSameFilesHashTheSameWhateverTheOrderTheyWereMadeIn) {
  const test::TempFolder a;
  const test::TempFolder b;
  Write(a.path() / "x/1.json", "one");
  Write(a.path() / "y.json", "two");
  Write(b.path() / "y.json", "two");
  Write(b.path() / "x/1.json", "one");
  EXPECT_EQ(ContentHash(a.path()), ContentHash(b.path()));
  // The same bytes split differently between a path and its file are another folder.
  const test::TempFolder c;
  // Path and text joined read "x/1.jsonone" here as in `a`, so a hash that ran them together
  // without a boundary would not tell the folders apart.
  Write(c.path() / "x/1.jsono", "ne");
  Write(c.path() / "y.json", "two");
  EXPECT_NE(ContentHash(c.path()), ContentHash(a.path()));
}

}  // namespace
}  // namespace varnhold_app
