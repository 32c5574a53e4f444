#include "desktop/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>

#include "core/profile.hpp"
#include "desktop/picture_cache.hpp"
#include "harness.hpp"
#include "temp_dir.hpp"
#include "platform/design_check.hpp"

namespace {

namespace fs = std::filesystem;
using arena::Color;
using arena::Element;
using arena::ElementKind;
using arena::Layout;
using arena::desktop::Renderer;

bool near(SDL_Color c, int r, int g, int b, int slack = 6) {
  return std::abs(c.r - r) <= slack && std::abs(c.g - g) <= slack && std::abs(c.b - b) <= slack;
}

// An off-screen window with SDL's software renderer, and the game's fonts.
class Offscreen {
 public:
  Offscreen(int w, int h) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    std::string error;
    const auto files = arena::desktop::find_fonts(error);
    if (!files) throw std::runtime_error(error);
    fonts = std::make_unique<arena::desktop::Fonts>(*files);
    window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (sdl == nullptr) throw std::runtime_error(SDL_GetError());
    renderer = std::make_unique<Renderer>(sdl, *fonts);
  }
  ~Offscreen() {
    renderer.reset();
    fonts.reset();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
  }
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  void draw(const arena::SceneTree& tree, Renderer::Marks marks = {}) {
    renderer->begin_frame();
    renderer->draw(Layout(tree), marks);
    renderer->end_frame();
    read();
  }

  // The pixel at design coordinates, as 0..255 channels.
  SDL_Color at(float x, float y) const {
    const auto& v = renderer->viewport();
    return at_pixel(static_cast<int>(v.x + x * v.scale), static_cast<int>(v.y + y * v.scale));
  }
  SDL_Color at_pixel(int px, int py) const {
    const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  // Distinct colours in a design rectangle, sampled every few pixels.
  std::size_t colours_in(float x, float y, float w, float h) const {
    std::set<std::uint32_t> seen;
    for (float yy = y; yy < y + h; yy += 3)
      for (float xx = x; xx < x + w; xx += 3) {
        const SDL_Color c = at(xx, yy);
        seen.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
      }
    return seen.size();
  }

  // The share of the canvas showing one colour, sampled every few pixels.
  double share_of(int r, int g, int b) const {
    int all = 0, same = 0;
    for (float y = 0; y < 1080; y += 7)
      for (float x = 0; x < 1920; x += 7, ++all) same += near(at(x, y), r, g, b, 1) ? 1 : 0;
    return static_cast<double>(same) / all;
  }

  std::unique_ptr<arena::desktop::Fonts> fonts;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;

 private:
  void read() {
    SDL_GetRendererOutputSize(sdl, &width, &height);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4);
  }
};

std::string show(SDL_Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Where two RGBA frames of a 1280-pixel-wide output differ; empty when they are the same.
std::string differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size()) return "frames of different sizes";
  std::size_t differ = 0, first = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && differ++ == 0) first = i;
  if (differ == 0) return {};
  return std::to_string(differ) + " bytes differ, the first at pixel " + std::to_string((first / 4) % 1280) + ", " +
         std::to_string(first / 4 / 1280);
}

Element& add(Element& parent, const char* name, ElementKind kind, arena::Rect r) {
  Element& e = parent.add_child(std::make_unique<Element>(name, kind));
  e.set_local_position({r.x, -r.y, 0});
  e.set_size(r.w, r.h);
  return e;
}

Element& add_root(arena::SceneTree& tree, const char* name) {
  Element& r = tree.add_root(std::make_unique<Element>(name, ElementKind::panel));
  r.set_size(1920, 1080);
  return r;
}

TEST(Renderer, DrawsWhatTheTreeSays) {
  Offscreen out(960, 540);  // half the design size: one pixel is two units
  arena::SceneTree tree;
  Element& root = add_root(tree, "screen");
  root.style().fill = Color{0, 0, 0, 1};
  add(root, "red", ElementKind::panel, {100, 100, 200, 100}).style().fill = Color{1, 0, 0, 1};
  Element& hidden = add(root, "hidden", ElementKind::panel, {400, 100, 200, 100});
  hidden.style().fill = Color{0, 0, 1, 1};
  hidden.set_active(false);
  Element& tinted = add(root, "tinted", ElementKind::image, {700, 100, 200, 100});
  tinted.style().fill = Color{1, 1, 1, 1};
  tinted.set_tint({0, 1, 0, 0.5f});  // half-transparent green over black

  // A bar a quarter full, its colour from its "Fill", with a caption over it.
  Element& bar = add(root, "bar", ElementKind::slider, {100, 300, 800, 60});
  bar.set_max(20);
  bar.set_value(5);
  bar.style().track = Color{0.2f, 0.2f, 0.2f, 1};
  Element& area = add(bar, "Fill Area", ElementKind::panel, {0, 0, 800, 60});
  add(area, "Fill", ElementKind::image, {0, 0, 800, 60}).set_tint({0, 0, 1, 1});
  add(bar, "slider_text", ElementKind::text, {600, 0, 200, 60}).set_text("5/20");

  // A list whose second row lies below the view: clipped away.
  Element& view = add(root, "list", ElementKind::scroll, {1000, 100, 400, 200});
  view.style().fill = Color{0.5f, 0.5f, 0.5f, 1};
  add(view, "row", ElementKind::panel, {0, 150, 400, 200}).style().fill = Color{1, 1, 0, 1};

  Element& locked = add(root, "locked", ElementKind::button, {100, 500, 200, 100});
  locked.style().fill = Color{0.8f, 0.8f, 0.8f, 1};
  locked.set_interactable(false);
  Element& held = add(root, "held", ElementKind::button, {400, 500, 200, 100});
  held.style().fill = Color{0.8f, 0.8f, 0.8f, 1};
  Element& label = add(root, "label", ElementKind::text, {700, 500, 600, 100});
  label.set_text("Сундук · Sandık");
  label.style().font_size = 60;

  // A screen behind, covering everything: not drawn.
  Element& behind = add_root(tree, "behind");
  behind.style().fill = Color{1, 0, 1, 1};
  behind.set_distance(105);

  Renderer::Marks marks;
  marks.pressed = &held;
  out.draw(tree, marks);
  struct Probe {
    const char* what;
    float x, y;
    int r, g, b;
  };
  const Probe probes[] = {
      {"a panel's fill", 200, 150, 255, 0, 0},
      {"a hidden panel is not drawn", 500, 150, 0, 0, 0},
      {"tint and opacity", 800, 150, 0, 128, 0},
      {"the bar's fill, in its Fill's tint", 150, 330, 0, 0, 255},
      {"the bar past its value shows the track", 500, 330, 51, 51, 51},
      {"a scroll view's ground", 1200, 200, 128, 128, 128},
      {"its content inside the view", 1200, 280, 255, 255, 0},
      {"its content outside the view is clipped", 1200, 330, 0, 0, 0},
      {"a locked button is dimmed", 200, 550, 102, 102, 102},
      {"a pressed button is darker", 500, 550, 147, 147, 147},
  };
  for (const Probe& p : probes) {
    const SDL_Color c = out.at(p.x, p.y);
    EXPECT_TRUE(near(c, p.r, p.g, p.b)) << p.what << ": " << show(c);
  }
  EXPECT_GT(out.colours_in(700, 500, 600, 100), 5u) << "the Cyrillic and Turkish caption is drawn";
  EXPECT_GT(out.colours_in(700, 300, 200, 60), 3u) << "the bar's caption is drawn over it";

  // The design canvas keeps its shape in a window of another shape: bars above and below.
  Offscreen tall(960, 640);
  tall.draw(tree);
  EXPECT_TRUE(near(tall.at_pixel(480, 10), 0, 0, 0)) << "letterbox bar";
  EXPECT_TRUE(near(tall.at(200, 150), 255, 0, 0)) << "the canvas, moved down by the bar";
  EXPECT_FLOAT_EQ(tall.renderer->viewport().y, 50);
}

