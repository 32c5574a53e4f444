/*
 * Checks how JSON screen files become element trees: what the loader builds, how it reports bad
 * input, and when a kept compact form may stand in for the files. Text goes through load_screen,
 * or a whole folder through load_screens, into a SceneTree that the tests query by slash-separated
 * paths. Whole trees are compared with difference(), so the equality tests are only as strict as
 * its list of fields. KeepingAssets holds files and kept results in memory, and the tests using it
 * depend on the order of their loads, since each load may add an entry that later counts include.
 */
#include "engine/screens.hpp"

#include <gtest/gtest.h>

#include <map>

#include "harness.hpp"
#include "platform/files/folder_assets.hpp"
#include "platform/headless/memory_assets.hpp"

namespace {

using arena::ElementKind;
using arena::MissingElement;
using arena::SceneTree;
using arena::ScreenFileError;

TEST(Screens, EveryShippedScreenLoadsAndBindsWithNothingMissing) {
  arena::testing::Harness h;
  // Fatal on failure, because the lookups below need a booted game.
  ASSERT_NO_THROW(h.boot());
  // Repeated rows come from templates: 46 of each, named by id, with their children.
  auto& owned = h.at("skirmer_scene/list/containter/owned");
  // The same roster fills two containers from separate templates, so a new roster entry changes
  // both counts.
  auto& closed = h.at("skirmer_scene/list/containter/closed_skirmers_container");
  EXPECT_EQ(owned.children().size(), 46u);
  EXPECT_EQ(closed.children().size(), 46u);
  EXPECT_NE(owned.find("Oz Mandro/Power_points_slider/Fill Area/Fill"), nullptr);
  EXPECT_NE(closed.find("4-Pod"), nullptr);
}

// at() throws where find() would give null, and the message has to carry the path asked for.
TEST(Screens, BindingAnElementTheDesignLacksNamesItsPath) {
  SceneTree tree;
  arena::load_screen(tree, R"({"root": {"name": "main_scene", "children": [{"name": "a", "kind": "text"}]}})", "t.json");
  try {
    tree.at("main_scene/a/b");
    // Reached only if at() did not throw. FAIL records the failure and returns from the test.
    FAIL() << "expected a missing element";
  } catch (const MissingElement& e) {
    EXPECT_NE(std::string(e.what()).find("main_scene/a/b"), std::string::npos) << e.what();
  }
  // A lookup that starts from an element names both the relative path and the element it started
  // from.
  try {
    tree.at("main_scene").at("person skils/Power_points_slider");
    FAIL() << "expected a missing element";
  } catch (const MissingElement& e) {
    EXPECT_NE(std::string(e.what()).find("\"person skils/Power_points_slider\" under \"main_scene\""), std::string::npos)
        << e.what();
  }
}

// One inline design covers templates, rectangles, bindings, animations and clamping, so each
// expectation can be read against the JSON above it.
TEST(Screens, ElementsCarryTheirDesign) {
  SceneTree tree;
  arena::load_screen(tree, R"({
    "templates": {"row": {"name": "row {n}", "kind": "button", "on_press": "x.y", "arg": {"text": "v{i}"}}},
    "root": {"name": "r", "distance": 105, "layer": 3, "children": [
      {"name": "Free box", "kind": "button", "rect": [10, 20, 300, 100], "tag": "box", "on_press": "box_opening.pressed_main_menu_box", "arg": "self",
       "animations": {"tap": {"duration": 0.8, "loop": true, "keys": [{"t": 0.4, "scale": 1.1}, {"t": 0}]}}},
      {"name": "bar", "kind": "slider", "min": 0, "max": 20, "value": 30, "active": false},
      {"name": "rows", "children": [{"repeat": "row", "count": 3}]}
    ]}})", "t.json");
  auto& root = *tree.root("r");
  EXPECT_FALSE(root.in_front());
  EXPECT_EQ(root.layer(), 3);
  auto& box = root.at("Free box");
  EXPECT_EQ(box.kind(), ElementKind::button);
  EXPECT_EQ(box.tag(), "box");
  // A file's y runs downward and the tree's upward, so a rect starting at 10, 20 lands at 10, -20.
  EXPECT_EQ(box.local_position(), (arena::Vec3{10, -20, 0}));
  EXPECT_EQ(box.size(), (arena::Vec2{300, 100}));
  EXPECT_EQ(box.binding().operation, "box_opening.pressed_main_menu_box");
  // The bare string "self" is a keyword that selects the element, unlike the object form with
  // "text" used in the template.
  EXPECT_EQ(box.binding().arg, arena::Binding::Arg::self);
  ASSERT_EQ(box.animations().at("tap").keys.size(), 2u);
  EXPECT_FLOAT_EQ(box.animations().at("tap").keys[0].t, 0);  // keys sorted by time
  auto& bar = root.at("bar");
  EXPECT_FALSE(bar.active());
  EXPECT_FLOAT_EQ(bar.value(), 20);  // a slider keeps its value inside its range
  ASSERT_EQ(root.at("rows").children().size(), 3u);
  // In a repeat, {n} counts from 1 and {i} from 0, so the third of three copies is "row 3" with
  // the argument "v2".
  EXPECT_EQ(root.at("rows/row 3").binding().text, "v2");
}

