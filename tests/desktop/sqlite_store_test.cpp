/*
 * Checks the SQLite-backed profile store from the outside: values go in through SqliteStore, and a
 * reopened store or a plain SQLite connection then tells what really reached the file. Disk
 * trouble comes from VFS layers registered as SQLite's default, so such a layer has to be made
 * before the profile is opened and has to outlive its connections. Crashes are played in forked
 * children that leave by _exit, and the parent opens what they left behind. The default VFS and
 * the store's static hooks belong to the whole process, so tests set them inside a child or put
 * them back. A profile admits one store at a time, which is why so many tests close a store, by a
 * scope or reset(), before they open the next.
 */
#include "desktop/sqlite_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/headless/memory_store.hpp"
#include "temp_dir.hpp"
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <set>
#include <string>
#include <variant>
#include <vector>

// POSIX leaves the declaration of this variable to the program; it is handed to posix_spawn so
// that the launched tools get this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using arena::SqliteStore;

// The ends of the store's integer range. Sums and stored numbers beyond them are expected to stop
// at the nearer end, not to wrap.
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();

// A fresh folder per test, gone afterwards.
using arena::testing::TempDir;
using arena::testing::read_file;
using testing::HasSubstr;

// Reads through stream-buffer iterators, which skip no white space, so the bytes come back
// exactly. A file that cannot be opened reads as empty.
std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares a file with the bytes it should hold without printing kilobytes of noise.
::testing::AssertionResult holds_bytes(const std::string& path, const std::string& bytes) {
  const std::string actual = read_bytes(path);
  if (actual == bytes) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path << " holds " << actual.size() << " bytes that differ from the "
                                       << bytes.size() << " expected";
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fixed seed gives the same bytes on every call within one build, so a test can make the
// expected content again from length and seed instead of keeping it.
std::string random_bytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(byte(gen));
  return out;
}

// Sorted, because a directory is listed in no particular order and the callers compare whole
// lists.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// For profiles that must open without an error and without anything moved aside; damaged files
// need SqliteStore::open itself. The checks here do not stop the test, so the caller has to test
// the pointer before using it. Repairs are not looked at.
std::unique_ptr<SqliteStore> open_ok(const std::string& path) {
  auto result = SqliteStore::open(path);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.kept_aside, "");
  return std::move(result.store);
}

// A second, plain SQLite connection: what another tool (or the next run) finds in the file.
class RawDb {
 public:
  using SqlValue = std::variant<std::monostate, sqlite3_int64, double, std::string>;

  // With no VFS named, the connection goes through the current default, which is the counting or
  // failing layer while one is alive; naming "unix" goes around it. A missing file is created. The
  // result of opening is not kept, so a failure shows in the calls that follow.
  explicit RawDb(const std::string& path, const char* vfs = nullptr) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
  }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

  std::optional<std::string> pragma_text(const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::optional<std::string> out;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return out;
  }

  // "int:5", "text:abc", or nothing when the key has no row.
  std::optional<std::string> stored(const std::string& key) {
    sqlite3_stmt* s = nullptr;
    std::optional<std::string> out;
    if (sqlite3_prepare_v2(db_, "SELECT kind, int_value, text_value FROM profile WHERE key = ?1", -1, &s,
                           nullptr) == SQLITE_OK) {
      // Bound with its length, so a key with quotes or a zero byte is looked up as it stands.
      // SQLITE_TRANSIENT makes SQLite take a copy.
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(s) == SQLITE_ROW) {
        // Kind 1 is a text; any other kind is shown as an integer, in 64 bits, so a number outside
        // the store's 32-bit range would appear unclamped.
        if (sqlite3_column_int(s, 0) == 1) {
          // The text is fetched before its length, the order SQLite advises, since fetching may
          // convert the value. The explicit length keeps "a\0b" at three bytes, where a C string
          // would end after the first.
          const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
          out = "text:" + std::string(t == nullptr ? "" : t, static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
        } else {
          out = "int:" + std::to_string(sqlite3_column_int64(s, 1));
        }
      }
    }
    // Also reached when the statement did not compile; finalizing a null statement does nothing.
    sqlite3_finalize(s);
    return out;
  }

  // Takes a value of any SQLite type for each of the three columns, so a test can put a real or a
  // word where an integer belongs. Whether the row is accepted depends on the table; false means
  // that the statement did not compile or the row was refused.
  bool insert(const std::string& key, const SqlValue& kind, const SqlValue& int_value, const SqlValue& text_value) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO profile(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)",
                           -1, &s, nullptr) != SQLITE_OK)
      return false;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const SqlValue* values[] = {&kind, &int_value, &text_value};
    // Parameter 1 is the key, bound above, so the three values go to 2, 3 and 4.
    for (int i = 0; i < 3; ++i) bind(s, i + 2, *values[i]);
    const bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    return ok;
  }

 private:
  static void bind(sqlite3_stmt* s, int index, const SqlValue& v) {
    // An empty variant matches none of the three types tested and ends in the last branch as NULL.
    if (const auto* i = std::get_if<sqlite3_int64>(&v)) sqlite3_bind_int64(s, index, *i);
    else if (const auto* d = std::get_if<double>(&v)) sqlite3_bind_double(s, index, *d);
    else if (const auto* t = std::get_if<std::string>(&v))
      sqlite3_bind_text(s, index, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    else sqlite3_bind_null(s, index);
  }
  sqlite3* db_ = nullptr;
};

// Runs body in a child process and returns its exit code; the child never returns into the test.
int in_child(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  // _exit skips the exit handlers and the destructors of what the child got from the parent by
  // fork, so the copied test framework neither flushes nor reports twice. Objects local to `body`
  // are still destroyed if it returns, unless it calls _exit itself.
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  // An exit code has 8 bits, so the bodies keep their codes between 0 and 255. -1 means that the
  // child did not exit by itself, for example killed by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A profile as the first format of the game wrote it: the same columns in a table that let a key or a
// value be stored under any type.
constexpr const char* old_table =
    "CREATE TABLE profile(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT) "
    "WITHOUT ROWID";

// `rows` is SQL run right after the table is made. A failed ASSERT leaves this helper but not the
// test that called it.
void make_old_profile(const std::string& path, const char* rows = "") {
  // When this lone connection closes at the end of the function, SQLite moves the write-ahead log
  // into the main file, so the rows are found there afterwards.
  RawDb raw(path);
  const std::string sql = std::string("PRAGMA application_id = 1129267505; PRAGMA user_version = 1; PRAGMA "
                                      "journal_mode = WAL;") + old_table + ";" + rows;
  ASSERT_EQ(raw.exec(sql.c_str()), SQLITE_OK) << sql;
}

// ---------------------------------------------------------------------------------------------------------
// Values and their types

// Each test gets its own folder with a profile path in it.
class WithProfileDir : public ::testing::Test {
 protected:
  // Must stay above `profile`: members are initialised in the order of their declaration, and the
  // path below is built from this folder.
  TempDir dir;
  std::string profile = dir.file("profile.sqlite3");
};

class SqliteStoreValues : public WithProfileDir {};

struct IntCase {
  std::string key;
  std::int32_t value;
};
struct TextCase {
  std::string key;
  std::string value;
};

// All go into one store in this order, so keys taken for the same would show the later value under
// the earlier name: with case ignored, Kerralvl would read int_min instead of 7.
const std::vector<IntCase> int_cases = {
    {"coins", 0},  // a zero written to an absent key must still create it
    {"gems", 1},
    {"cups", -1},
    {"Oz Mandrolvl", int_max},
    {"Kerralvl", 7},
    {"kerralvl", int_min},  // keys are case-sensitive
    {"it's", 42},
    {"'; DROP TABLE profile; --", 13},
};

// Quotes, SQL and letters of two bytes must come back byte for byte. The text with a zero inside
// is built with its length of 3, since a plain literal would end at the zero.
const std::vector<TextCase> text_cases = {
    {"nickname", "Player One"},
    {"choosen_skirmer", "Oz Mandro"},
    {"quotes", "it's \"quoted\" `too`"},
    {"injection", "'; DROP TABLE profile; --"},
    {"cyrillic", "Игрок Ёжик"},
    {"empty", ""},
    {"inner zero", std::string("a\0b", 3)},
    {"Текст", "ключ не латиницей"},
};

void write_cases(SqliteStore& store) {
  for (const auto& c : int_cases) store.set_int(c.key, c.value);
  for (const auto& c : text_cases) store.set_text(c.key, c.value);
}

// Also asks for each key under the other type: an integer key reads as an empty text and a text
// key as 0. A stored 0 or "" therefore differs from an absent key by has() alone.
void expect_cases(const SqliteStore& store) {
  for (const auto& c : int_cases) {
    SCOPED_TRACE("int key: " + c.key);
    EXPECT_TRUE(store.has(c.key));
    EXPECT_EQ(store.get_int(c.key), c.value);
    EXPECT_EQ(store.get_text(c.key), "");
  }
  for (const auto& c : text_cases) {
    SCOPED_TRACE("text key: " + c.key);
    EXPECT_TRUE(store.has(c.key));
    EXPECT_EQ(store.get_text(c.key), c.value);
    EXPECT_EQ(store.get_int(c.key), 0);
  }
}

TEST_F(SqliteStoreValues, ReadBackAtOnceAndAfterReopen) {
  {
    auto store = open_ok(profile);
    ASSERT_NE(store, nullptr);
    write_cases(*store);
    // The first look is at the values before their commit, the second, after the reopening, at
    // what the file gave back.
    expect_cases(*store);
    ASSERT_TRUE(store->commit());
  }
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  expect_cases(*store);
}

TEST_F(SqliteStoreValues, TextsAreStoredAsTheyAreNotAsSql) {
  {
    auto store = open_ok(profile);
    ASSERT_NE(store, nullptr);
    // No commit follows: closing the store at the end of this scope has to write the values.
    write_cases(*store);
  }
  RawDb raw(profile);
  // The plain connection shows the column itself, so a text changed on its way in and changed back
  // on its way out would be caught here.
  for (const auto& c : text_cases) EXPECT_EQ(raw.stored(c.key), "text:" + c.value) << c.key;
  for (const auto& c : int_cases) EXPECT_EQ(raw.stored(c.key), "int:" + std::to_string(c.value)) << c.key;
}

// An add in one look-up reads as the read and the write it stands for, in either store, and
// what the profile keeps is the sum.
TEST_F(SqliteStoreValues, AnAddIsAReadAndAWrite) {
  constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max(), bottom = std::numeric_limits<std::int32_t>::min();
  struct Case {
    const char* what;
    // Takes the common Store interface, so the same preparation runs on the memory store and on
    // the SQLite one.
    std::function<void(arena::Store&)> before;
    // An absent key or a text counts as 0: "word" plus 5 gives the integer 5, and the text is
    // gone. At the ends the sum stops: top - 1 plus 5 gives top, and bottom + 1 less 5 gives
    // bottom.
    std::int32_t amount, sum;
  } const cases[] = {
      {"absent", [](arena::Store&) {}, 7, 7},
      {"an integer", [](arena::Store& st) { st.set_int("k", 40); }, 2, 42},
      {"a text", [](arena::Store& st) { st.set_text("k", "word"); }, 5, 5},
      {"nothing added", [](arena::Store& st) { st.set_int("k", 9); }, 0, 9},
      {"past the top", [=](arena::Store& st) { st.set_int("k", top - 1); }, 5, top},
      {"past the bottom", [=](arena::Store& st) { st.set_int("k", bottom + 1); }, -5, bottom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arena::MemoryStore memory;
    c.before(memory);
    EXPECT_EQ(memory.add_int("k", c.amount), c.sum);
    EXPECT_EQ(memory.get_int("k"), c.sum);
    EXPECT_EQ(memory.get_text("k"), "");
    // Removing the main file is enough for a fresh start: SQLite deletes its log when the last
    // connection closes, and both connections of the previous case are closed by now.
    fs::remove(profile);
    {
      auto store = open_ok(profile);
      ASSERT_NE(store, nullptr);
      c.before(*store);
      // Committed first, so the add meets a value that is already in the file and not one still
      // waiting in the same frame.
      ASSERT_TRUE(store->commit());
      EXPECT_EQ(store->add_int("k", c.amount), c.sum);
      EXPECT_EQ(store->get_text("k"), "");
      ASSERT_TRUE(store->commit());
    }
    RawDb raw(profile);
    EXPECT_EQ(raw.stored("k"), "int:" + std::to_string(c.sum));
  }
}

TEST_F(SqliteStoreValues, AbsentKeysReadZeroAndEmpty) {
  {
    auto store = open_ok(profile);
    ASSERT_NE(store, nullptr);
    store->set_int("Kerralvl", 1);
    store->set_text("nickname", "Ann");
  }
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  // Near misses of the two stored keys: another case, beginnings of them, the empty key and a
  // trailing space. A look-up that folded case, matched a prefix or trimmed spaces would find one
  // of them.
  for (const char* key : {"KerraLvl", "Kerra", "nick", "", "nickname "}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(store->has(key));
    EXPECT_EQ(store->get_int(key), 0);
    EXPECT_EQ(store->get_text(key), "");
  }
}

TEST_F(SqliteStoreValues, LaterWriteReplacesTheKeysType) {
  struct Case {
    const char* name;
    std::variant<std::int32_t, std::string> first, second;
  };
  // The name of a case is also its key. The pairs of zero and empty text matter most: either value
  // is what the other type reads as by default, so the replacement shows in has() and in the
  // file's kind, not in a look at the number alone.
  const Case cases[] = {
      {"int over text", std::string("Kerra"), 5},
      {"zero over empty text", std::string(""), 0},
      {"text over int", 5, std::string("Kerra")},
      {"empty text over zero", 0, std::string("")},
      {"int over int", 5, -6},
      {"text over text", std::string("a"), std::string("b")},
  };
  auto put = [](SqliteStore& s, const std::string& key, const std::variant<std::int32_t, std::string>& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) s.set_int(key, *i);
    else s.set_text(key, std::get<std::string>(v));
  };
  auto check = [&cases](const SqliteStore& s) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      if (const auto* i = std::get_if<std::int32_t>(&c.second)) {
        // The new type's value is there, and the old type reads as if it had never been written.
        EXPECT_EQ(s.get_int(c.name), *i);
        EXPECT_EQ(s.get_text(c.name), "");
      } else {
        EXPECT_EQ(s.get_text(c.name), std::get<std::string>(c.second));
        EXPECT_EQ(s.get_int(c.name), 0);
      }
      EXPECT_TRUE(s.has(c.name));
    }
  };
  {
    auto store = open_ok(profile);
    ASSERT_NE(store, nullptr);
    for (const auto& c : cases) put(*store, c.name, c.first);
    // The commit puts the first values into the file, so the second round has to replace stored
    // rows, type included.
    ASSERT_TRUE(store->commit());
    for (const auto& c : cases) put(*store, c.name, c.second);
    check(*store);
    ASSERT_TRUE(store->commit());
  }
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  check(*store);
}