TEST(Renderer, InputFieldsClipWhatIsTypedAndShowTheCaret) {
  Offscreen out(960, 540);
  arena::SceneTree tree;
  Element& root = add_root(tree, "screen");
  root.style().fill = Color{0, 0, 0, 1};
  Element& name = add(root, "nickname", ElementKind::input, {300, 100, 400, 80});
  name.style().font_size = 40;
  name.set_text("A nickname far longer than its field");
  Element& empty = add(root, "empty", ElementKind::input, {300, 300, 400, 80});
  empty.style().font_size = 40;

  Renderer::Marks marks;
  marks.focused = &empty;
  marks.caret = true;
  out.draw(tree, marks);
  EXPECT_GT(out.colours_in(320, 110, 360, 60), 5u) << "the end of the text shows in the field";
  EXPECT_EQ(out.colours_in(0, 100, 298, 80), 1u) << "the start of the text is cut off, not drawn beside the field";
  // The caret of the empty field stands at its start, a fifth of its height in.
  const float caret_x = 300 + 80 * 0.2f + 3;
  EXPECT_TRUE(near(out.at(caret_x, 340), 255, 255, 255, 40)) << show(out.at(caret_x, 340));
  marks.caret = false;  // the blink's other half
  out.draw(tree, marks);
  EXPECT_FALSE(near(out.at(caret_x, 340), 255, 255, 255, 40));
}

// A button that cannot act looks it, with all that is drawn on it: not interactable, not
// enabled, or wearing the blue sprite of a button with nothing to do yet. A live one under a
// mouse pointer lights up.
TEST(Renderer, AButtonThatCannotActIsGreyWithAllOnIt) {
  Offscreen out(960, 540);
  arena::SceneTree tree;
  Element& root = add_root(tree, "screen");
  root.style().fill = Color{0, 0, 0, 1};
  struct Shown {
    const char* what;
    std::function<void(Element& button, Element& face)> state;
    bool live;
  };
  const Shown states[] = {
      {"live", [](Element&, Element&) {}, true},
      {"not interactable", [](Element& b, Element&) { b.set_interactable(false); }, false},
      {"not enabled", [](Element& b, Element&) { b.set_enabled(false); }, false},
      {"the blue sprite", [](Element&, Element& face) { face.set_picture("upgrade/blue"); }, false},
      {"the blue sprite put away", [](Element&, Element& face) {
         face.set_picture("upgrade/blue");
         face.set_active(false);
       }, true},
  };
  std::vector<Element*> buttons;
  float y = 20;
  for (const Shown& st : states) {
    Element& b = add(root, st.what, ElementKind::button, {100, y, 600, 180});
    Element& face = add(b, "face", ElementKind::image, {0, 0, 600, 180});
    face.set_picture("upgrade/green");
    Element& price = add(b, "price", ElementKind::panel, {400, 40, 100, 100});
    price.style().fill = Color{1, 0.82f, 0.25f, 1};  // gold, as a price's coin
    st.state(b, face);
    buttons.push_back(&b);
    y += 205;
  }
  out.draw(tree);
  const auto grey = [](SDL_Color c) { return std::abs(c.r - c.g) <= 2 && std::abs(c.g - c.b) <= 2; };
  const auto light = [](SDL_Color c) { return arena::relative_luminance({c.r / 255.f, c.g / 255.f, c.b / 255.f, 1}); };
  const SDL_Color live_price = out.at(550, 20 + 90);
  for (std::size_t i = 0; i < std::size(states); ++i) {
    SCOPED_TRACE(states[i].what);
    const float top = 20 + 205 * static_cast<float>(i);
    const SDL_Color price = out.at(550, top + 90);
    if (states[i].live) {
      EXPECT_FALSE(grey(price)) << show(price);
      EXPECT_TRUE(near(price, live_price.r, live_price.g, live_price.b, 2)) << show(price);
    } else {
      EXPECT_TRUE(grey(price)) << "what lies on it goes grey: " << show(price);
      EXPECT_LT(light(price), light(live_price)) << "and darker";
    }
    // The face's picture too, where the price does not cover it.
    if (!buttons[i]->child("face")->active()) continue;
    const SDL_Color face = out.at(200, top + 90);
    EXPECT_EQ(grey(face), !states[i].live) << show(face);
  }

  // Under a mouse pointer the live button lights up; one that cannot act does not.
  const SDL_Color before = out.at(200, 110), idle_before = out.at(200, 20 + 205 + 90);
  Renderer::Marks marks;
  marks.hovered = buttons[0];
  out.draw(tree, marks);
  const SDL_Color lit = out.at(200, 110);
  EXPECT_GT(lit.r + lit.g + lit.b, before.r + before.g + before.b + 30) << show(before) << " to " << show(lit);
  marks.hovered = buttons[1];
  out.draw(tree, marks);
  EXPECT_TRUE(near(out.at(200, 20 + 205 + 90), idle_before.r, idle_before.g, idle_before.b, 1));
}

