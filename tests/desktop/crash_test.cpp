// The real program killed with SIGKILL at random moments of a long play, over and over on one
// profile. After each kill the profile must be whole, one of the states the program saved, and
// playable without any notice. ARENA_CRASH_SEED and ARENA_CRASH_KILLS repeat or stretch a run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/profile.hpp"
#include "core/roster.hpp"
#include "desktop/sqlite_store.hpp"
#include "temp_dir.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using arena::testing::TempDir;
using arena::testing::write_file;
using arena::testing::read_file;
using Value = arena::SqliteStore::Value;

std::set<std::string> lines_of(const std::string& path) {
  std::set<std::string> out;
  std::istringstream in(read_file(path));
  for (std::string line; std::getline(in, line);) out.insert(line);
  return out;
}

struct Child {
  pid_t pid = -1;
  std::string out_file, err_file;
};

// Starts the program off screen, with a stand-in service manager first on its PATH and the
// commit log switched on, without any shell between.
Child start(const TempDir& dir, const std::string& profile, const std::string& script, const std::string& log) {
  const fs::path bin = dir / "service-manager";
  if (!fs::exists(bin)) {
    fs::create_directories(bin);
    for (const char* name : {"systemd-run", "systemctl"}) {
      write_file((bin / name).string(), "#!/bin/sh\nexit 0\n");
      ::chmod((bin / name).c_str(), 0755);
    }
  }
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string kv = *e;
    const std::string key = kv.substr(0, kv.find('='));
    if (key == "SDL_VIDEODRIVER" || key == "SDL_AUDIODRIVER" || key == "PATH" || key == "ARENA_COMMIT_LOG" ||
        key == "XDG_CACHE_HOME")
      continue;
    env.push_back(kv);
  }
  const char* path = std::getenv("PATH");
  env.push_back("PATH=" + bin.string() + (path != nullptr ? ":" + std::string(path) : ""));
  env.emplace_back("SDL_VIDEODRIVER=offscreen");
  env.emplace_back("SDL_AUDIODRIVER=dummy");
  env.push_back("ARENA_COMMIT_LOG=" + log);
  env.push_back("XDG_CACHE_HOME=" + (dir / "cache").string());
  std::vector<char*> envp;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);

  std::vector<std::string> args{ARENA_PROGRAM, "--profile", profile, "--seed", "7", "--network", "on", "--script", script};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  Child run;
  run.out_file = dir.file("stdout.txt");
  run.err_file = dir.file("stderr.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, run.out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, run.err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int rc = posix_spawn(&run.pid, ARENA_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) run.pid = -1;
  return run;
}