// Rows as a player with the sqlite3 tool might have left them in the looser table of the first format.
TEST_F(SqliteStoreValues, HandEditedRowsReadByTheStoreRules) {
  using V = RawDb::SqlValue;
  struct Case {
    std::string key;
    V kind, int_value, text_value;
    std::int32_t want_int;
    std::string want_text;
  };
  // Numbers outside the range stop at its ends, so 5'000'000'000 reads as int_max; a real loses
  // its fraction, 3.9 giving 3; a word or a null in the integer column reads as 0. The kind
  // decides which column counts and the other is ignored. An unknown kind such as 7 is read as an
  // integer.
  const std::vector<Case> cases = {
      {"above range", sqlite3_int64{0}, sqlite3_int64{5'000'000'000}, V{}, int_max, ""},
      {"below range", sqlite3_int64{0}, sqlite3_int64{-5'000'000'000}, V{}, int_min, ""},
      {"huge real", sqlite3_int64{0}, 1e300, V{}, int_max, ""},
      {"real", sqlite3_int64{0}, 3.9, V{}, 3, ""},
      {"null int", sqlite3_int64{0}, V{}, V{}, 0, ""},
      {"word in int column", sqlite3_int64{0}, std::string("oops"), V{}, 0, ""},
      {"int with a stray text", sqlite3_int64{0}, sqlite3_int64{8}, std::string("stray"), 8, ""},
      {"text", sqlite3_int64{1}, V{}, std::string("abc"), 0, "abc"},
      {"text with a stray int", sqlite3_int64{1}, sqlite3_int64{9}, std::string("x"), 0, "x"},
      {"null text", sqlite3_int64{1}, V{}, V{}, 0, ""},
      {"unknown kind", sqlite3_int64{7}, sqlite3_int64{4}, std::string("y"), 4, ""},
  };
  // The rows need the first format's table, since the current one refuses values of another type.
  make_old_profile(profile);
  {
    RawDb raw(profile);
    for (const auto& c : cases) ASSERT_TRUE(raw.insert(c.key, c.kind, c.int_value, c.text_value)) << c.key;
  }
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store->has(c.key));
    EXPECT_EQ(store->get_int(c.key), c.want_int);
    EXPECT_EQ(store->get_text(c.key), c.want_text);
  }
  // Closed before the second open, which would otherwise be refused as another copy.
  store.reset();
  auto again = open_ok(profile);  // as read once, so stored in this format
  ASSERT_NE(again, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(again->get_int(c.key), c.want_int);
    EXPECT_EQ(again->get_text(c.key), c.want_text);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Transactions: one input event or frame lands whole or not at all

class SqliteStoreTransactions : public WithProfileDir {};

TEST_F(SqliteStoreTransactions, WritesAreVisibleAtOnceAndPendingUntilCommit) {
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  // Opening a new profile, with the tables made for it, must leave nothing waiting for a commit.
  EXPECT_FALSE(store->pending());
  store->set_int("coins", 200);
  store->set_text("nickname", "Ann");
  EXPECT_EQ(store->get_int("coins"), 200);
  EXPECT_EQ(store->get_text("nickname"), "Ann");
  EXPECT_TRUE(store->pending());
  EXPECT_TRUE(store->commit());
  EXPECT_FALSE(store->pending());
  EXPECT_EQ(store->get_int("coins"), 200);
  EXPECT_EQ(store->last_error(), "");
}

TEST_F(SqliteStoreTransactions, OnlyCommittedFramesAreInTheFile) {
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  store->set_int("coins", 100);
  store->set_int("gems", 5);
  ASSERT_TRUE(store->commit());
  store->set_int("coins", 300);
  store->set_text("nickname", "Ann");

  {
    // A plain SQLite connection may look in while the store is open, and it sees the last commit:
    // 100 coins and no nickname. The store itself already answers with the uncommitted values.
    RawDb raw(profile);
    EXPECT_EQ(raw.stored("coins"), "int:100");
    EXPECT_EQ(raw.stored("gems"), "int:5");
    EXPECT_EQ(raw.stored("nickname"), std::nullopt);
  }
  ASSERT_TRUE(store->commit());
  RawDb raw(profile);
  EXPECT_EQ(raw.stored("coins"), "int:300");
  EXPECT_EQ(raw.stored("nickname"), "text:Ann");
}

TEST_F(SqliteStoreTransactions, CrashLosesOnlyTheUnfinishedFrame) {
  const int code = in_child([&] {
    auto result = SqliteStore::open(profile);
    // Exit codes 2 and 3 tell a failed open and a failed commit apart from the planned death,
    // which gives 0.
    if (!result.store) return 2;
    result.store->set_int("coins", 100);
    result.store->set_text("nickname", "Ann");
    if (!result.store->commit()) return 3;
    result.store->set_int("coins", 999);
    result.store->set_int("gems", 7);
    ::_exit(0);  // no destructor, no commit: as if the game died mid-frame
  });
  ASSERT_EQ(code, 0);

  // The dead copy's lock went with it, and its last frame is gone whole.
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  // 100 rather than 999, and no gems below: both writes of the unfinished frame are missing, not
  // just one of them.
  EXPECT_EQ(store->get_int("coins"), 100);
  EXPECT_EQ(store->get_text("nickname"), "Ann");
  EXPECT_FALSE(store->has("gems"));
}

TEST_F(SqliteStoreTransactions, ClosingCommitsWhatIsPending) {
  {
    auto store = open_ok(profile);
    ASSERT_NE(store, nullptr);
    store->set_int("coins", 50);
    // Makes sure that there is something uncommitted, so the value found later can have been saved
    // by the closing alone.
    ASSERT_TRUE(store->pending());
  }
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->get_int("coins"), 50);
}

TEST_F(SqliteStoreTransactions, RewritingTheSameValueStartsNoTransaction) {
  struct Case {
    const char* name;
    void (*write)(SqliteStore&);
    bool pending;
  };
  // Writing what a key already holds must not start a transaction. Type counts as part of the
  // value: "blank" holds an empty text and already reads as 0, yet writing the integer 0 there is
  // a change. So is a zero or an empty text to a key with no row.
  const Case cases[] = {
      {"same int", [](SqliteStore& s) { s.set_int("coins", 5); }, false},
      {"same text", [](SqliteStore& s) { s.set_text("nickname", "Ann"); }, false},
      {"other int", [](SqliteStore& s) { s.set_int("coins", 6); }, true},
      {"other text", [](SqliteStore& s) { s.set_text("nickname", "Bob"); }, true},
      {"zero over empty text", [](SqliteStore& s) { s.set_int("blank", 0); }, true},
      {"empty text over zero", [](SqliteStore& s) { s.set_text("zero", ""); }, true},
      {"zero to an absent key", [](SqliteStore& s) { s.set_int("new", 0); }, true},
      {"empty text to an absent key", [](SqliteStore& s) { s.set_text("new", ""); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir own;
    auto store = open_ok(own.file("profile.sqlite3"));
    ASSERT_NE(store, nullptr);
    store->set_int("coins", 5);
    store->set_text("nickname", "Ann");
    store->set_text("blank", "");
    store->set_int("zero", 0);
    // Clears the pending state, so what pending() says below comes from the one write of the case.
    ASSERT_TRUE(store->commit());
    c.write(*store);
    EXPECT_EQ(store->pending(), c.pending);
  }
}

// ---------------------------------------------------------------------------------------------------------
// The profile file: created, recognised, and kept aside when unreadable

class SqliteStoreFile : public WithProfileDir {};

TEST_F(SqliteStoreFile, FreshProfileIsStampedAsOursInWalMode) {
  { ASSERT_NE(open_ok(profile), nullptr); }
  RawDb raw(profile);
  EXPECT_EQ(raw.pragma_text("PRAGMA application_id"), std::to_string(SqliteStore::application_id));
  EXPECT_EQ(raw.pragma_text("PRAGMA user_version"), std::to_string(SqliteStore::format_version));
  EXPECT_EQ(raw.pragma_text("PRAGMA journal_mode"), "wal");
}

// Every sync SQLite asks of the disk, counted by a VFS laid over the default one for as long as it lives.
class SyncCounter {
 public:
  // Copies the default VFS and swaps its name, file size and open function; the rest of the copied
  // functions stay the real ones. Registered as the default, it is used by any connection opened
  // afterwards without a VFS name. `real_` has to be taken first, while it is still the default.
  SyncCounter() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "arena-sync-counter";
    // SQLite sets aside this many bytes for each open file: our header first, then the room the
    // real VFS needs for its own.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  SyncCounter(const SyncCounter&) = delete;
  SyncCounter& operator=(const SyncCounter&) = delete;
  ~SyncCounter() {
    // The real VFS is made the default again by name, so later tests do not depend on which one
    // SQLite falls back to.
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  // Static, since the file callbacks are plain functions that receive a file and no counter. It
  // starts at 0 once per process and is never set back, so the counting is done in a fresh child.
  static inline int syncs = 0;

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* inner;  // the real file, right behind this one
  };
  static sqlite3_file* in(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }
  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
    auto* f = reinterpret_cast<File*>(file);
    // One File further on is where the real VFS's part of the allocation begins.
    f->inner = reinterpret_cast<sqlite3_file*>(f + 1);
    // The real VFS gets itself as its first argument, not this copy.
    const int rc = real_->xOpen(real_, name, f->inner, flags, out);
    // SQLite calls xClose on a file whose pMethods is set, even after a failed open. So ours are
    // set exactly when the inner file has methods to pass the call on to.
    f->base.pMethods = f->inner->pMethods != nullptr ? &methods : nullptr;
    return rc;
  }
  static inline sqlite3_vfs* real_ = nullptr;
  static inline sqlite3_vfs vfs_{};
  // Filled by position, so the functions must stay in the order of sqlite3_io_methods. Version 3
  // promises the shared-memory calls, which the write-ahead log needs, and the two for mapped
  // pages.
  static inline const sqlite3_io_methods methods = {
      3,
      [](sqlite3_file* f) { return in(f)->pMethods->xClose(in(f)); },
      [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return in(f)->pMethods->xRead(in(f), b, n, o); },
      [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return in(f)->pMethods->xWrite(in(f), b, n, o); },
      [](sqlite3_file* f, sqlite3_int64 n) { return in(f)->pMethods->xTruncate(in(f), n); },
      [](sqlite3_file* f, int flags) {
        // Counted before it is passed on, so a sync that fails counts as well.
        ++syncs;
        return in(f)->pMethods->xSync(in(f), flags);
      },
      [](sqlite3_file* f, sqlite3_int64* n) { return in(f)->pMethods->xFileSize(in(f), n); },
      [](sqlite3_file* f, int l) { return in(f)->pMethods->xLock(in(f), l); },
      [](sqlite3_file* f, int l) { return in(f)->pMethods->xUnlock(in(f), l); },
      [](sqlite3_file* f, int* r) { return in(f)->pMethods->xCheckReservedLock(in(f), r); },
      [](sqlite3_file* f, int op, void* a) { return in(f)->pMethods->xFileControl(in(f), op, a); },
      [](sqlite3_file* f) { return in(f)->pMethods->xSectorSize(in(f)); },
      [](sqlite3_file* f) { return in(f)->pMethods->xDeviceCharacteristics(in(f)); },
      [](sqlite3_file* f, int i, int n, int e, void volatile** p) { return in(f)->pMethods->xShmMap(in(f), i, n, e, p); },
      [](sqlite3_file* f, int o, int n, int fl) { return in(f)->pMethods->xShmLock(in(f), o, n, fl); },
      [](sqlite3_file* f) { in(f)->pMethods->xShmBarrier(in(f)); },
      [](sqlite3_file* f, int d) { return in(f)->pMethods->xShmUnmap(in(f), d); },
      [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return in(f)->pMethods->xFetch(in(f), o, n, p); },
      [](sqlite3_file* f, sqlite3_int64 o, void* p) { return in(f)->pMethods->xUnfetch(in(f), o, p); },
  };
};

TEST_F(SqliteStoreFile, AFreshProfileSyncsTwiceAndAFirstCommitSurvivesACrash) {
  // In a child, so the counting VFS and the kill stay there; its exit code is the count.
  const int syncs = in_child([&] {
    // Made before the open, because a connection keeps the VFS it was opened with.
    SyncCounter counter;
    int own_syncs = 0;
    // The store also syncs files without SQLite, which the VFS cannot see. It reports those
    // through the step hook under names that begin with "sync", and they are added to the count.
    SqliteStore::set_step_hook([&](const char* name) {
      if (std::string_view(name).starts_with("sync")) ++own_syncs;
    });
    auto result = SqliteStore::open(profile);
    // 200 and 201 stand for failures. The count is cut at 199 so that it can never be taken for
    // either of them.
    if (!result.store) return 200;
    write_cases(*result.store);
    if (!result.store->commit()) return 201;
    ::_exit(std::min(SyncCounter::syncs + own_syncs, 199));  // no close, no checkpoint: as a crash
  });
  // The made file and its folder, and the log's first header; nothing per table or per mode.
  EXPECT_LE(syncs, 3);
  // A lower bound too: with fewer syncs, the counting would have missed the work or the store
  // would have left it out.
  EXPECT_GE(syncs, 2);
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  expect_cases(*store);
  // Closed first, so the plain connection looks at a profile nobody holds; the mode and the table
  // come from the file, not from a live store.
  store.reset();
  RawDb raw(profile);
  EXPECT_EQ(raw.pragma_text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.pragma_text("SELECT count(*) FROM sqlite_master WHERE name = 'box_history'"), "1");
}

TEST_F(SqliteStoreFile, CreatesMissingFolders) {
  // Three levels are missing, one with a space in its name.
  const std::string nested = dir.file("a/b b/c/profile.sqlite3");
  {
    auto store = open_ok(nested);
    ASSERT_NE(store, nullptr);
    store->set_int("coins", 1);
  }
  EXPECT_TRUE(fs::is_regular_file(nested));
  auto store = open_ok(nested);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->get_int("coins"), 1);
}

TEST_F(SqliteStoreFile, FolderThatCannotBeMadeIsAnError) {
  write_bytes(dir.file("taken"), "a file where a folder should be");
  // A plain file stands where the path needs a folder. The open has to report it and leave that
  // file's content as it was.
  auto result = SqliteStore::open(dir.file("taken/profile.sqlite3"));
  EXPECT_EQ(result.store, nullptr);
  EXPECT_NE(result.error, "");
  EXPECT_EQ(read_bytes(dir.file("taken")), "a file where a folder should be");
}

TEST_F(SqliteStoreFile, EmptyFileStartsAFreshProfile) {
  // A file of zero bytes holds nothing worth keeping, so it counts as new; open_ok also checks
  // that nothing was moved aside.
  write_bytes(profile, "");
  {
    auto store = open_ok(profile);
    ASSERT_NE(store, nullptr);
    store->set_int("coins", 3);
  }
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->get_int("coins"), 3);
}

// Writes a profile of our own with enough rows to span several pages.
void make_big_profile(const std::string& path) {
  auto store = SqliteStore::open(path).store;
  ASSERT_NE(store, nullptr);
  // 400 texts of 100 bytes make 40,000 bytes, more than nine pages of 4096. The store closes at
  // the end of the function, which commits them and puts them into the main file.
  for (int i = 0; i < 400; ++i) store->set_text("key" + std::to_string(i), std::string(100, 'x'));
}

struct DamageCase {
  const char* name;
  void (*make)(const std::string& path);
};

// Each entry makes a file the store must not take for a profile of its own. They go from plain
// noise, through valid databases of other programs, to a real profile with one part broken, so
// every check made while opening has an input that needs it.
const DamageCase damage_cases[] = {
    {"random bytes", [](const std::string& p) { write_bytes(p, random_bytes(8192, 7)); }},
    {"a short text", [](const std::string& p) { write_bytes(p, "coins=5\n"); }},
    {"the SQLite header and then noise",
     [](const std::string& p) { write_bytes(p, std::string("SQLite format 3\0", 16) + random_bytes(4080, 8)); }},
    {"another program's database",
     [](const std::string& p) {
       // A perfectly valid database, refused because it has neither the stamp nor the table.
       RawDb raw(p);
       raw.exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1)");
     }},
    {"our table without our stamp beside another program's table",
     [](const std::string& p) {
       // The profile table alone, without a stamp, would pass for a restored dump. The foreign
       // table beside it makes the file another program's.
       RawDb raw(p);
       raw.exec("CREATE TABLE profile(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, int_value INTEGER, "
                "text_value TEXT) WITHOUT ROWID; INSERT INTO profile VALUES('coins', 0, 5, NULL);"
                "CREATE TABLE scores(name TEXT)");
     }},
    {"our table under another program's stamp",
     [](const std::string& p) {
       // Here the columns are right and the stamp belongs to someone else. A foreign stamp weighs
       // more than a fitting table, unlike a stamp of 0, which is accepted.
       RawDb raw(p);
       raw.exec("PRAGMA application_id = 7; CREATE TABLE profile(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                "int_value INTEGER, text_value TEXT) WITHOUT ROWID; INSERT INTO profile VALUES('coins', 0, 5, NULL)");
     }},
    {"a table named like ours with other columns",
     [](const std::string& p) {
       // The name of the table is not enough: its columns have to match too.
       RawDb raw(p);
       raw.exec("CREATE TABLE profile(name TEXT, score INTEGER); INSERT INTO profile VALUES('coins', 5)");
     }},
    {"our stamp without our table",
     [](const std::string& p) {
       // The stamp is not enough either. The other table matters: a stamped database without any
       // table counts as never used and starts fresh without a notice.
       RawDb raw(p);
       raw.exec("PRAGMA application_id = 1129267505; PRAGMA user_version = 1; CREATE TABLE other(x)");
     }},
    {"our profile with a page overwritten",
     [](const std::string& p) {
       make_big_profile(p);
       std::string bytes = read_bytes(p);
       ASSERT_GT(bytes.size(), 3u * 4096u);
       // Replaces the third page, bytes 8192 to 12287. The first page with the header, the stamp
       // and the table definitions stays whole, so the damage shows only when the rows themselves
       // are read or checked. The size test above makes sure that there is such a page.
       bytes.replace(2 * 4096, 4096, random_bytes(4096, 9));
       write_bytes(p, bytes);
     }},
    {"our profile with its free-page list broken",
     [](const std::string& p) {
       // Readable row by row, but the next commit that needs a page would fail for good.
       make_big_profile(p);
       {
         RawDb raw(p);
         // Matches key1, key10 to key19 and key100 to key199, 111 of the 400 rows, so that whole
         // pages become free.
         raw.exec("DELETE FROM profile WHERE key LIKE 'key1%'");
       }
       std::string bytes = read_bytes(p);
       ASSERT_NE(bytes.substr(32, 4), std::string(4, '\0'));  // there is a free list to break
       // Bytes 32 to 35 of the header hold the number of the first page in the free list, highest
       // byte first. The new number, 0x7fffffff, lies far beyond the end of the file.
       bytes.replace(32, 4, "\x7f\xff\xff\xff");
       write_bytes(p, bytes);
     }},
};

TEST_F(SqliteStoreFile, UnreadableFileIsKeptAsideAndAFreshProfileStarts) {
  for (const auto& c : damage_cases) {
    SCOPED_TRACE(c.name);
    TempDir own;
    const std::string path = own.file("profile.sqlite3");
    c.make(path);
    // Taken after the maker has closed its connections, so it is the full content that must turn
    // up under the new name.
    const std::string before = read_bytes(path);
    ASSERT_FALSE(before.empty());

    auto result = SqliteStore::open(path);
    ASSERT_NE(result.store, nullptr) << result.error;
    EXPECT_EQ(result.error, "");
    ASSERT_NE(result.kept_aside, "");
    EXPECT_EQ(fs::path(result.kept_aside).parent_path(), own.path());
    // rfind with start 0 can match at the beginning alone, so this says that the new name is the
    // old path followed by the mark and something more.
    EXPECT_EQ(result.kept_aside.rfind(path + ".damaged-", 0), 0u) << result.kept_aside;
    EXPECT_TRUE(holds_bytes(result.kept_aside, before));

    // The fresh profile must hold nothing from the file moved away, although some of the cases
    // contained these very keys.
    EXPECT_FALSE(result.store->has("coins"));
    EXPECT_FALSE(result.store->has("key1"));
    result.store->set_int("coins", 9);
    result.store.reset();
    auto again = open_ok(path);  // the fresh profile is ours: not kept aside a second time
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get_int("coins"), 9);
  }
}

