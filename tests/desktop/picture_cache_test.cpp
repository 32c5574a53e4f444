#include "desktop/picture_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "art/pictures.hpp"
#include "core/profile.hpp"
#include "desktop/renderer.hpp"
#include "env_var.hpp"
#include "harness.hpp"
#include "platform/layout.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using arena::desktop::PictureCache;
using arena::testing::EnvVar;
using arena::testing::read_file;
using arena::testing::TempDir;
using arena::testing::write_file;

struct Surface {
  explicit Surface(SDL_Surface* painted) : s(painted) {}
  ~Surface() { SDL_FreeSurface(s); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  SDL_Surface* s;
  std::vector<std::uint8_t> rows() const {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < s->h; ++y) {
      const auto* r = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
      out.insert(out.end(), r, r + s->w * 4);
    }
    return out;
  }
};

bool all_opaque(const Surface& p) {
  const auto px = p.rows();
  for (std::size_t i = 3; i < px.size(); i += 4)
    if (px[i] != 255) return false;
  return true;
}

// What the cache hands back for `key`, read with `pitch` bytes a row; empty when it has nothing good.
std::vector<std::uint8_t> read_back(PictureCache& cache, const std::string& key, int w, int h, int pitch, bool& opaque) {
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h), 0xAB);
  if (!cache.read(key, w, h, buffer.data(), pitch, opaque)) return {};
  std::vector<std::uint8_t> out;
  for (int y = 0; y < h; ++y) out.insert(out.end(), buffer.begin() + y * pitch, buffer.begin() + y * pitch + w * 4);
  return out;
}

class Cache : public ::testing::Test {
 protected:
  std::string folder() const { return (dir / "cache").string(); }
  std::string file_of(const PictureCache& c, const std::string& key) const { return (fs::path(c.folder()) / c.file_name(key)).string(); }

  TempDir dir{"arena-picture-cache"};
};

TEST_F(Cache, HandsBackThePixelsOfAFreshPaint) {
  struct Case {
    const char* name;
    int w, h;
  };
  const Case cases[] = {{"background/main", 320, 180}, {"icon/Kerra", 64, 64}, {"box/1", 93, 93},
                        {"no such picture", 50, 40}, {"coins", 1, 1}, {"road/line", 7, 3}};
  PictureCache cache(folder(), "v1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = std::string(c.name) + "@" + std::to_string(c.w) + "x" + std::to_string(c.h);
    Surface painted(arena::desktop::draw_picture(c.name, c.w, c.h, nullptr));
    ASSERT_NE(painted.s, nullptr);
    const bool opaque = all_opaque(painted);
    ASSERT_TRUE(cache.write(key, *painted.s, opaque));
    Surface again(arena::desktop::draw_picture(c.name, c.w, c.h, nullptr));
    // Read both as tightly packed rows and into rows with room to spare, as a texture may have.
    for (const int pitch : {c.w * 4, c.w * 4 + 12}) {
      bool read_opaque = !opaque;
      EXPECT_EQ(read_back(cache, key, c.w, c.h, pitch, read_opaque), again.rows()) << "pitch " << pitch;
      EXPECT_EQ(read_opaque, opaque);
    }
  }
  EXPECT_EQ(cache.written(), static_cast<int>(std::size(cases)));
  EXPECT_EQ(cache.hits(), 2 * static_cast<int>(std::size(cases)));
  EXPECT_EQ(cache.misses(), 0);
  // A background covers the canvas; an icon has clear corners: both survive the round trip above.
  Surface bg(arena::desktop::draw_picture("background/main", 32, 18, nullptr));
  EXPECT_TRUE(all_opaque(bg));
}