TEST(Renderer, ScreensDrawInsideTheCanvasAndTheirTextsFit) {
  // Each screen in turn, shown in front of a freshly booted game.
  Offscreen out(1280, 720);
  arena::testing::Harness h;
  h.scripted.fall_back_to_low(true);
  arena::Game& game = h.boot();
  auto& tree = game.tree();
  int top = 0;
  for (const auto& r : tree.roots()) top = std::max(top, r->layer());
  // A folder of its own: other builds run this test at the same time.
  const arena::testing::TempDir temp("arena-screens");
  const fs::path& dir = temp.path();
  ASSERT_FALSE(tree.roots().empty());
  for (const auto& r : tree.roots()) {
    SCOPED_TRACE(r->name());
    const bool active = r->active();
    const float distance = r->distance();
    const int layer = r->layer();
    r->set_active(true);
    r->set_distance(95);
    r->set_layer(top + 1);
    game.frame(arena::testing::frame_seconds);
    out.draw(tree);
    const std::string file = (dir / (r->name() + ".png")).string();
    std::string error;
    ASSERT_TRUE(out.renderer->save_png(file, error)) << error;
    SDL_Surface* back = IMG_Load(file.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 1280);
    EXPECT_EQ(back->h, 720);
    SDL_FreeSurface(back);
    EXPECT_LT(out.share_of(10, 12, 24), 0.5) << "the screen is drawn over the bare canvas";
    arena::DesignCheck check;
    check.measure = out.fonts.get();
    for (const std::string& problem : arena::check_design(tree, check)) ADD_FAILURE() << problem;
    r->set_active(active);
    r->set_distance(distance);
    r->set_layer(layer);
  }
}

}  // namespace

// Frames drawn by draw_changes, as the program's loop draws them: only what changed,
// and nothing at all while nothing does.
class Redraw : public ::testing::Test {
 protected:
  Redraw() : out(1280, 720) {
    out.renderer->keep_pictures_in(&pictures);  // as the program draws: backdrops read from the cache by strips
    h.scripted.fall_back_to_low(true);
    h.store.set_int(arena::keys::agree, 2);  // a returning player: no consent screen over the menu
    h.store.set_text(arena::keys::nickname, "Tess");
    game = &h.boot();
  }

  // One turn of the loop: a frame of the game, then whatever it changed.
  bool turn() {
    game->frame(arena::testing::frame_seconds);
    game->tree().set_pixel_grid(snap ? out.renderer->viewport().scale : 0);  // as the program does
    if (!out.renderer->stale(game->tree(), marks)) return false;
    return out.renderer->draw_changes(game->input().lay_out(), game->tree(), marks);
  }
  // The turns until nothing moves any more; fails when something never stops.
  void settle() {
    for (int i = 0; i < 600; ++i)
      if (!turn() && !game->tree().animating_in_view()) return;
    FAIL() << "still drawing after 10 s";
  }
  std::vector<std::uint8_t> pixels() {
    int w = 0, hh = 0;
    SDL_GetRendererOutputSize(out.sdl, &w, &hh);
    std::vector<std::uint8_t> p(static_cast<std::size_t>(w) * static_cast<std::size_t>(hh) * 4);
    SDL_RenderReadPixels(out.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, p.data(), w * 4);
    return p;
  }
  // What the frames drawn part by part left on screen, against the same frame drawn whole.
  void expect_as_whole(const std::string& when) {
    const auto kept = pixels();
    out.renderer->invalidate();
    out.renderer->draw_changes(game->input().lay_out(), game->tree(), marks);
    const auto whole = pixels();
    EXPECT_EQ(differences(kept, whole), "") << when;
  }
  bool drew(const Element& e) const {
    const auto& d = out.renderer->drawn();
    return std::find(d.begin(), d.end(), &e) != d.end();
  }
  bool drew_below(const Element& root) const {
    for (const Element* e : out.renderer->drawn())
      for (const Element* at = e; at != nullptr; at = at->parent())
        if (at == &root) return true;
    return false;
  }

  arena::testing::TempDir cache{"arena-redraw-cache"};
  arena::desktop::PictureCache pictures{cache.file("pictures"), "redraw"};
  Offscreen out;
  arena::testing::Harness h;
  arena::Game* game = nullptr;
  Renderer::Marks marks;
  bool snap = true;  // scroll offsets on the output's pixels
};

TEST_F(Redraw, AStillScreenDrawsNothing) {
  // The screens a player rests on, each reached as a player would.
  const char* const ways[] = {"", "main_scene/skirmers_button", "main_scene/road_panel/road_button", "main_scene/pass_panel/pass_button",
                              "main_scene/side_buttons/shop_button"};
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    if (*way != '\0') {
      ASSERT_TRUE(h.tap(way));
    }
    settle();
    for (int i = 0; i < 100; ++i) {
      EXPECT_FALSE(turn()) << "frame " << i;
      EXPECT_FALSE(out.renderer->stale(game->tree(), marks)) << "frame " << i;
    }
    // Asked to draw all the same, it draws nothing.
    EXPECT_FALSE(out.renderer->draw_changes(game->input().lay_out(), game->tree(), marks));
    EXPECT_TRUE(out.renderer->drawn().empty());
    const SDL_Rect r = out.renderer->redrawn();
    EXPECT_TRUE(SDL_RectEmpty(&r));
    expect_as_whole("at rest");
    if (*way != '\0') {
      game->input().key(arena::Key::escape);
      settle();
    }
  }
}

