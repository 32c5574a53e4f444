#include "platform/desktop/sqlite_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace arena {
namespace {

namespace fs = std::filesystem;

constexpr int kind_int = 0;
constexpr int kind_text = 1;

// PRAGMA takes no bound parameters, so the stamp is spelled out here; the assert keeps it in step.
constexpr const char* create_table =
    "CREATE TABLE profile(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT) "
    "WITHOUT ROWID";
constexpr const char* create_schema[] = {
    create_table,
    "PRAGMA application_id = 1129267505",
    "PRAGMA user_version = 1",
};
static_assert(SqliteStore::application_id == 1129267505 && SqliteStore::format_version == 1);

constexpr const char* select_all = "SELECT key, kind, int_value, text_value FROM profile";
constexpr const char* upsert_sql =
    "INSERT INTO profile(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";

// A frame should not stall long on a lock held by an inspecting tool; the next commit retries anyway.
constexpr int busy_timeout_ms = 50;

constexpr const char* companions[] = {"-wal", "-shm", "-journal"};

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;

struct CloseFd {
  int fd = -1;
  ~CloseFd() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

std::string db_message(sqlite3* db) { return db == nullptr ? "out of memory" : sqlite3_errmsg(db); }

// Runs a fixed statement of our own to its end.
int exec(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads the single integer a fixed PRAGMA answers.
int query_int(sqlite3* db, const char* sql, sqlite3_int64& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) out = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return rc == SQLITE_ROW ? SQLITE_OK : rc;
}

bool means_damaged(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

enum class Verdict { unknown, empty, ours, not_ours, newer, failed };

// Looks at the bytes before SQLite does: opening a file beside a write-ahead log rewrites the log's
// index, which must not happen to a file that is plainly not a database.
Verdict sniff(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return Verdict::empty;  // missing: SQLite creates it
  if (size == 0) {
    // An empty file alone is a fresh profile; with leftovers beside it SQLite would delete them.
    for (const char* suffix : companions)
      if (fs::exists(path + suffix, ec)) return Verdict::not_ours;
    return Verdict::empty;
  }
  static constexpr char magic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char head[sizeof magic] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Verdict::unknown;  // SQLite will say why it cannot read it either
  const std::size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  return got == sizeof head && std::memcmp(head, magic, sizeof magic) == 0 ? Verdict::unknown : Verdict::not_ours;
}

// Decides what the file at the connection is, only reading it.
Verdict inspect(sqlite3* db, std::string& error) {
  sqlite3_int64 pages = 0;
  sqlite3_int64 stamp = 0;
  sqlite3_int64 version = 0;
  int rc = query_int(db, "PRAGMA page_count", pages);
  if (rc == SQLITE_OK && pages == 0) return Verdict::empty;
  if (rc == SQLITE_OK) rc = query_int(db, "PRAGMA application_id", stamp);
  if (rc == SQLITE_OK) rc = query_int(db, "PRAGMA user_version", version);
  if (rc != SQLITE_OK) {
    if (means_damaged(rc)) return Verdict::not_ours;
    error = db_message(db);
    return Verdict::failed;
  }
  if (stamp != SqliteStore::application_id || version < 1) return Verdict::not_ours;
  if (version > SqliteStore::format_version) return Verdict::newer;

  // A damaged page may sit where a plain scan of the profile would never look.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  bool healthy = false;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      healthy = first != nullptr && std::strcmp(first, "ok") == 0;
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_OK && !means_damaged(rc)) {
    error = db_message(db);
    return Verdict::failed;
  }
  return healthy ? Verdict::ours : Verdict::not_ours;
}

std::int32_t clamp_to_int32(sqlite3_int64 v) {
  return static_cast<std::int32_t>(std::clamp<sqlite3_int64>(v, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

bool move_without_replacing(const std::string& from, const std::string& to, std::string& error) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    error = std::strerror(errno);
    return false;
  }
#endif
  // The file system cannot refuse a replacement by itself; the name was free a moment ago.
  std::error_code ec;
  if (fs::exists(to, ec)) {
    error = std::strerror(EEXIST);
    return false;
  }
  fs::rename(from, to, ec);
  if (ec) error = ec.message();
  return !ec;
}

// Moves an unreadable profile and its companions to a name not used yet; returns that name or "".
std::string keep_aside(const std::string& path, std::string& error) {
  char stamp[32] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".damaged-" + stamp;

  std::string aside;
  for (int n = 1; aside.empty() && n <= 1000; ++n) {
    const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    std::error_code ec;
    bool taken = fs::exists(candidate, ec) || ec;
    for (const char* suffix : companions) taken = taken || fs::exists(candidate + suffix, ec) || ec;
    if (!taken) aside = candidate;
  }
  if (aside.empty()) {
    error = "Cannot find a free name to keep the damaged profile aside: " + path;
    return {};
  }

  // Companions first: a stray old write-ahead log beside a fresh profile would be replayed into it.
  std::string why;
  for (const char* suffix : companions) {
    std::error_code ec;
    if (!fs::exists(path + suffix, ec)) continue;
    if (!move_without_replacing(path + suffix, aside + suffix, why)) {
      error = "Cannot move the damaged profile aside: " + why + ": " + path + suffix;
      return {};
    }
  }
  if (!move_without_replacing(path, aside, why)) {
    error = "Cannot move the damaged profile aside: " + why + ": " + path;
    return {};
  }
  return aside;
}

// The lock lives in a sibling file: SQLite's own locks are per process and would let a second store in
// this process through. O_CLOEXEC keeps a program we launch (a link opener) from inheriting it.
int take_lock(const std::string& path, std::string& error) {
  const std::string lock_path = path + ".lock";
  const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::string("Cannot create the lock file of the profile: ") + std::strerror(errno) + ": " + lock_path;
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    error = why == EWOULDBLOCK ? "This profile is already open in another copy of the game: " + path
                               : std::string("Cannot lock the profile: ") + std::strerror(why) + ": " + path;
    return -1;
  }
  return fd;
}

}  // namespace

SqliteStore::OpenResult SqliteStore::open(const std::string& path) {
  OpenResult result;
  if (path.empty()) {
    result.error = "No path given for the profile";
    return result;
  }
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
      result.error = "Cannot create the folder of the profile: " + ec.message() + ": " + parent.string();
      return result;
    }
  }

  CloseFd lock{take_lock(path, result.error)};
  if (lock.fd < 0) return result;

  // True when the unreadable file went aside and a fresh profile can take its place.
  auto move_aside = [&] {
    if (!result.kept_aside.empty()) {  // the fresh file we made cannot be unreadable: do not loop
      result.error = "Cannot create a fresh profile: " + path;
      return false;
    }
    result.kept_aside = keep_aside(path, result.error);
    return !result.kept_aside.empty();
  };

  DbHandle db;
  Map values;
  for (;;) {
    if (sniff(path) == Verdict::not_ours) {
      if (!move_aside()) return result;
      continue;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) {
      result.error = "Cannot open the profile: " + db_message(raw) + ": " + path;
      return result;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busy_timeout_ms);
    // Closing after a look must not fold someone else's write-ahead log into their file.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string why;
    Verdict verdict = inspect(raw, why);
    if (verdict == Verdict::ours) {
      const int load_rc = load(raw, values);
      if (load_rc != SQLITE_OK && (means_damaged(load_rc) || (load_rc & 0xff) == SQLITE_ERROR)) {
        verdict = Verdict::not_ours;  // stamped as ours but without a profile table we can read
      } else if (load_rc != SQLITE_OK) {
        why = db_message(raw);
        verdict = Verdict::failed;
      }
    }
    if (verdict == Verdict::failed) {
      result.error = "Cannot read the profile: " + why + ": " + path;
      return result;
    }
    if (verdict == Verdict::newer) {
      sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);  // ours, so tidy up after looking
      result.error = "This profile was saved by a newer version of the game: " + path;
      return result;
    }
    if (verdict == Verdict::not_ours) {
      db.reset();
      values.clear();
      if (!move_aside()) return result;
      continue;
    }

    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // synchronous=NORMAL in WAL mode: a power cut may lose the last commits, never corrupt the file.
    int rc2 = exec(raw, "PRAGMA journal_mode = WAL");
    if (rc2 == SQLITE_OK) rc2 = exec(raw, "PRAGMA synchronous = NORMAL");
    if (rc2 == SQLITE_OK && verdict == Verdict::empty) {
      rc2 = exec(raw, "BEGIN IMMEDIATE");
      for (const char* sql : create_schema)
        if (rc2 == SQLITE_OK) rc2 = exec(raw, sql);
      if (rc2 == SQLITE_OK) rc2 = exec(raw, "COMMIT");
    }
    if (rc2 != SQLITE_OK) {
      result.error = "Cannot prepare the profile: " + db_message(raw) + ": " + path;
      return result;
    }
    break;
  }

  std::unique_ptr<SqliteStore> store(new SqliteStore(path, db.release(), lock.release(), std::move(values)));
  std::string why;
  if (!store->prepare(why)) {
    result.error = "Cannot prepare the profile: " + why + ": " + path;
    return result;
  }
  result.store = std::move(store);
  return result;
}

