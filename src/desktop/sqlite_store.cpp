#include "desktop/sqlite_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

namespace arena {
namespace {

namespace fs = std::filesystem;

constexpr int kind_int = 0;
constexpr int kind_text = 1;

// STRICT with a TEXT key: a key has one identity only. A looser table let a BLOB "coins" stand
// beside the text "coins" and shadow it at every load.
#define ARENA_PROFILE_COLUMNS \
  "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT) STRICT, WITHOUT ROWID"
constexpr const char* create_table = "CREATE TABLE profile" ARENA_PROFILE_COLUMNS;
constexpr const char* create_next_table = "CREATE TABLE profile_next" ARENA_PROFILE_COLUMNS;
#undef ARENA_PROFILE_COLUMNS
// PRAGMA takes no bound parameters, so the stamp is spelled out here; the assert keeps it in step.
constexpr const char* stamp_sql[] = {"PRAGMA application_id = 1129267505", "PRAGMA user_version = 2"};
static_assert(SqliteStore::application_id == 1129267505 && SqliteStore::format_version == 2);

constexpr const char* select_all = "SELECT key, kind, int_value, text_value, typeof(key) = 'text' FROM profile";
// Text keys first, so a stray copy under another type never replaces the game's own.
constexpr const char* select_all_text_first =
    "SELECT key, kind, int_value, text_value, typeof(key) = 'text' FROM profile ORDER BY typeof(key) <> 'text'";
constexpr const char* upsert_sql =
    "INSERT INTO profile(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";
constexpr const char* insert_next_sql =
    "INSERT INTO profile_next(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)";

// The box history, beside the key table and never touching it. New rows take ids after the highest
// one in the file, so no row a hand edit made unreadable is ever written over.
constexpr const char* create_history =
    "CREATE TABLE IF NOT EXISTS box_history (id INTEGER PRIMARY KEY, opened_at TEXT NOT NULL, kind INTEGER NOT NULL, "
    "source TEXT NOT NULL, box_number INTEGER NOT NULL, items TEXT NOT NULL, chance_num INTEGER NOT NULL, "
    "chance_den INTEGER NOT NULL) STRICT";
constexpr const char* select_history =
    "SELECT id, opened_at, kind, source, box_number, items, chance_num, chance_den FROM box_history ORDER BY id";
constexpr const char* insert_history_sql =
    "INSERT INTO box_history(id, opened_at, kind, source, box_number, items, chance_num, chance_den) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";

// A frame should not stall long on a lock held by an inspecting tool; the next commit retries anyway.
constexpr int busy_timeout_ms = 50;

constexpr const char* companions[] = {"-wal", "-shm", "-journal"};

// Our names add at most this much to the profile's file name, and a file name holds 255 bytes.
constexpr std::size_t name_max = 255;
constexpr std::size_t longest_suffix = sizeof(".damaged-20261231-235959-1000-journal") - 1;

std::function<void(const char*)>& step_hook() {
  static std::function<void(const char*)> hook;
  return hook;
}
void step(const char* name) {
  if (step_hook()) step_hook()(name);
}

std::function<bool(const char*)>& io_fault_hook() {
  static std::function<bool(const char*)> hook;
  return hook;
}
// True when a test asks this read of the file to fail as a disk would, with EIO.
bool io_fault(const char* call) {
  if (io_fault_hook() && io_fault_hook()(call)) {
    errno = EIO;
    return true;
  }
  return false;
}

std::mutex commit_log_mutex;
int commit_log_fd = -1;

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;

struct CloseFd {
  int fd = -1;
  CloseFd() = default;
  explicit CloseFd(int f) : fd(f) {}
  CloseFd(const CloseFd&) = delete;
  CloseFd& operator=(const CloseFd&) = delete;
  ~CloseFd() { reset(); }
  void reset(int f = -1) {
    if (fd >= 0) ::close(fd);
    fd = f;
  }
  int release() { return std::exchange(fd, -1); }
};

std::string db_message(sqlite3* db) { return db == nullptr ? "out of memory" : sqlite3_errmsg(db); }
std::string os_message(int error) { return std::strerror(error); }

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

std::string column_text(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return {text == nullptr ? "" : text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Something had to be written beside or into the file, and could not be: the file may still be read.
bool means_unwritable(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL ||
         primary == SQLITE_PERM || rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC ||
         rc == SQLITE_IOERR_TRUNCATE || rc == SQLITE_IOERR_SHMOPEN || rc == SQLITE_IOERR_SHMSIZE;
}

bool means_damaged(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// A read of the disk that failed: it says nothing of the file, and may well work again.
bool means_io(int rc) {
  return (rc & 0xff) == SQLITE_IOERR && !means_unwritable(rc);
}

// quick_check tells of a page it could not fetch in words ("unable to get the page. error
// code=N", "failed to get page N"), not by its result code. Such a page is the disk's failure
// far more often than the file's: the file is refused as unread, never thrown aside for it.
bool io_error_in_check(const char* row) {
  return row != nullptr && (std::strstr(row, "unable to get the page") != nullptr ||
                            std::strstr(row, "failed to get page") != nullptr);
}

bool has_companion(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : companions)
    if (fs::exists(fs::symlink_status(path + suffix, ec))) return true;
  return false;
}

// The profile's file name, shortened at a character boundary so that every name we derive from it
// fits in a directory entry: a damaged profile with a very long name must still go aside.
std::string bounded_stem(const std::string& path) {
  const fs::path p(path);
  std::string name = p.filename().string();
  const std::size_t room = name_max - longest_suffix;
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return (p.parent_path() / name).string();
}

// For messages: a key as a player could read it, whatever bytes a hand edit left in it.
std::string printable(const std::string& key) {
  std::string out;
  for (char c : key.substr(0, 64)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return "\"" + out + (key.size() > 64 ? "...\"" : "\"");
}

SqliteStore::FileId id_of(const struct stat& st) {
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

// The profiles this process holds. A second open in this process is refused before it opens the
// file: closing any descriptor of a file drops all of this process's POSIX locks on it, SQLite's too.
std::mutex held_mutex;
std::set<SqliteStore::FileId> held;

bool is_held(const SqliteStore::FileId& id) {
  std::lock_guard guard(held_mutex);
  return held.contains(id);
}

void sync_folder(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool move_without_replacing(const std::string& from, const std::string& to, std::string& error) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    error = os_message(errno);
    return false;
  }
#endif
  // The file system cannot refuse a replacement by itself; the name was free a moment ago.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    error = os_message(EEXIST);
    return false;
  }
  fs::rename(from, to, ec);
  if (ec) error = ec.message();
  return !ec;
}

// unknown: for SQLite to look into; convert: ours in an older shape, or without our stamp;
// io: a read of the disk failed, so nothing is known of the file yet.
enum class Verdict { unknown, empty, ours, convert, not_ours, newer, failed, io };

// Looks at the bytes before SQLite does: opening a file beside a write-ahead log rewrites the log's
// index, which must not happen to a file that is plainly not a database.
Verdict sniff(int fd, const std::string& path, std::string& error) {
  struct stat st {};
  if (io_fault("fstat") || ::fstat(fd, &st) != 0) {
    error = os_message(errno);
    return Verdict::io;
  }
  if (st.st_size == 0) return has_companion(path) ? Verdict::not_ours : Verdict::empty;
  static constexpr char magic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char head[sizeof magic] = {};
  const ssize_t got = io_fault("pread") ? -1 : ::pread(fd, head, sizeof head, 0);
  if (got < 0) {
    error = os_message(errno);
    return Verdict::io;
  }
  // A file shorter than the header is no database; one that shrank under us is looked at again.
  if (got < static_cast<ssize_t>(sizeof head) && st.st_size >= static_cast<off_t>(sizeof head)) {
    error = "the file changed while it was read";
    return Verdict::io;
  }
  return got == static_cast<ssize_t>(sizeof head) && std::memcmp(head, magic, sizeof magic) == 0 ? Verdict::unknown
                                                                                                 : Verdict::not_ours;
}

// True when the table `profile` has our columns, whichever format wrote it; `current` when it is
// also the STRICT table of this format.
bool profile_shape(sqlite3* db, bool& current, int& rc) {
  struct Column {
    const char *name, *type;
    int pk;
  };
  static constexpr Column want[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"int_value", "INTEGER", 0},
                                    {"text_value", "TEXT", 0}};
  sqlite3_stmt* statement = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name, upper(type), pk FROM pragma_table_info('profile')", -1, &statement, nullptr);
  if (rc != SQLITE_OK) return false;
  std::size_t n = 0;
  bool same = true;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (n < std::size(want)) {
      same = same && column_text(statement, 0) == want[n].name && column_text(statement, 1) == want[n].type &&
             sqlite3_column_int(statement, 2) == want[n].pk;
    }
    ++n;
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return false;
  rc = SQLITE_OK;
  if (!same || n != std::size(want)) return false;

  current = false;
  rc = sqlite3_prepare_v2(db, "SELECT strict, wr FROM pragma_table_list('profile') WHERE schema = 'main'", -1,
                          &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) current = sqlite3_column_int(statement, 0) == 1 && sqlite3_column_int(statement, 1) == 1;
    sqlite3_finalize(statement);
  }
  // Only a read the disk failed stops here: an older SQLite without the pragma just converts.
  if (means_io(rc)) return false;
  rc = SQLITE_OK;
  return true;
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
  sqlite3_int64 objects = 0, tables = 0, others = 0;
  if (rc == SQLITE_OK) rc = query_int(db, "SELECT count(*) FROM sqlite_schema", objects);
  if (rc == SQLITE_OK)
    rc = query_int(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'profile'", tables);
  if (rc == SQLITE_OK)
    rc = query_int(db,
                   "SELECT count(*) FROM sqlite_schema WHERE name <> 'profile' AND name <> 'box_history' AND "
                   "NOT (type = 'index' AND tbl_name = 'profile' AND name LIKE 'sqlite_autoindex_profile_%')",
                   others);
  if (rc != SQLITE_OK) {
    if (means_damaged(rc)) return Verdict::not_ours;
    error = db_message(db);
    return means_io(rc) ? Verdict::io : Verdict::failed;
  }
  if (objects == 0) return Verdict::empty;  // nothing was ever stored in it: a creation cut short
  const bool stamped = stamp == SqliteStore::application_id && version >= 1;
  // What the sqlite3 tool's .dump and a restore leave: our table, neither stamp nor version.
  const bool unstamped = (stamp == 0 || stamp == SqliteStore::application_id) && version == 0;
  if (!stamped && !unstamped) return Verdict::not_ours;
  if (stamped && version > SqliteStore::format_version) return Verdict::newer;
  bool current = false;
  if (tables != 1) return Verdict::not_ours;
  if (!profile_shape(db, current, rc)) {
    if (!means_io(rc)) return Verdict::not_ours;
    error = db_message(db);
    return Verdict::io;
  }
  if (!stamped && others != 0) return Verdict::not_ours;  // unstamped, it must be our table alone

  // A damaged page may sit where a plain scan of the profile would never look.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  bool healthy = false, unread = false;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      healthy = first != nullptr && std::strcmp(first, "ok") == 0;
      for (; rc == SQLITE_ROW && !healthy && !unread; rc = sqlite3_step(check))
        unread = io_error_in_check(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
      if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(check);
  if (unread || means_io(rc)) {
    error = unread ? "disk I/O error" : db_message(db);
    return Verdict::io;
  }
  if (rc != SQLITE_OK && !means_damaged(rc)) {
    error = db_message(db);
    return Verdict::failed;
  }
  if (!healthy) return Verdict::not_ours;
  return stamped && version == SqliteStore::format_version && current ? Verdict::ours : Verdict::convert;
}

std::int32_t clamp_to_int32(sqlite3_int64 v) {
  return static_cast<std::int32_t>(std::clamp<sqlite3_int64>(v, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

enum class Take { locked, missing, busy, moved, failed };

// Locks the profile file itself, so every name and link that leads to it shares the one lock. flock
// and SQLite's own POSIX locks do not meet; O_CLOEXEC keeps a program we launch from inheriting it.
Take lock_file(const std::string& path, CloseFd& out, SqliteStore::FileId& id, std::string& error) {
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) {
    if (errno == ENOENT) return Take::missing;
    error = "Cannot open the profile: " + os_message(errno) + ": " + path;
    return Take::failed;
  }
  if (!S_ISREG(named.st_mode)) {
    error = S_ISDIR(named.st_mode) ? "The profile is a folder, not a file: " + path
                                   : "The profile is not a regular file: " + path;
    return Take::failed;
  }
  if (is_held(id_of(named))) return Take::busy;
  CloseFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (fd.fd < 0) {
    if (errno == ENOENT) return Take::moved;
    error = "Cannot open the profile: " + os_message(errno) + ": " + path;
    return Take::failed;
  }
  if (::flock(fd.fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return Take::busy;
    error = "Cannot lock the profile: " + os_message(errno) + ": " + path;
    return Take::failed;
  }
  // The name may have moved on to another file between the stat and the lock.
  struct stat opened {}, now {};
  if (::fstat(fd.fd, &opened) != 0 || ::stat(path.c_str(), &now) != 0 || id_of(opened) != id_of(now) ||
      id_of(opened) != id_of(named))
    return Take::moved;
  id = id_of(opened);
  out.reset(fd.release());
  return Take::locked;
}

enum class Made { made, exists, busy, failed };

// Builds a fresh profile beside `path` and renames it into place, so a kill at any moment leaves
// either no profile or a whole one. `replace` only for an empty file whose lock we hold.
Made create_fresh(const std::string& path, bool replace, std::string& error) {
  const std::string temp = bounded_stem(path) + ".new";
  // The player's alone: other users of the machine have no business reading it.
  CloseFd fd(::open(temp.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.fd < 0) {
    error = "Cannot create the profile: " + os_message(errno) + ": " + path;
    return Made::failed;
  }
  if (::flock(fd.fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return Made::busy;  // another copy is creating it right now
    error = "Cannot lock the profile: " + os_message(errno) + ": " + path;
    return Made::failed;
  }
  struct stat opened {}, now {};
  if (::fstat(fd.fd, &opened) != 0 || ::stat(temp.c_str(), &now) != 0 || id_of(opened) != id_of(now))
    return Made::exists;  // another copy's file moved into place meanwhile: look again
  // Whatever is here was left by a creation that died: nobody holds its lock.
  step("clear");
  if (::ftruncate(fd.fd, 0) != 0) {
    error = "Cannot create the profile: " + os_message(errno) + ": " + temp;
    return Made::failed;
  }
  for (const char* suffix : companions) ::unlink((temp + suffix).c_str());

  step("build");
  {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    DbHandle db(raw);
    // Nobody sees this file before the fsync and rename below, so SQLite need not sync it on the
    // way; it is made in WAL mode, so opening it changes no journal.
    if (rc == SQLITE_OK) rc = exec(raw, "PRAGMA synchronous = OFF");
    if (rc == SQLITE_OK) rc = exec(raw, "PRAGMA journal_mode = WAL");
    if (rc == SQLITE_OK) rc = exec(raw, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = exec(raw, create_table);
    for (const char* sql : stamp_sql)
      if (rc == SQLITE_OK) rc = exec(raw, sql);
    if (rc == SQLITE_OK) rc = exec(raw, "COMMIT");
    // Back into the file itself before it closes, so no log is left under the temporary name.
    if (rc == SQLITE_OK) rc = exec(raw, "PRAGMA wal_checkpoint(TRUNCATE)");
    if (rc != SQLITE_OK) {
      error = "Cannot create the profile: " + db_message(raw) + ": " + path;
      db.reset();
      ::unlink(temp.c_str());
      return Made::failed;
    }
  }
  step("sync");
  if (::fsync(fd.fd) != 0) {
    error = "Cannot create the profile: " + os_message(errno) + ": " + temp;
    return Made::failed;
  }
  step("rename");
  std::string why;
  const bool moved = replace ? ::rename(temp.c_str(), path.c_str()) == 0 || (why = os_message(errno), false)
                             : move_without_replacing(temp, path, why);
  if (!moved) {
    struct stat st {};
    if (!replace && ::lstat(path.c_str(), &st) == 0) {  // another copy was quicker
      ::unlink(temp.c_str());
      return Made::exists;
    }
    error = "Cannot create the profile: " + why + ": " + path;
    return Made::failed;
  }
  step("sync folder");
  sync_folder(path);
  return Made::made;
}

std::string time_stamp() {
  char stamp[32] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

bool ends_with_companion(std::string_view name) {
  for (std::string_view suffix : companions)
    if (name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix) return true;
  return false;
}

// Moves the write-ahead log and the other companions of `path` to the same names beside `aside`.
bool move_companions(const std::string& path, const std::string& aside, std::string& error) {
  std::string why;
  for (const char* suffix : companions) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path + suffix, ec))) continue;
    step("move companion");
    if (!move_without_replacing(path + suffix, aside + suffix, why)) {
      error = "Cannot move the damaged profile aside: " + why + ": " + path + suffix;
      return false;
    }
  }
  return true;
}

// The companions follow the file to its new name; then the old name goes. Until then both names
// lead to the same file, so a kill in between is found and finished by the next start.
bool finish_aside(const std::string& path, const std::string& aside, std::string& error) {
  if (!move_companions(path, aside, error)) return false;
  step("unlink");
  if (::unlink(path.c_str()) != 0) {
    error = "Cannot move the damaged profile aside: " + os_message(errno) + ": " + path;
    return false;
  }
  sync_folder(path);
  return true;
}

// The aside name of a keep-aside that a kill cut short: a name of ours that is the same file as the
// profile. Empty when there is none.
std::string interrupted_aside(const std::string& path, const SqliteStore::FileId& id) {
  const std::string stem = bounded_stem(path);
  const fs::path folder = fs::path(stem).parent_path();
  const std::string prefix = fs::path(stem).filename().string() + ".damaged-";
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 || ends_with_companion(name)) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && id_of(st) == id) return it->path().string();
  }
  return {};
}

// Moves an unreadable profile and its companions to a name not used yet; returns that name or "".
std::string keep_aside(const std::string& path, std::string& error) {
  const std::string base = bounded_stem(path) + ".damaged-" + time_stamp();
  bool linked = false, can_link = true;
  std::string aside;
  for (int n = 1; aside.empty() && n <= 1000; ++n) {
    const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    std::error_code ec;
    bool taken = fs::exists(fs::symlink_status(candidate, ec)) || has_companion(candidate);
    if (taken) continue;
    if (can_link) {
      step("link");
      if (::link(path.c_str(), candidate.c_str()) == 0) {
        linked = true;
      } else if (errno == EEXIST) {
        continue;
      } else {
        can_link = false;  // a file system without hard links: move one file at a time
      }
    }
    aside = candidate;
  }
  if (aside.empty()) {
    error = "Cannot find a free name to keep the damaged profile aside: " + path;
    return {};
  }
  if (linked) return finish_aside(path, aside, error) ? aside : std::string{};

  // Companions first: a stray old write-ahead log beside a fresh profile would be replayed into it.
  if (!move_companions(path, aside, error)) return {};
  step("move");
  std::string why;
  if (!move_without_replacing(path, aside, why)) {
    error = "Cannot move the damaged profile aside: " + why + ": " + path;
    return {};
  }
  sync_folder(path);
  return aside;
}

// Creates the missing folders of `folder`, each readable by the player alone; folders that
// exist keep their modes.
bool make_private_folders(const fs::path& folder, std::string& error) {
  if (folder.empty()) return true;
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  if (!make_private_folders(folder.parent_path(), error)) return false;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = "Cannot create the folder of the profile: " + os_message(errno) + ": " + folder.string();
    return false;
  }
  if (!fs::is_directory(folder, ec)) {
    error = "Cannot create the folder of the profile: not a folder: " + folder.string();
    return false;
  }
  return true;
}

// The file a name finally leads to: locks, renames and journals all belong to it, not to a link.
bool follow_links(std::string& path, std::string& error) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return true;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) {
      error = "Cannot follow the link to the profile: " + ec.message() + ": " + path;
      return false;
    }
    path = (target.is_absolute() ? target : fs::path(path).parent_path() / target).string();
  }
  error = "Too many links lead to the profile: " + path;
  return false;
}