TEST(Screens, BadFilesAreReportedWithFileAndPath) {
  struct Case {
    const char* json;
    // Looked for anywhere in the message, so a case may leave out the file name or the start of
    // the path.
    const char* expected;
  };
  // Some cases stand at numeric or structural edges. 1e999 does not fit a double and is reported
  // as invalid JSON. The template that repeats itself must end at the depth limit instead of
  // recursing without end. The count 4294967297 is 2^32 + 1, which would pass as 1 if it were cut
  // to 32 bits before the range check.
  const Case cases[] = {
      {"{", "bad.json: not valid JSON"},
      {R"({"root": {"name": "r", "rect": [1e999, 0, 1, 1]}})", "bad.json: not valid JSON"},
      {R"({"root": {"name": "r", "kind": []}})", "bad.json: a value of the wrong type"},
      {R"({"templates": {"t": {"name": "x", "children": [{"repeat": "t", "count": 1}]}},
          "root": {"name": "r", "children": [{"repeat": "t", "count": 1}]}})", "nest more than 64 deep"},
      {R"({"templates": {"t": {"name": "x${i}"}}, "root": {"name": "r", "children": [{"repeat": "t", "count": 4294967297}]}})",
       "r: a repeat needs \"for\": \"roster\" or a \"count\" from 0 to 1000"},
      {R"({"root": {"name": "r", "children": [{"name": "a", "colour": [1, 0, 0]}]}})", "bad.json: r/a: unknown key \"colour\""},
      {R"({"root": {"name": "r", "children": [{"name": "a", "kind": "knob"}]}})", "r/a: unknown kind \"knob\""},
      {R"({"root": {"name": "r", "children": [{"name": "a", "tint": [2, 0, 0]}]}})", "r/a: \"tint\" values lie from 0 to 1"},
      {R"({"root": {"name": "r", "children": [{"name": "a"}, {"name": "a"}]}})", "r: two children named \"a\""},
      {R"({"root": {"name": "r", "children": [{"repeat": "nope", "count": 2}]}})", "r: no template named \"nope\""},
      {R"({"root": {"name": "r", "children": [{"name": "b", "on_press": "nodot"}]}})", "r/b: \"on_press\" names controller.operation"},
      {R"({"root": {"name": "r", "children": [{"name": "b", "style": {"font": 3}}]}})", "r/b: unknown style key \"font\""},
      {R"({"screen": {}})", "bad.json: needs a \"root\" element"},
  };
  // A text past the limit names its element; one at the limit loads.
  const std::string at_limit(arena::screen_text_limit, 'x'), past_limit(arena::screen_text_limit + 1, 'x');
  // 1 << 20 is 1048576, the length the second message must report in full.
  const std::string huge(1 << 20, 'x');
  const std::string long_texts[] = {
      R"({"root": {"name": "r", "children": [{"name": "a", "text": ")" + past_limit + R"("}]}})",
      R"({"root": {"name": "r", "children": [{"name": "a", "text": ")" + huge + R"("}]}})",
      R"({"root": {"name": "r", "children": [{"name": "b", "on_press": "x.y", "arg": {"text": ")" + past_limit + R"("}}]}})",
      R"({"root": {"name": ")" + past_limit + R"("}})",
  };
  // Paired by index with long_texts. The 4097 fixes the limit at 4096 bytes, so changing
  // screen_text_limit means changing these strings too.
  const char* long_expected[] = {"bad.json: r/a: \"text\" is 4097 bytes long", "bad.json: r/a: \"text\" is 1048576 bytes long",
                                 "bad.json: r/b: \"arg\" is 4097 bytes long", "\"name\" is 4097 bytes long"};
  for (std::size_t i = 0; i < std::size(long_texts); ++i) {
    SceneTree tree;
    try {
      arena::load_screen(tree, long_texts[i], "bad.json");
      // Unlike FAIL, this records the failure and lets the remaining cases run.
      ADD_FAILURE() << "loaded a text past the limit: " << long_expected[i];
    } catch (const ScreenFileError& e) {
      EXPECT_NE(std::string(e.what()).find(long_expected[i]), std::string::npos) << e.what();
    }
  }
  SceneTree fits;
  // The limit is inclusive: a text of exactly that length loads and comes back uncut.
  EXPECT_EQ(arena::load_screen(fits, R"({"root": {"name": "r", "text": ")" + at_limit + R"("}})", "ok.json").text(), at_limit);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // A new tree for each case, since most of them use the same root name and a tree refuses a
    // second root of one name.
    SceneTree tree;
    try {
      arena::load_screen(tree, c.json, "bad.json");
      ADD_FAILURE() << "loaded a bad file";
    } catch (const ScreenFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

// Everything a screen file gives an element, and its children's, in order; "" when alike.
std::string difference(const arena::Element& a, const arena::Element& b) {
  // The answer is the path in the first tree of the first mismatch, depth first, with a parent's
  // own fields checked before its children.
  const std::string at = a.path();
  // Compared field by field, so a field added to Style must be added here as well, or its loss in
  // the compact form would go unnoticed.
  auto same_style = [](const arena::Style& x, const arena::Style& y) {
    return x.fill == y.fill && x.outline == y.outline && x.text_outline == y.text_outline && x.radius == y.radius &&
           x.font_size == y.font_size && x.bold == y.bold && x.align == y.align && x.wrap == y.wrap && x.shrink == y.shrink &&
           x.fill_bar == y.fill_bar && x.track == y.track && x.horizontal == y.horizontal && x.max_length == y.max_length &&
           x.modal == y.modal && x.grid_columns == y.grid_columns && x.grid_cell == y.grid_cell && x.grid_padding == y.grid_padding &&
           x.grid_centre == y.grid_centre && x.grow == y.grow;
  };
  // The equal sizes checked first let both iterators advance together with only one end test.
  // Names are compared at each step, so the same animation under another name is a difference.
  auto same_animations = [](const arena::Element& x, const arena::Element& y) {
    const auto& p = x.animations();
    const auto& q = y.animations();
    if (p.size() != q.size()) return false;
    for (auto i = p.begin(), j = q.begin(); i != p.end(); ++i, ++j) {
      if (i->first != j->first || i->second.duration != j->second.duration || i->second.loop != j->second.loop ||
          i->second.keys.size() != j->second.keys.size())
        return false;
      // The key counts were found equal just above, so k is valid in both lists.
      for (std::size_t k = 0; k < i->second.keys.size(); ++k) {
        const auto &u = i->second.keys[k], &v = j->second.keys[k];
        if (u.t != v.t || u.offset != v.offset || u.scale != v.scale || u.alpha != v.alpha || u.rotation != v.rotation) return false;
      }
    }
    return true;
  };
  const auto& ba = a.binding();
  const auto& bb = b.binding();
  // Numbers are compared exactly, without a tolerance: a value that is merely close after a round
  // trip is a difference.
  if (a.name() != b.name() || a.kind() != b.kind() || a.tag() != b.tag() || a.active() != b.active() ||
      a.distance() != b.distance() || a.text() != b.text() || a.text_color() != b.text_color() || a.picture() != b.picture() ||
      a.tint() != b.tint() || a.min() != b.min() || a.max() != b.max() || a.value() != b.value() ||
      a.interactable() != b.interactable() || a.enabled() != b.enabled() || a.local_position() != b.local_position() ||
      a.local_scale() != b.local_scale() || a.size() != b.size() || a.anchor() != b.anchor() || a.pivot() != b.pivot() ||
      a.animation_enabled() != b.animation_enabled() || a.layer() != b.layer() || !same_style(a.style(), b.style()) ||
      !same_animations(a, b) || ba.operation != bb.operation || ba.arg != bb.arg || ba.number != bb.number || ba.text != bb.text)
    return at;
  // Checked before the loop, which indexes both lists by the first one's size. The suffix tells a
  // differing child count from a differing field.
  if (a.children().size() != b.children().size()) return at + " (children)";
  for (std::size_t i = 0; i < a.children().size(); ++i)
    if (auto d = difference(*a.children()[i], *b.children()[i]); !d.empty()) return d;
  return "";
}

// Roots are compared by index, so load_screens must also add them in the order in which list()
// names the files.
TEST(Screens, TheScreensReadTogetherEqualTheScreensReadOneByOne) {
  const arena::FolderAssets shipped{ARENA_ASSETS_DIR};
  SceneTree together, one_by_one;
  arena::load_screens(together, shipped);
  for (const auto& name : shipped.list("screens"))
    if (name.ends_with(".json")) arena::load_screen(one_by_one, *shipped.read(name), name);
  ASSERT_EQ(together.roots().size(), one_by_one.roots().size());
  // Two empty trees would be equal as well, so this makes sure that screens were really read.
  ASSERT_GT(together.roots().size(), 10u);
  for (std::size_t i = 0; i < together.roots().size(); ++i)
    EXPECT_EQ(difference(*together.roots()[i], *one_by_one.roots()[i]), "") << "root " << i;
  // The check itself sees a difference.
  one_by_one.roots()[0]->children()[0]->set_tint({0.5f, 0.5f, 0.5f, 1});
  // Without this, a difference() that always returned "" would pass the loop above.
  EXPECT_NE(difference(*together.roots()[0], *one_by_one.roots()[0]), "");
}

// Each case drops the files that were reported before it, so that the next bad one becomes the
// first.
TEST(Screens, OfSeveralBadFilesTheFirstByNameIsReported) {
  arena::MemoryAssets assets;
  assets.files["screens/10_a.json"] = R"({"root": {"name": "a"}})";
  assets.files["screens/20_b.json"] = R"({"root": {"name": "b", "kind": "knob"}})";
  // The fault comes after 200,000 spaces, so it is found late in a long text, yet it must still be
  // reported ahead of the clash in 40_a.json.
  assets.files["screens/30_big.json"] = R"({"root": {"name": "c", "children": [)" + std::string(200000, ' ') + "{]}}";
  // Valid by itself. It fails only because 10_a.json already gave a root named "a".
  assets.files["screens/40_a.json"] = R"({"root": {"name": "a"}})";
  struct Case {
    std::vector<std::string> drop;
    const char* expected;
  };
  const Case cases[] = {{{}, "20_b.json: b: unknown kind"},
                        {{"screens/20_b.json"}, "30_big.json: not valid JSON"},
                        {{"screens/20_b.json", "screens/30_big.json"}, "40_a.json: a second root named \"a\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Works on a copy, so the files dropped here are present again for the next case.
    arena::MemoryAssets some = assets;
    for (const auto& d : c.drop) some.files.erase(d);
    SceneTree tree;
    try {
      arena::load_screens(tree, some);
      ADD_FAILURE() << "loaded bad files";
    } catch (const ScreenFileError& e) {
      // rfind from position 0 matches only at the start, so the message must open with the file's
      // name, without its folder.
      EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
    }
  }
}

// Assets that keep what the game made of them, as the desktop's keep it in the cache folder.
class KeepingAssets final : public arena::Assets {
 public:
  explicit KeepingAssets(const arena::Assets& from) : files(from) {}
  std::optional<std::string> read(std::string_view name) const override { return files.read(name); }
  std::vector<std::string> list(std::string_view folder) const override { return files.list(folder); }
  std::string where() const override { return "kept"; }
  // An unknown key gives nullopt, which sends the loader back to the files. An entry that is
  // present but empty is still returned, and the loader has to reject it.
  std::optional<std::string> made(std::string_view key) const override {
    ++asked;
    const auto it = kept.find(std::string(key));
    if (it == kept.end()) return std::nullopt;
    return it->second;
  }
  // Overwrites an entry of the same key, which is how a damaged one gets replaced. The interface
  // is const, hence the mutable map.
  void keep(std::string_view key, std::string_view bytes) const override { kept[std::string(key)] = std::string(bytes); }
  // Tests change these files in place between loads to see whether the key follows.
  arena::MemoryAssets files;
  mutable std::map<std::string, std::string> kept;
  mutable int asked = 0;
};

TEST(Screens, WhatWasMadeAtAnEarlierStartEqualsWhatTheFilesMake) {
  const KeepingAssets assets(arena::FolderAssets{ARENA_ASSETS_DIR});
  SceneTree read, made;
  arena::load_screens(read, assets);
  // All the screens together make a single entry, not one per file.
  ASSERT_EQ(assets.kept.size(), 1u);
  // Finds the entry kept by the load above, so this tree comes from the compact form. Swapping the
  // two loads would swap their roles.
  arena::load_screens(made, assets);
  ASSERT_EQ(made.roots().size(), read.roots().size());
  for (std::size_t i = 0; i < read.roots().size(); ++i) EXPECT_EQ(difference(*read.roots()[i], *made.roots()[i]), "") << "root " << i;
  // Every field goes through: a tree with none at its default comes back the same.
  SceneTree odd;
  // The reference points into odd, which has to outlive it. A new field that screen files can set
  // needs a value other than its default here and a line in difference(), or the round trip would
  // not notice its loss.
  arena::Element& e = arena::load_screen(odd, R"({"root": {"name": "r", "kind": "slider", "tag": "t", "active": false,
      "rect": [1, 2, 3, 4], "anchor": [0.5, 0.25], "pivot": [1, 0], "scale": [2, 3], "text": "a {b}", "text_color": [0.1, 0.2, 0.3],
      "picture": "coins", "tint": [0.4, 0.5, 0.6, 0.7], "min": 2, "max": 9, "value": 4, "interactable": false, "enabled": false,
      "animation_enabled": false, "layer": 3, "distance": 105, "on_press": "a.b", "arg": {"text": "x"},
      "style": {"fill": [1, 0, 0], "outline": [0, 1, 0], "text_outline": [0, 0, 1], "radius": 5, "font_size": 20, "bold": true,
                "wrap": true, "shrink": false, "bar": [0.3, 0.3, 0.3], "track": [0.6, 0.6, 0.6], "horizontal": true, "modal": true,
                "max_length": 12, "align": "right", "grow": 7, "grid": {"columns": 3, "cell": [10, 20], "padding": [1, 2], "centre": true}},
      "animations": {"pop": {"duration": 0.3, "loop": true, "keys": [{"t": 0.1, "offset": [1, 2], "scale": 1.5, "alpha": 0.5,
                     "rotation": 9}]}},
      "children": [{"name": "c", "on_press": "c.d", "arg": 7}, {"name": "d", "on_press": "c.e", "arg": "self"}]}})",
                                          "odd.json");
  // Goes through the compact form directly, without any assets or key.
  const auto back = arena::read_compact_screens(arena::compact_screens(odd));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(difference(e, *back[0]), "");
  // Shows that the comparison can fail for this element, by setting it against an unrelated
  // screen.
  EXPECT_NE(difference(e, *arena::read_compact_screens(arena::compact_screens(read))[0]), "");
}

