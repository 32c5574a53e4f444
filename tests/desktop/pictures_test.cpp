/*
 * Checks pictures drawn by name at a requested pixel size, the game icon, and the way a canvas
 * turns into surface rows. Most tests pass a name through draw() to an owned SDL surface, then
 * read it back pixel by pixel or as packed bytes that can be compared exactly or by mean
 * difference. The fixture shares one font across its suite: SDL_ttf starts before the font is
 * opened and shuts down after it is closed. Passing that font or leaving it null decides whether
 * captions can appear, so look comparisons often leave it out. The canvas tests at the end need
 * neither fixture nor font and compare two routes to the same bytes.
 */
#include "art/pictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "art/raster.hpp"
#include "core/roster.hpp"
#include "desktop/renderer.hpp"

namespace arena::desktop {
namespace {

// The file may be absent on a machine: the font pointer then stays null and the caption test skips
// itself.
constexpr const char* font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Lets unique_ptr release surfaces through SDL. The pointer calls it only when it holds a surface,
// so a failed draw needs no special case.
struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, FreeSurface>;

// Channels run from 0 to 255 but are held as int, so they can be summed and streamed as plain
// numbers.
struct Rgba {
  int r, g, b, a;
};

// Does no bounds check: x and y must lie inside the surface, and the surface must hold four bytes
// per pixel in the order r, g, b, a.
Rgba pixel(const SDL_Surface& s, int x, int y) {
  // Rows are stepped by pitch, which counts bytes and may include padding. With a pitch of 160,
  // pixel (3, 2) starts at byte 2 * 160 + 4 * 3 = 332.
  const auto* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + 4 * x;
  return {p[0], p[1], p[2], p[3]};
}

// Copies the pixels without row padding, so equal pictures give equal vectors whatever bytes lie
// between their rows.
std::vector<Uint8> bytes(const SDL_Surface& s) {
  std::vector<Uint8> out;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
    out.insert(out.end(), row, row + 4 * s.w);
  }
  return out;
}

// Mean absolute difference per channel, 0 to 255.
double difference(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
  // Unequal sizes are recorded as a failure but do not stop the test, so the loop below also stops
  // at the shorter vector.
  EXPECT_EQ(a.size(), b.size());
  double total = 0;
  // Both bytes are widened to int first, since the difference may be negative.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) total += std::abs(int{a[i]} - int{b[i]});
  // Alpha counts as one channel of four: two pictures that differ by 20 in alpha alone, at each
  // pixel, score 20 / 4 = 5. Empty input gives 0 instead of dividing by zero.
  return a.empty() ? 0 : total / static_cast<double>(a.size());
}

// An alpha of 1 already counts, so this measures coverage and not opacity. Tests that need solid
// pixels also check for 255.
int visible_pixels(const SDL_Surface& s) {
  int n = 0;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) n += pixel(s, x, y).a > 0;
  return n;
}

// Averages over the whole area, clear pixels included, so the surface must have at least one
// pixel.
double mean_brightness(const SDL_Surface& s) {
  double total = 0;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const Rgba p = pixel(s, x, y);
      // Grey level weighted by opacity: a white pixel at alpha 51 adds 255 * 51 / 255 = 51, and a
      // clear pixel adds nothing whatever its colour bytes hold.
      total += (p.r + p.g + p.b) / 3.0 * p.a / 255.0;
    }
  return total / (s.w * s.h);
}

// Holds the library start-up and the font for the suite. GoogleTest builds a new fixture object
// per test, so what must outlive one test is static.
class Pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    // A failed open is tolerated on purpose of the tests below: they pass the null pointer on, and
    // draw without a font.
    font_ = TTF_OpenFont(font_path, 40);
  }
  static void TearDownTestSuite() {
    // The font must be closed while SDL_ttf is still running, hence before TTF_Quit. The null
    // check covers a run in which no font was opened.
    if (font_ != nullptr) TTF_CloseFont(font_);
    font_ = nullptr;
    TTF_Quit();
  }

  // Takes ownership of the surface that draw_picture returns. The font defaults to null, so a test
  // sees lettering only if it passes font_ explicitly.
  static Picture draw(const std::string& name, int w, int h, TTF_Font* font = nullptr) {
    return Picture(draw_picture(name, w, h, font));
  }
  // A null picture records a failure and yields an empty vector, so a caller inside a larger loop
  // can carry on with its remaining comparisons.
  static std::vector<Uint8> drawn_bytes(const std::string& name, int w, int h, TTF_Font* font = nullptr) {
    const Picture p = draw(name, w, h, font);
    EXPECT_NE(p, nullptr) << name;
    return p ? bytes(*p) : std::vector<Uint8>{};
  }

  static inline TTF_Font* font_ = nullptr;
};