// Waits for the program; its exit status, or -1 when a signal ended it.
int finish(const Child& run) {
  int status = 0;
  ::waitpid(run.pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The profile as the file holds it, read without changing it. Empty when there is no file yet.
struct Snapshot {
  std::string integrity = "ok";
  std::map<std::string, Value> values;
  std::vector<std::pair<std::int32_t, std::string>> boxes;  // the box history: box number and items
  std::string error;
};

Snapshot read_profile(const std::string& path) {
  Snapshot s;
  if (!fs::exists(path)) return s;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    s.error = "cannot open: " + std::string(sqlite3_errmsg(db));
    sqlite3_close(db);
    return s;
  }
  sqlite3_stmt* st = nullptr;
  s.integrity.clear();
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) s.integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  } else {
    s.integrity = sqlite3_errmsg(db);
  }
  if (sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM profile", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      if (sqlite3_column_int(st, 1) == 1) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        s.values[key] = std::string(text == nullptr ? "" : text, sqlite3_column_bytes(st, 3));
      } else {
        s.values[key] = static_cast<std::int32_t>(sqlite3_column_int64(st, 2));
      }
    }
    sqlite3_finalize(st);
  } else {
    // A file created but not yet given its table holds nothing: the same as no file.
    const std::string why = sqlite3_errmsg(db);
    if (why.find("no such table") == std::string::npos) s.error = "cannot read: " + why;
  }
  if (sqlite3_prepare_v2(db, "SELECT box_number, items FROM box_history ORDER BY id", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW)
      s.boxes.emplace_back(sqlite3_column_int(st, 0), reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return s;
}



std::string digest(const std::map<std::string, Value>& values) {
  return arena::SqliteStore::digest({values.begin(), values.end()});
}

std::int32_t int_of(const std::map<std::string, Value>& values, std::string_view key) {
  const auto it = values.find(std::string(key));
  if (it == values.end()) return 0;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v == nullptr ? 0 : *v;
}

// The history holds exactly the boxes credited: "time" steps with each credit in the same commit,
// so box n of the history is the n-th, there are time - 1 of them, and each new character is owned.
std::string history_problem(const Snapshot& s) {
  if (s.values.empty()) return s.boxes.empty() ? "" : "a history without a profile";
  const std::int32_t credited = int_of(s.values, arena::keys::time) - 1;
  if (static_cast<std::int32_t>(s.boxes.size()) != std::max(credited, 0))
    return std::to_string(s.boxes.size()) + " boxes in the history, " + std::to_string(credited) + " credited";
  for (std::size_t i = 0; i < s.boxes.size(); ++i) {
    if (s.boxes[i].first != static_cast<std::int32_t>(i) + 1) return "box " + std::to_string(i + 1) + " is numbered " + std::to_string(s.boxes[i].first);
    const auto items = arena::items_from_text(s.boxes[i].second);
    if (!items) return "box " + std::to_string(i + 1) + " holds " + s.boxes[i].second;
    for (const auto& item : *items)
      if (item.count == -1 && int_of(s.values, arena::keys::level(item.name)) < 1)
        return "box " + std::to_string(i + 1) + " gave " + item.name + ", who is not owned";
  }
  return {};
}

// What a player's profile may hold at any moment; empty when all is well.
std::string out_of_range(const std::map<std::string, Value>& values) {
  if (values.empty()) return {};
  std::string why;
  for (std::string_view key : {arena::keys::coins, arena::keys::gems, arena::keys::cups})
    if (int_of(values, key) < 0) why += " " + std::string(key) + "=" + std::to_string(int_of(values, key));
  std::int64_t trophies = 0;
  for (const auto& c : arena::roster()) {
    const std::int32_t level = int_of(values, arena::keys::level(c.id));
    if (level < 0 || level > 11) why += " " + arena::keys::level(c.id) + "=" + std::to_string(level);
    if (int_of(values, arena::keys::points(c.id)) < 0) why += " points of " + std::string(c.id) + " negative";
    trophies += int_of(values, arena::keys::trophies(c.id));
  }
  if (values.contains(std::string(arena::keys::cups)) && trophies != int_of(values, arena::keys::cups))
    why += " the characters' trophies add up to " + std::to_string(trophies) + ", cups=" +
           std::to_string(int_of(values, arena::keys::cups));
  if (const auto it = values.find(std::string(arena::keys::choosen_skirmer)); it != values.end()) {
    const auto* chosen = std::get_if<std::string>(&it->second);
    if (chosen == nullptr || int_of(values, arena::keys::level(*chosen)) < 1)
      why += " the chosen character " + (chosen == nullptr ? std::string("?") : *chosen) + " is not owned";
  }
  return why;
}

// One round of play through every screen a button reaches from a fresh profile: boxes from the menu
// and the shop, a battle, the character list and details with an upgrade when it is affordable (the
// button does nothing otherwise), the road and the pass.
constexpr const char* round_of_play = R"(press main_scene/box_buttons/Free box
tap-through box_scene/tap_panel
press main_scene/play_panel/play_button
wait 2
press play_scene/back
press main_scene/side_buttons/shop_button
press ShopScene/Shop Free Box
tap-through box_scene/tap_panel
press main_scene/side_buttons/shop_button
press ShopScene/back
press main_scene/skirmers_button
press skirmer_scene/list/containter/owned/Kerra
wait 0.3
press upgrade_skirmers/upgrade_btn
wait 1
press upgrade_skirmers/back_button
press-op skirmers.back_to_main_menu
press main_scene/road_panel/road_button
wait 0.3
press RoadScene/back
press main_scene/pass_panel/pass_button
wait 0.3
press PassScene/back
)";

// A long play from the state the profile is in: consent while it was never given, the paid boxes
// the purse allows, then round after round.
std::string play_from(const std::map<std::string, Value>& values, int rounds) {
  std::string script;
  if (!values.contains(std::string(arena::keys::agree))) script += "press-op ads.agree\n";
  if (int_of(values, arena::keys::coins) >= 200)
    script += "press main_scene/box_buttons/Mid box\ntap-through box_scene/tap_panel\n";
  if (int_of(values, arena::keys::gems) >= 49)
    script += "press main_scene/box_buttons/Mega box\npress confirm/card/yes\ntap-through box_scene/tap_panel\n";
  for (int i = 0; i < rounds; ++i) script += round_of_play;
  return script;
}