// Why the profile cannot be written, in the player's words: its folder, the disk, or SQLite's reason.
std::string why_unwritable(const std::string& path, const std::string& sqlite_says) {
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (::access(folder.c_str(), W_OK) != 0) return "its folder cannot be written: " + os_message(errno);
  if (struct statvfs disk {}; ::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0) return "the disk is full";
  return sqlite_says;
}

// "file:" URI of a path, every byte that is not plainly safe escaped.
std::string file_uri(const std::string& path, const char* query) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out = "file:";
  for (const char c : path) {
    const auto b = static_cast<unsigned char>(c);
    if (std::isalnum(b) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 15];
    }
  }
  return out + "?" + query;
}

std::string refusal(const std::string& path) { return "This profile is already open in another copy of the game: " + path; }

}  // namespace

void SqliteStore::set_step_hook(std::function<void(const char* step)> hook) { step_hook() = std::move(hook); }

void SqliteStore::set_io_fault_hook(std::function<bool(const char* call)> hook) { io_fault_hook() = std::move(hook); }

void SqliteStore::set_commit_log(const std::string& path) {
  std::lock_guard guard(commit_log_mutex);
  if (commit_log_fd >= 0) ::close(commit_log_fd);
  commit_log_fd = path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

std::string SqliteStore::digest(std::vector<std::pair<std::string, Value>> entries) {
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  auto mix = [&hash](std::string_view bytes) {
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  };
  // Lengths before bytes, so that no two different states spell the same stream.
  auto mix_sized = [&](std::string_view bytes) {
    mix(std::to_string(bytes.size()) + ":");
    mix(bytes);
  };
  for (const auto& [key, value] : entries) {
    mix_sized(key);
    if (const auto* number = std::get_if<std::int32_t>(&value))
      mix("i" + std::to_string(*number) + ";");
    else
      mix_sized("t" + std::get<std::string>(value));
  }
  char out[48];
  std::snprintf(out, sizeof out, "%zu %016llx", entries.size(), static_cast<unsigned long long>(hash));
  return out;
}

void SqliteStore::log_state() const {
  std::lock_guard guard(commit_log_mutex);
  if (commit_log_fd < 0) return;
  std::vector<std::pair<std::string, Value>> entries;
  entries.reserve(values_.size());
  for (const auto& [key, entry] : values_) entries.emplace_back(key, entry.value);
  const std::string line = digest(std::move(entries)) + "\n";
  // One write of one short line: appended whole, and a kill of this process cannot lose it.
  [[maybe_unused]] const ssize_t written = ::write(commit_log_fd, line.data(), line.size());
}

SqliteStore::OpenResult SqliteStore::open(const std::string& given) {
  OpenResult result;
  if (given.empty()) {
    result.error = "No path given for the profile";
    return result;
  }
  std::string path = given;
  if (!follow_links(path, result.error)) return result;
  if (!make_private_folders(fs::path(path).parent_path(), result.error)) return result;

  // True when the unreadable file went aside and a fresh profile can take its place.
  auto move_aside = [&] {
    if (!result.kept_aside.empty()) {  // the fresh file we made cannot be unreadable: do not loop
      result.error = "Cannot create a fresh profile: " + given;
      return false;
    }
    result.kept_aside = keep_aside(path, result.error);
    return !result.kept_aside.empty();
  };

  // Each round either opens the profile or changes the files so that the next round finds them
  // closer to it: created, replaced when empty, or moved aside; a read the disk failed is tried
  // again a few times.
  int io_retries = 3;
  const auto disk_failed = [&](const std::string& why) {
    return "Cannot read the profile, the disk failed to read it (" + why + "); it was left as it is: " + given;
  };
  for (int round = 0; round < 16; ++round) {
    CloseFd lock;
    FileId id;
    switch (lock_file(path, lock, id, result.error)) {
      case Take::failed: return result;
      case Take::busy: result.error = refusal(given); return result;
      case Take::moved: continue;
      case Take::missing:
        switch (create_fresh(path, false, result.error)) {
          case Made::failed: return result;
          case Made::busy: result.error = refusal(given); return result;
          case Made::made:
          case Made::exists: continue;
        }
        continue;
      case Take::locked: break;
    }

    if (std::string aside = interrupted_aside(path, id); !aside.empty()) {
      if (!finish_aside(path, aside, result.error)) return result;
      result.kept_aside = aside;
      continue;
    }

    // SQLite keeps the write-ahead log beside the name it opened: a session saved through one
    // name of a hard-linked file would be missed, or replayed over a later one, through another.
    if (struct stat st {}; ::fstat(lock.fd, &st) == 0 && st.st_nlink > 1) {
      result.error = "This profile has " + std::to_string(st.st_nlink) +
                     " names (hard links), and progress saved through one of them could be lost through another; "
                     "keep one name and remove the others: " + given;
      return result;
    }

    std::string why;
    Verdict verdict = sniff(lock.fd, path, why);
    DbHandle db;
    if (verdict == Verdict::unknown) {
      sqlite3* raw = nullptr;
      const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
      db.reset(raw);
      if (rc != SQLITE_OK && !means_io(sqlite3_extended_errcode(raw))) {
        result.error = "Cannot open the profile: " + db_message(raw) + ": " + given;
        if (means_unwritable(sqlite3_extended_errcode(raw))) {
          const std::string reason = why_unwritable(path, db_message(raw));
          db.reset();
          int fd = lock.release();
          result.store = open_unwritable(path, given, fd, id, reason, result);
          if (fd >= 0) ::close(fd);
        }
        return result;
      }
      if (rc != SQLITE_OK) {
        why = db_message(raw);
        verdict = Verdict::io;
      } else {
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, busy_timeout_ms);
        // Closing after a look must not fold someone else's write-ahead log into their file.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        verdict = inspect(raw, why);
      }
    }

    Map values;
    if (verdict == Verdict::ours || verdict == Verdict::convert) {
      const int load_rc = load(db.get(), verdict == Verdict::convert, values, result.repairs);
      if (load_rc != SQLITE_OK && (means_damaged(load_rc) || (load_rc & 0xff) == SQLITE_ERROR)) {
        verdict = Verdict::not_ours;  // shaped like ours but without rows we can read
      } else if (load_rc != SQLITE_OK) {
        why = db_message(db.get());
        verdict = means_io(load_rc) ? Verdict::io : Verdict::failed;
      }
    }
    switch (verdict) {
      case Verdict::io:
        // The disk failed a read: the file may be whole, so it is never kept aside for this.
        if (io_retries-- > 0) continue;
        result.error = disk_failed(why);
        return result;
      case Verdict::unknown:  // not left by inspect()
      case Verdict::failed:
        result.error = "Cannot read the profile: " + why + ": " + given;
        if (db && means_unwritable(sqlite3_extended_errcode(db.get()))) {
          // Reading a profile kept in a write-ahead log makes files beside it: try without them.
          const std::string reason = why_unwritable(path, why);
          db.reset();
          int fd = lock.release();
          result.store = open_unwritable(path, given, fd, id, reason, result);
          if (fd >= 0) ::close(fd);
        }
        return result;
      case Verdict::newer:
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);  // ours: tidy up after looking
        result.error = "This profile was saved by a newer version of the game: " + given;
        return result;
      case Verdict::not_ours:
        db.reset();
        result.repairs.clear();
        if (!move_aside()) return result;
        continue;
      case Verdict::empty: {
        // Nothing was ever committed in it, so neither it nor its journals hold anything to keep.
        db.reset();
        for (const char* suffix : companions) ::unlink((path + suffix).c_str());
        switch (create_fresh(path, true, result.error)) {
          case Made::failed: return result;
          case Made::busy: result.error = refusal(given); return result;
          case Made::made:
          case Made::exists: continue;
        }
        continue;
      }
      case Verdict::convert:
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (!migrate(db.get(), values, result.repairs, why)) {
          // A file we may not write keeps its older table: the game plays from memory all the same,
          // with the values read by this format's rules, and a later start brings it up to date.
          if (sqlite3_db_readonly(db.get(), "main") == 1) break;
          result.error = "Cannot bring the profile up to date: " + why + ": " + given;
          return result;
        }
        break;
      case Verdict::ours: break;
    }

    sqlite3* raw = db.get();
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // synchronous=NORMAL in WAL mode: a power cut may lose the last commits, never corrupt the file.
    int rc = exec(raw, "PRAGMA journal_mode = WAL");
    if (rc == SQLITE_OK) rc = exec(raw, "PRAGMA synchronous = NORMAL");
    if (rc != SQLITE_OK) {
      result.error = "Cannot prepare the profile: " + db_message(raw) + ": " + given;
      if (means_unwritable(rc)) {
        const std::string reason = why_unwritable(path, db_message(raw));
        db.reset();
        int fd = lock.release();
        result.repairs.clear();
        result.store = open_unwritable(path, given, fd, id, reason, result);
        if (fd >= 0) ::close(fd);
      }
      return result;
    }
    std::vector<BoxRecord> history;
    std::int64_t last_id = 0;
    const bool history_table = open_history(raw, history, last_id, result.repairs, why);
    if (!history_table && means_io(sqlite3_extended_errcode(raw))) {
      // As for the keys: a read the disk failed leaves the file as it is, and is tried again.
      result.repairs.clear();
      if (io_retries-- > 0) continue;
      result.error = disk_failed(why);
      return result;
    }
    if (!history_table && sqlite3_db_readonly(raw, "main") != 1) {
      result.error = "Cannot read the box history: " + why + ": " + given;
      return result;
    }
    {
      std::lock_guard guard(held_mutex);
      if (!held.insert(id).second) {  // a store of this process took it meanwhile
        result.error = refusal(given);
        return result;
      }
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, db.release(), lock.release(), id, std::move(values)));
    store->history_saved_ = history.size();
    store->history_id_gap_ = last_id - static_cast<std::int64_t>(history.size());
    store->history_ = std::move(history);
    store->history_table_ = history_table;
    if (!store->prepare(why)) {
      result.error = "Cannot prepare the profile: " + why + ": " + given;
      return result;
    }
    store->log_state();
    result.store = std::move(store);
    return result;
  }
  result.error = "The profile kept changing while it was opened: " + given;
  return result;
}