std::vector<std::string> character_pictures(std::string_view id) {
  // The id goes into the names unchanged, spaces and dots included, as in "icon/Oz Mandro". Skins
  // 0 and 9 are the two ends of the accepted numbers; 10 and -1 are rejected further down.
  const std::string s(id);
  return {"icon/" + s,   "portrait/" + s,    "blue/" + s,       "simple/" + s,
          "locked/" + s, "skin/" + s + "/0", "skin/" + s + "/9"};
}

TEST_F(Pictures, EveryCharacterPictureIsKnownAndDrawnAtTheAskedSize) {
  for (const Character& c : roster())
    for (const std::string& name : character_pictures(c.id)) {
      EXPECT_TRUE(is_known_picture(name)) << name;
      const Picture p = draw(name, 40, 30, font_);
      // Fatal, unlike the checks around it, because the lines below dereference the picture.
      ASSERT_NE(p, nullptr) << name;
      EXPECT_EQ(p->w, 40) << name;
      EXPECT_EQ(p->h, 30) << name;
      // The helpers that read pixels rely on this format: RGBA32 places the bytes as r, g, b, a in
      // memory on both little and big endian machines.
      EXPECT_EQ(p->format->format, SDL_PIXELFORMAT_RGBA32) << name;
      // More than 300 of the 1200 pixels must show, so an almost empty canvas of the right size
      // does not pass.
      EXPECT_GT(visible_pixels(*p), 40 * 30 / 4) << name;
    }
}

TEST_F(Pictures, ItemAndScreenPicturesAreKnown) {
  // The background and reward groups are open-ended: "background/anything at all" and
  // "reward/something new" count as known. The box and upgrade groups accept a fixed set, as the
  // next test shows.
  for (const char* name : {"box/0",
                           "box/1",
                           "box/2",
                           "box/3",
                           "box/4",
                           "coins",
                           "gems",
                           "star",
                           "star/yellow",
                           "power",
                           "rank",
                           "trophy",
                           "background/main",
                           "background/box_drop",
                           "background/anything at all",
                           "reward/gems",
                           "reward/coins",
                           "reward/box",
                           "reward/Kerra",
                           "reward/something new",
                           "upgrade/green",
                           "upgrade/blue",
                           "pass_marker"}) {
    EXPECT_TRUE(is_known_picture(name)) << name;
    const Picture p = draw(name, 33, 21, font_);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_EQ(p->w, 33) << name;
    EXPECT_EQ(p->h, 21) << name;
    EXPECT_GT(visible_pixels(*p), 0) << name;
  }
}

TEST_F(Pictures, UnknownNamesGetAVisibleFallbackTile) {
  // Near misses of valid names. Matching is exact in case and spacing, a bare prefix is not a
  // name, skin numbers stop at 9, and "box/00" does not pass for "box/0".
  for (const char* name :
       {"",           "icon/",         "icon/Nobody",   "icon/oz mandro", "icon/Dr.K ",    "portrait",
        "skin/Kerra", "skin/Kerra/10", "skin/Kerra/-1", "skin/Kerra/x",   "skin/Nobody/1", "skin//1",
        "box/5",      "box/",          "box/00",        "background/",    "reward/",       "upgrade/red",
        "stars",      "Coins",         "locked/Kerra/1"}) {
    EXPECT_FALSE(is_known_picture(name)) << '"' << name << '"';
    const Picture p = draw(name, 50, 30, font_);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_EQ(p->w, 50);
    EXPECT_EQ(p->h, 30);
    // Over 750 of the 1500 pixels must show, so that a wrong name is noticed on screen instead of
    // leaving a gap.
    EXPECT_GT(visible_pixels(*p), 50 * 30 / 2) << name;
  }
}

TEST_F(Pictures, NonPositiveSizesGiveOneTransparentPixel) {
  // One bad side is enough to trigger the one-pixel result, even if the other is positive. INT_MIN
  // is the extreme whose negation does not fit in an int.
  const std::pair<int, int> sizes[] = {{0, 10}, {10, 0}, {0, 0}, {-5, 5}, {5, -5}, {INT_MIN, 3}};
  for (const auto& [w, h] : sizes)
    for (const char* name : {"icon/Kerra", "background/main", "no such picture"}) {
      const Picture p = draw(name, w, h, font_);
      ASSERT_NE(p, nullptr) << name << ' ' << w << 'x' << h;
      EXPECT_EQ(p->w, 1);
      EXPECT_EQ(p->h, 1);
      EXPECT_EQ(pixel(*p, 0, 0).a, 0);
    }
}

