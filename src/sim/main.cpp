// economy-sim: many players of the real game, headless and seeded, on every core.
// See --help.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/new_file.hpp"
#include "platform/files/folder_assets.hpp"
#include "platform/headless/memory_assets.hpp"
#include "sim/chart.hpp"
#include "sim/economy.hpp"

namespace {

using arena::sim::Player;
using arena::sim::Strategy;

// Printed as it stands. The defaults quoted here are copies of those in Strategy and at the top of
// main(), so a change to one needs the other.
const char* help = R"(Usage: economy-sim [OPTION]...
Plays many players of Crate Opener Arena, each on the real game headless and seeded,
following one strategy day after day, and reports how the economy plays out.

  --players N       players (default 1000)
  --days D          days each plays (default 60)
  --free N          free boxes from the main menu a day (default 10)
  --battles N       plays a day (default 10)
  --buy KINDS       paid boxes bought whenever affordable: both (default), middle, mega or none
  --no-shop         skip the daily shop's free box and ultimate box
  --no-tracks       claim no trophy road or season pass reward
  --no-upgrades     never upgrade the chosen character
  --seed S          the first player's seed; player i plays with S + i (default 1)
  --threads T       threads (default: every core)
  --csv FILE        one line a player
  --chart FILE.png  characters owned by day
  --assets DIR      the game's assets (default: the ones it was built from)
  --help            show this and exit
Progress shows on standard error while it is a terminal.
)";