TEST_F(Cache, AnythingThatMakesThePictureChangesItsKey) {
  Surface painted(arena::desktop::draw_picture("icon/Kerra", 40, 40, nullptr));
  {
    PictureCache cache(folder(), "v1");
    ASSERT_TRUE(cache.write("icon/Kerra@40x40", *painted.s, false));
  }
  bool opaque = false;
  // Another build or font, another name, another size: nothing is handed back, and the old
  // file is never taken for the new key even where the two would share a file name.
  PictureCache newer(folder(), "v2");
  EXPECT_TRUE(read_back(newer, "icon/Kerra@40x40", 40, 40, 160, opaque).empty());
  EXPECT_NE(newer.file_name("icon/Kerra@40x40"), PictureCache(folder(), "v1").file_name("icon/Kerra@40x40"));
  PictureCache same(folder(), "v1");
  EXPECT_TRUE(read_back(same, "icon/Kerra@40x40~grey", 40, 40, 160, opaque).empty());
  EXPECT_TRUE(read_back(same, "icon/Kerra@40x40", 40, 41, 160, opaque).empty());
  EXPECT_TRUE(read_back(same, "icon/Kerra@40x40", 41, 40, 164, opaque).empty());
  fs::copy_file(file_of(same, "icon/Kerra@40x40"), file_of(same, "icon/Yarro@40x40"));
  EXPECT_TRUE(read_back(same, "icon/Yarro@40x40", 40, 40, 160, opaque).empty());
  EXPECT_EQ(same.misses(), 4);
  EXPECT_FALSE(read_back(same, "icon/Kerra@40x40", 40, 40, 160, opaque).empty());
  // The build and the font are part of the version.
  const std::string v = PictureCache::version_of((dir / "font.ttf").string());
  write_file(dir / "font.ttf", "a font");
  EXPECT_NE(PictureCache::version_of((dir / "font.ttf").string()), v);
  EXPECT_EQ(PictureCache::version_of((dir / "font.ttf").string()), PictureCache::version_of((dir / "font.ttf").string()));
}