TEST_F(Pictures, ThinAndTinySizesAreDrawn) {
  // Only the size is checked here, since a strip one pixel wide has little room for recognisable
  // content. The value lies in running each kind of drawing at extreme proportions.
  const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {300, 1}, {1, 300}, {7, 200}};
  for (const auto& [w, h] : sizes)
    for (const char* name :
         {"icon/4-Pod", "portrait/Oz Mandro", "blue/Dr.K", "simple/Pim", "locked/Orra", "skin/Yarro/6", "box/4",
          "trophy", "background/coin", "reward/gems", "upgrade/green", "pass_marker", "what is this"}) {
      const Picture p = draw(name, w, h, font_);
      ASSERT_NE(p, nullptr) << name;
      EXPECT_EQ(p->w, w);
      EXPECT_EQ(p->h, h);
    }
}

TEST_F(Pictures, SameNameDrawsTheSamePixels) {
  // Known, open-ended and unknown names are all included: drawing must depend on name, size and
  // font alone, with no leftover from an earlier call.
  for (const char* name : {"icon/Oz Mandro", "skin/Tevi/4", "simple/Zuli", "box/2", "background/box_drop",
                           "background/whatever", "reward/coins", "pass_marker", "unknown/tile"}) {
    const auto first = drawn_bytes(name, 64, 48, font_);
    EXPECT_EQ(first, drawn_bytes(name, 64, 48, font_)) << name;
  }
}

// The figure alone, without captions, must tell every pair of characters apart.
TEST_F(Pictures, IconsOfDifferentCharactersDifferClearly) {
  std::vector<std::vector<Uint8>> icons;
  // Icons are stored in roster order, which lets the message below look up both ids by index.
  for (const Character& c : roster()) icons.push_back(drawn_bytes("icon/" + std::string(c.id), 48, 48));
  // Starting j at i + 1 visits each pair once. A 48 by 48 picture has 9216 bytes, so a mean above
  // 5 needs a total difference above 46080.
  for (std::size_t i = 0; i < icons.size(); ++i)
    for (std::size_t j = i + 1; j < icons.size(); ++j)
      EXPECT_GT(difference(icons[i], icons[j]), 5.0) << roster()[i].id << " and " << roster()[j].id;
}

TEST_F(Pictures, SkinsOfOneCharacterDifferFromEachOther) {
  for (const Character& c : roster()) {
    std::vector<std::vector<Uint8>> skins;
    // Ten skins give 45 pairs per character. The limit is lower than for icons, 1.5 instead of 5,
    // because the skins share one character.
    for (int n = 0; n <= 9; ++n)
      skins.push_back(drawn_bytes("skin/" + std::string(c.id) + "/" + std::to_string(n), 48, 48));
    for (std::size_t i = 0; i < skins.size(); ++i)
      for (std::size_t j = i + 1; j < skins.size(); ++j)
        EXPECT_GT(difference(skins[i], skins[j]), 1.5) << c.id << " skins " << i << " and " << j;
  }
}

TEST_F(Pictures, DefaultSkinIsThePortraitLook) {
  // Compared byte for byte and with the font passed, so a caption added to only one of the two
  // would also fail.
  for (const char* id : {"Kerra", "Oz Mandro", "Dr.K"})
    EXPECT_EQ(drawn_bytes(std::string("skin/") + id + "/0", 64, 64, font_),
              drawn_bytes(std::string("portrait/") + id, 64, 64, font_))
        << id;
}

TEST_F(Pictures, PictureKindsOfOneCharacterDiffer) {
  const std::string id = "Wrenna";
  const auto names = character_pictures(id);
  // Seven names give 21 pairs, of which one is skipped. The skip tests only one order, which works
  // because character_pictures lists the portrait before skin 0.
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      if (names[i] == "portrait/" + id && names[j] == "skin/" + id + "/0") continue;  // the same look by design
      EXPECT_GT(difference(drawn_bytes(names[i], 48, 48), drawn_bytes(names[j], 48, 48)), 5.0)
          << names[i] << " and " << names[j];
    }
}

TEST_F(Pictures, LockedCharactersAreDarkerThanTheirIcons) {
  for (const Character& c : roster()) {
    const Picture icon = draw("icon/" + std::string(c.id), 48, 48);
    const Picture locked = draw("locked/" + std::string(c.id), 48, 48);
    // The locked picture must lose over a quarter of the brightness: an icon averaging 120 needs a
    // locked one below 90.
    EXPECT_LT(mean_brightness(*locked), mean_brightness(*icon) * 0.75) << c.id;
  }
}

