#include "platform/ui.hpp"

#include <gtest/gtest.h>

#include "platform/headless/memory_store.hpp"
#include "platform/headless/random.hpp"

namespace {

using arena::AnimationCall;
using arena::Element;
using arena::ElementKind;

std::unique_ptr<Element> make(const char* name, ElementKind kind = ElementKind::panel) {
  return std::make_unique<Element>(name, kind);
}

TEST(SceneTree, PathsVisibilityAndDistance) {
  arena::SceneTree tree;
  auto& root = tree.add_root(make("skirmer_scene"));
  auto& person = root.add_child(make("person skils"));
  auto& bar = person.add_child(make("Power_points_slider", ElementKind::slider));
  EXPECT_EQ(tree.find("skirmer_scene/person skils/Power_points_slider"), &bar);
  EXPECT_EQ(root.find("person skils/Power_points_slider"), &bar);
  EXPECT_EQ(root.find("person skils/nothing"), nullptr);
  EXPECT_EQ(bar.path(), "skirmer_scene/person skils/Power_points_slider");

  EXPECT_TRUE(bar.active_in_tree());
  root.set_distance(105);  // behind: neither drawn nor pressable
  EXPECT_FALSE(bar.active_in_tree());
  root.set_distance(95);
  person.set_active(false);
  EXPECT_FALSE(bar.active_in_tree());
  EXPECT_TRUE(bar.active());
}

TEST(SceneTree, SliderKeepsItsValueInRange) {
  Element s("s", ElementKind::slider);
  s.set_max(20);
  s.set_value(25);
  EXPECT_FLOAT_EQ(s.value(), 20);
  s.set_min(0);
  s.set_max(10);  // lowering the maximum pulls the value down with it
  EXPECT_FLOAT_EQ(s.value(), 10);
  s.set_min(-5);
  s.set_value(-9);  // a trophy count below zero stands at the bar's minimum
  EXPECT_FLOAT_EQ(s.value(), -5);
}

TEST(SceneTree, AnimationsPlayQueueAndStop) {
  Element e("Skirmer", ElementKind::image);
  e.animations()["Skirmer_appearance"].duration = 1;
  e.animations()["skirmer_to_left"].duration = 0.5f;
  e.queue("Skirmer_appearance");  // nothing playing: starts at once
  e.queue("skirmer_to_left");
  EXPECT_EQ(e.playing(), "Skirmer_appearance");
  e.advance_animation(1.01f);
  EXPECT_EQ(e.playing(), "skirmer_to_left");
  e.advance_animation(0.6f);
  EXPECT_EQ(e.playing(), "");
  e.play("Skirmer_appearance");
  e.set_animation_enabled(false);
  e.advance_animation(5);
  EXPECT_EQ(e.playing(), "Skirmer_appearance");  // a disabled animator holds still
  e.stop();
  EXPECT_EQ(e.playing(), "");
  EXPECT_EQ(e.animation_log().size(), 4u);
  EXPECT_EQ(e.animation_log()[1], (AnimationCall{AnimationCall::Kind::queue, "skirmer_to_left"}));

  // An idle animation queued all session long keeps the log bounded, newest call last.
  for (int i = 0; i < 10000; ++i) e.queue("wait");
  EXPECT_LE(e.animation_log().size(), 256u);
  EXPECT_EQ(e.animation_log().back(), (AnimationCall{AnimationCall::Kind::queue, "wait"}));
}

// The tree moves on exactly the animations that run, whenever they started: before the
// element joined the tree, after, once more after ending, and in a subtree added later.
TEST(SceneTree, AdvancesEveryRunningAnimationAndOnlyThose) {
  arena::SceneTree tree;
  auto root = make("root");
  auto early = make("early");
  early->animations()["spin"].duration = 1;
  early->play("spin");  // before the tree knows it
  Element& e = root->add_child(std::move(early));
  Element& r = tree.add_root(std::move(root));
  r.animations()["pulse"].duration = 0.5f;
  r.play("pulse");
  Element& idle = r.add_child(make("idle"));
  auto late = make("late");
  Element& child = late->add_child(make("child"));
  child.animations()["wave"].duration = 2;
  child.play("wave");
  r.add_child(std::move(late));  // a subtree joining with its animation running

  tree.advance_animations(0.6f);
  EXPECT_EQ(r.playing(), "");
  EXPECT_EQ(e.playing(), "spin");
  EXPECT_FLOAT_EQ(e.animation_time(), 0.6f);
  EXPECT_FLOAT_EQ(child.animation_time(), 0.6f);
  EXPECT_EQ(idle.playing(), "");
  tree.advance_animations(0.6f);
  EXPECT_EQ(e.playing(), "");
  r.play("pulse");  // ended once, started again
  tree.advance_animations(0.2f);
  EXPECT_FLOAT_EQ(r.animation_time(), 0.2f);
  EXPECT_FLOAT_EQ(child.animation_time(), 1.4f);
  tree.advance_animations(1);
  EXPECT_EQ(child.playing(), "");
  EXPECT_EQ(r.playing(), "");
}

TEST(MemoryStore, AbsentValuesAndKinds) {
  arena::MemoryStore s;
  EXPECT_FALSE(s.has("coins"));
  EXPECT_EQ(s.get_int("coins"), 0);
  EXPECT_EQ(s.get_text("nickname"), "");
  s.set_int("coins", 0);
  EXPECT_TRUE(s.has("coins"));  // present even when it holds 0
  s.set_text("coins", "oops");  // a key holds one kind: the text replaces the integer
  EXPECT_EQ(s.get_int("coins"), 0);
  EXPECT_EQ(s.get_text("coins"), "oops");
  s.set_int("Oz Mandrolvl", 3);
  EXPECT_EQ(s.get_int("Oz Mandrolvl"), 3);
  EXPECT_EQ(s.get_int("oz mandrolvl"), 0);  // keys are case-sensitive
}

TEST(Random, SeededSourcesStayInRangeAndScriptedOnesRefuseBadScripts) {
  arena::SeededRandomFactory f(7);
  auto src = f.make();
  int seen[5] = {};
  for (int i = 0; i < 5000; ++i) {
    const int v = src->range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 4);
    ++seen[v];
  }
  for (int n : seen) EXPECT_GT(n, 800);  // every value comes up, about a fifth of the time
  EXPECT_EQ(src->range(3, 3), 3);