std::unique_ptr<SqliteStore> SqliteStore::open_unwritable(const std::string& path, const std::string& given,
                                                          int& lock_fd, FileId id, const std::string& why,
                                                          OpenResult& result) {
  // Read-only first, which reads a log a killed session left; immutable only when there is no
  // log to read, for a folder where not even the log's index can be made.
  std::error_code ec;
  const bool has_log = fs::file_size(path + "-wal", ec) > 0 && !ec;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    if (std::string_view(query) == "immutable=1" && has_log) break;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file_uri(path, query).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) continue;
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string ignored;
    const Verdict verdict = inspect(raw, ignored);
    if (verdict != Verdict::ours && verdict != Verdict::convert) continue;
    Map values;
    std::vector<std::string> repairs;
    if (load(raw, verdict == Verdict::convert, values, repairs) != SQLITE_OK) continue;
    {
      std::lock_guard guard(held_mutex);
      if (!held.insert(id).second) {
        result.error = refusal(given);
        return nullptr;
      }
    }
    // The history is shown from what was saved; a profile too old to hold one shows none.
    std::vector<BoxRecord> history;
    std::int64_t last_id = 0;
    std::string no_history;
    if (!open_history(raw, history, last_id, repairs, no_history)) history.clear();
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, db.release(), std::exchange(lock_fd, -1), id, std::move(values)));
    store->history_saved_ = history.size();
    store->history_ = std::move(history);
    store->unwritable_ = "The profile cannot be written (" + why + "), so progress is not being saved: " + given;
    result.repairs = std::move(repairs);
    store->log_state();
    return store;
  }
  return nullptr;
}