SqliteStore::SqliteStore(std::string path, sqlite3* db, int lock_fd, Map values)
    : path_(std::move(path)), db_(db), lock_fd_(lock_fd), values_(std::move(values)) {}

SqliteStore::~SqliteStore() {
  if (begin_ != nullptr) commit();
  for (sqlite3_stmt* statement : {begin_, commit_, rollback_, upsert_}) sqlite3_finalize(statement);
  // Close (and checkpoint) before unlocking, so the next copy finds the file at rest.
  sqlite3_close(db_);
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

int SqliteStore::load(sqlite3* db, Map& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, select_all, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    std::string name(key == nullptr ? "" : key, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    Value value;
    if (sqlite3_column_int(statement, 1) == kind_text) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
      value = std::string(text == nullptr ? "" : text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 3)));
    } else {
      // A hand-edited file may hold anything here; SQLite's own conversion, then our range.
      value = clamp_to_int32(sqlite3_column_int64(statement, 2));
    }
    out.insert_or_assign(std::move(name), Entry{std::move(value)});
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SqliteStore::prepare(std::string& error) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"}, {&rollback_, "ROLLBACK"}, {&upsert_, upsert_sql}};
  for (const auto& [slot, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) {
      error = db_message(db_);
      return false;
    }
  }
  return true;
}