TEST_F(Cache, ADamagedOrShortFileIsIgnored) {
  Surface painted(arena::desktop::draw_picture("box/2", 30, 30, nullptr));
  PictureCache cache(folder(), "v1");
  ASSERT_TRUE(cache.write("box/2@30x30", *painted.s, false));
  const std::string file = file_of(cache, "box/2@30x30");
  const std::string good = read_file(file);
  const std::size_t pixels_at = good.size() - 8 - 30 * 30 * 4;
  struct Case {
    const char* what;
    std::string bytes;
  };
  auto flipped = [&](std::size_t at) {
    std::string b = good;
    b[at] = static_cast<char>(b[at] ^ 0x10);
    return b;
  };
  const Case cases[] = {
      {"a pixel changed", flipped(pixels_at + 1234)},
      {"the checksum changed", flipped(good.size() - 1)},
      {"the magic changed", flipped(0)},
      {"the key changed", flipped(14)},
      {"cut short by a byte", good.substr(0, good.size() - 1)},
      {"cut off after the header", good.substr(0, pixels_at)},
      {"a byte too many", good + "x"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(file, c.bytes);
    bool opaque = false;
    EXPECT_TRUE(read_back(cache, "box/2@30x30", 30, 30, 120, opaque).empty());
  }
  write_file(file, good);
  bool opaque = true;
  EXPECT_EQ(read_back(cache, "box/2@30x30", 30, 30, 120, opaque), painted.rows());
  EXPECT_FALSE(opaque);
}

TEST_F(Cache, KeepsBytesWholeOrNotAtAll) {
  PictureCache cache(folder(), "v1");
  const std::string bytes = std::string("made\0of\0screens", 15) + std::string(100000, 'x');
  EXPECT_FALSE(cache.read_bytes("screens 1").has_value());
  ASSERT_TRUE(cache.write_bytes("screens 1", bytes));
  EXPECT_EQ(cache.read_bytes("screens 1"), bytes);
  EXPECT_FALSE(PictureCache(folder(), "v2").read_bytes("screens 1").has_value()) << "another build";
  ASSERT_TRUE(cache.write_bytes("empty", ""));
  EXPECT_EQ(cache.read_bytes("empty"), std::string());
  // Damaged, short or linked: nothing.
  const std::string file = file_of(cache, "screens 1");
  const std::string good = read_file(file);
  for (const std::string& bad : {good.substr(0, good.size() - 1), good + "x", std::string(good).replace(good.size() / 2, 1, "y")}) {
    write_file(file, bad);
    EXPECT_FALSE(cache.read_bytes("screens 1").has_value());
  }
  fs::remove(file);
  write_file(dir / "target", good);
  fs::create_symlink(dir / "target", file);
  EXPECT_FALSE(cache.read_bytes("screens 1").has_value());
  ASSERT_TRUE(cache.write_bytes("screens 1", "new"));
  EXPECT_EQ(read_file(dir / "target"), good);
  EXPECT_EQ(cache.read_bytes("screens 1"), "new");
  // Bytes are never taken for a picture, nor a picture for bytes.
  Surface painted(arena::desktop::draw_picture("star", 2, 2, nullptr));
  ASSERT_TRUE(cache.write("star", *painted.s, false));
  EXPECT_FALSE(cache.read_bytes("star").has_value());
  ASSERT_TRUE(cache.write_bytes("dot", std::string(16, '\xff')));
  bool opaque = false;
  EXPECT_TRUE(read_back(cache, "dot", 4, 1, 16, opaque).empty());
  EXPECT_TRUE(read_back(cache, "dot", 2, 2, 8, opaque).empty());
}

TEST_F(Cache, ALinkIsNeitherReadNorWrittenThrough) {
  Surface painted(arena::desktop::draw_picture("gems", 24, 24, nullptr));
  PictureCache cache(folder(), "v1");
  ASSERT_TRUE(cache.write("gems@24x24", *painted.s, false));
  const std::string file = file_of(cache, "gems@24x24");
  // A good picture file elsewhere, linked in at the name.
  const fs::path elsewhere = dir / "elsewhere.pic";
  fs::rename(file, elsewhere);
  const std::string kept = read_file(elsewhere);
  fs::create_symlink(elsewhere, file);
  bool opaque = false;
  EXPECT_TRUE(read_back(cache, "gems@24x24", 24, 24, 96, opaque).empty());
  // Painted again and written: the link is replaced by a file, its target left alone.
  ASSERT_TRUE(cache.write("gems@24x24", *painted.s, false));
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
  EXPECT_EQ(read_file(elsewhere), kept);
  EXPECT_EQ(read_back(cache, "gems@24x24", 24, 24, 96, opaque), painted.rows());

  // A cache folder that is a link is not used at all.
  const fs::path real = dir / "real";
  fs::create_directories(real);
  fs::create_symlink(real, dir / "linked");
  PictureCache linked((dir / "linked").string(), "v1");
  EXPECT_FALSE(linked.write("gems@24x24", *painted.s, false));
  EXPECT_TRUE(fs::is_empty(real));
  EXPECT_TRUE(read_back(linked, "gems@24x24", 24, 24, 96, opaque).empty());
}

TEST_F(Cache, LivesUnderTheUsersCacheFolder) {
  const std::string home = (dir / "home").string(), xdg = (dir / "xdg").string();
  {
    EnvVar x("XDG_CACHE_HOME", xdg.c_str()), h("HOME", home.c_str());
    EXPECT_EQ(PictureCache::default_folder(), (fs::path(xdg) / "crate-opener-arena" / "pictures").string());
  }
  {
    EnvVar x("XDG_CACHE_HOME", nullptr), h("HOME", home.c_str());
    EXPECT_EQ(PictureCache::default_folder(), (fs::path(home) / ".cache" / "crate-opener-arena" / "pictures").string());
  }
  {
    EnvVar x("XDG_CACHE_HOME", "relative/cache"), h("HOME", home.c_str());  // not absolute: ignored, as the standard says
    EXPECT_EQ(PictureCache::default_folder(), (fs::path(home) / ".cache" / "crate-opener-arena" / "pictures").string());
  }
  {
    EnvVar x("XDG_CACHE_HOME", nullptr), h("HOME", nullptr);
    EXPECT_EQ(PictureCache::default_folder(), "");
  }
}

TEST_F(Cache, PruningDropsTheOldestFirst) {
  PictureCache cache(folder(), "v1");
  Surface painted(arena::desktop::draw_picture("star", 32, 32, nullptr));
  const std::string keys[] = {"a", "b", "c", "d"};
  for (const auto& k : keys) ASSERT_TRUE(cache.write(k, *painted.s, false));
  // Written in that order: their times say so, a second apart.
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    const timespec times[2] = {{static_cast<time_t>(1000 + i), 0}, {static_cast<time_t>(1000 + i), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file_of(cache, keys[i]).c_str(), times, 0), 0);
  }
  const auto one = fs::file_size(file_of(cache, "a"));
  cache.prune(2 * one + one / 2);
  EXPECT_FALSE(fs::exists(file_of(cache, "a")));
  EXPECT_FALSE(fs::exists(file_of(cache, "b")));
  EXPECT_TRUE(fs::exists(file_of(cache, "c")));
  EXPECT_TRUE(fs::exists(file_of(cache, "d")));
  cache.prune(2 * one);  // at the bound: nothing more goes
  EXPECT_TRUE(fs::exists(file_of(cache, "c")));
}