TEST_F(SqliteStoreFile, CompanionFilesGoAsideWithTheProfile) {
  struct Case {
    const char* name;
    std::string main, wal, shm;
  };
  // An empty file starts fresh when it is alone, but a log beside it may hold someone's data, so
  // in the second case the empty file is moved too. A log left behind would lie beside the new
  // profile under the very name SQLite uses for its own.
  const Case cases[] = {
      {"noise with a log beside it", random_bytes(4096, 1), random_bytes(5000, 2), random_bytes(32768, 3)},
      {"an empty file with a log beside it", "", random_bytes(5000, 4), random_bytes(32768, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir own;
    const std::string path = own.file("profile.sqlite3");
    write_bytes(path, c.main);
    write_bytes(path + "-wal", c.wal);
    write_bytes(path + "-shm", c.shm);

    auto result = SqliteStore::open(path);
    ASSERT_NE(result.store, nullptr) << result.error;
    ASSERT_NE(result.kept_aside, "");
    EXPECT_TRUE(holds_bytes(result.kept_aside, c.main));
    // The suffix follows the new name, so SQLite would still find the log as belonging to the
    // moved file.
    EXPECT_TRUE(holds_bytes(result.kept_aside + "-wal", c.wal));
    EXPECT_TRUE(holds_bytes(result.kept_aside + "-shm", c.shm));
    result.store->set_int("coins", 1);
    // A commit in the fresh profile needs a log and an index of its own under the old names, which
    // must be free by now.
    EXPECT_TRUE(result.store->commit()) << result.store->last_error();
  }
}

TEST_F(SqliteStoreFile, ForeignDatabaseKeepsItsUnfinishedLogWhenMovedAside) {
  // Another program died with its last commit only in the write-ahead log.
  ASSERT_EQ(in_child([&]() -> int {
              // Never closed: a normal close would move the log into the main file and delete it,
              // and _exit leaves it where it is.
              sqlite3* db = nullptr;
              sqlite3_open(profile.c_str(), &db);
              const int rc = sqlite3_exec(db,
                                          "PRAGMA journal_mode = WAL; CREATE TABLE scores(name TEXT);"
                                          "INSERT INTO scores VALUES('kept')",
                                          nullptr, nullptr, nullptr);
              ::_exit(rc == SQLITE_OK ? 0 : 1);
            }),
            0);
  ASSERT_TRUE(fs::exists(profile + "-wal"));

  auto result = SqliteStore::open(profile);
  ASSERT_NE(result.store, nullptr) << result.error;
  ASSERT_NE(result.kept_aside, "");
  EXPECT_TRUE(fs::exists(result.kept_aside + "-wal"));
  // Opening the moved database makes SQLite read the log beside it. The row was in the log alone,
  // so it is found if file and log still match by name and content.
  RawDb aside(result.kept_aside);
  EXPECT_EQ(aside.pragma_text("SELECT name FROM scores"), "kept");
}

TEST_F(SqliteStoreFile, SecondDamagedFileDoesNotReplaceTheFirst) {
  const std::string first = random_bytes(3000, 11);
  const std::string second = random_bytes(3000, 12);
  write_bytes(profile, first);
  // The result is a temporary, so the fresh store closes at the end of the statement. The next
  // line then writes noise over a profile that nobody holds.
  const std::string aside1 = SqliteStore::open(profile).kept_aside;
  write_bytes(profile, second);
  const std::string aside2 = SqliteStore::open(profile).kept_aside;

  ASSERT_NE(aside1, "");
  ASSERT_NE(aside2, "");
  // Both moves start from the same path, possibly within the same second, so the name needs more
  // than the path to stay unique.
  EXPECT_NE(aside1, aside2);
  EXPECT_TRUE(holds_bytes(aside1, first));
  EXPECT_TRUE(holds_bytes(aside2, second));
}

TEST_F(SqliteStoreFile, NewerFormatIsRefusedAndLeftAlone) {
  {
    auto store = open_ok(profile);
    ASSERT_NE(store, nullptr);
    store->set_int("coins", 77);
  }
  {
    RawDb raw(profile);
    // One above the version this build writes, so the test keeps its meaning when the format
    // number rises.
    const std::string newer = "PRAGMA user_version = " + std::to_string(SqliteStore::format_version + 1);
    ASSERT_EQ(raw.exec(newer.c_str()), SQLITE_OK);
  }
  const auto files_before = names_in(dir.path());
  const std::string before = read_bytes(profile);

  auto result = SqliteStore::open(profile);
  EXPECT_EQ(result.store, nullptr);
  EXPECT_EQ(result.kept_aside, "");
  EXPECT_NE(result.error.find("newer version"), std::string::npos) << result.error;
  EXPECT_TRUE(holds_bytes(profile, before));
  // The refusal may not even leave a log, an index or a lock file: the folder lists the same names
  // as before.
  EXPECT_EQ(names_in(dir.path()), files_before);
}

TEST_F(SqliteStoreFile, ProfileLockedByAnotherToolIsNotTakenForDamaged) {
  {
    auto store = open_ok(profile);
    ASSERT_NE(store, nullptr);
    store->set_int("coins", 77);
  }
  {
    RawDb tool(profile);
    // In WAL mode an exclusive transaction alone still lets readers in. The exclusive locking mode
    // shuts them out too, so the store cannot read the profile at all and must report that instead
    // of taking it for damaged.
    ASSERT_EQ(tool.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM profile"), SQLITE_OK);
    auto result = SqliteStore::open(profile);
    EXPECT_EQ(result.store, nullptr);
    EXPECT_EQ(result.kept_aside, "");
    EXPECT_NE(result.error, "");
    tool.exec("COMMIT");
  }
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->get_int("coins"), 77);
}

// ---------------------------------------------------------------------------------------------------------
// One copy of the game per profile

class SqliteStoreSingleCopy : public WithProfileDir {
 protected:
  // Built from the path given to open; the base class has set `profile` before this member is
  // initialised.
  std::string refusal = "This profile is already open in another copy of the game: " + profile;
};

TEST_F(SqliteStoreSingleCopy, SecondStoreInThisProcessIsRefusedUntilTheFirstCloses) {
  auto first = open_ok(profile);
  ASSERT_NE(first, nullptr);
  first->set_int("coins", 10);

  // Tested apart from the other-process case below, because POSIX record locks do not clash
  // between two openings in one process.
  auto second = SqliteStore::open(profile);
  EXPECT_EQ(second.store, nullptr);
  EXPECT_EQ(second.error, refusal);
  EXPECT_EQ(second.kept_aside, "");

  first->set_int("coins", 11);  // the refusal left the first store whole
  EXPECT_TRUE(first->commit());
  first.reset();

  // The lock has to go with the store. 11 shows that the first store's commit after the refusal
  // reached the file.
  auto third = open_ok(profile);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->get_int("coins"), 11);
}

TEST_F(SqliteStoreSingleCopy, OtherProcessIsRefusedWhileThisOneHoldsTheProfile) {
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  const std::string want = refusal;
  // The child gets the parent's open files and the store's memory by fork, and its own open must
  // be refused all the same. Code 1 means that it was let in, 2 that the message differed.
  const int code = in_child([&] {
    auto result = SqliteStore::open(profile);
    if (result.store) return 1;
    return result.error == want ? 0 : 2;
  });
  EXPECT_EQ(code, 0);
  store.reset();
  // Asked from a child again, so the release is seen by another process and not just by this one's
  // own records.
  EXPECT_EQ(in_child([&] { return SqliteStore::open(profile).store ? 0 : 1; }), 0);
}

TEST_F(SqliteStoreSingleCopy, ProgramsWeLaunchDoNotInheritTheLock) {
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  pid_t child = 0;
  // posix_spawnp takes an array of char*, not const char*, so the arguments are writable arrays.
  char sleep_name[] = "sleep";
  char seconds[] = "30";
  char* argv[] = {sleep_name, seconds, nullptr};
  // Started while the store is open: a descriptor not marked close-on-exec would pass to the
  // sleeping program and stay open there for up to 30 seconds.
  ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
  store.reset();

  // The store here is closed, so a refusal could come only from a lock that lives on in the child.
  // The child is killed and waited for afterwards, to leave no process behind.
  auto again = SqliteStore::open(profile);
  EXPECT_NE(again.store, nullptr) << again.error;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Failures to save: values stay in memory and the next commit tries again

// Wraps the default VFS: refuses writes on request, as a full disk would, and tells `on_change` of
// every write, truncation, sync and deletion before it happens, so a test can stop the program there.
class FaultyDisk {
 public:
  // Called from inside SQLite's own calls. A callback that ends the process there leaves the
  // change it was told of undone.
  std::function<void()> on_change;

  // Copies the default VFS and replaces opening and deleting, the two ways in which files come
  // under this class or vanish. Every opened file then gets `methods_`, which pass the calls on to
  // the real file after the fault checks.
  FaultyDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "arena-full-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pNext = nullptr;
    // Leads the callbacks, which are plain functions, back to this object; `open` then stores the
    // same pointer in each file.
    vfs_.pAppData = this;
    vfs_.xOpen = &open;
    vfs_.xDelete = [](sqlite3_vfs* vfs, const char* name, int sync_dir) {
      auto* owner = static_cast<FaultyDisk*>(vfs->pAppData);
      owner->changing();
      return owner->real_->xDelete(owner->real_, name, sync_dir);
    };
    methods_ = {};
    methods_.iVersion = 3;
    methods_.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
    methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      // Fails before the real read, so the caller's buffer is left unfilled, and the call still
      // counts as one read.
      if (self(f)->read_fails()) return SQLITE_IOERR_READ;
      return real(f)->pMethods->xRead(real(f), b, n, o);
    };
    methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      // A refused write changes nothing, so it is not reported to on_change. Truncating, syncing
      // and deleting still work on the full disk.
      if (self(f)->full_) return SQLITE_FULL;
      self(f)->changing();
      return real(f)->pMethods->xWrite(real(f), b, n, o);
    };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
      self(f)->changing();
      return real(f)->pMethods->xTruncate(real(f), s);
    };
    methods_.xSync = [](sqlite3_file* f, int flags) {
      self(f)->changing();
      return real(f)->pMethods->xSync(real(f), flags);
    };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
      // Shares one counter with xRead, so a single number picks any read or size query of an
      // opening.
      if (self(f)->read_fails()) return SQLITE_IOERR_FSTAT;
      return real(f)->pMethods->xFileSize(real(f), s);
    };
    methods_.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
    methods_.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) {
      return real(f)->pMethods->xCheckReservedLock(real(f), r);
    };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* a) {
      return real(f)->pMethods->xFileControl(real(f), op, a);
    };
    methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return real(f)->pMethods->xDeviceCharacteristics(real(f));
    };
    methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
      if (self(f)->folder_read_only_) return SQLITE_READONLY_CANTINIT;  // no index can be made beside the file
      return real(f)->pMethods->xShmMap(real(f), page, size, extend, p);
    };
    methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    };
    methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
    methods_.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
    methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
      return real(f)->pMethods->xFetch(real(f), o, n, p);
    };
    methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
      return real(f)->pMethods->xUnfetch(real(f), o, p);
    };
    sqlite3_vfs_register(&vfs_, 1);
  }
  // Has to run after the last connection made through this layer is closed, since open files point
  // at `methods_` and at this object. Declaring the disk before the store gives that order.
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  // SQLite and the open files hold this object's address, so a copy could not stand in for it.
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  void set_full(bool full) { full_ = full; }
  // Reads and size queries are counted from 1; those for which `fails` says true fail as a
  // failing disk's do (EIO).
  void fail_reads(std::function<bool(int call)> fails) {
    // Starting again from 0 makes the next read call number 1. Passing nullptr therefore fails
    // nothing and simply begins a new count, which reads() gives afterwards.
    reads_ = 0;
    fails_ = std::move(fails);
  }
  int reads() const { return reads_; }
  void set_read_only(bool read_only) { read_only_ = read_only; }  // profiles opened from now on
  // A folder that cannot be written: no log, journal or index can be created beside the profile.
  void set_folder_read_only(bool read_only) { folder_read_only_ = read_only; }

 private:
  void changing() {
    if (on_change) on_change();
  }
  bool read_fails() {
    // Counted even with no rule set; that is how a test learns how many reads a good opening
    // takes.
    ++reads_;
    return fails_ && fails_(reads_);
  }
  struct File {
    // Has to be the first member: SQLite sees a plain sqlite3_file, and the casts below turn its
    // address back into a File.
    sqlite3_file base;
    FaultyDisk* owner;
    sqlite3_file* real;
  };
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static FaultyDisk* self(sqlite3_file* f) { return reinterpret_cast<File*>(f)->owner; }

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* out_flags) {
    auto* owner = static_cast<FaultyDisk*>(vfs->pAppData);
    auto* file = reinterpret_cast<File*>(f);
    file->owner = owner;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Null until the real open has succeeded, which tells SQLite that there is nothing to close if
    // this function fails.
    file->base.pMethods = nullptr;
    // Narrows the profile itself to reading by taking out the flags for writing and creating. Logs
    // and journals are not main databases and pass with their flags unchanged.
    if (owner->read_only_ && (flags & SQLITE_OPEN_MAIN_DB) != 0) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    // Files other than the profile can be opened if they exist, but not created, as in a folder
    // without write permission.
    if (owner->folder_read_only_ && (flags & SQLITE_OPEN_MAIN_DB) == 0) {
      int exists = 0;
      owner->real_->xAccess(owner->real_, name, SQLITE_ACCESS_EXISTS, &exists);
      if (!exists) return SQLITE_CANTOPEN;
    }
    const int rc = owner->real_->xOpen(owner->real_, name, file->real, flags, out_flags);
    // After a failed open SQLite sees no methods and will not close the file, so if the real VFS
    // left one open it is closed here.
    if (rc == SQLITE_OK) file->base.pMethods = &owner->methods_;
    else if (file->real->pMethods != nullptr) file->real->pMethods->xClose(file->real);
    return rc;
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  bool full_ = false;
  bool read_only_ = false;
  bool folder_read_only_ = false;
  int reads_ = 0;
  std::function<bool(int)> fails_;
};