  arena::ScriptedRandomFactory s;
  s.push({2, 9});
  auto a = s.make();
  EXPECT_EQ(a->range(0, 4), 2);
  EXPECT_THROW(a->range(0, 4), std::logic_error);  // 9 lies outside the range asked for
  EXPECT_THROW(a->range(0, 4), std::logic_error);  // and the script is now empty
}

// A source renewed in its slot draws what the next new source would have drawn, in place.
TEST(Random, ARenewedSourceDrawsAsANewOneWould) {
  arena::SeededRandomFactory made(11), renewed(11);
  std::unique_ptr<arena::RandomSource> slot;
  const arena::RandomSource* first = nullptr;
  for (int op = 0; op < 5; ++op) {
    auto fresh = made.make();
    renewed.renew(slot);
    ASSERT_NE(slot, nullptr);
    if (op == 0) first = slot.get();
    EXPECT_EQ(slot.get(), first) << "renewed in place, not made again";
    for (int i = 0; i < 20; ++i) ASSERT_EQ(slot->range(0, 1000), fresh->range(0, 1000)) << "operation " << op;
  }
  // A slot holding a source that cannot start again gets a new one.
  arena::ScriptedRandomFactory s;
  s.push({3});
  slot = s.make();
  renewed.renew(slot);
  const int v = slot->range(0, 1000);
  EXPECT_EQ(v, made.make()->range(0, 1000));
  // The scripted factory's sources keep drawing its one script in order.
  s.push({4, 5});
  s.renew(slot);
  EXPECT_EQ(slot->range(0, 9), 3);
  s.renew(slot);
  EXPECT_EQ(slot->range(0, 9), 4);
}

}  // namespace