TEST_F(Redraw, AChangedTextRedrawsAroundItOnly) {
  settle();
  Element& coins = h.at("main_scene/coins_panel/main_menu_coins_text");
  Element& play = h.at("main_scene/play_panel/play_button");
  coins.set_text(coins.text() + "1");
  EXPECT_TRUE(out.renderer->stale(game->tree(), marks));
  EXPECT_TRUE(turn());
  EXPECT_TRUE(drew(coins));
  EXPECT_FALSE(drew(play)) << "far from the change";
  const SDL_Rect r = out.renderer->redrawn();
  EXPECT_LT(r.w * r.h, 1280 * 720 / 10) << r.x << "," << r.y << " " << r.w << "x" << r.h;
  expect_as_whole("after the text");
  // The same text set again is no change.
  coins.set_text(coins.text());
  EXPECT_FALSE(turn());
  // What a shorter text and a moved or hidden element leave behind is cleared.
  coins.set_text("7");
  EXPECT_TRUE(turn());
  expect_as_whole("a shorter text");
  Element& title = h.at("main_scene/title");
  const arena::Vec3 at = title.local_position();
  title.set_local_position({at.x + 300, at.y - 200, at.z});
  EXPECT_TRUE(turn());
  expect_as_whole("the title moved");
  title.set_active(false);
  EXPECT_TRUE(turn());
  expect_as_whole("the title hidden");
  // A pressed look is a change of the marks alone.
  marks.pressed = &play;
  EXPECT_TRUE(turn());
  EXPECT_TRUE(drew(play));
  EXPECT_FALSE(drew(coins));
  marks.pressed = nullptr;
  EXPECT_TRUE(turn());
  expect_as_whole("after the press");
  // The keys' focus ring, which reaches past its button, moves and goes without a trace.
  for (const char* ringed : {"main_scene/play_panel/play_button", "main_scene/skirmers_button", ""}) {
    marks.key_focus = *ringed != '\0' ? &h.at(ringed) : nullptr;
    EXPECT_TRUE(turn()) << ringed;
    expect_as_whole(std::string("the ring at ") + ringed);
  }
}

TEST_F(Redraw, NothingUnderAnOpaqueScreenIsDrawn) {
  settle();
  // The play screen comes over the menu, which stays in front under it.
  Element& menu = h.at("main_scene");
  ASSERT_TRUE(h.tap("main_scene/play_panel/play_button"));
  ASSERT_TRUE(h.wait_until_pressable("play_scene/back"));
  settle();
  ASSERT_TRUE(menu.active_in_tree());
  out.renderer->invalidate();
  ASSERT_TRUE(turn());
  EXPECT_TRUE(drew(h.at("play_scene")));
  EXPECT_FALSE(drew_below(menu)) << "the play screen hides the whole menu";
  // A see-through screen in front leaves what is under it in view, and drawn.
  game->show_message("A TITLE", "A message over the play.");
  settle();
  out.renderer->invalidate();
  ASSERT_TRUE(turn());
  EXPECT_TRUE(drew(h.at("play_scene")));
  EXPECT_TRUE(drew(h.at("notice")));
  EXPECT_FALSE(drew_below(menu));
  expect_as_whole("the message over the play");
  // Drawn part by part, the covered menu is not drawn either.
  h.at("main_scene/coins_panel/main_menu_coins_text").set_text("12345");
  h.at("notice/card").set_tint({0.9f, 0.9f, 1, 1});
  ASSERT_TRUE(turn());
  EXPECT_FALSE(drew_below(menu));
  expect_as_whole("changes over and under the play");
}

// Whatever the player does, the frames drawn part by part show what a whole frame would.
TEST_F(Redraw, PartsAddUpToTheWholeFrame) {
  settle();
  auto step = [&](const std::string& what, const std::function<void()>& act, int frames) {
    act();
    for (int i = 0; i < frames; ++i) turn();
    expect_as_whole(what);
  };
  step("the list", [&] { ASSERT_TRUE(h.press("main_scene/skirmers_button")); }, 30);
  step("the list scrolled", [&] { game->input().wheel({900, 600}, -3); }, 5);
  step("the list scrolled back", [&] { game->input().wheel({900, 600}, 2); }, 1);
  // Rows gone and back: the list's scroll bar grows and shrinks with them.
  auto rows = [&](bool on) {
    const auto& all = h.at("skirmer_scene/list/containter").children();
    for (std::size_t i = all.size() / 2; i < all.size(); ++i) all[i]->set_active(on);
  };
  step("half the rows hidden", [&] { rows(false); }, 1);
  step("the rows back", [&] { rows(true); }, 1);
  step("back to the menu", [&] { game->input().key(arena::Key::escape); }, 30);
  step("the road", [&] { ASSERT_TRUE(h.tap("main_scene/road_panel/road_button")); }, 30);
  step("the road scrolled", [&] { game->input().wheel({900, 600}, -4); }, 3);
  step("back", [&] { game->input().key(arena::Key::escape); }, 30);
  step("a box bought", [&] { h.tap("main_scene/box_buttons/Free box"); }, 20);
  for (int i = 0; i < 8; ++i) step("the box, later", [] {}, 15);
}

// A scrolled view moves what it kept and draws only what comes into view (its bar and round
// corners too), whatever the step, and what it shows is what a whole frame would show.
TEST_F(Redraw, AScrollStepDrawsOnlyWhatComesIntoView) {
  struct View {
    const char* way;   // the button that opens the screen
    const char* view;  // its scroll view
    double others;     // the share of the view drawn for what lies over it and does not move
  };
  // The pass's top track lies under a see-through lock whose texts are drawn again over it (its
  // opaque button is not).
  const View views[] = {{"main_scene/road_panel/road_button", "RoadScene/road", 0.04},
                        {"main_scene/skirmers_button", "skirmer_scene/list", 0.04},
                        {"main_scene/pass_panel/pass_button", "PassScene/track", 0.06}};
  settle();
  for (const View& v : views) {
    SCOPED_TRACE(v.view);
    ASSERT_TRUE(h.tap(v.way));
    settle();
    Element& view = h.at(v.view);
    const bool across = std::as_const(view).style().horizontal;
    auto offset = [&] {
      const arena::Placed* p = game->input().lay_out().find(view);
      return (across ? p->scrolled.x : p->scrolled.y) * out.renderer->viewport().scale;
    };
    const arena::Placed* p = game->input().lay_out().find(view);
    const SDL_FRect box{p->rect.x * out.renderer->viewport().scale, p->rect.y * out.renderer->viewport().scale,
                        p->rect.w * out.renderer->viewport().scale, p->rect.h * out.renderer->viewport().scale};
    const double side = across ? box.h : box.w, length = across ? box.w : box.h;
    // The step, in the view's own units: wheel notches both ways, small and large, then a fling
    // that eases off over fractions of a pixel.
    std::vector<float> steps{60, 13.7f, -7.3f, 240, -120, 1.1f, -0.4f, 300};
    for (float speed = 90; speed > 0.2f; speed *= 0.8f) steps.push_back(speed);
    int moved = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const double was = offset();
      const arena::Vec2 at = view.scroll();
      view.set_scroll(clamp_scroll(view, across ? arena::Vec2{at.x + steps[i], at.y} : arena::Vec2{at.x, at.y + steps[i]}));
      turn();
      const double by = std::abs(offset() - was);
      const std::string what = "step " + std::to_string(i) + " by " + std::to_string(steps[i]);
      if (by == 0) {
        EXPECT_EQ(out.renderer->moved_area(), 0u) << what;
        continue;
      }
      ++moved;
      EXPECT_GT(out.renderer->moved_area(), 0u) << what;
      // The strip that came in, the bar along the far edge and the corners, and what lies over it.
      const double strip = by * side + 14 * length + 8 * 16 * (16 + by) + v.others * side * length;
      EXPECT_LE(static_cast<double>(out.renderer->redrawn_area()), strip) << what;
      expect_as_whole(what);
    }
    EXPECT_GE(moved, 10);
    // Once the fling has stopped, nothing is drawn.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(turn()) << "frame " << i;
    // Off the pixel grid a step of a fraction of a pixel cannot move what was kept: drawn anew.
    snap = false;
    turn();
    for (const float step : {-0.3f, -13.7f}) {
      const arena::Vec2 at = view.scroll();
      view.set_scroll(clamp_scroll(view, across ? arena::Vec2{at.x + step, at.y} : arena::Vec2{at.x, at.y + step}));
      turn();
      EXPECT_EQ(out.renderer->moved_area(), 0u) << "unsnapped, by " << step;
      expect_as_whole("unsnapped, by " + std::to_string(step));
    }
    snap = true;
    game->input().key(arena::Key::escape);
    settle();
  }
}