// A picture painted and written a row at a time makes the very file its whole surface makes;
// one with any pixel not opaque is refused and leaves nothing behind.
TEST_F(Cache, RowsWrittenOneAtATimeMakeTheSurfacesFileOrNothing) {
  struct Case {
    const char* name;
    int w, h;
    bool kept;
  };
  const Case cases[] = {{"background/main", 320, 180, true}, {"backdrop/shop", 97, 61, true},
                        {"icon/Kerra", 64, 64, false}, {"coins", 40, 40, false}};
  PictureCache by_rows(folder(), "v1");
  PictureCache whole((dir / "whole").string(), "v1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = std::string(c.name) + "@" + std::to_string(c.w) + "x" + std::to_string(c.h);
    const arena::desktop::PaintedPicture painted(c.name, c.w, c.h, nullptr);
    ASSERT_TRUE(painted.painted());
    int asked = 0;
    EXPECT_EQ(by_rows.write_opaque(key, c.w, c.h, [&](int y, std::uint8_t* out) {
      EXPECT_EQ(y, asked++);  // in order, each once
      painted.row(y, out);
    }), c.kept);
    if (!c.kept) {
      EXPECT_FALSE(fs::exists(file_of(by_rows, key)));
      continue;
    }
    EXPECT_EQ(asked, c.h);
    Surface surface(arena::desktop::draw_picture(c.name, c.w, c.h, nullptr));
    ASSERT_TRUE(whole.write(key, *surface.s, true));
    EXPECT_EQ(read_file(file_of(by_rows, key)), read_file(file_of(whole, key)));
    bool opaque = false;
    EXPECT_EQ(read_back(by_rows, key, c.w, c.h, c.w * 4, opaque), surface.rows());
    EXPECT_TRUE(opaque);
  }
  // No half-written file is left over from the refused ones.
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(by_rows.folder())) files += e.path().extension() == ".pic" ? 1 : 100;
  EXPECT_EQ(files, 2u);
}

// The window's icon is painted once and read from the cache after: the same pixels either way.
TEST_F(Cache, TheGameIconIsPaintedOnceAndReadAfter) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  for (const int size : {64, 32}) {
    SCOPED_TRACE(size);
    PictureCache cache(folder(), "v1");
    Surface painted(arena::desktop::draw_game_icon(size));
    Surface first(arena::desktop::game_icon(size, &cache));
    Surface again(arena::desktop::game_icon(size, &cache));
    Surface without(arena::desktop::game_icon(size, nullptr));
    ASSERT_NE(first.s, nullptr);
    ASSERT_NE(again.s, nullptr);
    ASSERT_NE(without.s, nullptr);
    EXPECT_EQ(first.rows(), painted.rows());
    EXPECT_EQ(again.rows(), painted.rows());
    EXPECT_EQ(without.rows(), painted.rows());
    EXPECT_EQ(cache.written(), 1);
    EXPECT_EQ(cache.hits(), 1);
  }
  SDL_Quit();
}