class SqliteStoreFailures : public WithProfileDir {};

TEST_F(SqliteStoreFailures, FullDiskKeepsValuesAndTheNextCommitSavesThem) {
  FaultyDisk disk;
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  store->set_int("coins", 100);
  // 100 is committed while the disk still takes writes. It is what the file must go on showing
  // during the failures.
  ASSERT_TRUE(store->commit());

  disk.set_full(true);
  store->set_int("coins", 300);
  store->set_text("nickname", "Ann");
  EXPECT_FALSE(store->commit());
  EXPECT_NE(store->last_error(), "");
  // A failed commit keeps the values waiting, so no caller has to set them again.
  EXPECT_TRUE(store->pending());
  store->set_int("gems", 4);  // the game plays on while the disk is full
  EXPECT_FALSE(store->commit());
  EXPECT_EQ(store->get_int("coins"), 300);
  EXPECT_EQ(store->get_text("nickname"), "Ann");
  EXPECT_EQ(store->get_int("gems"), 4);
  {
    // Goes by the name "unix" straight to the real VFS, around the layer that refuses writes.
    RawDb raw(profile, "unix");  // nothing of the failed frames got in, not even half
    EXPECT_EQ(raw.stored("coins"), "int:100");
    EXPECT_EQ(raw.stored("nickname"), std::nullopt);
    EXPECT_EQ(raw.stored("gems"), std::nullopt);
  }

  disk.set_full(false);
  // One commit brings in what both failed ones left, the nickname and 300 coins of the first and
  // the gems of the second, and clears the old error.
  EXPECT_TRUE(store->commit());
  EXPECT_EQ(store->last_error(), "");
  EXPECT_FALSE(store->pending());
  store.reset();

  auto reopened = open_ok(profile);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->get_int("coins"), 300);
  EXPECT_EQ(reopened->get_text("nickname"), "Ann");
  EXPECT_EQ(reopened->get_int("gems"), 4);
}

