// The culling of the road's and the pass's long tracks: which sections each window
// of positions shows and hides, that positions on a bound or between windows change
// nothing, and that a player scrolling end to end never sees a hidden section.
#include <gtest/gtest.h>

#include <vector>

#include "track_session.hpp"

namespace {

using namespace arena::testing;

struct Window {
  float lo, hi;
};

// The windows in order; window j hides j - 1, shows j and j + 2 and hides j + 3,
// and the window before window 0 only shows section 1.
const std::vector<Window> road_windows{
    {14300, 14500}, {12600, 12800}, {10750, 10950}, {8900, 9100},    {7200, 7400},    {5350, 5550},
    {3400, 3600},   {1550, 1750},   {-350, -150},   {-2200, -2000},  {-4100, -3900},  {-5950, -5750},
    {-7850, -7650}, {-9700, -9500}, {-11550, -11350}, {-13450, -13250}};
const std::vector<Window> pass_windows{{4100, 4200}, {2700, 2800}, {1400, 1500}, {0, 100},
                                       {-1200, -1100}, {-2500, -2400}, {-3800, -3700}};

// What window `w` (0 for the one before window 0) does to `sections` sections:
// 1 shown, 0 hidden, -1 left alone.
std::vector<int> rule(int w, int sections) {
  std::vector<int> out(static_cast<std::size_t>(sections), -1);
  auto set = [&](int s, int v) {
    if (s >= 0 && s < sections) out[static_cast<std::size_t>(s)] = v;
  };
  if (w == 0) {
    set(1, 1);
    return out;
  }
  const int j = w - 1;
  set(j - 1, 0);
  set(j, 1);
  set(j + 2, 1);
  set(j + 3, 0);
  return out;
}

struct Track {
  const char* screen;
  std::string_view view;
  const std::vector<Window>* windows;
  int sections;
  std::vector<std::string> parts;  // per section, the elements it stands for
};

std::vector<Track> tracks() {
  return {{"RoadScene", road_view, &road_windows, 17, {"part_"}},
          {"PassScene", pass_view, &pass_windows, 7, {"top_", "bot_", "mid_"}}};
}

std::string section(std::string_view view, const std::string& part, int i) {
  return std::string(view) + "/content/" + part + std::to_string(i);
}

void set_all(Harness& h, const Track& t, bool on) {
  for (int i = 0; i < t.sections; ++i)
    for (const auto& p : t.parts) h.at(section(t.view, p, i)).set_active(on);
}

// Shown sections by number, checking that every element of a section agrees.
std::vector<int> shown_sections(Harness& h, const Track& t) {
  std::vector<int> out;
  for (int i = 0; i < t.sections; ++i) {
    const bool on = h.at(section(t.view, t.parts[0], i)).active();
    for (const auto& p : t.parts) EXPECT_EQ(h.at(section(t.view, p, i)).active(), on) << p << i;
    if (on) out.push_back(i);
  }
  return out;
}

// Places the content at position x, as the culling reads it.
void place(Harness& h, const Track& t, float x) {
  arena::Element& v = h.at(t.view);
  const arena::Element& content = v.at("content");
  v.set_scroll({content.local_position().x - x, 0});
}

TEST(Culling, EachWindowShowsAndHidesItsSections) {
  for (const Track& t : tracks()) {
    SCOPED_TRACE(t.screen);
    Harness h;
    h.boot();
    h.at(t.screen).set_active(true);
    for (std::size_t w = 0; w < t.windows->size(); ++w) {
      SCOPED_TRACE(testing::Message() << "window " << w);
      const Window win = (*t.windows)[w];
      const auto expected = rule(static_cast<int>(w), t.sections);
      for (const float x : {win.lo + 1, (win.lo + win.hi) / 2, win.hi - 1}) {
        for (const bool start : {false, true}) {
          set_all(h, t, start);
          place(h, t, x);
          h.frames(2);
          const auto shown = shown_sections(h, t);
          for (int i = 0; i < t.sections; ++i) {
            const bool on = std::find(shown.begin(), shown.end(), i) != shown.end();
            const int want = expected[static_cast<std::size_t>(i)];
            EXPECT_EQ(on, want == -1 ? start : want == 1) << "section " << i << " at " << x;
          }
        }
      }
    }
  }
}

TEST(Culling, APositionOnABoundOrBetweenWindowsChangesNothing) {
  for (const Track& t : tracks()) {
    SCOPED_TRACE(t.screen);
    Harness h;
    h.boot();
    h.at(t.screen).set_active(true);
    std::vector<float> positions;
    for (std::size_t w = 0; w < t.windows->size(); ++w) {
      const Window win = (*t.windows)[w];
      positions.push_back(win.lo);
      positions.push_back(win.hi);
      if (w + 1 < t.windows->size()) positions.push_back((win.lo + (*t.windows)[w + 1].hi) / 2);
    }
    for (const float x : positions) {
      place(h, t, x);  // getting there may pass windows; staying there changes nothing
      h.frames(2);
      for (const bool start : {false, true}) {
        set_all(h, t, start);
        h.frames(2);
        EXPECT_EQ(shown_sections(h, t).size(), start ? static_cast<std::size_t>(t.sections) : 0u) << x;
      }
    }
  }
}

TEST(Culling, NothingChangesWhileTheTrackIsClosed) {
  for (const Track& t : tracks()) {
    SCOPED_TRACE(t.screen);
    Harness h;
    h.boot();
    ASSERT_FALSE(h.at(t.screen).active());
    set_all(h, t, true);
    place(h, t, ((*t.windows)[3].lo + (*t.windows)[3].hi) / 2);
    h.frames(2);
    EXPECT_EQ(shown_sections(h, t).size(), static_cast<std::size_t>(t.sections));
  }
}

// A flick that carries the position over whole windows in one check leaves the
// sections as a slow scroll over the same stretch does, in either direction.
TEST(Culling, AJumpOverWindowsAppliesEachOfThemInTurn) {
  struct Case {
    float from, to;
    std::vector<int> shown;  // starting with every section hidden
  };
  const Case cases[] = {
      {11800, 8000, {2, 3, 4}},   // over windows 1 and 2 toward the end
      {11800, 5500, {4, 5, 6}},   // into window 4 past windows 1 to 3
      {8000, 11800, {1, 2, 3}},   // back over windows 2 and 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    const Track t = tracks()[0];
    Harness fast, slow;
    for (Harness* h : {&fast, &slow}) {
      h->boot();
      h->at(t.screen).set_active(true);
      place(*h, t, c.from);
      h->frames(2);
      set_all(*h, t, false);
    }
    place(fast, t, c.to);
    fast.frames(2);
    const float step = c.to < c.from ? -20.f : 20.f;
    for (float x = c.from; (step < 0 ? x > c.to : x < c.to); x += step) {
      place(slow, t, x);
      slow.frames(2);
    }
    place(slow, t, c.to);
    slow.frames(2);
    EXPECT_EQ(shown_sections(fast, t), shown_sections(slow, t));
    EXPECT_EQ(shown_sections(fast, t), c.shown);
  }
}

// Scrolls a track from its start to its end and back, a finger's step a frame, and
// checks at every step that every section the view shows any of is shown.
void sweep(const Track& t, float step, const std::vector<int>& at_end, const std::vector<int>& back_at_start) {
  SCOPED_TRACE(t.screen);
  Harness h;
  h.boot();
  h.at(t.screen).set_active(true);
  const std::vector<int> at_start = shown_sections(h, t);
  EXPECT_EQ(at_start, (std::vector<int>{0, 1})) << "the screen starts with its first sections";
  arena::Element& view = h.at(t.view);
  const float end = arena::clamp_scroll(view, {1e9f, 0}).x;
  int problems = 0;
  auto check_view = [&] {
    const arena::Layout layout(h.game().tree());
    const arena::Rect seen = layout.rect(view);
    for (int i = 0; i < t.sections; ++i) {
      const arena::Rect r = layout.rect(h.at(section(t.view, t.parts[0], i)));
      const bool in_view = !r.intersect(seen).empty() && r.intersect(seen).w > 1;
      if (in_view && !h.at(section(t.view, t.parts[0], i)).active() && problems++ < 5)
        ADD_FAILURE() << "section " << i << " is in view but hidden at scroll " << view.scroll().x;
    }
  };
  for (float s = 0; s < end;) {
    s = std::min(end, s + step);
    view.set_scroll({s, 0});
    h.frames(2);
    check_view();
  }
  EXPECT_EQ(shown_sections(h, t), at_end);
  for (float s = end; s > 0;) {
    s = std::max(0.f, s - step);
    view.set_scroll({s, 0});
    h.frames(2);
    check_view();
  }
  EXPECT_EQ(shown_sections(h, t), back_at_start);
}

TEST(Culling, ScrollingTheRoadEndToEndLeavesTheLastThreeSectionsAndNeverShowsAGap) {
  // Back at the start, window 0 has shown sections 0 to 2.
  sweep(tracks()[0], 60, {14, 15, 16}, {0, 1, 2});
}

TEST(Culling, ScrollingThePassEndToEndLeavesTheLastSectionsAndNeverShowsAGap) {
  sweep(tracks()[1], 40, {5, 6}, {0, 1, 2});
}

// Flicks: each step of the scroll crosses one or more whole windows in a single check.
TEST(Culling, FlickingTheRoadEndToEndNeverShowsAGap) { sweep(tracks()[0], 4000, {14, 15, 16}, {0, 1, 2}); }
TEST(Culling, FlickingThePassEndToEndNeverShowsAGap) { sweep(tracks()[1], 1700, {5, 6}, {0, 1, 2}); }

TEST(Culling, TheRoadIsCheckedOnFixedStepsAndThePassOnFrames) {
  Harness h;
  h.boot();
  const auto all = tracks();
  for (const Track& t : all) {
    h.at(t.screen).set_active(true);
    set_all(h, t, false);
  }
  place(h, all[0], 9000);
  place(h, all[1], 50);
  // From the start into window 2 at once: as a scroll over windows 0 to 2 would leave them.
  h.game().frame(0.005);  // a frame shorter than a fixed step
  EXPECT_TRUE(shown_sections(h, all[0]).empty());
  EXPECT_EQ(shown_sections(h, all[1]), (std::vector<int>{2, 3, 4}));
  h.game().frame(0.016);
  EXPECT_EQ(shown_sections(h, all[0]), (std::vector<int>{2, 3, 4}));
  EXPECT_FLOAT_EQ(h.game().TrophyRoadOptimization.possition, 9000);
  EXPECT_FLOAT_EQ(h.game().SkirmPassOptimization.possition, 50);
}

}  // namespace