// Widths measured at one start serve the next as measured, and only those a start used are kept.
TEST(RememberedWidths, AreTheMeasuredOnesAndNothingElse) {
  ASSERT_EQ(TTF_Init(), 0);
  std::string error;
  const auto files = arena::desktop::find_fonts(error);
  ASSERT_TRUE(files) << error;
  const std::pair<const char*, float> lines[] = {{"CHARACTERS", 36}, {"Ünïcödé Ярро", 24.4f}, {"1 234 567", 80}};
  std::vector<float> measured;
  std::string kept;
  {
    arena::desktop::Fonts first(*files);
    EXPECT_FALSE(first.measured_anew());
    for (const auto& [line, size] : lines) measured.push_back(first.width(line, size, true));
    EXPECT_TRUE(first.measured_anew());
    kept = first.remembered();
    EXPECT_EQ(first.measure_version(), arena::desktop::Fonts(*files).measure_version());
  }
  {
    arena::desktop::Fonts next(*files);
    next.remember(kept);
    for (std::size_t i = 0; i < std::size(lines); ++i) EXPECT_EQ(next.width(lines[i].first, lines[i].second, true), measured[i]);
    EXPECT_FALSE(next.measured_anew()) << "nothing was measured again";
    // Another weight or size is measured, and kept with those known before, used or not.
    EXPECT_GT(next.width("CHARACTERS", 36, false), 0);
    EXPECT_TRUE(next.measured_anew());
    arena::desktop::Fonts third(*files);
    third.remember(next.remembered());
    third.width("CHARACTERS", 36, false);
    arena::desktop::Fonts fourth(*files);
    fourth.remember(third.remembered());
    for (std::size_t i = 0; i < std::size(lines); ++i) EXPECT_EQ(fourth.width(lines[i].first, lines[i].second, true), measured[i]);
    EXPECT_FALSE(fourth.measured_anew()) << "kept by the third start although it did not use them";
    // Bytes that are not a list of widths are ignored, whole.
    for (const std::string& bad : {kept.substr(0, kept.size() - 1), kept + "x", std::string("\xff\xff\xff\x7f"), std::string()}) {
      arena::desktop::Fonts f(*files);
      f.remember(bad);
      EXPECT_EQ(f.width(lines[0].first, lines[0].second, true), measured[0]);
      EXPECT_TRUE(f.measured_anew());
    }
  }  // every font closed before the library goes
  TTF_Quit();
}

// A start fits its texts by the remembered line heights too: not a font needs opening for them.
TEST(RememberedWidths, LineHeightsAreKeptBesideThem) {
  ASSERT_EQ(TTF_Init(), 0);
  std::string error;
  const auto files = arena::desktop::find_fonts(error);
  ASSERT_TRUE(files) << error;
  const std::pair<float, bool> sizes[] = {{20, true}, {36, false}, {79.6f, true}, {12, false}};
  std::vector<float> measured;
  std::string kept;
  {
    arena::desktop::Fonts first(*files);
    for (const auto& [size, bold] : sizes) measured.push_back(first.line_height(size, bold));
    EXPECT_TRUE(first.measured_anew());
    kept = first.remembered();
  }
  // The line skip, not the size: a start that took the size would fit texts otherwise.
  EXPECT_NE(measured[1], 36);
  TempDir dir("arena-line-heights");
  {
    // Fonts that cannot be opened: what it answers comes from what it remembers.
    arena::desktop::Fonts gone({dir.file("gone.ttf"), dir.file("gone-bold.ttf")});
    gone.remember(kept);
    for (std::size_t i = 0; i < std::size(sizes); ++i)
      EXPECT_EQ(gone.line_height(sizes[i].first, sizes[i].second), measured[i]) << sizes[i].first;
    EXPECT_FALSE(gone.measured_anew());
    // The other weight of a size is its own.
    EXPECT_EQ(gone.line_height(20, false), 20);
    // Heights and widths live side by side: a width of that size is not a height.
    arena::desktop::Fonts next(*files);
    next.remember(kept);
    EXPECT_GT(next.width("CHARACTERS", 36, false), measured[1]);
    EXPECT_EQ(next.line_height(36, false), measured[1]);
  }
  TTF_Quit();
}