// A read the disk fails while the profile opens (the header, any page, a size) says nothing of
// the file: it is read again, and the profile opens whole; nothing goes aside.
TEST_F(SqliteStoreFailures, AReadTheDiskFailsOnceIsTriedAgain) {
  {
    auto store = open_ok(profile);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 40; ++i) store->set_int("key " + std::to_string(i), i);
    store->set_int("coins", 100);
  }
  FaultyDisk disk;
  disk.fail_reads(nullptr);
  // A first opening with no fault, to count its reads. The store is a temporary and closes at
  // once, so reads made while closing are in the count too.
  ASSERT_NE(open_ok(profile), nullptr);
  const int reads = disk.reads();
  // Without reads to fail, the loop below would pass having tested nothing.
  ASSERT_GT(reads, 3);
  for (int n = 1; n <= reads; ++n) {
    SCOPED_TRACE(n);
    // Exactly one call fails. A second try raises the counter past n and succeeds, so every read
    // of the opening gets its turn to fail once.
    disk.fail_reads([n](int call) { return call == n; });
    auto opened = SqliteStore::open(profile);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    EXPECT_EQ(opened.store->get_int("coins"), 100);
    EXPECT_EQ(opened.kept_aside, "");
  }
  disk.fail_reads(nullptr);
  // The store also reads the file by itself, outside SQLite, where the VFS layer cannot interfere;
  // the fault hook fails those calls by name.
  for (const char* call : {"fstat", "pread"}) {
    SCOPED_TRACE(call);
    bool failed = false;
    // The first call with the right name fails and sets `failed`; later ones find it set and go
    // through. Calls with another name stop at the comparison and leave the flag alone.
    SqliteStore::set_io_fault_hook([&](const char* c) { return std::string(c) == call && !std::exchange(failed, true); });
    auto opened = SqliteStore::open(profile);
    // The hook is static and refers to the local `failed`, so it is taken out before that variable
    // ends and before an ASSERT can leave the test.
    SqliteStore::set_io_fault_hook(nullptr);
    EXPECT_TRUE(failed);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    EXPECT_EQ(opened.store->get_int("coins"), 100);
    EXPECT_EQ(opened.kept_aside, "");
  }
}

// A disk that keeps failing: the profile is refused with the reason, and the file is left as it is.
TEST_F(SqliteStoreFailures, ADiskThatKeepsFailingIsRefusedAndTheFileLeftAsItIs) {
  {
    auto store = open_ok(profile);
    ASSERT_NE(store, nullptr);
    store->set_int("coins", 100);
  }
  auto files = [&] {  // SQLite's own log and index of a look at the file aside
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (name != "profile.sqlite3-wal" && name != "profile.sqlite3-shm") out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::string bytes = read_file(profile);
  const auto names = files();
  // Holds one opening to the whole promise: no store, a message with the reason and the path,
  // nothing moved aside, and the same bytes and names as before. With an empty `why` just the
  // fixed start and end of the message are checked.
  auto refused = [&](const std::string& why) {
    auto opened = SqliteStore::open(profile);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_THAT(opened.error, testing::StartsWith("Cannot read the profile, the disk failed to read it (" + why));
    EXPECT_THAT(opened.error, testing::EndsWith("); it was left as it is: " + profile));
    EXPECT_EQ(opened.kept_aside, "");
    EXPECT_EQ(read_file(profile), bytes);
    EXPECT_EQ(files(), names);
  };
  {
    SCOPED_TRACE("the header");
    // Every read of the header by the store itself fails, so trying again does not help, and the
    // system's text for EIO must appear in the message.
    SqliteStore::set_io_fault_hook([](const char* c) { return std::string(c) == "pread"; });
    refused(std::strerror(EIO));
    SqliteStore::set_io_fault_hook(nullptr);
  }
  FaultyDisk disk;
  disk.fail_reads(nullptr);
  ASSERT_NE(open_ok(profile), nullptr);
  const int reads = disk.reads();
  // The disk gives up at the first read, halfway, and at the last read counted. From that call on
  // all reads fail, repeated ones included.
  for (const int from : {1, reads / 2, reads}) {
    SCOPED_TRACE(from);
    disk.fail_reads([from](int call) { return call >= from; });
    refused("");
  }
  disk.fail_reads(nullptr);
  // With the fault gone the same file opens and still has its coins, so the refusals have cost
  // nothing.
  EXPECT_EQ(open_ok(profile)->get_int("coins"), 100);
}

// A profile that can be read but not written at start (its folder read-only, the disk full):
// the game plays from it, each save fails with the reason, and the file keeps what it held.
TEST_F(SqliteStoreFailures, AProfileThatCannotBeWrittenAtStartIsPlayedFromMemory) {
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full disk" : "read-only folder");
    TempDir own;
    const std::string path = own.file("profile.sqlite3");
    {
      auto store = open_ok(path);
      ASSERT_NE(store, nullptr);
      store->set_int("coins", 100);
      store->set_text("nickname", "Ann");
    }
    // Taken when the store has closed, so the coins and the nickname are in the main file and its
    // bytes can be compared at the end.
    const std::string bytes = read_file(path);
    {
      // The disk lives in this scope with the store declared after it, so the store closes first
      // and the last look at the file goes through the real VFS again.
      FaultyDisk disk;
      if (full) disk.set_full(true);
      else disk.set_folder_read_only(true);
      auto opened = SqliteStore::open(path);
      ASSERT_NE(opened.store, nullptr) << opened.error;
      EXPECT_EQ(opened.kept_aside, "");
      EXPECT_EQ(opened.store->get_int("coins"), 100);
      EXPECT_EQ(opened.store->get_text("nickname"), "Ann");
      // 150 stays in memory. Closing the store cannot save it either, so the file has the same
      // bytes afterwards and opens with 100.
      opened.store->set_int("coins", 150);
      EXPECT_FALSE(opened.store->commit());
      // The two causes give different messages, so the player can tell a full disk from a folder
      // that takes no files.
      EXPECT_THAT(opened.store->last_error(), HasSubstr(full ? "disk is full" : "The profile cannot be written ("));
      EXPECT_EQ(opened.store->get_int("coins"), 150) << "the game plays on from memory";
    }
    EXPECT_EQ(read_file(path), bytes);
    EXPECT_EQ(open_ok(path)->get_int("coins"), 100);
  }
}