// Residual of the best fit pixel = a * colour + b * grey: small when the pixel is
// the colour lightened or darkened.
double tint_distance(Rgba p, const std::array<double, 3>& c) {
  // The fit works on channels scaled to 0 to 1, the same range as the colours in the shade table.
  const double v[3] = {p.r / 255.0, p.g / 255.0, p.b / 255.0};
  double cc = 0, cg = 0, vc = 0, vg = 0;
  // Gathers the dot products of a least squares fit with two unknowns; grey is the vector (1, 1,
  // 1), so its product with itself is the 3 used below.
  for (int i = 0; i < 3; ++i) cc += c[i] * c[i], cg += c[i], vc += v[i] * c[i], vg += v[i];
  // Zero if the three channels of c are equal, because colour and grey would then be the same
  // direction. Colours passed in must therefore have some tint.
  const double det = cc * 3 - cg * cg;
  // Solves for both weights by Cramer's rule. For c = (0, 0.53, 1) and a pixel at half that
  // colour, cc = 1.2809, cg = 1.53 and det = 1.5018, giving a = 0.5, b = 0 and no residual.
  const double a = (vc * 3 - vg * cg) / det, b = (cc * vg - cg * vc) / det;
  double r = 0;
  for (int i = 0; i < 3; ++i) r += (v[i] - a * c[i] - b) * (v[i] - a * c[i] - b);
  return r;
}

TEST_F(Pictures, IconFrameTakesTheRarityColour) {
  struct Shade {
    int code;
    std::array<double, 3> colour;
  };
  // Comparing hue through tint_distance, and not raw channels, lets the frame be shaded lighter or
  // darker than these values. The sampled pixel must not be grey, since grey fits each of them
  // equally well with a = 0.
  const Shade shades[] = {{0, {0.20, 0.86, 0.65}}, {1, {1.00, 0.95, 0.13}}, {2, {1.00, 0.00, 0.12}},
                          {3, {0.69, 0.08, 0.93}}, {4, {0.00, 0.53, 1.00}}, {5, {0.18, 0.87, 0.10}},
                          {6, {0.58, 0.84, 0.96}}};
  // Code 10 has no entry of its own and shares the colour of code 0; other codes are looked up as
  // they are.
  const auto shade_of = [&](int code) { return code == 10 ? 0 : code; };
  for (const Character& c : roster()) {
    const Picture icon = draw("icon/" + std::string(c.id), 96, 96);
    const Rgba edge = pixel(*icon, 4, 48);  // middle of the left frame bar
    int nearest = -1;
    // Starts far above a possible residual, which cannot exceed 3 for channels between 0 and 1, so
    // the first shade is always taken.
    double best = 1e9;
    for (const Shade& s : shades)
      if (const double d = tint_distance(edge, s.colour); d < best) best = d, nearest = s.code;
    EXPECT_EQ(nearest, shade_of(c.rarity)) << c.id;
  }
}

TEST_F(Pictures, TilesHaveRoundedTransparentCornersAndItemsStandFree) {
  // Tiles have a clear corner and an opaque centre. An unknown name is in the list too, so the
  // fallback keeps the same outline.
  for (const char* name : {"icon/Kerra", "portrait/Pim", "locked/Harl", "reward/gems", "upgrade/blue", "odd/name"}) {
    const Picture p = draw(name, 64, 64);
    EXPECT_EQ(pixel(*p, 0, 0).a, 0) << name;
    EXPECT_EQ(pixel(*p, 32, 32).a, 255) << name;
  }
  // Free-standing items need clear corners at opposite ends. The coverage limit, 512 of 4096
  // pixels, keeps a blank canvas from passing.
  for (const char* name : {"simple/Kerra", "box/0", "coins", "gems", "star", "trophy", "pass_marker"}) {
    const Picture p = draw(name, 64, 64);
    EXPECT_EQ(pixel(*p, 0, 0).a, 0) << name;
    EXPECT_EQ(pixel(*p, 63, 63).a, 0) << name;
    EXPECT_GT(visible_pixels(*p), 64 * 64 / 8) << name;
  }
}

TEST_F(Pictures, BackgroundsCoverTheCanvasAndVaryByName) {
  const char* names[] = {"background/main",         "background/box_drop", "background/coin", "background/power_points",
                         "background/skirmer_drop", "background/shop",     "background/road"};
  std::vector<std::vector<Uint8>> drawn;
  for (const char* name : names)
    for (const auto& [w, h] : {std::pair{120, 60}, std::pair{1000, 40}}) {
      const Picture p = draw(name, w, h);
      // This count accepts faint pixels, so the loop below goes on to require full opacity. Its
      // ASSERT stops at the first gap instead of reporting thousands.
      EXPECT_EQ(visible_pixels(*p), w * h) << name;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(pixel(*p, x, y).a, 255) << name << " at " << x << ',' << y;
      // Keeps one size per name, so that drawn[i] still belongs to names[i] and the vectors
      // compared below have equal length.
      if (w == 120) drawn.push_back(bytes(*p));
    }
  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (std::size_t j = i + 1; j < drawn.size(); ++j)
      EXPECT_GT(difference(drawn[i], drawn[j]), 5.0) << names[i] << " and " << names[j];
}

