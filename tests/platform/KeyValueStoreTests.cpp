/*
 * Tests the key-value store against real database files: typed values, delayed saving, the timed
 * flush, the default folder and recovery from unusable files. The fixture starts a game world
 * whose store opens a scratch folder, and reads the file back through a separate connection, so
 * that memory and disk can be compared. Destroying the world ends a run and saves what is pending,
 * which several tests use in place of an explicit Save. The recovery suite runs one test body over
 * a table of damages, applying each before the game starts.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/KeyValueFile.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// Runs `sql` on the file behind the store's back, the way another program (or damage) would.
void Execute(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* database = nullptr;
  // A failed ASSERT returns from this function only, which is why it must return void; the calling
  // test carries on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  char* message = nullptr;
  // sqlite3_exec runs all statements in the text, separated by semicolons. On failure it allocates
  // the message, which has to be released with sqlite3_free; that call accepts null.
  EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
      << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(database);
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::filesystem::path file() const { return folder.path() / KeyValueStore::kFileName; }

  // A world whose store serves the scratch folder: one run of the game.
  std::unique_ptr<TestWorld> StartGame() {
    auto game = std::make_unique<TestWorld>();
    game->world().System<KeyValueStore>().Open(folder.path());
    return game;
  }

  // What the file holds right now, read through a connection of its own.
  [[nodiscard]] StoredValues OnDisk() const {
    // Changes that the store still holds only in memory do not show up here.
    KeyValueFile::OpenResult opened = KeyValueFile::Open(file());
    EXPECT_TRUE(opened.file) << opened.error;
    return opened.values;
  }

  // The files next to the store that recovery set aside.
  [[nodiscard]] std::vector<std::filesystem::path> SetAside() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      // A journal set aside with its database bears the same name plus "-journal"; leaving it out
      // keeps the count at one per casualty.
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos &&
          entry.path().filename().string().find("-journal") == std::string::npos) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  // A fixture member, so it outlives the worlds that tests hold as locals and that may still save
  // while being destroyed.
  ScratchFolder folder;
};

TEST_F(KeyValueStoreTest, ValuesOfEveryTypeSurviveASaveAndAReopen) {
  // The length is given because a string built from the literal alone would stop at the NUL and
  // hold just "a".
  const std::string nulInside("a\0b", 3);
  {
    auto game = StartGame();
    KeyValueStore& store = game->world().System<KeyValueStore>();
    store.SetInt("HighScore", 4200);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetFloat("save", 0.35f);
    // The smallest subnormal and the largest finite float: the exact comparisons after reopening
    // would show any rounding on the way to the file and back.
    store.SetFloat("tiny", FLT_TRUE_MIN);
    store.SetFloat("huge", -FLT_MAX);
    store.SetFloat("infinite", std::numeric_limits<float>::infinity());
    store.SetString("name", "Ünïcode ✓");
    store.SetString("empty", "");
    store.SetString(nulInside, nulInside);
    // Keys and values that would break SQL built from text.
    store.SetString("it's'); DROP TABLE entries; --", "'\"");
    store.SetInt("", 7);
    EXPECT_TRUE(store.Save());
  }
  // The first world is gone by now, so every value read below comes from the file.
  auto game = StartGame();
  KeyValueStore& store = game->world().System<KeyValueStore>();
  EXPECT_EQ(store.GetInt("HighScore"), 4200);
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  EXPECT_EQ(store.GetFloat("save"), 0.35f);
  EXPECT_EQ(store.GetFloat("tiny"), FLT_TRUE_MIN);
  EXPECT_EQ(store.GetFloat("huge"), -FLT_MAX);
  EXPECT_EQ(store.GetFloat("infinite"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetString("name"), "Ünïcode ✓");
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString(nulInside), nulInside);
  EXPECT_EQ(store.GetString("it's'); DROP TABLE entries; --"), "'\"");
  EXPECT_EQ(store.GetInt(""), 7);
  EXPECT_EQ(game->log().CountLevel(LogLevel::Error), 0);
}

TEST_F(KeyValueStoreTest, AGetterOfAnotherTypeReturnsTheDefaultAndASetterReplacesTheType) {
  auto game = StartGame();
  KeyValueStore& store = game->world().System<KeyValueStore>();
  store.SetInt("Level_1", 1);
  store.SetFloat("save", 2.5f);
  store.SetString("label", "12");

  // The defaults differ from the stored numbers, so a converted value would be noticed: 1 read as
  // 1.0 here, or 2.5 cut to 2 below.
  EXPECT_EQ(store.GetFloat("Level_1", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("Level_1", "none"), "none");
  EXPECT_EQ(store.GetInt("save", -1), -1);
  EXPECT_EQ(store.GetInt("label", -1), -1) << "text is never parsed as a number";
  EXPECT_EQ(store.GetInt("absent", 9), 9);
  EXPECT_TRUE(store.HasKey("Level_1") && store.HasKey("save") && store.HasKey("label"));

  store.SetFloat("Level_1", 0.5f);
  EXPECT_EQ(store.GetInt("Level_1", -1), -1);
  EXPECT_EQ(store.GetFloat("Level_1"), 0.5f);
  EXPECT_TRUE(store.Save());
  // Checks the type on disk as well as the number: at() throws if the key is missing, and std::get
  // throws if the row holds another type.
  EXPECT_EQ(std::get<float>(OnDisk().at("Level_1")), 0.5f);
}

TEST_F(KeyValueStoreTest, ChangesReachTheFileOnlyWhenSaved) {
  auto game = StartGame();
  KeyValueStore& store = game->world().System<KeyValueStore>();
  store.SetInt("HighScore", 10);
  store.SetInt("YourScore", 5);
  ASSERT_TRUE(store.Save());

  // One overwrite, one deletion and one new key, so that any kind of change reaching the file
  // before Save would alter the comparison.
  store.SetInt("HighScore", 20);
  store.DeleteKey("YourScore");
  store.SetInt("Level_2", 1);
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(OnDisk(), (StoredValues{{"HighScore", 10}, {"YourScore", 5}}));

  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(OnDisk(), (StoredValues{{"HighScore", 20}, {"Level_2", 1}}));
}

TEST_F(KeyValueStoreTest, ASaveThatFailsPartWayLeavesTheFileAsItWasAndKeepsEveryChange) {
  auto game = StartGame();
  KeyValueStore& store = game->world().System<KeyValueStore>();
  store.SetInt("HighScore", 1);
  ASSERT_TRUE(store.Save());
  // The file refuses one key, as a full disk would refuse some page of the transaction.
  Execute(file(),
          "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'poison' "
          "BEGIN SELECT RAISE(ABORT, 'refused'); END");

  // Twenty acceptable keys, a refused one and a deletion share one save. None of them may reach
  // the file, which must still hold only HighScore = 1.
  for (int i = 0; i < 20; ++i) {
    store.SetInt("Level_" + std::to_string(i), 1);
  }
  store.SetInt("poison", 1);
  store.DeleteKey("HighScore");
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(OnDisk(), (StoredValues{{"HighScore", 1}}));
  // The text in brackets is the one raised by the trigger, so the database's own reason must get
  // through to the log.
  EXPECT_TRUE(game->log().Contains("Key-value store: cannot save to " + file().string() +
                                   " (refused); the changes stay in memory and saving will be retried"));

  // With the refused key gone, the retry succeeds without setting anything again: the 20 levels
  // and the deletion of HighScore were still pending.
  store.DeleteKey("poison");
  EXPECT_TRUE(store.Save());
  const StoredValues saved = OnDisk();
  EXPECT_EQ(saved.size(), 20u);
  EXPECT_FALSE(saved.contains("HighScore"));
}

TEST_F(KeyValueStoreTest, TheFrameFlushSavesAChangeOnceItHasWaitedTheInterval) {
  auto game = StartGame();
  KeyValueStore& store = game->world().System<KeyValueStore>();
  store.SetFlushInterval(1.0f);
  game->StepSeconds(3.0f);  // a long quiet spell must not make the next change save at once

  store.SetInt("HighScore", 1);
  game->StepSeconds(0.5f);
  // A second change must not restart the wait. It counts from the first one, so 0.5 + 0.4 = 0.9 s
  // is still short of the 1 s interval.
  store.SetInt("HighScore", 2);
  game->StepSeconds(0.4f);
  EXPECT_TRUE(OnDisk().empty()) << "0.9 s after the first change";

  // Now 1.1 s have passed since the first change, so the flush runs and writes the latest value,
  // 2, not the one that started the wait.
  game->StepSeconds(0.2f);
  EXPECT_EQ(OnDisk(), (StoredValues{{"HighScore", 2}}));

  // The game pauses through the time scale; saving keeps going on the unscaled clock.
  game->world().clock().SetTimeScale(0);
  store.SetInt("HighScore", 3);
  // At time scale 0 the scaled clock stands still, so only unscaled time can carry the wait past 1
  // s.
  game->StepSeconds(1.1f);
  EXPECT_EQ(OnDisk(), (StoredValues{{"HighScore", 3}}));
}

TEST_F(KeyValueStoreTest, QuittingSavesWhatIsPending) {
  {
    auto game = StartGame();
    game->world().System<KeyValueStore>().SetInt("Toggel", 2);
    // Three frames come nowhere near 1000 s, so the timed flush cannot be what saves; the end of
    // the world at the closing brace is.
    game->world().System<KeyValueStore>().SetFlushInterval(1000.0f);
    game->Step(3);
  }
  EXPECT_EQ(OnDisk(), (StoredValues{{"Toggel", 2}}));
}

TEST_F(KeyValueStoreTest, DeletedKeysStayDeletedAcrossAReopen) {
  {
    auto game = StartGame();
    KeyValueStore& store = game->world().System<KeyValueStore>();
    for (const char* key : {"PlayerPosition_x", "PlayerPosition_y", "PlayerPosition_z", "PlayerPosition_r"}) {
      store.SetFloat(key, 1.5f);
    }
    store.SetInt("Level_1", 1);
    ASSERT_TRUE(store.Save());

    store.DeleteKey("PlayerPosition_x");
    // Deleting a key that does not exist must leave the other keys alone.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("PlayerPosition_x"));
    EXPECT_TRUE(store.HasKey("PlayerPosition_y"));
  }
  {
    // No Save followed the deletion above; it reached the file when the first game ended.
    auto game = StartGame();
    KeyValueStore& store = game->world().System<KeyValueStore>();
    EXPECT_FALSE(store.HasKey("PlayerPosition_x"));
    EXPECT_TRUE(store.HasKey("PlayerPosition_y"));

    // Keys written after a clear must survive the clear in the same save.
    store.DeleteAll();
    store.SetInt("Level_3", 1);
    EXPECT_FALSE(store.HasKey("Level_1"));
  }
  // The clear has to cover keys loaded from the file too, such as PlayerPosition_y, which this run
  // never set itself.
  EXPECT_EQ(OnDisk(), (StoredValues{{"Level_3", 1}}));
}

TEST_F(KeyValueStoreTest, WritingTheValueAKeyHoldsLeavesNothingToSave) {
  auto game = StartGame();
  KeyValueStore& store = game->world().System<KeyValueStore>();
  store.SetInt("PP", 0);
  ASSERT_TRUE(store.Save());
  // A write that matches the held value in both type and number does not count as a change.
  store.SetInt("PP", 0);
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.SetFloat("PP", 0.0f);
  EXPECT_TRUE(store.HasUnsavedChanges()) << "same number, other type";
}

TEST_F(KeyValueStoreTest, NaNIsRefusedAndTheKeyKeepsItsValue) {
  auto game = StartGame();
  KeyValueStore& store = game->world().System<KeyValueStore>();
  store.SetFloat("save", 0.2f);
  // NaN equals nothing, so the comparison below would fail if it had replaced the 0.2.
  store.SetFloat("save", std::nanf(""));
  EXPECT_EQ(store.GetFloat("save"), 0.2f);
  EXPECT_TRUE(
      game->log().Contains("Key-value store: refused to store NaN under \"save\"; the key keeps its value"));
}

TEST_F(KeyValueStoreTest, OpeningAnotherFolderSavesTheFirstAndServesTheSecond) {
  ScratchFolder other;
  auto game = StartGame();
  KeyValueStore& store = game->world().System<KeyValueStore>();
  store.SetInt("HighScore", 99);
  // Open first saves what is pending to the old file, with no call to Save, and then replaces the
  // values in memory with those of the new folder.
  store.Open(other.path());
  EXPECT_FALSE(store.HasKey("HighScore"));
  EXPECT_EQ(store.filePath(), other.path() / KeyValueStore::kFileName);
  EXPECT_EQ(OnDisk(), (StoredValues{{"HighScore", 99}}));
}

// Sets (or, given null, removes) an environment variable for as long as it lives.
class EnvironmentOverride {
 public:
  // Only the pointer to the name is kept, so the name must outlive this object; string literals
  // do.
  EnvironmentOverride(const char* name, const char* value) : name_(name) {
    const char* saved = std::getenv(name);
    if (saved) {
      // Copied before the variable changes, because setenv and unsetenv may invalidate the pointer
      // from getenv.
      saved_ = saved;
    }
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvironmentOverride() { saved_ ? setenv(name_, saved_->c_str(), 1) : unsetenv(name_); }
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  const char* name_;
  // Empty when the variable was not set at the start; the destructor then removes it instead of
  // setting it to an empty text.
  std::optional<std::string> saved_;
};

TEST(KeyValueStoreFolder, TheDefaultFolderFollowsTheUsersDataHome) {
  struct Case {
    const char* dataHome;
    const char* home;
    std::filesystem::path expected;
  };
  // An absolute XDG_DATA_HOME wins. A relative one is treated as unset, which leads to
  // .local/share under HOME, and with neither variable the result is a relative folder.
  const Case cases[] = {
      {"/data/home", "/home/player", "/data/home/varnhold"},
      {"relative/ignored", "/home/player", "/home/player/.local/share/varnhold"},
      {nullptr, "/home/player", "/home/player/.local/share/varnhold"},
      {nullptr, nullptr, "varnhold-data"},
  };
  for (const Case& c : cases) {
    // Both overrides end with each pass of the loop, so no case sees the variables of the one
    // before.
    const EnvironmentOverride dataHome("XDG_DATA_HOME", c.dataHome);
    const EnvironmentOverride home("HOME", c.home);
    EXPECT_EQ(KeyValueStore::DefaultFolder(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
  }
}

TEST(KeyValueStoreFolder, UntilOpenedTheStoreKeepsToMemoryAndWritesNoFile) {
  const ScratchFolder home;
  // Points the default folder at the scratch folder, so that a store writing there unasked would
  // leave something for the last check to find.
  const EnvironmentOverride dataHome("XDG_DATA_HOME", home.path().c_str());
  {
    TestWorld game;
    KeyValueStore& store = game.world().System<KeyValueStore>();
    store.SetInt("HighScore", 12);
    EXPECT_EQ(store.GetInt("HighScore"), 12);
    // Without a file Save returns false but logs no error, since memory is all that this store was
    // given.
    EXPECT_FALSE(store.Save());
    game.StepSeconds(2 * KeyValueStore::kDefaultFlushInterval);
    EXPECT_EQ(game.log().CountLevel(LogLevel::Error), 0);
  }
  // Checked after the game has ended, so that the save on quitting is covered too.
  EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

// ---- recovery ----

struct Damage {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // A plain function pointer, which the lambdas in the table convert to only because they capture
  // nothing.
  void (*apply)(const std::filesystem::path& file);
  const char* reason;  // part of the logged error
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter instead
// of its raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

// Makes no call to Save: the local world ends with the function, and that writes the file.
void WriteValidStore(const std::filesystem::path& file) {
  World world;
  KeyValueStore& store = world.System<KeyValueStore>();
  store.Open(file.parent_path());
  for (int i = 0; i < 200; ++i) {
    // 200 values of 100 characters come to 20,000 bytes, which takes the file well past the 8192
    // bytes that the page damage needs.
    store.SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
  }
}

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const std::filesystem::path& file) {
       ScratchFolder::Write(file, std::string(4096, 'x') + "not a database at all");
     },
     "file is not a database"},
    {"AnotherProgramsDatabase",
     [](const std::filesystem::path& file) {
       // A sound SQLite file with foreign tables, so it has to be rejected for its contents, not
       // its format.
       Execute(file, "CREATE TABLE scores (name TEXT, points INTEGER)");
     },
     "a database of another program"},
    {"UnknownStoreVersion",
     [](const std::filesystem::path& file) {
       WriteValidStore(file);
       Execute(file, "PRAGMA user_version = 7");
     },
     "an unknown store version 7"},
    {"ARowWithoutAValidValue",
     [](const std::filesystem::path& file) {
       WriteValidStore(file);
       // Puts text under an int type in one row of 200; a single bad row is enough to make the
       // whole file unusable.
       Execute(file,
               "UPDATE entries SET value = 'lots' WHERE key = 'key3'; UPDATE entries SET type = 'int' WHERE "
               "key = 'key3'");
     },
     "key \"key3\" holds an int row whose value is not a 32-bit integer"},
    {"DamagedPages",
     [](const std::filesystem::path& file) {
       WriteValidStore(file);
       std::string bytes = ScratchFolder::Read(file);
       ASSERT_GT(bytes.size(), 8192u);
       // Overwrites bytes 4096 to 8191, the second page at a page size of 4096. The first page
       // keeps its header, so the file still passes for a database and the damage lies deeper.
       std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\x5a');
       ScratchFolder::Write(file, bytes);
     },
     "damaged database: Page 2: "},
    {"AFolderInPlaceOfTheFile",
     [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
     "unable to open database file"},
};

class KeyValueStoreRecovery : public KeyValueStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(KeyValueStoreRecovery, AnUnusableFileIsMovedAsideAndPlayStartsWithAnEmptyStore) {
  GetParam().apply(file());
  const bool wasFolder = std::filesystem::is_directory(file());
  // Read before the game starts, because recovery moves the file away; a folder has no bytes to
  // compare.
  const std::string damagedBytes = wasFolder ? "" : ScratchFolder::Read(file());

  auto game = StartGame();
  KeyValueStore& store = game->world().System<KeyValueStore>();
  // The damages built on a valid store contain key3, so finding it would mean that part of the
  // rejected file had been loaded.
  EXPECT_FALSE(store.HasKey("key3"));
  EXPECT_EQ(store.filePath(), file());

  const std::vector<std::filesystem::path> aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  if (!wasFolder) {
    EXPECT_EQ(ScratchFolder::Read(aside[0]), damagedBytes) << "the damaged file is kept as it was";
  }
  ASSERT_EQ(game->log().CountLevel(LogLevel::Error), 1);
  const std::string logged = game->log().Lines().back().text;
  EXPECT_NE(logged.find(file().string() + " is unusable ("), std::string::npos) << logged;
  EXPECT_NE(logged.find(GetParam().reason), std::string::npos) << logged;
  EXPECT_NE(logged.find("moved it to " + aside[0].string() + " and started with an empty store"),
            std::string::npos)
      << logged;

  // The new store must be usable at the original path, not just empty.
  store.SetInt("HighScore", 3);
  EXPECT_TRUE(store.Save());
  game.reset();
  EXPECT_EQ(OnDisk(), (StoredValues{{"HighScore", 3}}));
}

INSTANTIATE_TEST_SUITE_P(Damages, KeyValueStoreRecovery, ::testing::ValuesIn(kDamages),
                         [](const auto& damage) { return std::string(damage.param.name); });

TEST_F(KeyValueStoreTest, ASecondCasualtyInTheSameSecondDoesNotReplaceTheFirst) {
  ScratchFolder::Write(file(), std::string(1024, '1'));
  // The returned world is dropped at once, so this line is a whole run: open, recover and quit.
  StartGame();
  // Damages the path again straight away, so that a name made from the time in seconds alone could
  // clash with the first one.
  ScratchFolder::Write(file(), std::string(1024, '2'));
  StartGame();

  std::vector<std::string> contents;
  for (const auto& path : SetAside()) {
    contents.push_back(ScratchFolder::Read(path));
  }
  // Directory iteration has no set order, so the contents are sorted before they are compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{std::string(1024, '1'), std::string(1024, '2')}));
}

TEST_F(KeyValueStoreTest, AJournalOfTheUnusableFileGoesAsideWithIt) {
  std::filesystem::create_directory(file());
  // SQLite looks for a rollback journal under the database's name plus "-journal". Left behind,
  // this one could be taken for the journal of the new store at the same path.
  ScratchFolder::Write(folder.path() / "store.sqlite-journal", "an old journal");
  auto game = StartGame();
  const auto aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ScratchFolder::Read(aside[0].string() + "-journal"), "an old journal");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "store.sqlite-journal"));
}

TEST_F(KeyValueStoreTest, AFolderThatCannotBeCreatedLeavesAWorkingStoreInMemory) {
  // A plain file in the middle of the path makes creating the folder fail for any user, root
  // included.
  ScratchFolder::Write(folder.path() / "occupied", "a file where the folder should be");
  TestWorld game;
  KeyValueStore& store = game.world().System<KeyValueStore>();
  store.Open(folder.path() / "occupied" / "varnhold");

  EXPECT_TRUE(game.log().Contains("Key-value store: cannot create the data folder " +
                                  (folder.path() / "occupied" / "varnhold").string()));
  EXPECT_EQ(game.log().CountLevel(LogLevel::Error), 1);
  // An empty path shows that the store is working in memory only.
  EXPECT_TRUE(store.filePath().empty());
  store.SetInt("HighScore", 5);
  EXPECT_EQ(store.GetInt("HighScore"), 5);
  EXPECT_FALSE(store.Save());
  game.StepSeconds(2 * KeyValueStore::kDefaultFlushInterval);
  EXPECT_EQ(game.log().CountLevel(LogLevel::Error), 1) << "said once, not every flush";
}

TEST_F(KeyValueStoreTest, AReadOnlyFolderKeepsTheStoredValuesAndEveryChangePending) {
  {
    // Written when this scope ends, while the folder can still be changed.
    auto game = StartGame();
    game->world().System<KeyValueStore>().SetInt("Level_1", 1);
  }
  // Without write permission on the folder SQLite can still read the database but cannot create
  // the journal that a save needs.
  std::filesystem::permissions(folder.path(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (access(folder.path().c_str(), W_OK) == 0) {
    GTEST_SKIP() << "this user may write anywhere (root); the folder cannot be made read-only";
  }

  auto game = StartGame();
  KeyValueStore& store = game->world().System<KeyValueStore>();
  EXPECT_EQ(store.GetInt("Level_1"), 1);
  store.SetInt("Level_2", 1);
  // Two failed saves in a row must log one error between them.
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(game->log().CountLevel(LogLevel::Error), 1);
  EXPECT_TRUE(game->log().Contains("Key-value store: cannot save to " + file().string()));
  EXPECT_TRUE(store.HasUnsavedChanges());

  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
  // With the permission back, the change kept from the failed saves is written without being set
  // again.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(OnDisk(), (StoredValues{{"Level_1", 1}, {"Level_2", 1}}));
}

}  // namespace
}  // namespace engine::testing