TEST_F(SqliteStoreFailures, BusyFileKeepsValuesAndTheNextCommitSavesThem) {
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  store->set_int("coins", 100);
  ASSERT_TRUE(store->commit());

  {
    RawDb tool(profile);
    // Takes SQLite's write lock at once, while readers may go on. The store can still answer from
    // its values but cannot commit.
    ASSERT_EQ(tool.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store->set_int("coins", 300);
    store->set_text("nickname", "Ann");
    EXPECT_EQ(store->get_int("coins"), 300);
    EXPECT_FALSE(store->commit());
    EXPECT_NE(store->last_error(), "");
    // Like the full disk, a locked file leaves the frame waiting, and the commit after the
    // ROLLBACK writes it.
    EXPECT_TRUE(store->pending());
    tool.exec("ROLLBACK");
  }

  EXPECT_TRUE(store->commit());
  EXPECT_EQ(store->last_error(), "");
  RawDb raw(profile);
  EXPECT_EQ(raw.stored("coins"), "int:300");
  EXPECT_EQ(raw.stored("nickname"), "text:Ann");
}


TEST_F(SqliteStoreFailures, OldProfileThatCannotBeWrittenStillLoads) {
  // Two rows for the same letters, one with a text key and 100, one with a blob key and 5; the
  // loose table takes them for different keys.
  make_old_profile(profile,
                   "INSERT INTO profile VALUES('coins', 0, 100, NULL);"
                   "INSERT INTO profile VALUES(x'636f696e73', 0, 5, NULL)");
  {
    FaultyDisk disk;
    // Applies to files opened from now on, so it stands before the open.
    disk.set_read_only(true);
    auto result = SqliteStore::open(profile);
    ASSERT_NE(result.store, nullptr) << result.error;
    // The text key wins over the stray blob, so 100 and not 5 is read, although the cleaned-up
    // table cannot be written to the file.
    EXPECT_EQ(result.store->get_int("coins"), 100);  // read by this format's rules all the same
    result.store->set_int("coins", 120);
    EXPECT_FALSE(result.store->commit());
    EXPECT_EQ(result.store->get_int("coins"), 120);
  }
  auto store = open_ok(profile);  // writable again: brought up to date now
  ASSERT_NE(store, nullptr);
  // 120 never reached the file, so the old value returns. The version below shows that the
  // conversion put off earlier has now been made.
  EXPECT_EQ(store->get_int("coins"), 100);
  RawDb raw(profile);
  EXPECT_EQ(raw.pragma_text("PRAGMA user_version"), std::to_string(SqliteStore::format_version));
}

// ---------------------------------------------------------------------------------------------------------
// One identity per key, and profiles of an older format or without our stamp

class SqliteStoreIdentity : public WithProfileDir {
 protected:
  // Opens a connection of its own for each question and closes it again. -1 stands for a query
  // with no answer, so it cannot pass for a count.
  sqlite3_int64 count(const char* sql) {
    RawDb raw(profile);
    const auto text = raw.pragma_text(sql);
    return text ? std::stoll(*text) : -1;
  }
};

TEST_F(SqliteStoreIdentity, TheTableRefusesAKeyOrValueOfAnotherType) {
  {
    auto store = open_ok(profile);
    ASSERT_NE(store, nullptr);
    store->set_int("coins", 100);
  }
  RawDb raw(profile);
  // The table is strict, so a value that cannot be turned into the column's type without loss is
  // refused: 3.5 is no integer, and a blob is no text. That is why a second "coins" under another
  // type cannot come about here, as it could in the first format.
  const char* refused[] = {
      "INSERT INTO profile VALUES(x'636f696e73', 0, 5, NULL)",  // "coins" as a blob
      "INSERT INTO profile VALUES('gems', 0, 3.5, NULL)",
      "INSERT INTO profile VALUES('gems', 0, 'oops', NULL)",
      "INSERT INTO profile VALUES('gems', 'int', 3, NULL)",
      "INSERT INTO profile VALUES(NULL, 0, 3, NULL)",
  };
  for (const char* sql : refused) EXPECT_NE(raw.exec(sql), SQLITE_OK) << sql;
  EXPECT_EQ(raw.stored("coins"), "int:100");
}

TEST_F(SqliteStoreIdentity, ProfileWithABlobKeyKeepsEverySessionsCoins) {
  make_old_profile(profile,
                   "INSERT INTO profile VALUES('coins', 0, 100, NULL);"
                   "INSERT INTO profile VALUES(x'636f696e73', 0, 5, NULL);"  // a stray "coins"
                   "INSERT INTO profile VALUES(x'67656d73', 0, 7, NULL);"    // "gems", only as a blob
                   "INSERT INTO profile VALUES(12, 1, NULL, 'twelve');");  // stored as the text "12"
  {
    auto result = SqliteStore::open(profile);
    ASSERT_NE(result.store, nullptr) << result.error;
    EXPECT_EQ(result.kept_aside, "");
    EXPECT_EQ(result.store->get_int("coins"), 100);
    EXPECT_EQ(result.store->get_int("gems"), 7);
    EXPECT_EQ(result.store->get_text("12"), "twelve");
    // Two repairs are reported, for the blob forms of "coins" and "gems". The number 12 had
    // already become the text "12" when it was inserted, so it needs none.
    ASSERT_EQ(result.repairs.size(), 2u);
    EXPECT_NE(result.repairs[0].find("\"coins\""), std::string::npos) << result.repairs[0];
    result.store->set_int("coins", 150);
  }
  // Each session must find what the one before it saved: the first expects 150 from the block
  // above and saves 175, the second expects 175 and saves 260. No repair is reported again, since
  // the first opening stored the cleaned table.
  for (const std::int32_t coins : {175, 260}) {
    auto result = SqliteStore::open(profile);
    ASSERT_NE(result.store, nullptr) << result.error;
    EXPECT_TRUE(result.repairs.empty());
    EXPECT_EQ(result.store->get_int("coins"), coins == 175 ? 150 : 175);
    EXPECT_EQ(result.store->get_int("gems"), 7);
    result.store->set_int("coins", coins);
  }
  EXPECT_EQ(open_ok(profile)->get_int("coins"), 260);
  // The plain counts show that the file itself has changed and not just the reading of it: no key
  // of another type, one row for the coins, a strict table and the current version.
  EXPECT_EQ(count("SELECT count(*) FROM profile WHERE typeof(key) <> 'text'"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM profile WHERE key = 'coins'"), 1);
  EXPECT_EQ(count("SELECT strict FROM pragma_table_list('profile') WHERE schema = 'main'"), 1);
  EXPECT_EQ(count("PRAGMA user_version"), SqliteStore::format_version);
}

TEST_F(SqliteStoreIdentity, ProfileWithoutItsStampLoadsAndIsStamped) {
  // Writes a profile of this format with a few values, then changes it as the case says.
  auto made = [](const std::string& path) {
    auto store = SqliteStore::open(path).store;
    ASSERT_NE(store, nullptr);
    // Left uncommitted; the store saves the values when it closes on return.
    store->set_int("coins", 321);
    store->set_text("nickname", "Ann");
  };
  // What `sqlite3 old .dump | sqlite3 new` leaves: the table as its text says, the rows, no stamp.
  auto restored = [](const std::string& from, const std::string& to) {
    RawDb raw(to);
    std::string sql;
    {
      RawDb old(from);
      // Takes the table definition exactly as the old file has it, so the copy is of the same
      // format. Application id and version are not part of that text and stay at 0 in the new
      // file.
      sql = old.pragma_text("SELECT sql FROM sqlite_schema WHERE name = 'profile'").value_or("");
    }
    ASSERT_NE(sql, "");
    sql += "; ATTACH '" + from + "' AS old; INSERT INTO profile SELECT * FROM old.profile; DETACH old";
    ASSERT_EQ(raw.exec(sql.c_str()), SQLITE_OK) << sql;
  };
  struct Case {
    const char* name;
    std::function<void(const std::string& path, const std::string& scratch)> make;
  };
  // Four ways for a profile to lose its stamp or version while its table stays good. All must open
  // without anything moved aside, which open_ok checks.
  const Case cases[] = {
      {"a dump of this format restored",
       [&](const std::string& p, const std::string& scratch) {
         made(scratch);
         restored(scratch, p);
       }},
      {"a dump of the first format restored",
       [&](const std::string& p, const std::string& scratch) {
         make_old_profile(scratch,
                          "INSERT INTO profile VALUES('coins', 0, 321, NULL);"
                          "INSERT INTO profile VALUES('nickname', 1, NULL, 'Ann')");
         restored(scratch, p);
       }},
      {"our stamp with version 0",
       [&](const std::string& p, const std::string&) {
         made(p);
         // The connection is a temporary and closes at the end of the statement, before the store
         // opens the file.
         RawDb(p).exec("PRAGMA user_version = 0");
       }},
      {"neither stamp nor version",
       [&](const std::string& p, const std::string&) {
         made(p);
         RawDb(p).exec("PRAGMA user_version = 0; PRAGMA application_id = 0");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir own;
    const std::string path = own.file("profile.sqlite3");
    c.make(path, own.file("scratch.sqlite3"));
    {
      auto store = open_ok(path);
      ASSERT_NE(store, nullptr);
      EXPECT_EQ(store->get_int("coins"), 321);
      EXPECT_EQ(store->get_text("nickname"), "Ann");
      // Changed in the first session, so that the file shows both the returned stamp and that
      // normal saving goes on.
      store->set_int("coins", 322);
    }
    RawDb raw(path);
    EXPECT_EQ(raw.pragma_text("PRAGMA application_id"), std::to_string(SqliteStore::application_id));
    EXPECT_EQ(raw.pragma_text("PRAGMA user_version"), std::to_string(SqliteStore::format_version));
    EXPECT_EQ(raw.stored("coins"), "int:322");
  }
}

// The sqlite3 tool itself, run without a shell: its .dump into a file, the file into a new database.
TEST_F(SqliteStoreIdentity, ProfileRestoredWithTheSqliteToolLoadsItsValues) {
  std::string tool;
  for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (::access((std::string(folder) + "/sqlite3").c_str(), X_OK) == 0) tool = std::string(folder) + "/sqlite3";
  if (tool.empty()) GTEST_SKIP() << "no sqlite3 tool here";

  const std::string old_path = dir.file("old.sqlite3"), dump = dir.file("dump.sql");
  {
    auto store = open_ok(old_path);
    ASSERT_NE(store, nullptr);
    store->set_int("coins", 444);
    store->set_text("choosen_skirmer", "Oz Mandro");
  }
  // Runs the tool and waits for it. An empty name leaves input or output as this process has it;
  // any other is opened as descriptor 0 or 1 in the child alone. True means that the tool started
  // and exited with 0.
  auto run = [&](std::vector<std::string> args, const std::string& in, const std::string& out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!in.empty()) posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    if (!out.empty()) posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    // Points into `args`, which was taken by value, so the strings are writable and live until the
    // child has been started. The list has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    if (rc == 0) ::waitpid(pid, &status, 0);
    return rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  // First the tool writes the profile out as SQL text, then it reads that text into a new
  // database. The stamp does not survive the round trip.
  ASSERT_TRUE(run({"sqlite3", old_path, ".dump"}, "", dump));
  ASSERT_TRUE(run({"sqlite3", profile}, dump, ""));

  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->get_int("coins"), 444);
  EXPECT_EQ(store->get_text("choosen_skirmer"), "Oz Mandro");
}

// ---------------------------------------------------------------------------------------------------------
// Names: links, folders and long names

TEST_F(SqliteStoreSingleCopy, SecondCopyThroughALinkIsRefused) {
  struct Case {
    const char* name;
    void (*make)(const std::string& target, const std::string& link);
  };
  // With the relative name the link holds just the file's name, so it has to be resolved from the
  // link's own folder and not from the current one.
  const Case cases[] = {
      {"symbolic link", [](const std::string& t, const std::string& l) { fs::create_symlink(t, l); }},
      {"symbolic link by a relative name",
       [](const std::string& t, const std::string& l) { fs::create_symlink(fs::path(t).filename(), l); }},
      {"hard link", [](const std::string& t, const std::string& l) { fs::create_hard_link(t, l); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir own;
    const std::string target = own.file("profile.sqlite3"), link = own.file("other name.sqlite3");
    auto first = open_ok(target);
    ASSERT_NE(first, nullptr);
    first->set_int("coins", 10);
    ASSERT_TRUE(first->commit());
    c.make(target, link);

    // The lock has to follow the file and not its name. The message still shows the name that was
    // asked for.
    auto second = SqliteStore::open(link);
    EXPECT_EQ(second.store, nullptr);
    EXPECT_EQ(second.error, "This profile is already open in another copy of the game: " + link);
    // The child gives 0 when it is refused and 1 when it gets in.
    EXPECT_EQ(in_child([&] { return SqliteStore::open(link).store ? 1 : 0; }), 0);
    EXPECT_EQ(in_child([&] { return SqliteStore::open(target).store ? 1 : 0; }), 0);

    first->set_int("coins", 11);  // the refusals left the first store whole
    ASSERT_TRUE(first->commit());
    first.reset();
    if (std::string(c.name) == "hard link") continue;  // refused by either name: below
    {
      auto through_link = open_ok(link);
      ASSERT_NE(through_link, nullptr);
      EXPECT_EQ(through_link->get_int("coins"), 11);
      through_link->set_int("coins", 12);
      // The other way round: a store opened through the link keeps out a copy that uses the real
      // name.
      EXPECT_EQ(in_child([&] { return SqliteStore::open(target).store ? 1 : 0; }), 0);
    }
    // What was saved through the link is found under the real name, so both lead to one profile.
    EXPECT_EQ(open_ok(target)->get_int("coins"), 12);
  }
}

// The write-ahead log lives beside the name SQLite opened: a session saved through one name
// of a hard-linked file and killed would be missed through the other, then replayed over a
// later session. Such a profile is refused by every name, and left as it is.
TEST_F(SqliteStoreSingleCopy, AProfileWithTwoNamesIsRefusedByBoth) {
  const std::string other = dir.file("second name.sqlite3");
  {
    auto store = open_ok(profile);
    ASSERT_NE(store, nullptr);
    store->set_int("coins", 10);
    ASSERT_TRUE(store->commit());
  }
  // Made after the store has closed, so the profile is whole and unlocked, and the number of names
  // is the one reason to refuse it.
  fs::create_hard_link(profile, other);
  const std::string before = read_file(profile);
  for (const std::string& name : {profile, other}) {
    SCOPED_TRACE(name);
    auto opened = SqliteStore::open(name);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_EQ(opened.error, "This profile has 2 names (hard links), and progress saved through one of them could be "
                            "lost through another; keep one name and remove the others: " + name);
    EXPECT_TRUE(opened.kept_aside.empty());
  }
  EXPECT_EQ(read_file(profile), before);
  // The refusal has to come before SQLite opens the file, or a log or an index would appear beside
  // one of the names.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(profile + suffix)) << suffix;
  fs::remove(other);
  // With a single name left, the same file opens as usual and has lost nothing.
  auto alone = open_ok(profile);
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->get_int("coins"), 10);
}

// A new profile and the folders made for it are the player's alone; folders already there keep their modes.
TEST_F(SqliteStoreFile, ANewProfileAndItsNewFoldersArePrivate) {
  fs::create_directories(dir.path() / "shared");
  // Set explicitly, because the mode a new folder gets depends on the umask at that moment.
  fs::permissions(dir.path() / "shared", fs::perms(0755));
  const std::string nested = (dir.path() / "shared" / "a" / "b" / "profile.sqlite3").string();
  // This mask would let through 0644 for files and 0755 for folders, so the private modes expected
  // below must come from the store. The mask belongs to the process and is put back at once,
  // before any check can leave the test.
  const mode_t old_mask = ::umask(022);
  auto store = open_ok(nested);
  ::umask(old_mask);
  ASSERT_NE(store, nullptr);
  store->set_int("coins", 1);
  ASSERT_TRUE(store->commit());
  auto mode = [](const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    // Masks out the file type bits, which stat puts in the same number, and keeps the permissions.
    return st.st_mode & 07777;
  };
  EXPECT_EQ(mode(nested), 0600u);
  // The store is still open here, which is why the log exists and can be looked at.
  EXPECT_EQ(mode(nested + "-wal"), 0600u) << "SQLite gives its log the profile's mode";
  EXPECT_EQ(mode(dir.path() / "shared" / "a"), 0700u);
  EXPECT_EQ(mode(dir.path() / "shared" / "a" / "b"), 0700u);
  EXPECT_EQ(mode(dir.path() / "shared"), 0755u);
}

TEST_F(SqliteStoreFile, DamagedProfileBehindASymbolicLinkGoesAsideBesideItsFile) {
  fs::create_directories(dir.path() / "real");
  const std::string target = dir.file("real/profile.sqlite3"), link = dir.file("profile.sqlite3");
  const std::string noise = random_bytes(4096, 21), log = random_bytes(5000, 22);
  write_bytes(target, noise);
  // The log lies beside the real file and not beside the link, so the store has to resolve the
  // link before it collects what to move.
  write_bytes(target + "-wal", log);
  fs::create_symlink(target, link);

  auto result = SqliteStore::open(link);
  ASSERT_NE(result.store, nullptr) << result.error;
  EXPECT_EQ(fs::path(result.kept_aside).parent_path(), dir.path() / "real");
  EXPECT_TRUE(holds_bytes(result.kept_aside, noise));
  EXPECT_TRUE(holds_bytes(result.kept_aside + "-wal", log));
  result.store->set_int("coins", 3);
  result.store.reset();
  EXPECT_TRUE(fs::is_symlink(link));  // the player's link still leads to the profile
  // The fresh profile was made where the link points, so it opens under the real name as well.
  EXPECT_EQ(open_ok(target)->get_int("coins"), 3);
}

TEST_F(SqliteStoreFile, FolderGivenAsTheProfileIsAClearErrorAndLeavesNothing) {
  fs::create_directories(dir.path() / "saves");
  const auto before = names_in(dir.path());
  auto result = SqliteStore::open(dir.file("saves"));
  EXPECT_EQ(result.store, nullptr);
  EXPECT_EQ(result.error, "The profile is a folder, not a file: " + dir.file("saves"));
  // No lock file and no moved folder: the parent lists the same names as before.
  EXPECT_EQ(names_in(dir.path()), before);
  EXPECT_TRUE(fs::is_empty(dir.path() / "saves"));
}

TEST_F(SqliteStoreFile, DamagedProfileWithALongNameCanStillGoAside) {
  std::string cyrillic;
  for (int i = 0; i < 118; ++i) cyrillic += "ж";  // two bytes each
  // The names have 240, 245 (118 times 2 plus 9) and 247 bytes, and a folder entry may have 255.
  // 247 is the longest to which "-journal" can still be added. None has room for the mark as well:
  // 240 + 9 for ".damaged-" + 8 for "-journal" is already 257, so each has to be shortened.
  for (const std::string& name : {std::string(240, 'p'), cyrillic + "x.sqlite3", std::string(247, 'q')}) {
    SCOPED_TRACE(name.size());
    TempDir own;
    const std::string path = own.file(name);
    const std::string noise = random_bytes(4096, 31), log = random_bytes(3000, 32);
    write_bytes(path, noise);
    write_bytes(path + "-wal", log);

    auto result = SqliteStore::open(path);
    ASSERT_NE(result.store, nullptr) << result.error;
    const std::string aside = fs::path(result.kept_aside).filename().string();
    // Room is left for the longest companion suffix, so the log, the index and a journal fit under
    // the same shortened name.
    EXPECT_LE(aside.size() + std::strlen("-journal"), 255u) << aside;
    const auto mark = aside.find(".damaged-");
    ASSERT_NE(mark, std::string::npos);
    EXPECT_EQ(name.compare(0, mark, aside, 0, mark), 0);  // shortened, never changed
    // In UTF-8 the second and later bytes of a character have the form 10xxxxxx. If the first byte
    // cut off is not one of them, the cut lies between two characters.
    EXPECT_NE(static_cast<unsigned char>(name[mark]) & 0xC0, 0x80u) << "cut inside a character";
    EXPECT_TRUE(holds_bytes(result.kept_aside, noise));
    EXPECT_TRUE(holds_bytes(result.kept_aside + "-wal", log));
    result.store->set_int("coins", 1);
    EXPECT_TRUE(result.store->commit()) << result.store->last_error();
  }
}

TEST_F(SqliteStoreFile, DatabaseWithNothingEverCommittedStartsFreshQuietly) {
  // Each statement leaves a database file with a setting but no table. Even another program's
  // stamp is no reason to move it aside, as there is no data in it to lose.
  const char* leftovers[] = {"PRAGMA journal_mode = WAL", "PRAGMA application_id = 1129267505",
                             "PRAGMA user_version = 1", "PRAGMA application_id = 7"};
  for (const char* sql : leftovers) {
    SCOPED_TRACE(sql);
    TempDir own;
    const std::string path = own.file("profile.sqlite3");
    ASSERT_EQ(RawDb(path).exec(sql), SQLITE_OK);
    {
      auto store = open_ok(path);
      ASSERT_NE(store, nullptr);
      store->set_int("coins", 2);
    }
    EXPECT_EQ(open_ok(path)->get_int("coins"), 2);
    for (const auto& name : names_in(own.path())) EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
  }
}

// ---------------------------------------------------------------------------------------------------------
// Killed at any moment of opening: no false alarm, nothing split, nothing lost

constexpr int killed = 77;

// Opens the profile in a child that dies at its n-th change to the files, SQLite's or the store's own,
// then saves a frame and closes. The child's exit code: `killed` when it died, 0 when it got through.
int open_and_die_at(const std::string& path, int n) {
  return in_child([&] {
    // Lives in the child, so the default VFS of the test process is never touched.
    FaultyDisk disk;
    int seen = 0;
    auto count = [&] {
      // Dies before the n-th change is made, without closing anything, so the files hold the n - 1
      // changes before it.
      if (++seen == n) ::_exit(killed);
    };
    disk.on_change = count;
    // Steps the store takes outside SQLite use the same counter, so the numbers run through both
    // kinds in the order they happen.
    SqliteStore::set_step_hook([&](const char*) { count(); });
    auto result = SqliteStore::open(path);
    if (!result.store) return 2;
    result.store->set_int("coins", 5);
    if (!result.store->commit()) return 3;
    // Closed here by hand, so the changes made while closing are counted and can be hit too, and
    // the code is 0 only after the whole life of the store.
    result.store.reset();
    return 0;
  });
}

// Lists the companions of a moved file as well. As the names are sorted, the moved file comes
// before its own companions, which have a longer name with the same beginning.
std::vector<std::string> aside_names(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& name : names_in(folder))
    if (name.find(".damaged-") != std::string::npos) out.push_back(name);
  return out;
}

TEST(SqliteStoreKills, KillAtAnyStepOfTheFirstCreationLeavesNoFalseAlarm) {
  int n = 1;
  // Each round starts in a new folder and dies one change later, until n exceeds the number of
  // changes and the child gets through. The limit stops a loop that would never end.
  for (;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_LT(n, 400) << "the creation never got through";
    TempDir own;
    const std::string path = own.file("profile.sqlite3");
    const int code = open_and_die_at(path, n);
    if (code == 0) break;
    ASSERT_EQ(code, killed);

    auto result = SqliteStore::open(path);
    ASSERT_NE(result.store, nullptr) << result.error;
    // A profile left half made by the kill belongs to the store and holds nothing from the player,
    // so there is neither a file aside nor a repair to report.
    EXPECT_EQ(result.kept_aside, "");
    EXPECT_TRUE(result.repairs.empty());
    const std::int32_t coins = result.store->get_int("coins");
    // 0 if the child died before its commit was complete, 5 if after.
    EXPECT_TRUE(coins == 0 || coins == 5) << coins;
    result.store.reset();
    EXPECT_EQ(aside_names(own.path()), std::vector<std::string>{});
    // Once the store is closed, nothing made on the way may remain: no log, no index, no temporary
    // file.
    EXPECT_EQ(names_in(own.path()), std::vector<std::string>{"profile.sqlite3"});
  }
  EXPECT_GT(n, 8);  // the kill points were there to be hit
}

TEST(SqliteStoreKills, KillAtAnyStepOfKeepingAsideSplitsNothing) {
  struct Case {
    const char* name;
    // Each companion gets its own seed, 50 plus its position, so a log moved under the wrong
    // suffix would show in the bytes.
    std::vector<std::string> companions;  // of the damaged file, with bytes of their own
  };
  const Case cases[] = {
      {"noise alone", {}},
      {"noise with its log and index", {"-wal", "-shm"}},
      {"noise with a rollback journal", {"-journal"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int n = 1;
    bool reported = false;
    for (;; ++n) {
      SCOPED_TRACE(n);
      ASSERT_LT(n, 400) << "keeping aside never got through";
      TempDir own;
      const std::string path = own.file("profile.sqlite3");
      const std::string noise = random_bytes(4096, 41);
      write_bytes(path, noise);
      for (std::size_t i = 0; i < c.companions.size(); ++i)
        write_bytes(path + c.companions[i], random_bytes(3000, 50 + static_cast<unsigned>(i)));
      const int code = open_and_die_at(path, n);
      if (code == 0) break;
      ASSERT_EQ(code, killed);

      // The second opening has to finish what the dead child began, wherever it stopped between
      // the moves.
      auto result = SqliteStore::open(path);
      ASSERT_NE(result.store, nullptr) << result.error;
      const std::int32_t coins = result.store->get_int("coins");
      EXPECT_TRUE(coins == 0 || coins == 5) << coins;
      result.store.reset();
      const auto asides = aside_names(own.path());
      std::vector<std::string> want{"profile.sqlite3"};
      ASSERT_FALSE(asides.empty()) << "the damaged file is gone";
      // The first of the sorted names is the damaged file itself; its companions follow.
      const std::string aside = asides.front();
      // The result is empty when the child had already finished the move. When it is not, this
      // opening did part of the work, and its notice must give the same name the child had begun
      // with.
      if (!result.kept_aside.empty()) {
        reported = true;
        EXPECT_EQ(result.kept_aside, own.file(aside));  // the notice names the one place it went
      }
      EXPECT_TRUE(holds_bytes(own.file(aside), noise));
      want.push_back(aside);
      for (std::size_t i = 0; i < c.companions.size(); ++i) {
        EXPECT_TRUE(holds_bytes(own.file(aside + c.companions[i]), random_bytes(3000, 50 + static_cast<unsigned>(i))))
            << c.companions[i];
        want.push_back(aside + c.companions[i]);
      }
      std::sort(want.begin(), want.end());
      // The whole folder is compared: the fresh profile, one moved file and its companions. A set
      // split over two names would add a name or lack one.
      EXPECT_EQ(names_in(own.path()), want);
    }
    EXPECT_GT(n, 2);
    if (!c.companions.empty()) {
      // With companions there is more than one file to move, so at least one of the kills has to
      // fall where the second opening still had to report the move.
      EXPECT_TRUE(reported) << "no kill fell between the moves";
    }
  }
}

TEST(SqliteStoreKills, KillAtAnyStepOfBringingAnOldProfileUpToDateLosesNothing) {
  int n = 1;
  for (;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_LT(n, 400) << "the update never got through";
    TempDir own;
    const std::string path = own.file("profile.sqlite3");
    // Both kinds of key are there, so the update has to merge as well as copy, and a kill in the
    // middle could lose either the coins or the nickname.
    make_old_profile(path,
                     "INSERT INTO profile VALUES('coins', 0, 100, NULL);"
                     "INSERT INTO profile VALUES(x'636f696e73', 0, 5, NULL);"
                     "INSERT INTO profile VALUES('nickname', 1, NULL, 'Ann')");
    const int code = open_and_die_at(path, n);
    if (code == 0) break;
    ASSERT_EQ(code, killed);

    auto result = SqliteStore::open(path);
    ASSERT_NE(result.store, nullptr) << result.error;
    EXPECT_EQ(result.kept_aside, "");
    const std::int32_t coins = result.store->get_int("coins");
    EXPECT_TRUE(coins == 100 || coins == 5) << coins;  // 5: the frame the child saved
    // The child never writes this key, so it has to come through the update itself, whichever step
    // was the last.
    EXPECT_EQ(result.store->get_text("nickname"), "Ann");
  }
  EXPECT_GT(n, 3);
}

// The crash test tells saved states apart by this digest: states that differ in any way must not
// share one, and the order the keys come in must not matter.
TEST(SqliteStoreDigest, TellsStatesApartButNotTheOrderOfTheirKeys) {
  using Entries = std::vector<std::pair<std::string, SqliteStore::Value>>;
  const Entries base{{"coins", 1}, {"nickname", std::string("ab")}};
  const std::string digest = SqliteStore::digest(base);
  // The same entries from last to first must give the same digest.
  EXPECT_EQ(SqliteStore::digest({base.rbegin(), base.rend()}), digest);
  // Each differs from the base in one respect: an entry missing, added or changed, or the same
  // digits under another type. "nicknam" with "eab" and "nickname" with "ab" run together to the
  // same ten bytes, so the digest must mark where a key ends.
  const Entries others[] = {
      {},
      {{"coins", 1}},
      {{"coins", 2}, {"nickname", std::string("ab")}},
      {{"coins", std::string("1")}, {"nickname", std::string("ab")}},  // the same digits as text
      {{"coins", 1}, {"nickname", std::string("a")}},
      {{"coins", 1}, {"nicknam", std::string("eab")}},  // the same bytes, split elsewhere
      {{"coins", 1}, {"nickname", std::string("ab")}, {"gems", 0}},
  };
  // Starts with the base, and an insert fails if the digest is already there, so every state is
  // compared with all those before it and not just with the base.
  std::set<std::string> seen{digest};
  for (const auto& other : others) EXPECT_TRUE(seen.insert(SqliteStore::digest(other)).second) << seen.size();
}

// ---------------------------------------------------------------------------------------------------------
// The box history beside the keys

arena::BoxRecord box(std::int32_t number, std::vector<arena::BoxItem> items = {{"coins", 30}, {"Kerra", 7}}) {
  // Everything but the number and the items is fixed, so a test can call this again to get the
  // expected record. The number also sets the last part of the time, kept below 60 by the
  // remainder: 61 would give 1.
  return {{2026, 12, 25, 7, 0, number % 60}, 0, "menu", number, std::move(items), 2, 5};
}

// "none" when the query fails, for instance because there is no such table, which cannot be
// mistaken for a count of "0".
std::string count_of(RawDb& raw, const char* table) {
  const std::string sql = std::string("SELECT count(*) FROM ") + table;
  return raw.pragma_text(sql.c_str()).value_or("none");
}

class SqliteStoreHistory : public WithProfileDir {};

TEST_F(SqliteStoreHistory, RowsReadBackBesideAnUnchangedKeyTable) {
  {
    auto store = open_ok(profile);
    ASSERT_NE(store, nullptr);
    store->set_int("coins", 30);
    // An append waits for the commit like a key does, so pending() covers both.
    store->append(box(1));
    store->append(box(2, {{"coins", 61}, {"Oz Mandro", 12}, {"Dr.K", -1}}));
    EXPECT_TRUE(store->pending());
    ASSERT_TRUE(store->commit());
  }
  {
    RawDb raw(profile);
    // One key was written and the two boxes went to their own table, so neither count includes the
    // other.
    EXPECT_EQ(count_of(raw, "profile"), "1");
    EXPECT_EQ(count_of(raw, "box_history"), "2");
    // The key table keeps its columns and stamp: an older game still opens the file.
    EXPECT_EQ(raw.pragma_text("SELECT group_concat(name) FROM pragma_table_info('profile')"),
              "key,kind,int_value,text_value");
    EXPECT_EQ(raw.pragma_text("PRAGMA user_version"), "2");
  }
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->records().size(), 2u);
  // The records come back in the order they were appended, with the items in their order and
  // negative amounts kept.
  EXPECT_EQ(store->records()[0], box(1));
  EXPECT_EQ(store->records()[1], box(2, {{"coins", 61}, {"Oz Mandro", 12}, {"Dr.K", -1}}));
  EXPECT_FALSE(store->pending());
}

TEST_F(SqliteStoreHistory, AKillTakesTheBoxAndItsCreditTogether) {
  const int code = in_child([&] {
    auto result = SqliteStore::open(profile);
    if (!result.store) return 2;
    result.store->set_int("time", 2);
    result.store->append(box(1));
    if (!result.store->commit()) return 3;
    // Key and box of the second frame are both uncommitted when the child dies, so the parent must
    // find time 2 with one box: never time 3 without its box, nor box 2 without its time.
    result.store->set_int("time", 3);
    result.store->append(box(2));
    ::_exit(0);  // died before the frame's commit
  });
  ASSERT_EQ(code, 0);
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->get_int("time"), 2);
  ASSERT_EQ(store->records().size(), 1u);
  EXPECT_EQ(store->records()[0].box_number, 1);
}

TEST_F(SqliteStoreHistory, AFullDiskKeepsTheBoxForTheNextCommit) {
  FaultyDisk disk;
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  store->append(box(1));
  ASSERT_TRUE(store->commit());

  disk.set_full(true);
  store->set_int("time", 3);
  store->append(box(2));
  EXPECT_FALSE(store->commit());
  store->append(box(3));  // played on while full
  EXPECT_FALSE(store->commit());
  // The history in memory counts the two boxes that could not be saved, while the file below still
  // has one.
  EXPECT_EQ(store->records().size(), 3u);
  {
    RawDb raw(profile, "unix");
    EXPECT_EQ(count_of(raw, "box_history"), "1");
    EXPECT_EQ(raw.stored("time"), std::nullopt);
  }
  disk.set_full(false);
  // A single commit writes both waiting boxes and the key, each once; the reopened store finds
  // three records in order.
  ASSERT_TRUE(store->commit());
  store.reset();
  auto reopened = open_ok(profile);
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->records().size(), 3u);
  EXPECT_EQ(reopened->records()[2], box(3));
  EXPECT_EQ(reopened->get_int("time"), 3);
}

TEST_F(SqliteStoreHistory, DamagedRowsAreLeftOutAndNeverWrittenOver) {
  { open_ok(profile); }
  {
    RawDb raw(profile);
    // Rows 1 and 7 are good. Row 2 has items that are not JSON, row 3 a kind that does not exist,
    // row 4 no proper time and row 5 an unknown source, which makes the four damaged rows. The
    // missing number 6 is not counted as damage.
    ASSERT_EQ(raw.exec("INSERT INTO box_history VALUES(1, '2026-12-25 07:00:01', 1, 'menu', 1, '[[\"coins\",40]]', 0, 1);"
                       "INSERT INTO box_history VALUES(2, '2026-12-25 07:00:02', 1, 'menu', 2, 'not json', 0, 1);"
                       "INSERT INTO box_history VALUES(3, '2026-12-25 07:00:03', 9, 'menu', 3, '[]', 0, 1);"
                       "INSERT INTO box_history VALUES(4, 'soon', 1, 'menu', 4, '[]', 0, 1);"
                       "INSERT INTO box_history VALUES(5, '2026-12-25 07:00:05', 1, 'attic', 5, '[]', 0, 1);"
                       "INSERT INTO box_history VALUES(7, '2026-12-25 07:00:07', 2, 'road', 7, '[[\"gems\",6]]', 1, 3);"),
              SQLITE_OK);
  }
  auto result = SqliteStore::open(profile);
  ASSERT_NE(result.store, nullptr) << result.error;
  // The bad rows are left out and the good ones on both sides of them still load.
  ASSERT_EQ(result.store->records().size(), 2u);
  EXPECT_EQ(result.store->records()[0].items, (std::vector<arena::BoxItem>{{"coins", 40}}));
  EXPECT_EQ(result.store->records()[1].box_number, 7);
  ASSERT_EQ(result.repairs.size(), 1u);
  EXPECT_NE(result.repairs[0].find("4 damaged rows"), std::string::npos) << result.repairs[0];

  // Two records are loaded but the highest id in the table is 7. The new row must become 8;
  // numbered by the records it would be 3 and meet a damaged row.
  result.store->append(box(8));
  ASSERT_TRUE(result.store->commit());
  result.store.reset();
  RawDb raw(profile);
  // Six rows were there and one was added, so the damaged ones remain in the file, unchanged, as
  // the next line shows for row 2.
  EXPECT_EQ(count_of(raw, "box_history"), "7");
  EXPECT_EQ(raw.pragma_text("SELECT items FROM box_history WHERE id = 2"), "not json");
  EXPECT_EQ(raw.pragma_text("SELECT box_number FROM box_history WHERE id = 8"), "8");
}

TEST_F(SqliteStoreHistory, ARestoredDumpWithItsHistoryIsStillOurs) {
  // What the sqlite3 tool's .dump and a restore leave: both tables, no stamp.
  {
    RawDb raw(profile);
    // Without a stamp the tables have to speak for the file. The history beside the profile table
    // must count as ours, whereas a table of another program there makes the file a foreign one.
    ASSERT_EQ(raw.exec("CREATE TABLE profile(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, "
                       "text_value TEXT) STRICT, WITHOUT ROWID;"
                       "INSERT INTO profile VALUES('coins', 0, 77, NULL);"
                       "CREATE TABLE box_history (id INTEGER PRIMARY KEY, opened_at TEXT NOT NULL, kind INTEGER NOT "
                       "NULL, source TEXT NOT NULL, box_number INTEGER NOT NULL, items TEXT NOT NULL, chance_num INTEGER "
                       "NOT NULL, chance_den INTEGER NOT NULL) STRICT;"
                       "INSERT INTO box_history VALUES(1, '2026-12-25 07:00:01', 0, 'shop', 1, '[[\"coins\",24]]', 0, 1);"),
              SQLITE_OK);
  }
  // open_ok also checks that the file was not moved aside; the coins and the box then show that
  // both tables were read.
  auto store = open_ok(profile);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->get_int("coins"), 77);
  ASSERT_EQ(store->records().size(), 1u);
  EXPECT_EQ(store->records()[0].source, "shop");
}

}  // namespace