// Each frame drawn as a new start draws it: a new window and renderer, and a new cache over
// the folder the earlier ones wrote.
class CachedFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    ASSERT_EQ(TTF_Init(), 0);
    std::string error;
    files = arena::desktop::find_fonts(error);
    ASSERT_TRUE(files) << error;
  }
  void TearDown() override {
    TTF_Quit();
    SDL_Quit();
  }
  struct Frame {
    std::vector<std::uint8_t> pixels;
    int misses = 0, written = 0;
    std::size_t held = 0;  // bytes of the textures the renderer keeps
    std::size_t rows = 0;  // backdrop rows read from the cache
    std::size_t painted_whole = 0;  // pictures painted into a surface their size
  };
  // `fonts`: other font files; `widths`: what the fonts remember from the start before, and then from this one.
  Frame start(const arena::SceneTree& tree, bool cached, const std::string& version = "v",
              const arena::desktop::FontFiles* fonts_from = nullptr, std::string* widths = nullptr) {
    arena::desktop::Fonts fonts(fonts_from != nullptr ? *fonts_from : *files);
    if (widths != nullptr) fonts.remember(*widths);
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    Frame f;
    f.pixels.resize(640 * 360 * 4);
    {
      PictureCache cache((dir / "pictures").string(), version);
      arena::desktop::Renderer r(sdl, fonts);
      if (cached) r.keep_pictures_in(&cache);
      r.begin_frame();
      r.draw(arena::Layout(tree), {});
      r.end_frame();
      SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, f.pixels.data(), 640 * 4);
      f.misses = cache.misses();
      f.written = cache.written();
      f.held = r.cached_bytes();
      f.rows = r.streamed_rows();
      f.painted_whole = r.painted_whole();
    }
    if (widths != nullptr) *widths = fonts.remembered();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    return f;
  }

  TempDir dir{"arena-cached-frames"};
  std::optional<arena::desktop::FontFiles> files;
};

// A backdrop read by strips is drawn as the whole picture would be, at full strength, faded or tinted.
TEST_F(CachedFrames, AStreamedBackdropLooksAsTheWholeOne) {
  const arena::Color tints[] = {{1, 1, 1, 1}, {1, 1, 1, 0.5f}, {0.6f, 0.8f, 1, 1}, {1, 0.5f, 0.5f, 0.3f}};
  for (const arena::Color& tint : tints) {
    SCOPED_TRACE(std::to_string(tint.g) + " " + std::to_string(tint.a));
    arena::SceneTree tree;
    auto root = std::make_unique<arena::Element>("screen", arena::ElementKind::panel);
    root->set_size(1920, 1080);
    root->style().fill = arena::Color{0.9f, 0.1f, 0.1f, 1};
    auto& back = root->add_child(std::make_unique<arena::Element>("back", arena::ElementKind::image));
    back.set_size(1920, 1080);
    back.set_picture("background/main");
    back.set_tint(tint);
    tree.add_root(std::move(root));
    const Frame whole = start(tree, false);
    const Frame streamed = start(tree, true);
    EXPECT_EQ(whole.rows, 0u);
    EXPECT_EQ(streamed.rows, 360u);
    EXPECT_TRUE(streamed.pixels == whole.pixels);
  }
}