unsigned env_number(const char* name, unsigned fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

TEST(CrashTest, EveryKillLeavesASavedStateThatStartsWithoutANotice) {
  const unsigned seed = env_number("ARENA_CRASH_SEED", std::random_device{}());
  const unsigned kills = env_number("ARENA_CRASH_KILLS", 30);
  SCOPED_TRACE("rerun with ARENA_CRASH_SEED=" + std::to_string(seed) + " ARENA_CRASH_KILLS=" + std::to_string(kills));
  std::mt19937 random(seed);
  // The play of 80 rounds takes about a second in the sanitized build: still going at the latest kill.
  std::uniform_int_distribution<int> boot_ms(0, 600), play_ms(0, 400);

  const TempDir dir("arena-crash");
  const std::string profile = dir.file("profile.sqlite3"), script = dir.file("play.script"),
                    quiet = dir.file("quiet.script"), log = dir.file("commits.log");
  write_file(quiet, "wait 0.1\n");

  // The play itself must run to its end, or the kills would land on a program that gave up early.
  {
    write_file(script, play_from({}, 2));
    const TempDir trial("arena-crash-trial");
    const Child run = start(trial, trial.file("p.sqlite3"), script, trial.file("log"));
    ASSERT_GT(run.pid, 0);
    ASSERT_EQ(finish(run), 0) << read_file(run.err_file);
  }

  std::string last = digest({});  // what the profile holds before any run: nothing
  unsigned survived = 0, ended_by_itself = 0, before_open = 0, saves = 0, paid = 0;
  const auto began = std::chrono::steady_clock::now();
  for (unsigned k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k + 1));
    const Snapshot before = read_profile(profile);
    const std::string play = play_from(before.values, 80);
    if (play.find("Mid box") != std::string::npos || play.find("Mega box") != std::string::npos) ++paid;
    write_file(script, play);
    fs::remove(log);
    const Child run = start(dir, profile, script, log);
    ASSERT_GT(run.pid, 0);
    // One kill in five lands while the program starts and opens the profile; the others at a
    // moment of the play, counted from its first save (the second line of the log, after the
    // opened state), since a slow build starts slowly and then plays fast.
    if (random() % 5 == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(boot_ms(random)));
    } else {
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      auto saves_so_far = [&] {
        const std::string text = read_file(log);
        return std::count(text.begin(), text.end(), '\n');
      };
      while (saves_so_far() < 2 && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      std::this_thread::sleep_for(std::chrono::milliseconds(play_ms(random)));
    }
    ::kill(run.pid, SIGKILL);
    if (finish(run) != -1) ++ended_by_itself;

    const Snapshot after = read_profile(profile);
    ASSERT_EQ(after.error, "");
    ASSERT_EQ(after.integrity, "ok");
    std::set<std::string> saved = lines_of(log);
    if (saved.empty()) ++before_open;
    saves += static_cast<unsigned>(saved.size());
    saved.insert(last);  // killed before it had opened the profile
    const std::string now = digest(after.values);
    ASSERT_TRUE(saved.contains(now)) << "the profile (" << now << ") is none of the " << saved.size()
                                     << " states the program saved";
    ASSERT_EQ(out_of_range(after.values), "");
    ASSERT_EQ(history_problem(after), "");

    // Started again, it says nothing about the profile and plays on.
    fs::remove(log);
    const Child again = start(dir, profile, quiet, log);
    ASSERT_GT(again.pid, 0);
    ASSERT_EQ(finish(again), 0) << read_file(again.err_file);
    const std::string said = read_file(again.out_file) + read_file(again.err_file);
    ASSERT_EQ(said, "");
    const Snapshot reopened = read_profile(profile);
    ASSERT_EQ(reopened.integrity, "ok");
    ASSERT_EQ(out_of_range(reopened.values), "");
    ASSERT_EQ(history_problem(reopened), "");
    last = digest(reopened.values);
    ASSERT_TRUE(lines_of(log).contains(last));
    ++survived;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("crash test: seed %u, %u kills survived in %.1f s; %u before the profile was open, %u after the play "
              "had ended, %u distinct states saved, %u plays began with a paid box\n",
              seed, survived, seconds, before_open, ended_by_itself, saves, paid);
}

}  // namespace
