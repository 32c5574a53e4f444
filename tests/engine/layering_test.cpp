// The floors of the source tree: the game library reaches the outside only through
// the platform interfaces, and nothing includes a floor above its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// ARENA_SOURCE_DIR must come from the build as a string literal. The tests read the sources from
// disk when they run, and paths in their results are relative to this folder.
const fs::path src = fs::path(ARENA_SOURCE_DIR) / "src";

struct Source {
  std::string path;
  std::string text;
};

// Reads each .cpp and .hpp file whole into memory. A folder that does not exist makes the iterator
// throw, so a mistyped name fails the test instead of quietly yielding no files. Directory order
// is unspecified, so callers must not rely on the order of the result.
std::vector<Source> sources_under(const std::vector<std::string>& dirs, bool recursive) {
  std::vector<Source> out;
  for (const auto& d : dirs) {
    auto add = [&](const fs::directory_entry& e) {
      const auto ext = e.path().extension();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) return;
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      out.push_back({fs::relative(e.path(), src).string(), ss.str()});
    };
    if (recursive) {
      for (const auto& e : fs::recursive_directory_iterator(src / d)) add(e);
    } else {
      for (const auto& e : fs::directory_iterator(src / d)) add(e);
    }
  }
  return out;
}

// The game library: the platform interfaces (not their implementations), the engine,
// the subsystems and the assembly.
std::vector<Source> game_library() {
  // Not recursive, which leaves out subfolders such as platform/headless and platform/files.
  auto out = sources_under({"platform"}, false);
  // The loop keeps the returned vector alive until it ends, so its elements can be moved out
  // rather than copied.
  for (auto& s : sources_under({"engine", "core", "boxes", "collection", "battle", "tracks", "features", "l10n",
                                "services", "game"},
                               true))
    out.push_back(std::move(s));
  return out;
}

// Searches line by line, so a pattern cannot match across a line break. Comments and strings are
// searched like code.
std::vector<std::string> matches(const std::vector<Source>& files, const std::regex& re) {
  std::vector<std::string> hits;
  for (const auto& f : files) {
    std::istringstream lines(f.text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n)
      if (std::regex_search(line, re)) hits.push_back(f.path + ":" + std::to_string(n) + ": " + line);
  }
  return hits;
}

// No hits give "", so comparing with "" passes on none and otherwise prints each offending line in
// the failure message.
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

// Guards the other checks, which would pass on an empty list of files.
TEST(Layering, TheGameLibraryIsWhereWeThinkItIs) {
  const auto files = game_library();
  EXPECT_GT(files.size(), 20u);
  EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const Source& s) { return s.path == "boxes/box_opening.cpp"; }));
}

TEST(Layering, TheGameLibraryNeitherDrawsNorOpensFiles) {
  const auto files = game_library();
  EXPECT_EQ(joined(matches(files, std::regex(R"(#\s*include\s*[<"]SDL|#\s*include\s*[<"]sqlite)"))), "");
  // The optional [io] covers std::ifstream, std::ofstream and std::fstream, while
  // std::stringstream stays allowed.
  EXPECT_EQ(joined(matches(files, std::regex(R"(std::[io]?fstream|fopen\s*\(|std::filesystem|#\s*include\s*<(filesystem|fstream)>)"))),
            "");
}

// Each room and the rooms it may include, besides itself: the README's table.
struct Room {
  std::string dir;
  std::vector<std::string> may_include;
};

// Must stay above rooms, which copies it during initialization in order of definition. These seven
// may include one another.
const std::vector<std::string> subsystems = {"boxes", "collection", "battle", "tracks", "features", "l10n", "services"};

// Takes a by value, so the caller's list is left alone: three names with the seven subsystems give
// ten.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Only direct includes are judged. app, for instance, may not name core itself, though engine,
// which it may include, can.
const std::vector<Room> rooms = {
    {"platform", {}},
    {"core", {"platform"}},
    {"engine", {"platform", "core"}},
    {"boxes", with({"platform", "core", "engine"}, subsystems)},
    {"collection", with({"platform", "core", "engine"}, subsystems)},
    {"battle", with({"platform", "core", "engine"}, subsystems)},
    {"tracks", with({"platform", "core", "engine"}, subsystems)},
    {"features", with({"platform", "core", "engine"}, subsystems)},
    {"l10n", with({"platform", "core", "engine"}, subsystems)},
    {"services", with({"platform", "core", "engine"}, subsystems)},
    {"game", with({"platform", "core", "engine"}, subsystems)},
    {"art", {"platform", "core"}},
    {"desktop", with({"platform", "core", "engine", "game", "art"}, subsystems)},
    {"app", {"platform", "engine", "game", "desktop"}},
    {"sim", with({"platform", "core", "engine", "game", "desktop"}, subsystems)},
};

// The project's includes of one room that name a room it may not include.
std::vector<std::string> upward_includes(const Room& room) {
  // Captures the first folder of a quoted include: "core/profile.hpp" gives core. A name without a
  // slash, such as "harness.hpp", does not match and is passed over.
  static const std::regex include(R"(#\s*include\s*"([a-z0-9_]+)/)");
  std::vector<std::string> hits;
  for (const auto& f : sources_under({room.dir}, true)) {
    std::istringstream lines(f.text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      // A folder that the table does not know is in no list either, so including it counts as a
      // hit.
      if (target == room.dir ||
          std::find(room.may_include.begin(), room.may_include.end(), target) != room.may_include.end())
        continue;
      hits.push_back(f.path + ":" + std::to_string(n) + ": " + line);
    }
  }
  return hits;
}

TEST(Layering, NothingIncludesARoomAbove) {
  for (const auto& room : rooms) {
    SCOPED_TRACE(room.dir);
    EXPECT_EQ(joined(upward_includes(room)), "");
  }
  // Every room of the tree is in the table, so a new one cannot slip past it.
  for (const auto& e : fs::directory_iterator(src)) {
    // Files lying directly in src belong to no room.
    if (!e.is_directory()) continue;
    const auto name = e.path().filename().string();
    EXPECT_TRUE(std::any_of(rooms.begin(), rooms.end(), [&](const Room& r) { return r.dir == name; })) << name;
  }
}

// The table sees only the first folder of an include, and both rooms may include platform, so the
// headless part needs a check of its own.
TEST(Layering, TheFrontEndStandsOnTheRealPlatformOnly) {
  EXPECT_EQ(joined(matches(sources_under({"desktop", "app"}, true), std::regex(R"(#include "platform/headless/)"))), "");
}

}  // namespace