TEST_F(Pictures, BoxesAndCurrenciesDifferFromEachOther) {
  const char* names[] = {"box/0", "box/1",       "box/2", "box/3", "box/4",  "coins",         "gems",
                         "star",  "star/yellow", "power", "rank",  "trophy", "upgrade/green", "upgrade/blue"};
  std::vector<std::vector<Uint8>> drawn;
  // The order of names is kept, because the failure message uses the same indices for both arrays.
  for (const char* name : names) drawn.push_back(drawn_bytes(name, 48, 48));
  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (std::size_t j = i + 1; j < drawn.size(); ++j)
      EXPECT_GT(difference(drawn[i], drawn[j]), 5.0) << names[i] << " and " << names[j];
}

TEST_F(Pictures, CaptionsAppearOnlyWithAFont) {
  // Without a font both drawings of the label would be made alike and the first check would fail.
  // Its limit of 0.2 is low because letters cover little of the tile: about 7373 in total over
  // 36864 bytes.
  if (font_ == nullptr) GTEST_SKIP() << "no font at " << font_path;
  // A stand-in for an unknown picture names it.
  EXPECT_GT(difference(drawn_bytes("some/label", 96, 96), drawn_bytes("some/label", 96, 96, font_)), 0.2);
  // Characters' pictures and the pass badge carry no lettering, so they read alike in
  // every language and script; the font changes nothing on them.
  for (const char* name : {"icon/Oz Mandro", "portrait/4-Pod", "blue/Dr.K", "skin/Kerra/2", "reward/Drom", "pass_marker",
                           "simple/Kerra", "locked/Kerra", "box/1", "coins"})
    EXPECT_EQ(drawn_bytes(name, 96, 96), drawn_bytes(name, 96, 96, font_)) << name;
}

// A rank badge grown for more digits is a wider shield, drawn out to both ends, with
// its ends as on the square one.
TEST_F(Pictures, AWideRankShieldReachesBothEnds) {
  const Picture square = draw("rank", 80, 80);
  const Picture wide = draw("rank", 200, 80);
  ASSERT_NE(square, nullptr);
  ASSERT_NE(wide, nullptr);
  // Samples sit 15 pixels in from each end: 200 - 1 - 15 = 184 on the wide shield matches 80 - 1 -
  // 15 = 64 on the square one. Equal alpha there means the ends were not stretched along with the
  // middle.
  for (const int y : {20, 40}) {
    EXPECT_GT(pixel(*wide, 15, y).a, 200) << "the left end at " << y;
    EXPECT_GT(pixel(*wide, 184, y).a, 200) << "the right end at " << y;
    EXPECT_GT(pixel(*wide, 100, y).a, 200) << "the middle at " << y;
    EXPECT_EQ(pixel(*wide, 15, y).a, pixel(*square, 15, y).a) << y;
    EXPECT_EQ(pixel(*wide, 184, y).a, pixel(*square, 64, y).a) << y;
  }
}

}  // namespace
}  // namespace arena::desktop