bool SqliteStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int32_t SqliteStore::get_int(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const auto* v = std::get_if<std::int32_t>(&it->second.value);
  return v == nullptr ? 0 : *v;
}

std::string SqliteStore::get_text(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return {};
  const auto* v = std::get_if<std::string>(&it->second.value);
  return v == nullptr ? std::string{} : *v;
}

void SqliteStore::set_int(std::string_view key, std::int32_t value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{value}).first;
  } else {
    const auto* old = std::get_if<std::int32_t>(&it->second.value);
    if (old != nullptr && *old == value) return;
    it->second.value = value;
  }
  write(*it);
}

void SqliteStore::set_text(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{std::string(value)}).first;
  } else {
    const auto* old = std::get_if<std::string>(&it->second.value);
    if (old != nullptr && *old == value) return;
    it->second.value = std::string(value);
  }
  write(*it);
}

void SqliteStore::write(Node& node) {
  // Earlier writes of this frame are no longer in an open transaction: only a replay can save them.
  if (!dirty_.empty() && !in_transaction()) broken_ = true;
  if (!node.second.dirty) {
    node.second.dirty = true;
    dirty_.push_back(&node);
  }
  if (broken_) return;
  if (!begin_transaction() || !upsert(node)) broken_ = true;
}

bool SqliteStore::commit() {
  if (dirty_.empty()) return true;
  if (!in_transaction()) broken_ = true;
  if (broken_) {
    if (in_transaction() && !run(rollback_, "Could not save the profile")) return false;
    if (!begin_transaction()) return false;
    for (const Node* node : dirty_) {
      if (!upsert(*node)) {
        run(rollback_, nullptr);
        return false;
      }
    }
    broken_ = false;
  }
  if (!run(commit_, "Could not save the profile")) {
    if (in_transaction()) run(rollback_, nullptr);
    broken_ = true;
    return false;
  }
  for (Node* node : dirty_) node->second.dirty = false;
  dirty_.clear();
  last_error_.clear();
  return true;
}

bool SqliteStore::begin_transaction() {
  return in_transaction() || run(begin_, "Could not start saving the profile");
}

bool SqliteStore::upsert(const Node& node) {
  const std::string& key = node.first;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const auto* number = std::get_if<std::int32_t>(&node.second.value)) {
    sqlite3_bind_int(upsert_, 2, kind_int);
    sqlite3_bind_int(upsert_, 3, *number);
    sqlite3_bind_null(upsert_, 4);
  } else {
    const std::string& text = std::get<std::string>(node.second.value);
    sqlite3_bind_int(upsert_, 2, kind_text);
    sqlite3_bind_null(upsert_, 3);
    sqlite3_bind_text(upsert_, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  return run(upsert_, "Could not save the profile");
}

bool SqliteStore::run(sqlite3_stmt* statement, const char* what) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE && what != nullptr) last_error_ = std::string(what) + ": " + sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

bool SqliteStore::in_transaction() const { return sqlite3_get_autocommit(db_) == 0; }

}  // namespace arena