TEST_F(Redraw, AnEndedAnimationAndTheCaretAreDrawn) {
  settle();
  // A nudge that ends away from where the title rests: its end puts the title back.
  Element& title = h.at("main_scene/title");
  arena::AnimationDef nudge;
  nudge.duration = 0.2f;
  nudge.keys = {{0, {0, 0}}, {0.2f, {120, 40}}};
  title.animations()["nudge"] = nudge;
  title.play("nudge");
  for (int i = 0; i < 30; ++i) turn();
  EXPECT_TRUE(title.playing().empty());
  expect_as_whole("after the nudge");
  // The caret of a focused field blinks with nothing else changing.
  Element& field = h.at("nickname_scene/card/name_input");
  h.at("nickname_scene").set_active(true);
  settle();
  marks.focused = &field;
  for (const bool lit : {true, false, true}) {
    marks.caret = lit;
    EXPECT_TRUE(turn());
    EXPECT_TRUE(drew(field));
    expect_as_whole(lit ? "the caret lit" : "the caret dark");
  }
}

TEST_F(Redraw, FlyingCoinsAreDrawnAndTheScreenIsStillOnceTheyLand) {
  h.ad_service.rewarded = true;
  ASSERT_TRUE(h.tap("main_scene/side_buttons/shop_button"));
  settle();
  ASSERT_TRUE(h.tap("ShopScene/coinsButton"));
  h.ad_service.fire_reward();
  const Element& layer = h.at("flights");
  int drawn = 0;
  for (int i = 0; i < 20; ++i) {
    turn();
    if (drew_below(layer)) ++drawn;
  }
  EXPECT_GT(drawn, 10) << "the icons are drawn as they fly";
  settle();
  EXPECT_FALSE(game->flights().flying());
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(turn()) << "frame " << i;
  expect_as_whole("once the coins landed");
}

// The window's opaque fills are written by the renderer itself; a renderer over a plain surface
// leaves them to SDL. Every screen, drawn whole by both, is the same pixel for pixel.
TEST_F(Redraw, OwnFillsDrawAsSdlWould) {
  SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(plain, nullptr);
  SDL_Renderer* by_sdl = SDL_CreateSoftwareRenderer(plain);
  ASSERT_NE(by_sdl, nullptr);
  {
    Renderer ref(by_sdl, *out.fonts);
    ref.keep_pictures_in(&pictures);
    const char* const ways[] = {"", "main_scene/skirmers_button", "main_scene/road_panel/road_button",
                                "main_scene/pass_panel/pass_button", "main_scene/side_buttons/shop_button"};
    for (const char* way : ways) {
      SCOPED_TRACE(way);
      if (*way != '\0') {
        ASSERT_TRUE(h.tap(way));
      }
      settle();
      // Scrolled a little, so rows and cards stand across the views' edges, cut by their clips.
      for (const char* path : {"skirmer_scene/list", "PassScene/track"})
        if (Element* view = *way != '\0' ? &h.at(path) : nullptr; view != nullptr && view->active_in_tree())
          view->set_scroll(clamp_scroll(*view, std::as_const(*view).style().horizontal ? arena::Vec2{333, 0} : arena::Vec2{0, 333}));
      settle();
      out.renderer->invalidate();
      ASSERT_TRUE(turn());
      const auto own = pixels();
      ref.resize();
      ref.begin_frame();
      ref.draw(game->input().lay_out(), marks);
      ref.end_frame();
      std::vector<std::uint8_t> theirs(own.size());
      ASSERT_EQ(SDL_RenderReadPixels(by_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, theirs.data(), 1280 * 4), 0);
      EXPECT_EQ(differences(own, theirs), "");
      if (*way != '\0') {
        game->input().key(arena::Key::escape);
        settle();
      }
    }
    // Round corners and a coloured text cut by a clip on their left and top.
    arena::SceneTree tree;
    Element& root = add_root(tree, "screen");
    root.style().fill = Color{0.1f, 0.1f, 0.2f, 1};
    Element& view = add(root, "view", ElementKind::scroll, {300, 200, 800, 500});
    Element& card = add(view, "card", ElementKind::panel, {-37, -29, 300, 200});
    card.style().fill = Color{0.9f, 0.4f, 0.2f, 1};
    card.style().radius = 40;
    Element& text = add(view, "text", ElementKind::text, {-61, 240, 400, 90});
    text.set_text("CUT ON THE LEFT");
    text.set_text_color({0.3f, 0.9f, 0.5f, 0.8f});
    const Layout layout(tree);
    for (Renderer* r : {out.renderer.get(), &ref}) {
      r->begin_frame();
      r->draw(layout, {});
      r->end_frame();
    }
    const auto own = pixels();
    std::vector<std::uint8_t> theirs(own.size());
    ASSERT_EQ(SDL_RenderReadPixels(by_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, theirs.data(), 1280 * 4), 0);
    EXPECT_EQ(differences(own, theirs), "") << "cut by a clip";
  }
  SDL_DestroyRenderer(by_sdl);
  SDL_FreeSurface(plain);
}