namespace arena::desktop {
namespace {

// The pictures of the tracks, the battle screens and the shop, each with the stand-in it replaced.
struct NewPicture {
  const char* name;
  const char* stand_in;
};
constexpr NewPicture new_pictures[] = {
    {"road/line", "background/main"},          {"road/line/lit", "background/coin"},
    {"road/reward", "upgrade/blue"},           {"road/reward/active", "upgrade/green"},
    {"road/reward/big", "reward/star"},        {"road/done", "upgrade/green"},
    {"pass/slot", "upgrade/blue"},             {"pass/slot/active", "upgrade/green"},
    {"pass/midline", "background/main"},       {"pass/midline/full", "background/coin"},
    {"pass/midline/half", "background/power"}, {"pass/icon", "pass_marker"},
    {"pass/icon/earned", "reward/star"},       {"pass_points", "star/yellow"},
    {"vs", "star/yellow"},                     {"other_game", "reward/star"},
    {"shadow", "background/main"},             {"backdrop/wait", "background/box_drop"},
    {"backdrop/shop", "background/main"},
};

TEST_F(Pictures, NewPicturesAreKnownAndDrawnAtEverySize) {
  for (const auto& [name, stand_in] : new_pictures) {
    EXPECT_TRUE(is_known_picture(name)) << name;
    // Single pixels, long strips and full panels: the pictures must cope with proportions far from
    // the ones they are usually shown at.
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{26, 26}, std::pair{312, 26},
                               std::pair{150, 200}, std::pair{2000, 6}, std::pair{7, 900}, std::pair{640, 360}}) {
      const Picture p = draw(name, w, h, font_);
      ASSERT_NE(p, nullptr) << name << ' ' << w << 'x' << h;
      EXPECT_EQ(p->w, w) << name;
      EXPECT_EQ(p->h, h) << name;
      // Coverage is judged from the shorter side squared, so strips are not held to their whole
      // area: 312 by 26 needs more than 26 * 26 / 10 = 67 visible pixels. Smaller sizes are
      // checked for dimensions only.
      if (w >= 26 && h >= 26) {
        EXPECT_GT(visible_pixels(*p), std::min(w, h) * std::min(w, h) / 10) << name << ' ' << w << 'x' << h;
      }
    }
    EXPECT_EQ(drawn_bytes(name, 90, 60, font_), drawn_bytes(name, 90, 60, font_)) << name;
    EXPECT_GT(difference(drawn_bytes(name, 96, 96), drawn_bytes(stand_in, 96, 96)), 5.0) << name << " vs " << stand_in;
  }
  // A bare prefix, a trailing slash or an unlisted last part must not be accepted, so these groups
  // are closed, unlike "background/".
  for (const char* near_miss : {"road/", "road/line/", "road/reward/small", "pass/", "pass/icon/plain", "vs/", "backdrop/",
                                "backdrop/main", "shadows", "pass/midline/empty"})
    EXPECT_FALSE(is_known_picture(near_miss)) << near_miss;
}

TEST_F(Pictures, NewPicturesOfOneFamilyDifferFromEachOther) {
  // Only pictures within one family are compared. The last one mixes new backdrops with older
  // backgrounds, so they must differ from those as well.
  const std::vector<std::vector<const char*>> families = {
      {"road/line", "road/line/lit", "pass/midline/half"},
      {"road/reward", "road/reward/active", "road/reward/big"},
      {"pass/slot", "pass/slot/active"},
      {"pass/icon", "pass/icon/earned", "pass_points", "road/done", "vs"},
      {"backdrop/wait", "backdrop/shop", "background/main", "background/box_drop"},
  };
  for (const auto& family : families)
    for (std::size_t i = 0; i < family.size(); ++i)
      for (std::size_t j = i + 1; j < family.size(); ++j)
        EXPECT_GT(difference(drawn_bytes(family[i], 120, 90), drawn_bytes(family[j], 120, 90)), 5.0)
            << family[i] << " and " << family[j];
}

// Pieces of line laid end to end must join: solid at both ends of their middle row.
TEST_F(Pictures, TrackLinesRunToBothEndsAndLightWhereTheyShould) {
  // The cap on blue separates gold from white: (200, 150, 60) passes, while (255, 255, 255) fails.
  const auto goldish = [](Rgba p) { return p.r > 180 && p.g > 110 && p.b < 120; };
  for (const char* name : {"road/line", "road/line/lit", "pass/midline", "pass/midline/full", "pass/midline/half"})
    for (const auto& [w, h] : {std::pair{312, 26}, std::pair{134, 26}, std::pair{40, 12}}) {
      const Picture p = draw(name, w, h);
      // Columns 0 and w - 1 must be fully opaque; a soft or rounded end would show as a gap
      // between neighbouring pieces.
      for (const int x : {0, w - 1}) EXPECT_EQ(pixel(*p, x, h / 2).a, 255) << name << " at " << x;
    }
  const Picture unlit = draw("road/line", 312, 26), lit = draw("road/line/lit", 312, 26),
                half = draw("pass/midline/half", 312, 26);
  // Samples near both ends and the middle, so a line that is lit over just part of its length
  // fails.
  for (const int x : {5, 150, 306}) {
    EXPECT_FALSE(goldish(pixel(*unlit, x, 16))) << x;
    EXPECT_TRUE(goldish(pixel(*lit, x, 16))) << x;
  }
  // The lit half is the left one. The samples stay well away from the centre, leaving the exact
  // place and softness of the change open.
  EXPECT_TRUE(goldish(pixel(*half, 40, 16)));
  EXPECT_FALSE(goldish(pixel(*half, 270, 16)));
}