// Reads a whole decimal number from lo to hi, both included. stoll() stops at the first stray
// character, so comparing used with the length turns down "12x"; an empty or overflowing text
// throws and comes back as false. out may already be overwritten when the answer is false, so
// callers stop there.
bool number(const std::string& s, long long lo, long long hi, long long& out) {
  try {
    std::size_t used = 0;
    out = std::stoll(s, &used);
    return used == s.size() && out >= lo && out <= hi;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// Exit status is 2 for a bad command line, 1 when a game throws or an output file can't be
// written, and 0 otherwise.
int main(int argc, char** argv) {
  Strategy strategy;
  // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1.
  long long players = 1000, seed = 1, threads = std::max(1u, std::thread::hardware_concurrency());
  std::string csv_file, chart_file, assets_dir = ARENA_ASSETS_DIR;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i past it, so that the loop doesn't
    // read it as an option itself. False when the option came last.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    const auto bad = [&](const std::string& why) {
      std::cerr << "economy-sim: " << why << "\nTry 'economy-sim --help'.\n";
      return 2;
    };
    if (a == "--help") {
      std::cout << help;
      return 0;
    } else if (a == "--players") {
      if (!value(v) || !number(v, 1, 100000000, players)) return bad("--players wants a count of 1 or more");
    } else if (a == "--days") {
      if (!value(v) || !number(v, 1, 100000, n)) return bad("--days wants a count of 1 or more");
      strategy.days = static_cast<int>(n);
    } else if (a == "--free") {
      if (!value(v) || !number(v, 0, 1000, n)) return bad("--free wants a count from 0 to 1000");
      strategy.free_boxes = static_cast<int>(n);
    } else if (a == "--battles") {
      if (!value(v) || !number(v, 0, 1000, n)) return bad("--battles wants a count from 0 to 1000");
      strategy.battles = static_cast<int>(n);
    } else if (a == "--buy") {
      if (!value(v) || (v != "both" && v != "middle" && v != "mega" && v != "none")) return bad("--buy is both, middle, mega or none");
      strategy.buy_middle = v == "both" || v == "middle";
      strategy.buy_mega = v == "both" || v == "mega";
    } else if (a == "--no-shop") {
      strategy.daily_shop = false;
    } else if (a == "--no-upgrades") {
      strategy.upgrade = false;
    } else if (a == "--no-tracks") {
      strategy.claim_tracks = false;
    } else if (a == "--seed") {
      // The cap leaves room for seed + i in a signed 64-bit number: 2^62 plus at most 100 million
      // players stays well under 2^63.
      if (!value(v) || !number(v, 0, (1ll << 62), seed)) return bad("--seed wants a whole number");
    } else if (a == "--threads") {
      if (!value(v) || !number(v, 1, 4096, threads)) return bad("--threads wants a count of 1 or more");
    } else if (a == "--csv") {
      if (!value(csv_file) || csv_file.empty()) return bad("--csv needs a file");
    } else if (a == "--chart") {
      if (!value(chart_file) || chart_file.empty()) return bad("--chart needs a file");
    } else if (a == "--assets") {
      if (!value(assets_dir) || assets_dir.empty()) return bad("--assets needs a folder");
    } else {
      return bad("unknown option \"" + a + "\"");
    }
  }

  // Read once, shared by every thread: no file is opened while they play.
  const arena::FolderAssets folder(assets_dir);
  const arena::MemoryAssets assets(folder);
  // Sized before the threads start and not resized after: a worker writes only the element whose
  // index it drew, so no lock is needed and the order is by player whatever the thread timing.
  std::vector<Player> results(static_cast<std::size_t>(players));
  std::atomic<long long> next{0}, done{0};
  std::atomic<bool> failed{false};
  std::string failure;
  const auto began = std::chrono::steady_clock::now();
  auto worker = [&] {
    // fetch_add() gives an index to one thread only. On a full run the counter ends above players,
    // because a thread leaves on an index that is too high. After a failure the other threads
    // finish the player in hand and stop.
    for (long long i; (i = next.fetch_add(1)) < players && !failed;) {
      try {
        results[static_cast<std::size_t>(i)] = arena::sim::play(strategy, static_cast<std::uint64_t>(seed + i), assets);
      } catch (const std::exception& e) {
        // exchange() returns the earlier value, so only the first thread to fail writes the
        // message; it is read after the joins, when no worker is left to write it.
        if (!failed.exchange(true)) failure = e.what();
      }
      ++done;
    }
  };
  std::vector<std::thread> pool;
  const long long used = std::min(threads, players);
  for (long long t = 0; t < used; ++t) pool.emplace_back(worker);
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  while (terminal && done < players && !failed) {
    const long long d = done;
    // A bar of 40 cells: 250 of 1000 players give 40 * 250 / 1000 = 10 filled and 30 dots.
    const int filled = static_cast<int>(40 * d / players);
    std::fprintf(stderr, "\r[%s%s] %lld/%lld players", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(40 - filled), '.').c_str(), d, players);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  // results and failure may be read only after the workers have ended.
  for (auto& t : pool) t.join();
  if (terminal) std::fprintf(stderr, "\r%60s\r", "");
  if (failed) {
    std::cerr << "economy-sim: the game stopped: " << failure << "\n";
    return 1;
  }
  // Taken before the report and the files, so the rates cover play alone. 1000 players in 50 s on
  // 8 threads make 20.0 a second and 2.50 per thread.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  std::cout << arena::sim::report(strategy, results);
  char timing[160];
  std::snprintf(timing, sizeof timing, "\n%lld players in %.1f s on %lld threads: %.1f players a second, %.2f a second per thread\n",
                players, seconds, used, static_cast<double>(players) / seconds,
                static_cast<double>(players) / seconds / static_cast<double>(used));
  std::cout << timing;
  int rc = 0;
  if (!csv_file.empty()) {
    const std::string text = arena::sim::csv(results);
    // The callback gets an open descriptor and a temporary name, and an empty string back means
    // success. The CSV goes through the descriptor, the chart below through the name.
    const auto write = [&](int fd, const std::string&) {
      return arena::desktop::write_all(fd, text) ? std::string() : "cannot write " + csv_file;
    };
    // A failed CSV sets the exit status but doesn't stop the chart below from being drawn.
    if (const auto e = arena::desktop::write_new_file(csv_file, 0644, write); !e.empty()) {
      std::cerr << "economy-sim: " << e << "\n";
      rc = 1;
    }
  }
  if (!chart_file.empty()) {
    const std::string title = std::to_string(players) + " players, " + std::to_string(strategy.days) + " days";
    const auto draw = [&](int, const std::string& temp) { return arena::sim::write_chart(temp, results, title); };
    if (const auto e = arena::desktop::write_new_file(chart_file, 0644, draw); !e.empty()) {
      std::cerr << "economy-sim: " << e << "\n";
      rc = 1;
    }
  }
  return rc;
}