// A start that draws its texts from the cache opens no font: fonts that cannot be read (but
// carry the same stamp, so every key holds) give the frame the readable ones gave.
TEST_F(CachedFrames, TextsFromTheCacheNeedNoFont) {
  arena::testing::Harness h;
  h.store.set_int(arena::keys::agree, 2);
  h.store.set_text(arena::keys::nickname, "Tess");
  arena::Game& game = h.boot();
  for (int i = 0; i < 120; ++i) game.frame(arena::testing::frame_seconds);
  fs::create_directories(dir / "fonts");
  const arena::desktop::FontFiles copies{(dir / "fonts" / "regular.ttf").string(), (dir / "fonts" / "bold.ttf").string()};
  fs::copy_file(files->regular, copies.regular);
  fs::copy_file(files->bold, copies.bold);
  const std::string version = PictureCache::version_of(copies.bold);
  std::string widths;
  const Frame painted = start(game.tree(), true, version, &copies, &widths);
  EXPECT_GT(painted.written, 3);
  for (const std::string& font : {copies.regular, copies.bold}) {
    struct stat st {};
    ASSERT_EQ(::stat(font.c_str(), &st), 0);
    write_file(font, std::string(static_cast<std::size_t>(st.st_size), '\0'));
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, font.c_str(), times, 0), 0);
  }
  ASSERT_EQ(PictureCache::version_of(copies.bold), version);
  const Frame cached = start(game.tree(), true, version, &copies, &widths);
  EXPECT_EQ(cached.misses, 0);
  EXPECT_TRUE(cached.pixels == painted.pixels);
}

// The renderer with a cache: the frame drawn from the cache at the next start is the frame painted.
TEST_F(CachedFrames, AFrameFromTheCacheEqualsAPaintedOne) {
  arena::testing::Harness h;
  h.store.set_int(arena::keys::agree, 2);
  h.store.set_text(arena::keys::nickname, "Tess");
  arena::Game& game = h.boot();
  for (int i = 0; i < 120; ++i) game.frame(arena::testing::frame_seconds);
  const std::string version = PictureCache::version_of(files->bold);
  constexpr std::size_t window_bytes = 640 * 360 * 4;
  const Frame painted = start(game.tree(), false, version);
  EXPECT_GE(painted.held, window_bytes);  // the backdrop's texture among them
  const Frame first = start(game.tree(), true, version);
  EXPECT_GT(first.written, 3);  // the backdrop, the boxes, the currencies, the character...
  EXPECT_EQ(first.misses, first.written);
  EXPECT_EQ(first.painted_whole + 1, painted.painted_whole) << "the backdrop goes to its file a row at a time";
  EXPECT_LT(first.held, window_bytes / 2) << "the backdrop is read from its file, not held";
  const Frame second = start(game.tree(), true, version);
  EXPECT_EQ(second.misses, 0);
  EXPECT_EQ(second.written, 0);
  EXPECT_LT(second.held, window_bytes / 2);
  EXPECT_TRUE(first.pixels == painted.pixels);
  EXPECT_TRUE(second.pixels == painted.pixels);

  // A damaged file is painted again and replaced.
  fs::path some;
  for (const auto& e : fs::directory_iterator(dir / "pictures"))
    if (some.empty() || fs::file_size(e.path()) > fs::file_size(some)) some = e.path();  // the backdrop
  std::string bytes = read_file(some);
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
  write_file(some, bytes);
  const Frame mended = start(game.tree(), true, version);
  EXPECT_EQ(mended.misses, 1);
  EXPECT_EQ(mended.written, 1);
  EXPECT_TRUE(mended.pixels == painted.pixels);
  const Frame after = start(game.tree(), true, version);
  EXPECT_TRUE(after.pixels == painted.pixels);
  EXPECT_EQ(after.misses + after.written, 0);

  // Into kept pixels, a small change reads only the backdrop's rows under it.
  {
    arena::desktop::Fonts fonts(*files);
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    {
      PictureCache cache((dir / "pictures").string(), version);
      arena::desktop::Renderer r(sdl, fonts);
      r.keep_pictures_in(&cache);
      ASSERT_TRUE(r.draw_changes(game.input().lay_out(), game.tree(), {}));
      EXPECT_EQ(r.streamed_rows(), 360u) << "the whole backdrop, once";
      arena::Element& coins = h.at("main_scene/coins_panel/main_menu_coins_text");
      coins.set_text(coins.text() + "0");
      ASSERT_TRUE(r.draw_changes(game.input().lay_out(), game.tree(), {}));
      EXPECT_GT(r.streamed_rows(), 0u);
      EXPECT_LT(r.streamed_rows(), 360u / 4);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
  }
}

}  // namespace