// A view scrolled both ways under a see-through veil whose edges and text lie inside it and an
// opaque button across its edge, with content hidden and changed while it moves: the kept
// pixels, moved, add up to a whole frame, and the button's face is not drawn again.
TEST(Renderer, MovedPixelsUnderAVeilAddUpToAWholeFrame) {
  Offscreen out(1280, 720);
  auto pixels = [&] {
    std::vector<std::uint8_t> p(1280 * 720 * 4);
    SDL_RenderReadPixels(out.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, p.data(), 1280 * 4);
    return p;
  };
  for (const bool across : {true, false}) {
    SCOPED_TRACE(across ? "across" : "down");
    arena::SceneTree tree;
    tree.set_pixel_grid(out.renderer->viewport().scale);
    Element& root = add_root(tree, "screen");
    root.style().fill = Color{0.1f, 0.1f, 0.2f, 1};
    Element& view = add(root, "view", ElementKind::scroll, {200, 150, 1200, 700});
    view.style().fill = Color{0.05f, 0.06f, 0.12f, 1};
    view.style().radius = 20;
    view.style().horizontal = across;
    std::vector<Element*> rows;
    for (int i = 0; i < 30; ++i) {
      const float at = static_cast<float>(i) * 150;
      Element& row = add(view, "row", ElementKind::panel, across ? arena::Rect{at, 40, 120, 600} : arena::Rect{40, at, 1100, 120});
      row.style().fill = Color{0.2f + 0.025f * static_cast<float>(i), 0.5f, 0.9f - 0.02f * static_cast<float>(i), 1};
      row.style().radius = 12;
      Element& label = add(row, "label", ElementKind::text, {0, 0, across ? 120.f : 1100.f, 120});
      label.set_text("ROW " + std::to_string(i));
      rows.push_back(&row);
    }
    Element& veil = add(root, "veil", ElementKind::panel, {500, 300, 500, 250});
    veil.style().fill = Color{0, 0, 0, 0.6f};
    veil.style().radius = 16;
    add(veil, "note", ElementKind::text, {0, 0, 500, 250}).set_text("LOCKED");
    // An opaque button across the view's edge: the move leaves what it shows where it is.
    Element& plate = add(root, "plate", ElementKind::button, {300, 700, 600, 200});
    plate.style().fill = Color{0.3f, 0.8f, 0.35f, 1};
    plate.style().radius = 24;
    Element& keep = add(plate, "keep", ElementKind::text, {200, 50, 200, 50});
    keep.set_text("KEEP");
    // And one narrower than some steps, which cut its rows in two.
    add(root, "badge", ElementKind::button, {1100, 400, 60, 60}).style().fill = Color{0.9f, 0.7f, 0.2f, 1};
    Layout layout(tree);
    Renderer::Marks marks;
    out.renderer->invalidate();
    out.renderer->draw_changes(layout, tree, marks);
    int moved = 0, k = 0;
    for (const float step : {37.3f, 150.f, -3.1f, 400.f, -211.7f, 1.f, -60.f, 20.f, -20.f, 15.f, -12.f}) {
      const arena::Vec2 at = view.scroll();
      view.set_scroll(clamp_scroll(view, across ? arena::Vec2{at.x + step, 0} : arena::Vec2{0, at.y + step}));
      if (k == 2) rows[3]->set_active(false);     // gone while the view moves
      if (k == 4) rows[4]->child("label")->set_text("CHANGED");
      if (k == 5) plate.set_tint({0.9f, 0.9f, 1, 1});  // a changed button is drawn again
      if (k == 6) veil.set_local_position({440, -270, 0});  // the veil moves against the view
      if (k == 9) {
        // The keys' ring on a row under the button moves with the row, over the button too.
        for (Element* row : rows)
          if (const arena::Placed* r = layout.find(*row); r != nullptr && r->shown && !r->rect.intersect(layout.find(plate)->rect).empty())
            marks.key_focus = row;
        ASSERT_NE(marks.key_focus, nullptr);
      }
      ++k;
      layout.compute(tree);
      out.renderer->draw_changes(layout, tree, marks);
      moved += out.renderer->moved_area() > 0 ? 1 : 0;
      const auto& drawn = out.renderer->drawn();
      const bool kept_button = std::find(drawn.begin(), drawn.end(), &keep) == drawn.end();
      if (k == 1 || k == 8 || k == 9) {  // steps that changed nothing else
        EXPECT_TRUE(kept_button) << "by " << step;
      }
      const auto kept = pixels();
      out.renderer->invalidate();
      out.renderer->draw_changes(layout, tree, marks);
      const auto whole = pixels();
      EXPECT_EQ(differences(kept, whole), "") << "by " << step;
    }
    EXPECT_GE(moved, 10);
  }
}

