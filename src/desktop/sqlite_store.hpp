// The profile on the desktop: one SQLite file, mirrored in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/box_history.hpp"
#include "platform/store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace arena {

// The player's profile on disk. Every key is read into memory when the file is opened, so reads never
// touch the disk; each write changes memory at once and goes into an open transaction, which commit()
// closes. The front-end commits after every input event and every frame, so a crash loses at most the
// unfinished one and never leaves half of it behind. While a store lives it holds a lock on the profile
// file itself, so a second copy of the game cannot open the same profile, whatever name or link leads
// to it. The box history lives in a table of its own beside the keys, and its rows go into the same
// transaction as the key writes of the same step.
class SqliteStore final : public Store, public BoxHistory {
 public:
  using Value = std::variant<std::int32_t, std::string>;

  // A file itself, whatever names lead to it.
  struct FileId {
    unsigned long long device = 0, inode = 0;
    auto operator<=>(const FileId&) const = default;
  };

  struct OpenResult {
    std::unique_ptr<SqliteStore> store;  // null when the profile could not be opened
    std::string kept_aside;              // where an unreadable profile file was moved, empty if none
    std::string error;                   // why store is null, in words for the player
    std::vector<std::string> repairs;    // rows of the file that were mended or dropped, in words
  };

  static constexpr std::int32_t application_id = 0x434F4131;  // "COA1": the header stamp of our profiles
  static constexpr int format_version = 2;                     // the file's user_version

  // Opens the profile at path, creating it and its folders when missing. A profile of an older format,
  // or one restored without our stamp, is brought to this format in place. A file that is not a
  // readable profile of ours is moved aside with its journal files under a new name, never
  // overwritten, and a fresh profile starts. A new profile appears whole or not at all. A read the
  // disk fails is tried again a few times, then refused with the file left as it is; so is a
  // profile with more than one name (hard links), whose journal would follow the name. A profile
  // that can be read but not written (a read-only folder, a full disk) is read all the same, and
  // each commit of that store fails with the reason, so the game plays on without saving.
  static OpenResult open(const std::string& path);

  // For tests: called with the name of each step that changes files while a profile is created or
  // kept aside, so a test can stop the program between any two of them.
  static void set_step_hook(std::function<void(const char* step)> hook);

  // For tests: asked before each read the store makes of the profile file itself, outside SQLite
  // ("fstat", "pread" of the header); true makes that call fail as a failing disk would (EIO).
  static void set_io_fault_hook(std::function<bool(const char* call)> hook);

  // For tests: from now on each store appends to the file at `path` one line with digest() of the
  // state it opened, then one for each state it commits, written just before the commit, so that
  // after a kill at any moment the file on disk equals one of the lines. An empty path stops it.
  static void set_commit_log(const std::string& path);
  // "COUNT HASH": a stable hash over the keys in byte order with their kinds and values.
  static std::string digest(std::vector<std::pair<std::string, Value>> entries);
  ~SqliteStore() override;  // commits what is pending, then releases the lock

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool has(std::string_view key) const override;
  std::int32_t get_int(std::string_view key) const override;
  std::string get_text(std::string_view key) const override;
  void set_int(std::string_view key, std::int32_t value) override;   // writing the value a key holds is a no-op
  std::int32_t add_int(std::string_view key, std::int32_t amount) override;  // one look-up, as set_int writes
  void set_text(std::string_view key, std::string_view value) override;

  void append(BoxRecord record) override;                       // saved by the next commit, with the keys
  const std::vector<BoxRecord>& records() const override { return history_; }

  // Every key with its value, in byte order of the keys.
  std::vector<std::pair<std::string, Value>> entries() const;
  // Copies the whole profile, as it stands committed, to a new file beside it named after it and
  // the time; returns that name, or "" with `error`. Never writes over anything there.
  std::string keep_copy_aside(const std::string& why, std::string& error);
  // Replaces every key and the whole box history in one transaction: afterwards the profile holds
  // exactly these, or, on failure (with `error`), exactly what it held before.
  bool replace_all(std::vector<std::pair<std::string, Value>> entries, std::vector<BoxRecord> boxes, std::string& error);

  // Ends the open transaction. On failure every value stays in memory, last_error() says why and the next
  // commit writes all of them again. True when nothing is left pending.
  bool commit();
  bool pending() const { return !dirty_.empty() || history_saved_ < history_.size(); }  // writes not yet committed
  const std::string& last_error() const { return last_error_; }     // empty again once a commit succeeds
  const std::string& path() const { return path_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Entry {
    Value value;
    bool dirty = false;  // written since the last good commit
  };
  using Map = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;
  using Node = Map::value_type;

  SqliteStore(std::string path, sqlite3* db, int lock_fd, FileId id, Map values);
  // A profile that could be read but not written: played from memory, every commit refused
  // with `why`.
  static std::unique_ptr<SqliteStore> open_unwritable(const std::string& path, const std::string& given, int& lock_fd,
                                                      FileId id, const std::string& why, OpenResult& result);
  static int load(sqlite3* db, bool foreign_keys, Map& out, std::vector<std::string>& repairs);
  static bool migrate(sqlite3* db, Map& values, std::vector<std::string>& repairs, std::string& error);
  bool prepare(std::string& error);

  void write(Node& node);
  bool begin_transaction();
  bool upsert(const Node& node);
  bool run(sqlite3_stmt* statement, const char* what);
  bool in_transaction() const;
  // The history table: made when missing, read at open, one row per box.
  static bool open_history(sqlite3* db, std::vector<BoxRecord>& out, std::int64_t& last_id,
                           std::vector<std::string>& repairs, std::string& error);
  bool insert_box(std::size_t index);
  void log_state() const;

  std::string path_;
  sqlite3* db_ = nullptr;
  int lock_fd_ = -1;
  FileId id_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* insert_box_ = nullptr;
  Map values_;
  std::vector<Node*> dirty_;  // map nodes keep their address, so these stay valid
  std::vector<BoxRecord> history_;
  std::size_t history_saved_ = 0;  // the records before this one are committed
  std::int64_t history_id_gap_ = 0;  // row id of record i is i + 1 + this: the rows left out at open
  bool history_table_ = false;     // false when the file could not be given the table (read-only)
  bool broken_ = false;       // the open transaction failed: commit() writes every dirty key again
  std::string last_error_;
  std::string unwritable_;  // why nothing can be saved in this run; empty when commits may succeed
};

}  // namespace arena