TEST_F(Pictures, FramesAreRoundedTilesAndMarksStandFree) {
  for (const char* name : {"road/reward", "road/reward/active", "road/reward/big", "pass/slot", "pass/slot/active",
                           "other_game"})
    for (const auto& [w, h] : {std::pair{230, 230}, std::pair{150, 200}}) {
      const Picture p = draw(name, w, h);
      EXPECT_EQ(pixel(*p, 0, 0).a, 0) << name;
      EXPECT_EQ(pixel(*p, w - 1, h - 1).a, 0) << name;
      EXPECT_EQ(pixel(*p, w / 2, h / 2).a, 255) << name;
      // White labels sit on the lower body: it stays dark.
      const Rgba body = pixel(*p, w / 2, h * 3 / 4);
      // The picture "other_game" has no dark body to keep, so only its outline is checked. For the
      // others the sample lies at three quarters of the height, such as (75, 150) in a 150 by 200
      // frame.
      if (std::string_view(name) != "other_game") {
        EXPECT_LT((body.r + body.g + body.b) / 3, 110) << name;
      }
    }
  for (const char* name : {"road/done", "pass/icon", "pass/icon/earned", "pass_points", "vs"}) {
    const Picture p = draw(name, 84, 84);
    EXPECT_EQ(pixel(*p, 0, 0).a, 0) << name;
    EXPECT_EQ(pixel(*p, 83, 83).a, 0) << name;
    // Requires more than 1176 of the 7056 pixels, since clear corners alone would also hold for an
    // empty picture.
    EXPECT_GT(visible_pixels(*p), 84 * 84 / 6) << name;
  }
}

// The gold "VS" text lies over the emblem's middle: that stays deep.
TEST_F(Pictures, TheVersusEmblemIsDarkWhereItsLettersGo) {
  const Picture p = draw("vs", 110, 110);
  // The centre, a point 30 pixels to either side and one 15 above it, standing for the area the
  // letters cover.
  for (const auto& [x, y] : {std::pair{55, 55}, std::pair{25, 55}, std::pair{85, 55}, std::pair{55, 40}}) {
    const Rgba c = pixel(*p, x, y);
    EXPECT_EQ(c.a, 255) << x << ',' << y;
    // Rec. 709 luma weights, which follow perceived brightness: full green alone gives about 182
    // and fails, while full blue alone gives about 18.
    EXPECT_LT(c.r * 0.2126 + c.g * 0.7152 + c.b * 0.0722, 90) << x << ',' << y;
  }
}

TEST_F(Pictures, TheShadowIsSoftAndDarkestInTheMiddle) {
  const Picture p = draw("shadow", 330, 66);
  const int middle = pixel(*p, 165, 33).a;
  EXPECT_GT(middle, 120);
  EXPECT_LT(middle, 255);  // never a solid patch
  // Together with the next line this checks that alpha falls steadily outwards, at columns 165,
  // 250 and 320 of the same row.
  EXPECT_GT(middle, pixel(*p, 250, 33).a);
  EXPECT_GT(pixel(*p, 250, 33).a, pixel(*p, 320, 33).a);
  // The shadow must fade out before the canvas edge, including straight above its centre;
  // otherwise a cut-off line would show.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{329, 0}, std::pair{0, 65}, std::pair{329, 65}, std::pair{165, 0}})
    EXPECT_EQ(pixel(*p, x, y).a, 0) << x << ',' << y;
  // Alpha alone does not make a shadow: the colour must be near black too, under 30 per channel on
  // average.
  const Rgba c = pixel(*p, 165, 33);
  EXPECT_LT(c.r + c.g + c.b, 90);
}

TEST_F(Pictures, BackdropsCoverTheCanvas) {
  for (const char* name : {"backdrop/wait", "backdrop/shop"})
    for (const auto& [w, h] : {std::pair{192, 108}, std::pair{1000, 40}}) {
      const Picture p = draw(name, w, h);
      EXPECT_EQ(visible_pixels(*p), w * h) << name;
      // Full opacity also matters for the brightness check below, as mean_brightness would count
      // see-through pixels as darker.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(pixel(*p, x, y).a, 255) << name << " at " << x << ',' << y;
      // Dark enough for the white and gold texts laid over them.
      EXPECT_LT(mean_brightness(*p), 110) << name;
    }
}