// A part that an opaque fill covers whole is drawn from that fill up: nothing under it is drawn,
// the bar of a scroll view holding it still is, and the part shows what a whole frame would.
TEST(Renderer, APartUnderAnOpaqueFillIsDrawnFromThatFillUp) {
  Offscreen out(1280, 720);
  arena::SceneTree tree;
  Element& root = add_root(tree, "screen");
  root.style().fill = Color{0.1f, 0.1f, 0.2f, 1};
  Element& under = add(root, "under", ElementKind::panel, {100, 100, 1700, 900});
  under.style().fill = Color{0.3f, 0.2f, 0.2f, 1};
  Element& view = add(under, "view", ElementKind::scroll, {100, 100, 1400, 700});
  view.style().fill = Color{0.05f, 0.06f, 0.12f, 1};
  view.style().radius = 20;
  Element& row = add(view, "row", ElementKind::panel, {0, 20, 1400, 1600});  // taller than the view: a bar
  row.style().fill = Color{0.2f, 0.5f, 0.8f, 1};
  row.style().radius = 12;
  Element& label = add(row, "label", ElementKind::text, {1100, 200, 400, 80});  // under the bar, cut by the view
  label.set_text("1000");
  Element& edge = add(row, "edge", ElementKind::text, {50, -30, 300, 60});  // across the row's top edge
  edge.set_text("EDGE");
  Layout layout(tree);
  out.renderer->invalidate();
  out.renderer->draw_changes(layout, tree, {});
  auto pixels = [&] {
    std::vector<std::uint8_t> p(1280 * 720 * 4);
    SDL_RenderReadPixels(out.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, p.data(), 1280 * 4);
    return p;
  };
  for (const char* text : {"2000000", "3", "44444"}) {
    SCOPED_TRACE(text);
    label.set_text(text);
    edge.set_text(std::string("EDGE ") + text);
    layout.compute(tree);
    ASSERT_TRUE(out.renderer->draw_changes(layout, tree, {}));
    const auto& drawn = out.renderer->drawn();
    auto drew = [&](const Element& e) { return std::find(drawn.begin(), drawn.end(), &e) != drawn.end(); };
    EXPECT_TRUE(drew(label));
    EXPECT_TRUE(drew(row));
    EXPECT_FALSE(drew(root));
    EXPECT_FALSE(drew(under));
    const auto kept = pixels();
    out.renderer->invalidate();
    out.renderer->draw_changes(layout, tree, {});
    const auto whole = pixels();
    EXPECT_EQ(differences(kept, whole), "");
  }
}

// The kept textures stay within the budget at every moment of a frame, not only at its end:
// a new screen's pictures and texts push out what earlier ones left before they are made,
// whether painted, read from the picture cache or drawn (texts).
TEST(Renderer, TheTextureCacheStaysWithinItsBudgetAtEveryMoment) {
  enum class What { painted, from_the_cache, texts };
  for (const What what : {What::painted, What::from_the_cache, What::texts}) {
    SCOPED_TRACE(static_cast<int>(what));
    arena::testing::TempDir dir("arena-texture-budget");
    arena::desktop::PictureCache cache((dir.path() / "pictures").string(), "v");
    Offscreen out(640, 360);
    if (what == What::from_the_cache) out.renderer->keep_pictures_in(&cache);
    const std::size_t budget = out.renderer->texture_budget();
    ASSERT_EQ(budget, std::size_t{640} * 360 * 2);
    arena::SceneTree tree;
    Element& root = add_root(tree, "screen");
    // Each frame four new tiles of 160 x 90 pixels, or four new lines of some 80 KB: half the
    // budget, so the third frame's push out the first's.
    std::vector<Element*> shown;
    for (int k = 0; k < 4; ++k) {
      const arena::Rect r{480.f * static_cast<float>(k), what == What::texts ? 270.f * static_cast<float>(k) : 0, 480, 270};
      Element& e = add(root, ("part " + std::to_string(k)).c_str(), what == What::texts ? ElementKind::text : ElementKind::image,
                       what == What::texts ? arena::Rect{0, r.y, 1900, 270} : r);
      e.style().font_size = 190;
      e.style().shrink = false;
      shown.push_back(&e);
    }
    for (int pass = 0; pass < (what == What::from_the_cache ? 2 : 1); ++pass)  // the second reads what the first kept
      for (int i = 0; i < 12; ++i) {
        for (int k = 0; k < 4; ++k) {
          const std::string n = std::to_string(4 * i + k);
          if (what == What::texts) {
            shown[static_cast<std::size_t>(k)]->set_text("Count " + n + n);
          } else {
            shown[static_cast<std::size_t>(k)]->set_picture("no such picture " + n);
          }
        }
        out.draw(tree);
        EXPECT_GT(out.renderer->cached_bytes(), budget / 3);
        ASSERT_LE(out.renderer->most_cached_bytes(), budget) << "pass " << pass << ", frame " << i;
      }
    if (what == What::from_the_cache) {
      EXPECT_EQ(cache.hits(), 48);
    }
  }
  // Painting makes room for the painter's own pixels first: what the screen before left goes.
  Offscreen out(640, 360);
  arena::SceneTree tree;
  Element& root = add_root(tree, "screen");
  std::vector<Element*> tiles;
  for (int k = 0; k < 8; ++k) {
    Element& t = add(root, ("tile " + std::to_string(k)).c_str(), ElementKind::image,
                     {480.f * static_cast<float>(k % 4), 270.f * static_cast<float>(k / 4), 480, 270});
    t.set_picture("no such tile " + std::to_string(k));
    tiles.push_back(&t);
  }
  out.draw(tree);
  constexpr std::size_t tile = 160 * 90 * 4;
  EXPECT_EQ(out.renderer->cached_bytes(), 8 * tile);
  for (Element* t : tiles) t->set_active(false);
  add(root, "new", ElementKind::image, {0, 0, 480, 270}).set_picture("no such tile, new");
  out.draw(tree);
  EXPECT_LE(out.renderer->cached_bytes(), out.renderer->texture_budget() - 6 * tile + tile)
      << "room for 16 bytes a pixel of painting and the picture's own";
  // A frame that needs more than the budget keeps its own and nothing else.
  for (const auto& r : root.children()) r->set_active(false);
  Element& small = add(root, "small", ElementKind::image, {0, 0, 300, 300});
  small.set_picture("coins");
  out.draw(tree);
  small.set_active(false);
  add(root, "big", ElementKind::image, {0, 0, 1800, 1000}).set_picture("no such picture, large");
  out.draw(tree);
  EXPECT_EQ(out.renderer->cached_textures(), 1u);
  EXPECT_EQ(out.renderer->cached_bytes(), std::size_t{600} * 333 * 4);
}

// An outlined line is drawn from its outlined picture alone: its glyphs sit where the same
// line without a rim sits.
TEST(Renderer, AnOutlinedLineSitsWhereThePlainOneDoes) {
  Offscreen out(640, 360);
  arena::SceneTree tree;
  Element& root = add_root(tree, "screen");
  root.style().fill = Color{0, 0, 0, 1};
  Element& text = add(root, "text", ElementKind::text, {200, 300, 1500, 300});
  text.set_text("TAP TAP!");
  text.style().font_size = 150;
  text.style().bold = true;
  text.set_text_color({1, 1, 1, 1});
  // The box around the bright pixels, and their count.
  auto bright = [&] {
    int l = out.width, t = out.height, r = -1, b = -1, n = 0;
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        if (out.at_pixel(x, y).r > 128) l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y), ++n;
    return std::array<int, 5>{l, t, r, b, n};
  };
  out.draw(tree);
  const auto plain = bright();
  ASSERT_GT(plain[4], 100);
  text.style().text_outline = Color{0, 0, 0, 1};  // a black rim on black: only the glyphs show
  out.draw(tree);
  const auto outlined = bright();
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(outlined[i], plain[i]) << i;
  EXPECT_NEAR(outlined[4], plain[4], plain[4] / 50);
}

