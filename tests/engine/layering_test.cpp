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

const fs::path src = fs::path(ARENA_SOURCE_DIR) / "src";

struct Source {
  std::string path;
  std::string text;
};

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
  auto out = sources_under({"platform"}, false);
  for (auto& s : sources_under({"engine", "core", "boxes", "collection", "battle", "tracks", "features", "l10n",
                                "services", "game"},
                               true))
    out.push_back(std::move(s));
  return out;
}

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

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

TEST(Layering, TheGameLibraryIsWhereWeThinkItIs) {
  const auto files = game_library();
  EXPECT_GT(files.size(), 20u);
  EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const Source& s) { return s.path == "boxes/box_opening.cpp"; }));
}

TEST(Layering, TheGameLibraryNeitherDrawsNorOpensFiles) {
  const auto files = game_library();
  EXPECT_EQ(joined(matches(files, std::regex(R"(#\s*include\s*[<"]SDL|#\s*include\s*[<"]sqlite)"))), "");
  EXPECT_EQ(joined(matches(files, std::regex(R"(std::[io]?fstream|fopen\s*\(|std::filesystem|#\s*include\s*<(filesystem|fstream)>)"))),
            "");
}

TEST(Layering, NothingIncludesAFloorAbove) {
  // The engine stands on the platform only; the subsystems never include the assembly.
  EXPECT_EQ(joined(matches(sources_under({"platform"}, false), std::regex(R"(#include "(engine|game|core|boxes)/)"))), "");
  EXPECT_EQ(joined(matches(sources_under({"engine"}, true), std::regex(R"(#include "(game|boxes|collection|battle|tracks|features|l10n|services)/)"))),
            "");
  EXPECT_EQ(joined(matches(sources_under({"core", "boxes", "collection", "battle", "tracks", "features", "l10n", "services"}, true),
                           std::regex(R"(#include "game/)"))),
            "");
  EXPECT_EQ(joined(matches(sources_under({"platform/desktop"}, true), std::regex(R"(#include "platform/headless/)"))), "");
}

}  // namespace
