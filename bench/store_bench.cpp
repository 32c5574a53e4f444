// What one frame's save costs on the desktop store, next to the same work done on bare SQLite and to
// the in-memory store the tests use. The argument is the number of keys written in the frame.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "desktop/sqlite_store.hpp"
#include "platform/headless/memory_store.hpp"

namespace {

namespace fs = std::filesystem;

// Owns a fresh folder for one benchmark run and deletes it with its contents at the end of scope.
// Declare it before the store that lives in it: locals are destroyed in reverse order, so the
// store goes first and the folder after.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "arena-store-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place. On failure path_ stays empty, which is
    // what ok() reports.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // A copy would delete the same folder a second time, while the other owner may still be using
  // it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  bool ok() const { return !path_.empty(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// About the size of a played profile: three keys per character and the currencies and tracks.
std::vector<std::string> profile_keys() {
  // 46 characters times 3 keys, plus the 8 below, make 146.
  std::vector<std::string> keys;
  for (int i = 0; i < 46; ++i) {
    const std::string id = "Character " + std::to_string(i);
    keys.push_back(id);
    keys.push_back(id + "lvl");
    keys.push_back(id + "cups");
  }
  for (const char* key : {"coins", "gems", "box", "cups", "time", "NextTropyhLvlToOPen", "passPoints", "passLvl"})
    keys.emplace_back(key);
  return keys;
}

// The keys a frame writes, cycling through the profile.
std::vector<std::string> frame_keys(int count) {
  const auto all = profile_keys();
  std::vector<std::string> keys;
  // A stride of 7 spreads the writes over the profile. It shares no factor with 146, so keys
  // repeat only when count passes 146. For i = 1 it picks index 7, "Character 2lvl"; for i = 21,
  // 147 wraps to index 1.
  for (int i = 0; i < count; ++i) keys.push_back(all[static_cast<std::size_t>(i * 7) % all.size()]);
  return keys;
}

void BM_StoreWriteCommit(benchmark::State& state) {
  TempDir dir;
  auto opened = arena::SqliteStore::open(dir.file("profile.sqlite3"));
  if (!dir.ok() || !opened.store) {
    state.SkipWithError("cannot open the profile");
    return;
  }
  arena::SqliteStore& store = *opened.store;
  // Fills the whole profile before timing, so the timed writes change keys already there.
  for (const auto& key : profile_keys()) store.set_int(key, 0);
  store.commit();
  const auto keys = frame_keys(static_cast<int>(state.range(0)));
  std::int32_t value = 0;
  for (auto _ : state) {
    ++value;  // a new value each time: rewriting the same one is skipped by the store
    for (const auto& key : keys) store.set_int(key, value);
    if (!store.commit()) {
      state.SkipWithError(store.last_error().c_str());
      break;
    }
  }
  // Items are keys, not frames: 1000 iterations at argument 10 count as 10000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreWriteCommit)->Arg(1)->Arg(10)->MinTime(0.2);

// The same schema, journal settings and statements, without the store around them.
void BM_BareSqliteUpsertCommit(benchmark::State& state) {
  TempDir dir;
  sqlite3* db = nullptr;
  if (!dir.ok() || sqlite3_open(dir.file("bare.sqlite3").c_str(), &db) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, so it is closed here too; closing
    // null does nothing.
    sqlite3_close(db);
    state.SkipWithError("cannot open the database");
    return;
  }
  sqlite3_exec(db,
               "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
               "CREATE TABLE profile(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, int_value INTEGER, "
               "text_value TEXT) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* upsert = nullptr;
  // The persistent flag tells SQLite that these statements will be kept and reused many times.
  sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
  sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
  sqlite3_prepare_v3(db,
                     "INSERT INTO profile(key, kind, int_value, text_value) VALUES(?1, 0, ?2, NULL) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
                     "text_value = excluded.text_value",
                     -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  // SQLITE_STATIC makes SQLite keep the pointer without copying the text. That holds because the
  // step finishes before the call returns, and the next call binds a new key before stepping.
  auto write = [&](const std::string& key, int value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, value);
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    return rc == SQLITE_DONE;
  };
  auto run = [](sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  };

  // The && chain stops at the first failure, so a null statement is never stepped. The seeding is
  // one transaction.
  bool ok = begin != nullptr && commit != nullptr && upsert != nullptr && run(begin);
  for (const auto& key : profile_keys()) ok = ok && write(key, 0);
  ok = ok && run(commit);
  const auto keys = frame_keys(static_cast<int>(state.range(0)));
  int value = 0;
  for (auto _ : state) {
    if (!ok) break;
    ++value;
    ok = run(begin);
    for (const auto& key : keys) ok = ok && write(key, value);
    ok = ok && run(commit);
  }
  // The message is read before the statements are finalized and the database closed, while it
  // still describes the failure.
  if (!ok) state.SkipWithError(sqlite3_errmsg(db));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // sqlite3_close refuses while statements are open, so they go first; finalizing null is
  // harmless.
  for (sqlite3_stmt* s : {begin, commit, upsert}) sqlite3_finalize(s);
  sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteUpsertCommit)->Arg(1)->Arg(10)->MinTime(0.2);

void BM_MemoryStoreWrite(benchmark::State& state) {
  arena::MemoryStore store;
  for (const auto& key : profile_keys()) store.set_int(key, 0);
  const auto keys = frame_keys(static_cast<int>(state.range(0)));
  std::int32_t value = 0;
  for (auto _ : state) {
    ++value;
    for (const auto& key : keys) store.set_int(key, value);
    // Makes the compiler treat the writes as seen, so it cannot drop them.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MemoryStoreWrite)->Arg(1)->Arg(10)->MinTime(0.2);

// Start-up: lock, check and load a played profile.
void BM_StoreOpen(benchmark::State& state) {
  TempDir dir;
  const std::string path = dir.file("profile.sqlite3");
  {
    // The block ends this store's life before the timed loop opens the same path.
    auto opened = arena::SqliteStore::open(path);
    if (!dir.ok() || !opened.store) {
      state.SkipWithError("cannot create the profile");
      return;
    }
    for (const auto& key : profile_keys()) opened.store->set_int(key, 1);
  }
  for (auto _ : state) {
    // The store is destroyed at the end of each pass, so the figure includes closing it.
    auto opened = arena::SqliteStore::open(path);
    if (!opened.store) {
      state.SkipWithError(opened.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(opened.store->get_int("coins"));
  }
}
BENCHMARK(BM_StoreOpen)->MinTime(0.2);

}  // namespace