// The icon stands out on any panel or menu: a box as large as its square, clear corners, at every size.
TEST(GameIcon, IsASolidBoxWithClearCornersAtEverySize) {
  // A plain TEST without the fixture: the icon takes only a size, so no font is involved.
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    SCOPED_TRACE(size);
    // Picture takes over the returned surface and frees it at the end of each pass.
    const Picture icon(draw_game_icon(size));
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->w, size);
    ASSERT_EQ(icon->h, size);
    EXPECT_EQ(pixel(*icon, size / 2, size / 2).a, 255);
    EXPECT_EQ(pixel(*icon, 0, 0).a, 0);
    EXPECT_EQ(pixel(*icon, size - 1, 0).a, 0);
    // The box reaches within a pixel or two of two opposite sides.
    int left = size, right = -1, top = size, bottom = -1;
    // Finds the bounding box of visible pixels. The limits start inverted, so the first hit sets
    // all four, and a blank icon leaves a negative span that fails below.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (pixel(*icon, x, y).a > 0) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    // Only the longer span has to fill the square. The allowance grows with size: 16 needs at
    // least 13 pixels, 512 needs 512 - 3 - 5 = 504.
    EXPECT_GE(std::max(right - left, bottom - top) + 1, size - 3 - size / 100) << "the box fills its square";
  }
}

}  // namespace
}  // namespace arena::desktop

namespace arena::art {
namespace {

// A canvas's surface as rows of bytes, tightly packed.
std::vector<Uint8> surface_bytes(const Canvas& c) {
  // The surface belongs to the caller, so it is freed here once its rows have been copied out.
  SDL_Surface* s = c.to_surface();
  std::vector<Uint8> bytes;
  for (int y = 0; y < s->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    bytes.insert(bytes.end(), row, row + s->w * 4);
  }
  SDL_FreeSurface(s);
  return bytes;
}

// A small canvas stretched over a large one gives the same pixels whether the large one
// is later drawn on (and so made whole) or goes to a surface still only stretched.
TEST(Canvas, AStretchGivesTheSamePixelsMadeOrStraightToTheSurface) {
  // Builds the same picture by either route; the flag alone decides whether pixels are needed
  // before the surface is made.
  auto stretched = [](bool stroke) {
    Canvas small(7, 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x)
        small.blend(x, y, {0.1f * static_cast<float>(x), 0.2f * static_cast<float>(y), 0.6f, 0.5f + 0.1f * static_cast<float>(y)}, 1);
    Canvas big(53, 31);
    big.stretch_from(std::move(small));
    if (stroke) big.keep(0, 0, 1);  // a stroke that changes nothing, but needs the pixels
    return surface_bytes(big);
  };
  const auto straight = stretched(false), made = stretched(true);
  EXPECT_EQ(straight, made);
  // Two blank results would also be equal, so the match above proves something only if some byte
  // is nonzero.
  EXPECT_NE(std::count(straight.begin(), straight.end(), Uint8{0}), static_cast<std::ptrdiff_t>(straight.size()))
      << "nothing was stretched";
  // Top left and bottom right differ, as the small canvas's corners did.
  EXPECT_NE(straight[0], straight[straight.size() - 4]);
}

// Rows taken one at a time are the surface's rows, and a canvas stretched anew after some were
// taken gives the new stretch's rows.
TEST(Canvas, RowsOneAtATimeAreTheSurfacesRows) {
  // Makes a source whose red grows with x and blue with y, so swapped, shifted or stale rows show
  // up as different bytes.
  auto small = [](int w, int h, float tint) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        c.blend(x, y, {tint * static_cast<float>(x) / static_cast<float>(w), 0.3f, static_cast<float>(y) / static_cast<float>(h), 0.9f}, 1);
    return c;
  };
  auto rows_of = [](const Canvas& c) {
    // Sized in full beforehand, because row8 writes through a bare pointer, four bytes per pixel,
    // at the start of each row.
    std::vector<Uint8> out(static_cast<std::size_t>(c.width()) * 4 * static_cast<std::size_t>(c.height()));
    for (int y = 0; y < c.height(); ++y) c.row8(y, out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width()) * 4);
    return out;
  };
  Canvas big(61, 37);
  big.stretch_from(small(9, 5, 1));
  EXPECT_EQ(rows_of(big), surface_bytes(big));
  big.stretch_from(small(4, 13, 0.5f));  // another size: other taps
  // A canvas with no earlier stretch serves as the reference: anything big kept from its 9 by 5
  // source would make the two differ.
  Canvas fresh(61, 37);
  fresh.stretch_from(small(4, 13, 0.5f));
  EXPECT_EQ(rows_of(big), surface_bytes(fresh));
  // Covers a canvas that was drawn on directly and never stretched.
  Canvas drawn(23, 11);
  drawn.blend(3, 4, {1, 0.5f, 0.25f, 1}, 0.7f);
  EXPECT_EQ(rows_of(drawn), surface_bytes(drawn));
  EXPECT_EQ(rows_of(Canvas(5, 3)), std::vector<Uint8>(5 * 3 * 4, 0)) << "a blank canvas is clear";
}

}  // namespace

}  // namespace arena::art
