// The operations the screens call and the operations the controllers hold agree:
// no button calls what nobody has, and nothing registered is left uncalled unless
// the code itself calls it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "harness.hpp"

namespace {

// Registered so that other controllers (and their tests) can reach them by name,
// but called from code rather than from a button.
const std::set<std::string> called_from_code = {
    "box_opening.PassSimpleBox",  "box_opening.PassMiddleBox", "box_opening.PassMegaBox",
    "box_opening.RoadMiddleBox",  "box_opening.RoadMegaBox",   "box_opening.UltimateBoxOpening",
    "box_opening.ads_box_opening",
};

std::set<std::string> operations_on_screens(const arena::SceneTree& tree) {
  std::set<std::string> out;
  std::vector<const arena::Element*> todo;
  for (const auto& r : tree.roots()) todo.push_back(r.get());
  while (!todo.empty()) {
    const arena::Element* e = todo.back();
    todo.pop_back();
    if (!e->binding().operation.empty()) out.insert(e->binding().operation);
    for (const auto& c : e->children()) todo.push_back(c.get());
  }
  return out;
}

TEST(Operations, EveryScreenCallsAKnownOperation) {
  arena::testing::Harness h;
  auto& g = h.boot();
  for (const auto& op : operations_on_screens(g.tree())) EXPECT_TRUE(g.registry().has(op)) << op;
}

TEST(Operations, EveryRegisteredOperationIsCalledBySomeScreenOrListed) {
  arena::testing::Harness h;
  auto& g = h.boot();
  const auto on_screens = operations_on_screens(g.tree());
  for (const auto& op : g.registry().names())
    EXPECT_TRUE(on_screens.contains(op) || called_from_code.contains(op))
        << op << " is registered but no screen calls it; bind it to a button or list it as called from code";
  for (const auto& op : called_from_code) EXPECT_TRUE(g.registry().has(op)) << op << " is listed but not registered";
}

TEST(Operations, AreListedUnderTheirController) {
  arena::testing::Harness h;
  auto& g = h.boot();
  const auto controllers = g.registry().controllers();
  std::size_t total = 0;
  for (const auto& c : controllers) {
    const auto ops = g.registry().names_of(c);
    EXPECT_FALSE(ops.empty()) << c;
    for (const auto& op : ops) EXPECT_EQ(op.substr(0, c.size() + 1), c + ".") << op;
    total += ops.size();
  }
  EXPECT_EQ(total, g.registry().names().size());
  EXPECT_NE(std::find(controllers.begin(), controllers.end(), "box_opening"), controllers.end());
  // A prefix of a name is not a controller of its own.
  EXPECT_TRUE(g.registry().names_of("box").empty());
}

}  // namespace