TEST(Screens, WhatWasMadeIsTakenOnlyForTheSameFilesAndWhole) {
  KeepingAssets assets(arena::FolderAssets{ARENA_ASSETS_DIR});
  SceneTree first;
  arena::load_screens(first, assets);
  ASSERT_EQ(assets.kept.size(), 1u);
  const std::string key = assets.kept.begin()->first;
  // Loads the current files into a new tree and returns the first root's difference, a bar and the
  // number of roots. With ten roots, an equal tree would give "|10".
  auto load = [&] {
    SceneTree t;
    arena::load_screens(t, assets);
    return difference(*first.roots()[0], *t.roots()[0]) + "|" + std::to_string(t.roots().size());
  };
  const std::string same = "|" + std::to_string(first.roots().size());
  // Damaged, cut short or with more after it: the files are read again, to the same tree.
  const std::string good = assets.kept[key];
  // Half of the bytes, one byte too many, four 0xff bytes that shift everything after them, and
  // nothing at all.
  for (const std::string& bad : {good.substr(0, good.size() / 2), good + "x", std::string("\xff\xff\xff\xff") + good, std::string()}) {
    assets.kept[key] = bad;
    // The load must neither throw nor give a partial tree. The next check also needs the compact
    // form to come out byte for byte the same each time it is made.
    EXPECT_EQ(load(), same);
    EXPECT_EQ(assets.kept[key], good) << "read again and kept again";
  }
  // A changed file or a changed name is another key: never the old tree.
  std::string& text = assets.files.files.begin()->second;
  // Finds the first brace after "root" and inserts just behind it, so the tag lands in the root
  // element itself.
  text.insert(text.find('{', text.find("\"root\"")) + 1, R"("tag": "changed", )");
  SceneTree changed;
  arena::load_screens(changed, assets);
  // The old entry stays beside the new one, so from here on the counts add up.
  EXPECT_EQ(assets.kept.size(), 2u);
  EXPECT_EQ(changed.roots()[0]->tag(), "changed");
  // So is one letter changed where the file keeps its length.
  text[text.find("\"changed\"") + 1] = 'C';
  SceneTree recased;
  arena::load_screens(recased, assets);
  EXPECT_EQ(assets.kept.size(), 3u);
  EXPECT_EQ(recased.roots()[0]->tag(), "Changed");
  // And the last byte, read apart when the length is not a multiple of eight: a space for a newline.
  do text += ' ';
  while (text.size() % 8 != 1);
  // The loop above adds at least one space and stops at a length of 8k + 1, so exactly one byte is
  // left over after the groups of eight. Trailing spaces are valid JSON, and this load keeps the
  // fourth entry.
  SceneTree spaced;
  arena::load_screens(spaced, assets);
  text.back() = '\n';
  // Taken after the load with the trailing space, so only the newline's entry can raise the count.
  const std::size_t before = assets.kept.size();
  SceneTree respaced;
  arena::load_screens(respaced, assets);
  EXPECT_EQ(assets.kept.size(), before + 1);
  // Copied before the erase, which destroys the string that text refers to. text must not be used
  // after that.
  const std::string moved = assets.files.files.begin()->second;
  assets.files.files.erase(assets.files.files.begin());
  assets.files.files["screens/11_renamed.json"] = moved;
  SceneTree renamed;
  arena::load_screens(renamed, assets);
  // The six are the shipped files, "changed", "Changed", the trailing space, the trailing newline
  // and the renamed file. The damaged entries added none, as they were replaced under their own
  // key.
  EXPECT_EQ(assets.kept.size(), 6u);
}

}  // namespace