SqliteStore::SqliteStore(std::string path, sqlite3* db, int lock_fd, FileId id, Map values)
    : path_(std::move(path)), db_(db), lock_fd_(lock_fd), id_(id), values_(std::move(values)) {}

SqliteStore::~SqliteStore() {
  if (begin_ != nullptr) commit();
  for (sqlite3_stmt* statement : {begin_, commit_, rollback_, upsert_, insert_box_}) sqlite3_finalize(statement);
  // Close (and checkpoint) before unlocking, so the next copy finds the file at rest.
  sqlite3_close(db_);
  if (lock_fd_ >= 0) ::close(lock_fd_);
  std::lock_guard guard(held_mutex);
  held.erase(id_);
}

// Reads every row by the store's rules. With `foreign_keys`, a file of an older format: a key
// stored as anything but text is taken as the text it spells, unless the game's own text key is
// there too, which then wins; each such row is named in `repairs`.
int SqliteStore::load(sqlite3* db, bool foreign_keys, Map& out, std::vector<std::string>& repairs) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, foreign_keys ? select_all_text_first : select_all, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    std::string name = column_text(statement, 0);
    Value value;
    if (sqlite3_column_int(statement, 1) == kind_text) {
      value = column_text(statement, 3);
    } else {
      // A hand-edited file may hold anything here; SQLite's own conversion, then our range.
      value = clamp_to_int32(sqlite3_column_int64(statement, 2));
    }
    if (sqlite3_column_int(statement, 4) == 0) {
      if (!foreign_keys) continue;  // cannot be in a STRICT table
      // A TEXT column turns numbers into text by itself, so what is left is a blob.
      const std::string type = sqlite3_column_type(statement, 0) == SQLITE_BLOB ? "a blob" : "another type";
      if (out.contains(name)) {
        repairs.push_back("Dropped a stray copy of the key " + printable(name) + " stored as " + type +
                          "; the game's own copy was kept");
        continue;
      }
      repairs.push_back("The key " + printable(name) + " was stored as " + type + " and is now text");
    }
    out.emplace(std::move(name), Entry{std::move(value)});
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Rewrites the profile table in this format, in place and in one transaction: a kill leaves the
// old table whole, and the next start does it again.
bool SqliteStore::migrate(sqlite3* db, Map& values, std::vector<std::string>& repairs, std::string& error) {
  int rc = exec(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) {
    // Read again under the write lock: another tool may have written since the first look.
    values.clear();
    repairs.clear();
    rc = load(db, true, values, repairs);
  }
  if (rc == SQLITE_OK) rc = exec(db, "DROP TABLE IF EXISTS profile_next");
  if (rc == SQLITE_OK) rc = exec(db, create_next_table);
  sqlite3_stmt* insert = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, insert_next_sql, -1, &insert, nullptr);
  for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
    const std::string& key = it->first;
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* number = std::get_if<std::int32_t>(&it->second.value)) {
      sqlite3_bind_int(insert, 2, kind_int);
      sqlite3_bind_int(insert, 3, *number);
      sqlite3_bind_null(insert, 4);
    } else {
      const std::string& text = std::get<std::string>(it->second.value);
      sqlite3_bind_int(insert, 2, kind_text);
      sqlite3_bind_null(insert, 3);
      sqlite3_bind_text(insert, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    rc = sqlite3_step(insert);
    rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  sqlite3_finalize(insert);
  if (rc == SQLITE_OK) rc = exec(db, "DROP TABLE profile");
  if (rc == SQLITE_OK) rc = exec(db, "ALTER TABLE profile_next RENAME TO profile");
  for (const char* sql : stamp_sql)
    if (rc == SQLITE_OK) rc = exec(db, sql);
  if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
  if (rc != SQLITE_OK) {
    error = db_message(db);
    if (sqlite3_get_autocommit(db) == 0) exec(db, "ROLLBACK");
    return false;
  }
  return true;
}

bool SqliteStore::prepare(std::string& error) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"}, {&rollback_, "ROLLBACK"}, {&upsert_, upsert_sql},
      {&insert_box_, insert_history_sql}};
  for (const auto& [slot, sql] : statements) {
    if (slot == &insert_box_ && !history_table_) continue;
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

std::int32_t SqliteStore::add_int(std::string_view key, std::int32_t amount) {
  auto it = values_.find(key);
  const bool fresh = it == values_.end();
  if (fresh) it = values_.emplace(std::string(key), Entry{std::int32_t{0}}).first;
  const auto* old = std::get_if<std::int32_t>(&it->second.value);
  const std::int32_t value = clamped_sum(old != nullptr ? *old : 0, amount);
  // As set_int: writing the value a key holds already is no write.
  if (!fresh && old != nullptr && *old == value) return value;
  it->second.value = value;
  write(*it);
  return value;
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
  if (!unwritable_.empty()) {  // kept in memory only: nothing of this run can be saved
    if (!node.second.dirty) {
      node.second.dirty = true;
      dirty_.push_back(&node);
    }
    return;
  }
  // Earlier writes of this frame are no longer in an open transaction: only a replay can save them.
  if (pending() && !in_transaction()) broken_ = true;
  if (!node.second.dirty) {
    node.second.dirty = true;
    dirty_.push_back(&node);
  }
  if (broken_) return;
  if (!begin_transaction() || !upsert(node)) broken_ = true;
}

bool SqliteStore::commit() {
  if (!pending()) return true;
  if (!unwritable_.empty()) {
    last_error_ = unwritable_;
    return false;
  }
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
    for (std::size_t i = history_saved_; i < history_.size(); ++i) {
      if (!insert_box(i)) {
        run(rollback_, nullptr);
        return false;
      }
    }
    broken_ = false;
  }
  log_state();
  if (!run(commit_, "Could not save the profile")) {
    if (in_transaction()) run(rollback_, nullptr);
    broken_ = true;
    return false;
  }
  for (Node* node : dirty_) node->second.dirty = false;
  dirty_.clear();
  history_saved_ = history_.size();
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

void SqliteStore::append(BoxRecord record) {
  if (pending() && !in_transaction()) broken_ = true;
  history_.push_back(std::move(record));
  if (broken_ || !unwritable_.empty()) return;
  if (!begin_transaction() || !insert_box(history_.size() - 1)) broken_ = true;
}

bool SqliteStore::insert_box(std::size_t index) {
  if (!history_table_) {
    last_error_ = "Could not save the box history: the profile has no table for it";
    return false;
  }
  const BoxRecord& r = history_[index];
  const std::string when = time_to_text(r.when), items = items_to_text(r.items);
  sqlite3_bind_int64(insert_box_, 1, static_cast<sqlite3_int64>(index) + 1 + history_id_gap_);
  sqlite3_bind_text(insert_box_, 2, when.data(), static_cast<int>(when.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(insert_box_, 3, r.kind);
  sqlite3_bind_text(insert_box_, 4, r.source.data(), static_cast<int>(r.source.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(insert_box_, 5, r.box_number);
  sqlite3_bind_text(insert_box_, 6, items.data(), static_cast<int>(items.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(insert_box_, 7, r.chance_num);
  sqlite3_bind_int64(insert_box_, 8, r.chance_den);
  return run(insert_box_, "Could not save the box history");
}

// Rows that a hand edit left unreadable are shown to nobody and named in `repairs`; the file keeps them.
bool SqliteStore::open_history(sqlite3* db, std::vector<BoxRecord>& out, std::int64_t& last_id,
                               std::vector<std::string>& repairs, std::string& error) {
  if (exec(db, create_history) != SQLITE_OK) {
    error = db_message(db);
    return false;
  }
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, select_history, -1, &statement, nullptr);
  if (rc != SQLITE_OK) {
    error = db_message(db);
    return false;
  }
  std::size_t dropped = 0;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    BoxRecord r;
    last_id = std::max<std::int64_t>(last_id, sqlite3_column_int64(statement, 0));
    const auto when = time_from_text(column_text(statement, 1));
    auto items = items_from_text(column_text(statement, 5));
    const sqlite3_int64 number = sqlite3_column_int64(statement, 4);
    const sqlite3_int64 kind = sqlite3_column_int64(statement, 2);
    if (when && items && number == clamp_to_int32(number) && kind == clamp_to_int32(kind)) {
      r.when = *when;
      r.items = std::move(*items);
      r.kind = static_cast<int>(kind);
      r.source = column_text(statement, 3);
      r.box_number = static_cast<std::int32_t>(number);
      r.chance_num = sqlite3_column_int64(statement, 6);
      r.chance_den = sqlite3_column_int64(statement, 7);
      if (record_problem(r).empty()) {
        out.push_back(std::move(r));
        continue;
      }
    }
    ++dropped;
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) {
    error = db_message(db);
    return false;
  }
  if (dropped > 0) repairs.push_back("Left out " + std::to_string(dropped) + " damaged rows of the box history");
  return true;
}

std::vector<std::pair<std::string, SqliteStore::Value>> SqliteStore::entries() const {
  std::vector<std::pair<std::string, Value>> out;
  out.reserve(values_.size());
  for (const auto& [key, entry] : values_) out.emplace_back(key, entry.value);
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

std::string SqliteStore::keep_copy_aside(const std::string& why, std::string& error) {
  if (!commit()) {
    error = last_error_;
    return {};
  }
  const std::string base = bounded_stem(path_) + "." + why + "-" + time_stamp();
  for (int n = 1; n <= 1000; ++n) {
    const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(candidate, ec)) || has_companion(candidate)) continue;
    // VACUUM INTO refuses a file that is already there, so a name taken meanwhile is not written over.
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, candidate.data(), static_cast<int>(candidate.size()), SQLITE_TRANSIENT);
      rc = sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_DONE) {
      sync_folder(candidate);
      return candidate;
    }
    error = "Cannot keep a copy of the profile: " + db_message(db_) + ": " + candidate;
    return {};
  }
  error = "Cannot find a free name for a copy of the profile beside " + path_;
  return {};
}

bool SqliteStore::replace_all(std::vector<std::pair<std::string, Value>> entries, std::vector<BoxRecord> boxes,
                              std::string& error) {
  if (!commit() || !history_table_) {
    error = history_table_ ? last_error_ : "The profile cannot hold a box history";
    return false;
  }
  Map old_values = std::move(values_);
  std::vector<BoxRecord> old_history = std::move(history_);
  const std::int64_t old_gap = history_id_gap_;
  values_.clear();
  for (auto& [key, value] : entries) values_.insert_or_assign(std::move(key), Entry{std::move(value)});
  history_ = std::move(boxes);
  history_id_gap_ = 0;

  bool ok = begin_transaction() && exec(db_, "DELETE FROM profile") == SQLITE_OK &&
            exec(db_, "DELETE FROM box_history") == SQLITE_OK;
  for (auto it = values_.begin(); ok && it != values_.end(); ++it) ok = upsert(*it);
  for (std::size_t i = 0; ok && i < history_.size(); ++i) ok = insert_box(i);
  if (ok) log_state();
  if (ok) ok = run(commit_, "Could not save the profile");
  if (!ok) {
    error = last_error_.empty() ? db_message(db_) : last_error_;
    if (in_transaction()) run(rollback_, nullptr);
    values_ = std::move(old_values);
    history_ = std::move(old_history);
    history_id_gap_ = old_gap;
    return false;
  }
  history_saved_ = history_.size();
  last_error_.clear();
  return true;
}

}  // namespace arena

