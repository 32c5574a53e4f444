// The box controllers look their elements up once, in bind(): a path looked up
// on a tap or a frame is work repeated for nothing and a failure found late.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(BoundOnce, TheBoxControllersLookPathsUpOnlyInBind) {
  const std::regex lookup(R"((\.|->|\b)(at|element|find|child)\s*\(\s*")");
  const std::regex bind_opens(R"(^\w[\w:<>\s]*::bind\(\)\s*\{)");
  std::string found;
  int files = 0;
  for (const auto& e : fs::directory_iterator(fs::path(ARENA_SOURCE_DIR) / "src" / "boxes")) {
    if (e.path().extension() != ".cpp") continue;
    ++files;
    std::ifstream in(e.path());
    std::string line;
    bool in_bind = false;
    for (int n = 1; std::getline(in, line); ++n) {
      const bool opens = std::regex_search(line, bind_opens);
      if (opens) in_bind = true;
      if (!in_bind && std::regex_search(line, lookup))
        found += e.path().filename().string() + ":" + std::to_string(n) + ": " + line + "\n";
      // A bind() ends at the first brace in the first column, or on its own line when it is one line.
      if (line == "}" || (opens && line.ends_with("}"))) in_bind = false;
    }
  }
  EXPECT_GT(files, 3);
  EXPECT_EQ(found, "") << "bind these in bind() and keep the Element*";
}

}  // namespace