// The sizes share one face per weight, resized as each is asked for: what it draws and
// measures at a size after other sizes is what a face opened at that size alone gives.
TEST(Fonts, OneFaceResizedDrawsAsAFaceOpenedAtTheSize) {
  struct Case {
    int pixels;
    bool bold;
  };
  const Case cases[] = {{12, false}, {36, true}, {71, false}, {120, true}, {1, false}};
  Offscreen out(64, 36);  // SDL and the fonts set up
  const arena::desktop::Fonts& fonts = *out.fonts;
  const std::string line = "Crate Opener Arena: 1,234 gems";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pixels) + (c.bold ? " bold" : ""));
    for (const int other : {20, 50, c.pixels + 1}) {  // the shared face at other sizes first
      int w = 0, h = 0;
      ASSERT_NE(fonts.get(other, c.bold), nullptr);
      TTF_SizeUTF8(fonts.get(other, c.bold), line.c_str(), &w, &h);
    }
    ASSERT_TRUE(fonts.metrics(c.pixels, !c.bold));  // the other weight at the size first
    const auto metrics = fonts.metrics(c.pixels, c.bold);
    TTF_Font* alone = TTF_OpenFont((c.bold ? fonts.files().bold : fonts.files().regular).c_str(), c.pixels);
    ASSERT_NE(alone, nullptr);
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->line_skip, TTF_FontLineSkip(alone));
    EXPECT_EQ(metrics->height, TTF_FontHeight(alone));
    EXPECT_EQ(fonts.line_height(static_cast<float>(c.pixels), c.bold), static_cast<float>(TTF_FontLineSkip(alone)));
    SDL_Surface* shared = TTF_RenderUTF8_Blended(fonts.get(c.pixels, c.bold), line.c_str(), {255, 255, 255, 255});
    SDL_Surface* own = TTF_RenderUTF8_Blended(alone, line.c_str(), {255, 255, 255, 255});
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(shared->w, own->w);
    ASSERT_EQ(shared->h, own->h);
    bool same = true;
    for (int y = 0; y < own->h; ++y)
      same = same && std::memcmp(static_cast<const Uint8*>(shared->pixels) + y * shared->pitch,
                                 static_cast<const Uint8*>(own->pixels) + y * own->pitch, static_cast<std::size_t>(own->w) * 4) == 0;
    EXPECT_TRUE(same);
    SDL_FreeSurface(shared);
    SDL_FreeSurface(own);
    TTF_CloseFont(alone);
  }
  // Two weights of other line heights each keep their own (DejaVu's regular and bold share theirs).
  const fs::path serif_bold = fs::path(fonts.files().bold).parent_path() / "DejaVuSerif-Bold.ttf";
  if (!fs::exists(serif_bold)) GTEST_SKIP() << "no " << serif_bold;
  const arena::desktop::Fonts mixed({fonts.files().regular, serif_bold.string()});
  for (const int pixels : {36, 90}) {
    TTF_Font* regular = TTF_OpenFont(fonts.files().regular.c_str(), pixels);
    TTF_Font* bold = TTF_OpenFont(serif_bold.c_str(), pixels);
    ASSERT_NE(TTF_FontLineSkip(regular), TTF_FontLineSkip(bold));
    EXPECT_EQ(mixed.metrics(pixels, false)->line_skip, TTF_FontLineSkip(regular));
    EXPECT_EQ(mixed.metrics(pixels, true)->line_skip, TTF_FontLineSkip(bold));
    TTF_CloseFont(regular);
    TTF_CloseFont(bold);
  }
}

// A screen whose textures were dropped for another looks as it did when it comes back: its
// pictures read from the picture cache or painted again, its texts drawn again.
TEST(Renderer, AScreenWhoseTexturesWereDroppedLooksAsBefore) {
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "with the picture cache" : "painted");
    arena::testing::TempDir dir("arena-dropped-textures");
    arena::desktop::PictureCache cache((dir.path() / "pictures").string(), "v");
    Offscreen out(640, 360);
    if (kept) out.renderer->keep_pictures_in(&cache);
    arena::SceneTree tree;
    Element& a = add_root(tree, "a");
    a.style().fill = Color{0.1f, 0.12f, 0.3f, 1};
    add(a, "coins", ElementKind::image, {100, 100, 300, 300}).set_picture("coins");
    add(a, "box", ElementKind::image, {500, 100, 400, 400}).set_picture("box/1");
    add(a, "portrait", ElementKind::image, {1000, 100, 300, 300}).set_picture("icon/Kerra");
    Element& title = add(a, "title", ElementKind::text, {100, 600, 1200, 160});
    title.set_text("OPEN A BOX");
    title.style().bold = true;
    title.style().font_size = 120;
    title.style().text_outline = Color{0.05f, 0.05f, 0.1f, 1};
    Element& line = add(a, "line", ElementKind::text, {100, 800, 1600, 100});
    line.set_text("Coins, gems and power points");
    line.style().font_size = 60;
    Element& b = add_root(tree, "b");
    add(b, "cover", ElementKind::image, {0, 0, 1800, 1000}).set_picture("no such picture");
    b.set_active(false);
    out.draw(tree);
    const auto before = out.pixels;
    const std::size_t a_textures = out.renderer->cached_textures();
    ASSERT_GE(a_textures, 5u);
    a.set_active(false);
    b.set_active(true);
    out.draw(tree);
    EXPECT_EQ(out.renderer->cached_textures(), 1u) << "the first screen's textures are dropped";
    b.set_active(false);
    a.set_active(true);
    out.draw(tree);
    EXPECT_EQ(out.renderer->cached_textures(), a_textures);
    EXPECT_TRUE(out.pixels == before);
    if (kept) {
      EXPECT_GE(cache.hits(), 3) << "the pictures come back from the cache";
    }
  }
}
