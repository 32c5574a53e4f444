// Pictures drawn in code: a small signed-distance rasteriser (anti-aliased fills,
// thick soft outlines, glows and shadows) over a float canvas, and the picture
// catalogue built on it. Characters are assembled from parts chosen by their id's
// hash and their type, so every one of them gets its own stable look.
#include "platform/desktop/pictures.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/roster.hpp"

namespace arena::desktop {
namespace {

// Turns a picture name such as "icon/..." or "box/2" into an SDL surface. draw_picture parses the
// name into a Request, has the matching drawing routine paint on a float Canvas, then converts
// that canvas to 8-bit pixels. Shapes are distance functions with a bounding box, joined by
// helpers such as unite and meet, coloured by paint functions, and rasterised by fill and solid
// through scan. A View maps design units to pixels, so one set of coordinates serves every size.
// All drawing state is the Canvas handed along by reference. Calls blend over what is already
// there, so back parts come first, and clip has to follow what it trims and precede frames and
// badges.
constexpr float pi = 3.14159265358979f;

// ---------------------------------------------------------------- maths

struct Vec {
  float x = 0, y = 0;
};
constexpr Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec operator*(Vec a, float k) { return {a.x * k, a.y * k}; }
inline float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec a) { return std::sqrt(dot(a, a)); }
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Eases from 0 at e0 to 1 at e1 with a flat start and end. The two edges must differ, since their
// difference is the divisor. With edges 0.35 and 0.8, x = 0.5 gives t = 0.333 and a result of
// about 0.26.
inline float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// With y growing downwards, a positive angle turns clockwise on the picture. Passing the negated
// sine undoes the turn, which is how View::to_unit and turned go from the picture back to the
// shape.
inline Vec rotate(Vec p, float c, float s) { return {c * p.x - s * p.y, s * p.x + c * p.y}; }
inline Vec rotate(Vec p, float angle) { return rotate(p, std::cos(angle), std::sin(angle)); }
// Negative values wrap upwards too: -0.25 gives 0.75. Hues rely on this, as they are added up
// freely and wrapped afterwards.
inline float fract(float v) { return v - std::floor(v); }

// ---------------------------------------------------------------- colours

struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
};
inline Colour mix(Colour p, Colour q, float t) {
  return {lerp(p.r, q.r, t), lerp(p.g, q.g, t), lerp(p.b, q.b, t), lerp(p.a, q.a, t)};
}
// The target colour carries the alpha of c, so mixing towards it changes the hue but not the
// transparency. A faded colour can be lightened or darkened and stays just as faded.
inline Colour lighter(Colour c, float t) { return mix(c, {1, 1, 1, c.a}, t); }
// Darkening leans towards navy rather than black so shadows stay in the palette.
inline Colour darker(Colour c, float t) { return mix(c, {0.03f, 0.04f, 0.10f, c.a}, t); }
inline Colour fade(Colour c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
// Any hue is accepted, since it is wrapped to one turn and split into six sectors. For hsv(0.25,
// 0.5, 0.8) the sector value is 1.5, c is 0.4, x is 0.2 and m is 0.4, so case 1 gives (0.6, 0.8,
// 0.4). The default branch also takes a value that rounds up to 6.
Colour hsv(float h, float s, float v) {
  h = fract(h) * 6;
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = v - c;
  Colour out;
  switch (static_cast<int>(h)) {
    case 0:
      out = {c, x, 0};
      break;
    case 1:
      out = {x, c, 0};
      break;
    case 2:
      out = {0, c, x};
      break;
    case 3:
      out = {0, x, c};
      break;
    case 4:
      out = {x, 0, c};
      break;
    default:
      out = {c, 0, x};
      break;
  }
  return {out.r + m, out.g + m, out.b + m, 1};
}

namespace tone {
constexpr Colour navy{0.09f, 0.11f, 0.20f};
constexpr Colour panel{0.16f, 0.19f, 0.32f};
constexpr Colour gold{1.00f, 0.82f, 0.25f};
constexpr Colour ink{0.04f, 0.05f, 0.11f};
constexpr Colour white{1, 1, 1};
constexpr Colour metal{0.62f, 0.66f, 0.74f};
constexpr Colour wood{0.70f, 0.46f, 0.24f};
}  // namespace tone

// Two rarities share one colour, and a code without its own case gets the pale blue instead of an
// error. Backdrops, frames and the ring of the role badge all start from this colour, so a change
// here moves them together.
Colour rarity_colour(int code) {
  switch (code) {
    case rarity::chromatic:
    case rarity::season_pass:
      return {0.20f, 0.86f, 0.65f};
    case rarity::legendary:
      return {1.00f, 0.95f, 0.13f};
    case rarity::mythic:
      return {1.00f, 0.00f, 0.12f};
    case rarity::epic:
      return {0.69f, 0.08f, 0.93f};
    case rarity::super_rare:
      return {0.00f, 0.53f, 1.00f};
    case rarity::rare:
      return {0.18f, 0.87f, 0.10f};
    default:
      return {0.58f, 0.84f, 0.96f};
  }
}

// ---------------------------------------------------------------- hashing

std::uint32_t hash_text(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}
// Spreads small input differences over all the bits, so that neighbouring salts give unrelated
// results. Both multipliers are odd and every step can be reversed, so two different inputs cannot
// end in the same output.
std::uint32_t scramble(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}
// A stable choice among n options, one independent stream per salt.
int pick(std::uint32_t h, std::uint32_t salt, int n) {
  // n is the divisor and must be above zero; the result runs from 0 to n - 1. A salt number is
  // part of a character's look: renumbering or reusing one changes what is drawn.
  return static_cast<int>(scramble(h + salt * 0x9e3779b9u) % static_cast<std::uint32_t>(n));
}
// Uses the low 16 bits, so the result takes 65536 evenly spaced values from 0 to 1, both ends
// included. The salt enters by xor here and by addition in pick, so the same salt number in both
// does not hash the same value.
float unit_of(std::uint32_t h, std::uint32_t salt) {
  return static_cast<float>(scramble(h ^ (salt * 0x85ebca6bu)) & 0xffffu) / 65535.0f;
}

// ---------------------------------------------------------------- canvas

// Premultiplied float pixels, so that many soft layers blend without banding.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}
  int width() const { return w_; }
  int height() const { return h_; }

  // Source-over blending: c comes in with straight colour and is multiplied by its alpha here.
  // White at half coverage over an empty pixel stores 0.5 in all four channels, which to_surface
  // divides back to white at alpha 0.5. There is no bounds check, so x and y must lie on the
  // canvas; scan and caption clamp their ranges for that.
  void blend(int x, int y, Colour c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0) return;
    Pixel& d = px_[index(x, y)];
    // Full coverage replaces the pixel outright. It also catches products above 1, for which k
    // would turn negative and subtract what lies beneath.
    if (a >= 1) {
      d = {c.r, c.g, c.b, 1};
      return;
    }
    const float k = 1 - a;
    d.r = c.r * a + d.r * k;
    d.g = c.g * a + d.g * k;
    d.b = c.b * a + d.b * k;
    d.a = a + d.a * k;
  }
  // Scaling all four premultiplied channels by one factor leaves the visible colour as it was and
  // lowers only the opacity. A coverage of 0 empties the pixel.
  void keep(int x, int y, float coverage) {
    Pixel& d = px_[index(x, y)];
    d.r *= coverage;
    d.g *= coverage;
    d.b *= coverage;
    d.a *= coverage;
  }

  // A smaller canvas stretched over this one, bilinear: smooth backdrops are
  // drawn small and enlarged.
  void stretch_from(const Canvas& small) {
    struct Tap {
      std::size_t i0, i1;
      float t;
    };
    // The source columns, rows and weights are worked out once per axis and then reused, so the
    // inner loop has only the weighted sums left to do.
    const auto taps = [](int out, int in) {
      std::vector<Tap> t(static_cast<std::size_t>(out));
      const float f = static_cast<float>(in) / static_cast<float>(out), last = static_cast<float>(in - 1);
      for (int i = 0; i < out; ++i) {
        // Pixel centres are matched, hence the two halves. Stretching 2 pixels to 4 gives
        // positions -0.25, 0.25, 0.75 and 1.25, clamped to 0, 0.25, 0.75 and 1. Without the clamp
        // the first pixel would reach left of the source and the last would extrapolate past it.
        const float at = std::clamp((static_cast<float>(i) + 0.5f) * f - 0.5f, 0.0f, last);
        const int i0 = static_cast<int>(at);
        t[static_cast<std::size_t>(i)] = {static_cast<std::size_t>(i0),
                                          static_cast<std::size_t>(std::min(i0 + 1, in - 1)),
                                          at - static_cast<float>(i0)};
      }
      return t;
    };
    const std::vector<Tap> xs = taps(w_, small.w_), ys = taps(h_, small.h_);
    const std::size_t sw = static_cast<std::size_t>(small.w_);
    // The pointer walks the destination in storage order, row by row, so the loop over ys has to
    // stay outside the loop over xs. Each pixel is assigned, not blended: anything drawn on this
    // canvas earlier is lost.
    Pixel* out = px_.data();
    for (const Tap& ty : ys) {
      const Pixel* r0 = small.px_.data() + ty.i0 * sw;
      const Pixel* r1 = small.px_.data() + ty.i1 * sw;
      for (const Tap& tx : xs) {
        const Pixel &a = r0[tx.i0], &b = r0[tx.i1], &c = r1[tx.i0], &d = r1[tx.i1];
        const float wa = (1 - tx.t) * (1 - ty.t), wb = tx.t * (1 - ty.t), wc = (1 - tx.t) * ty.t, wd = tx.t * ty.t;
        *out++ = {a.r * wa + b.r * wb + c.r * wc + d.r * wd, a.g * wa + b.g * wb + c.g * wc + d.g * wd,
                  a.b * wa + b.b * wb + c.b * wc + d.b * wd, a.a * wa + b.a * wb + c.a * wc + d.a * wd};
      }
    }
  }

  // Straight 8-bit RGBA with an ordered dither against gradient banding.
  SDL_Surface* to_surface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return nullptr;
    static constexpr std::array<float, 16> bayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    const auto to8 = [](float v, float d) {
      return static_cast<Uint8>(static_cast<int>(std::min(std::max(v * 255.0f + d, 0.0f), 255.0f)));
    };
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < h_; ++y) {
      // Rows are found through the pitch, because SDL may pad a row beyond four bytes per pixel.
      auto* o = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
      const Pixel* p = px_.data() + index(0, y);
      const float* dither = bayer.data() + (y & 3) * 4;
      for (int x = 0; x < w_; ++x, ++p, o += 4) {
        // Undoes the premultiplication. The floor on alpha avoids a division by zero for pixels
        // that were left empty; their colour is zero as well, so they come out as transparent
        // black.
        const float inv = 1 / std::max(p->a, 1e-6f);
        // The threshold runs from about 0.03 to 0.97 over a 4 by 4 tile and replaces the usual 0.5
        // of rounding. A level of 100.3 becomes 101 in the 5 of 16 pixels whose matrix value is 11
        // or more, and 100 in the rest, so the average stays close to the true level.
        const float d = (dither[x & 3] + 0.5f) / 16.0f;  // rounding plus dither
        o[0] = to8(p->r * inv, d);
        o[1] = to8(p->g * inv, d);
        o[2] = to8(p->b * inv, d);
        // Alpha gets plain rounding instead of the dither, so that soft edges and faint glows
        // carry no pattern in their transparency.
        o[3] = to8(p->a, 0.5f);
      }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return s;
  }

 private:
  struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;
  };
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
  }
  int w_, h_;
  std::vector<Pixel> px_;
};

// Design units onto pixels: pixel = origin + unit * scale, optionally turned
// about a pivot (in units). Distances scale by `scale`, which keeps edges one
// pixel soft.
struct View {
  float ox = 0, oy = 0, scale = 1;
  bool turning = false;
  float cos_a = 1, sin_a = 0;
  Vec pivot{};

  // Works on a copy, so the caller's view stays as it was. The new pivot and angle replace an
  // earlier turn; they are not added to it.
  View turned_about(Vec centre, float angle) const {
    View v = *this;
    v.turning = true, v.pivot = centre, v.cos_a = std::cos(angle), v.sin_a = std::sin(angle);
    return v;
  }
  Vec to_unit(float px, float py) const {
    const float inv = 1 / scale;
    Vec u{(px - ox) * inv, (py - oy) * inv};
    // The steps of to_pixel in reverse: take off origin and scale first, then turn back with the
    // negated sine. The two must remain exact inverses, because the pixel range of a shape comes
    // from to_pixel and its samples from to_unit.
    if (turning) u = rotate(u - pivot, cos_a, -sin_a) + pivot;
    return u;
  }
  Vec to_pixel(Vec u) const {
    if (turning) u = rotate(u - pivot, cos_a, sin_a) + pivot;
    return {ox + u.x * scale, oy + u.y * scale};
  }
};

// The unit square centred in the canvas at `fraction` of its shorter side.
View square_view(const Canvas& cv, float fraction = 1.0f) {
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  const float s = std::min(w, h) * fraction;
  // On a canvas of 200 by 100 with fraction 1, s is 100 and the origin (50, 0), so the unit point
  // (0.5, 0.5) lands on the canvas centre (100, 50).
  return {(w - s) / 2, (h - s) / 2, s};
}
// The unit square on the top-left corner, the size of the shorter side: for
// badges that sit in the corner of any canvas.
View corner_view(const Canvas& cv) { return {0, 0, static_cast<float>(std::min(cv.width(), cv.height()))}; }
// Units are pixels: for pictures that stretch over the whole canvas.
View pixel_view() { return {}; }

// Maps the unit window [x0, x0+size] x [y0, y0+size] onto the centred square.
View zoom_view(const Canvas& cv, float x0, float y0, float size) {
  View v = square_view(cv);
  // For a 100 pixel square, the window from (0.13, 0.08) of size 0.76 gives a scale of 131.6 and
  // an origin x of -17.1, so unit x 0.13 lands on pixel 0 and 0.89 on pixel 100. The window ends
  // at y = 0.84, above the feet at 0.9, so the figure is cropped there.
  const float s = v.scale / size;
  return {v.ox - x0 * s, v.oy - y0 * s, s};
}

// ---------------------------------------------------------------- shapes

struct Box {
  float x0, y0, x1, y1;
};
// A large finite number instead of infinity, so that box sums and products stay ordinary floats. A
// box this big is cut down to the canvas in pixels_of.
constexpr float far_away = 1e6f;
constexpr Box everywhere{-far_away, -far_away, far_away, far_away};
inline Box grow(Box b, float d) { return {b.x0 - d, b.y0 - d, b.x1 + d, b.y1 + d}; }
inline Box join(Box a, Box b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
inline Box overlap(Box a, Box b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
inline Box around(Vec c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }

// A signed distance (negative inside, in units) with a box that holds the shape.
template <class F>
struct Shape {
  F f;
  // scan visits just the pixels of this box plus some padding. A box that is too small chops the
  // shape off; one that is too large costs time but draws the same picture. Helpers that make a
  // shape bigger therefore have to grow the box too.
  Box box;
  float operator()(Vec p) const { return f(p); }
};
template <class F>
Shape<F> shape(F f, Box box) {
  return {std::move(f), box};
}

auto circle(Vec c, float r) {
  return shape([=](Vec p) { return length(p - c) - r; }, around(c, r, r));
}
auto ellipse(Vec c, float rx, float ry) {
  return shape(
      [=](Vec p) {
        // An approximate distance: k0 is the radius relative to the edge and k1 corrects for how
        // fast it changes. With rx = 0.2, a point 0.3 along the x axis has k0 = 1.5 and k1 = 7.5,
        // giving 1.5 * 0.5 / 7.5 = 0.1, which is exact there. At the very centre k1 is 0, so the
        // smaller radius stands in.
        const Vec q = p - c;
        const float k0 = length({q.x / rx, q.y / ry});
        const float k1 = length({q.x / (rx * rx), q.y / (ry * ry)});
        return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
      },
      around(c, rx, ry));
}
auto rounded_box(Vec c, Vec half, float r) {
  return shape(
      [=](Vec p) {
        // half is the full half size with the rounding included, so r must not exceed its smaller
        // side. For half (0.24, 0.08) and r = 0.03, a point in the middle of the right side has qx
        // = 0.03 and qy = -0.05, which gives 0.03 + 0 - 0.03 = 0, on the edge.
        const float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
        return length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - r;
      },
      around(c, half.x, half.y));
}
auto capsule(Vec a, Vec b, float r) {
  return shape(
      [=](Vec p) {
        const Vec pa = p - a, ba = b - a;
        // t is the nearest place on the segment, held between its ends, which is what rounds the
        // caps. The tiny floor keeps a segment of zero length from dividing by zero; it then
        // behaves as a circle about a.
        const float t = clamp01(dot(pa, ba) / std::max(dot(ba, ba), 1e-12f));
        return length(pa - ba * t) - r;
      },
      grow(join(around(a, 0, 0), around(b, 0, 0)), r));
}
// A segment whose radius goes from ra at a to rb at b (tails, flames, bats, horns).
auto tapered(Vec a, float ra, Vec b, float rb) {
  const Vec axis = b - a;
  const float h = std::max(length(axis), 1e-6f);
  const Vec dir = axis * (1 / h);
  // These are the sine and cosine of the slant of the sides. The radii should differ by no more
  // than the length, else one circle swallows the other; the floor at zero keeps the square root
  // real in that case.
  const float slope = (ra - rb) / h, along = std::sqrt(std::max(1 - slope * slope, 0.0f));
  return shape(
      [=](Vec p) {
        const Vec q = p - a;
        // The shape is symmetrical about its axis, so the point is reduced to its distance from
        // the axis and its position along it. k then says which part is nearest: the circle at a
        // when below 0, the circle at b when above along * h, and the slanted side in between.
        const Vec local{std::fabs(dir.y * q.x - dir.x * q.y), dot(q, dir)};
        const float k = dot(local, {-slope, along});
        if (k < 0) return length(local) - ra;
        if (k > along * h) return length(local - Vec{0, h}) - rb;
        return dot(local, {along, slope}) - ra;
      },
      join(around(a, ra, ra), around(b, rb, rb)));
}
// The half-plane below the line y = level.
auto below(float level) {
  // y grows downwards, so "below" means larger y values. The box reaches almost without limit on
  // three sides; meet cuts it back to the size of the other shape, which keeps the scan short.
  return shape([=](Vec p) { return level - p.y; }, Box{-far_away, level, far_away, far_away});
}
auto above(float level) {
  return shape([=](Vec p) { return p.y - level; }, Box{-far_away, -far_away, far_away, level});
}
auto right_of(float level) {
  return shape([=](Vec p) { return level - p.x; }, Box{level, -far_away, far_away, far_away});
}

struct Points {
  std::array<Vec, 40> v{};
  int n = 0;
  // Holds 40 points and silently drops further ones, so a star built through it can have 20 tips
  // at most. polygon has the same capacity for its edges; the two sizes must change together.
  void add(Vec p) {
    if (n < static_cast<int>(v.size())) v[static_cast<std::size_t>(n++)] = p;
  }
};
auto polygon(const Points& pts) {
  struct Edge {
    Vec from, along;
    float inv_len2;
  };
  struct Edges {
    std::array<Edge, 40> e{};
    int n = 0;
  } edges;
  Box box{far_away, far_away, -far_away, -far_away};
  // j starts at the last point, so the first edge closes the outline and callers need not repeat a
  // point. The inverse squared length is stored per edge because the distance function runs for a
  // great many samples; its floor covers two equal neighbouring points.
  for (int i = 0, j = pts.n - 1; i < pts.n; j = i, ++i) {
    const Vec vi = pts.v[static_cast<std::size_t>(i)], vj = pts.v[static_cast<std::size_t>(j)];
    const Vec along = vj - vi;
    edges.e[static_cast<std::size_t>(edges.n++)] = {vi, along, 1 / std::max(dot(along, along), 1e-12f)};
    box = join(box, around(vi, 0, 0));
  }
  return shape(
      [edges](Vec p) {
        // d holds the smallest squared distance, so that one square root at the end is enough.
        float d = far_away;
        bool inside = false;
        for (int i = 0; i < edges.n; ++i) {
          const Edge& e = edges.e[static_cast<std::size_t>(i)];
          const Vec w = p - e.from;
          const Vec b = w - e.along * clamp01(dot(w, e.along) * e.inv_len2);
          d = std::min(d, dot(b, b));
          // Crossing count of a ray to the right, for the sign.
          const bool up = p.y >= e.from.y, down = p.y<e.from.y + e.along.y, left = e.along.x * w.y> e.along.y * w.x;
          // Each edge that the ray crosses flips the sign. The result does not depend on the
          // direction in which the points go round, so mirrored outlines work without reordering
          // their points.
          if ((up && down && left) || (!up && !down && !left)) inside = !inside;
        }
        return inside ? -std::sqrt(d) : std::sqrt(d);
      },
      box);
}
auto polygon(std::initializer_list<Vec> list) {
  Points pts;
  for (const Vec p : list) pts.add(p);
  return polygon(pts);
}
// A star of `tips` points; inner radius as a fraction of the outer.
auto star_shape(Vec c, float r, float inner, int tips = 5, float turn = 0) {
  Points pts;
  for (int i = 0; i < tips * 2; ++i) {
    // Subtracting a quarter turn points the first tip straight up. Five tips make ten points 36
    // degrees apart, outer ones at even i and inner ones at odd i.
    const float a = turn - pi / 2 + static_cast<float>(i) * pi / static_cast<float>(tips);
    const float rr = (i % 2 == 0) ? r : r * inner;
    pts.add({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
  }
  return polygon(pts);
}

template <class A, class B>
auto unite(A a, B b) {
  return shape([=](Vec p) { return std::min(a.f(p), b.f(p)); }, join(a.box, b.box));
}
template <class A, class B>
auto cut(A a, B b) {
  return shape([=](Vec p) { return std::max(a.f(p), -b.f(p)); }, a.box);
}
// The larger of two lower bounds is still a lower bound of the distance to the common part, so the
// skipping in scan holds for the result. Near the corner where both edges cross, the value is
// smaller than the true distance.
template <class A, class B>
auto meet(A a, B b) {
  return shape([=](Vec p) { return std::max(a.f(p), b.f(p)); }, overlap(a.box, b.box));
}
// A smooth union, for organic blobs.
template <class A, class B>
auto blob(A a, B b, float k) {
  return shape(
      [=](Vec p) {
        // Where the two distances are equal, h is 0.5 and the result lies k / 4 below them, which
        // fills the crease between the parts. Once they differ by k or more, the plain minimum is
        // left. k is a divisor and must be above zero.
        const float da = a.f(p), db = b.f(p);
        const float h = clamp01(0.5f + 0.5f * (db - da) / k);
        return lerp(db, da, h) - k * h * (1 - h);
      },
      grow(join(a.box, b.box), k));
}
template <class A>
auto inflate(A a, float r) {
  return shape([=](Vec p) { return a.f(p) - r; }, grow(a.box, r));
}
// The band of width 2t along the shape's edge: rings and frames.
template <class A>
auto band(A a, float t) {
  // Taking the absolute value centres the band on the edge: it reaches t outwards and t inwards,
  // which is why the box grows by t.
  return shape([=](Vec p) { return std::fabs(a.f(p)) - t; }, grow(a.box, t));
}
template <class A>
auto moved(A a, Vec d) {
  return shape([=](Vec p) { return a.f(p - d); }, Box{a.box.x0 + d.x, a.box.y0 + d.y, a.box.x1 + d.x, a.box.y1 + d.y});
}
template <class A>
auto turned(A a, Vec c, float angle) {
  // The new box is the upright one around the four turned corners, so it is often larger than the
  // shape needs but still holds it.
  Box box{far_away, far_away, -far_away, -far_away};
  for (const Vec corner :
       {Vec{a.box.x0, a.box.y0}, Vec{a.box.x1, a.box.y0}, Vec{a.box.x0, a.box.y1}, Vec{a.box.x1, a.box.y1}})
    box = join(box, around(rotate(corner - c, angle) + c, 0, 0));
  // Sine and cosine are taken once, outside the distance function. Inside, the sample point is
  // turned back and the shape asked in its original position, which leaves the distances as they
  // were.
  const float co = std::cos(angle), si = std::sin(angle);
  return shape([=](Vec p) { return a.f(rotate(p - c, co, -si) + c); }, box);
}
// Mirror image about the vertical line x = axis.
template <class A>
auto mirrored(A a, float axis) {
  // Reflects the sample point instead of the shape. The old right side becomes the new left side,
  // so x0 and x1 trade places in the box and stay in order.
  return shape(
      [=](Vec p) {
        return a.f({2 * axis - p.x, p.y});
      },
      Box{2 * axis - a.box.x1, a.box.y0, 2 * axis - a.box.x0, a.box.y1});
}

// ---------------------------------------------------------------- paints

auto flat(Colour c) {
  return [=](Vec) { return c; };
}
// Lit from above: `top` at y0 fading to `bottom` at y1.
auto vertical(Colour top, Colour bottom, float y0, float y1) {
  // y0 and y1 must differ, as their difference is the divisor. Paint functions get points in the
  // units of the view that draws, so with pixel_view these are pixels.
  return [=](Vec p) { return mix(top, bottom, clamp01((p.y - y0) / (y1 - y0))); };
}
auto radial(Colour inner, Colour outer, Vec c, float r) {
  return [=](Vec p) { return mix(inner, outer, clamp01(length(p - c) / r)); };
}
// The cartoon shading of a part: light top, base middle, dark bottom.
auto lit(Colour base, float y0, float y1) {
  const Colour top = lighter(base, 0.28f), bottom = darker(base, 0.30f);
  return [=](Vec p) {
    const float t = clamp01((p.y - y0) / (y1 - y0));
    // Both halves give the plain base colour at t = 0.45, so no seam shows where they meet. The
    // dark half is the longer one, which makes the light seem to come from above.
    return t < 0.45f ? mix(top, base, t / 0.45f) : mix(base, bottom, (t - 0.45f) / 0.55f);
  };
}

// ---------------------------------------------------------------- drawing

struct Span {
  int x0, y0, x1, y1;
};
Span pixels_of(const Canvas& cv, const View& v, Box b, float pad) {
  float x0 = far_away, y0 = far_away, x1 = -far_away, y1 = -far_away;
  // All four corners are mapped because a turned view can make any of them the outermost.
  for (const Vec corner : {Vec{b.x0, b.y0}, Vec{b.x1, b.y0}, Vec{b.x0, b.y1}, Vec{b.x1, b.y1}}) {
    const Vec p = v.to_pixel(corner);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // Clamping comes before the conversion to int, since a shape with the unbounded box would give
  // values an int might not hold. The ranges are half open: x1 and y1 are one past the last pixel,
  // and a shape wholly off the canvas gives an empty range.
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  return {static_cast<int>(std::clamp(std::floor(x0 - pad), 0.0f, w)),
          static_cast<int>(std::clamp(std::floor(y0 - pad), 0.0f, h)),
          static_cast<int>(std::clamp(std::ceil(x1 + pad), 0.0f, w)),
          static_cast<int>(std::clamp(std::ceil(y1 + pad), 0.0f, h))};
}

// Runs `shade(x, y, unit point, distance in pixels)` over the shape's pixels,
// asking the shape only near its edge: distances are lower bounds, so a pixel d
// pixels outside `outer` (or inside `inner`) stays so for the next d pixels of its
// row. Those inside get the distance -infinity; a margin covers the approximate
// distances.
template <class S, class Fn>
void scan(Canvas& cv, const View& v, const S& s, float pad, float inner, float outer, Fn shade) {
  constexpr float deep = -far_away;
  const Span sp = pixels_of(cv, v, s.box, pad + 2);
  for (int y = sp.y0; y < sp.y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = sp.x0; x < sp.x1;) {
      const Vec p = v.to_unit(static_cast<float>(x) + 0.5f, py);
      const float d = s.f(p) * v.scale;
      if (d > outer + 2) {
        // With outer = 0.5 and d = 20.5 the row jumps (20.5 - 0.5) * 0.8 = 16 pixels. The branch
        // needs d to exceed outer by more than 2, so the step is at least int(1.6) = 1; a smaller
        // margin could give a step of 0 and an endless loop.
        x += static_cast<int>((d - outer) * 0.8f);
      } else if (d < inner - 2) {
        // The run of inside pixels is shaded without asking the shape again, but the unit point is
        // still computed for each, since paints depend on it. The limit to sp.x1 keeps a long run
        // from leaving the row.
        const int end = std::min(sp.x1, x + static_cast<int>((inner - d) * 0.8f));
        for (; x < end; ++x) shade(x, y, v.to_unit(static_cast<float>(x) + 0.5f, py), deep);
      } else {
        shade(x++, y, p, d);
      }
    }
  }
}

// Fills a shape with a one-pixel anti-aliased edge, or a wider soft edge (in
// pixels) for glows and shadows.
template <class S, class P>
void fill(Canvas& cv, const View& v, const S& s, P paint, float soft = 0) {
  const float edge = std::max(soft, 0.5f);
  scan(cv, v, s, soft, -edge, edge, [&](int x, int y, Vec p, float d) {
    // A sharp edge gives half coverage to a pixel whose centre lies exactly on it; d = 0.2 gives
    // 0.3. A soft edge spreads from soft pixels inside to soft pixels outside, so a wide blur also
    // thins the shape itself.
    const float cov = soft > 0 ? 1 - smoothstep(-soft, soft, d) : clamp01(0.5f - d);
    if (cov > 0) cv.blend(x, y, paint(p), cov);
  });
}

// A part with a thick outline around it: the one cartoon look of every picture.
template <class S, class P>
void solid(Canvas& cv, const View& v, const S& s, P paint, float outline, Colour line = tone::ink) {
  // The outline is given in units and scaled to pixels. It lies wholly outside the shape, between
  // its edge and ow pixels beyond, so a thicker line makes the part larger and does not eat into
  // its colour.
  const float ow = outline * v.scale;
  scan(cv, v, s, ow, -0.5f, ow + 0.5f, [&](int x, int y, Vec p, float d) {
    const float outer = clamp01(0.5f - (d - ow));
    if (outer <= 0) return;
    const float inner = clamp01(0.5f - d);
    // The paint is asked only where the part covers something. The line is blended first and the
    // fill over it, so at the border one melts into the other, and a half transparent fill lets
    // the line colour show through.
    const Colour c = inner > 0 ? paint(p) : Colour{};
    if (inner < 1 || c.a < 1) cv.blend(x, y, line, outer);  // else the fill hides it
    if (inner > 0) cv.blend(x, y, c, inner);
  });
}

template <class S>
void glow(Canvas& cv, const View& v, const S& s, Colour c, float radius) {
  // The radius is in units, while fill wants pixels. The fade starts one radius inside the edge,
  // so a glow as wide as the shape's own radius is at full strength at the centre alone.
  fill(cv, v, s, flat(c), radius * v.scale);
}
template <class S>
void drop_shadow(Canvas& cv, const View& v, const S& s, float alpha, float blur, Vec offset) {
  // Draws only the blurred copy, so it belongs before the part that casts it.
  fill(cv, v, moved(s, offset), flat(fade(tone::ink, alpha)), blur * v.scale);
}
// Keeps only what lies inside the shape (rounded tile corners).
template <class S>
void clip(Canvas& cv, const View& v, const S& s) {
  // The whole canvas is visited, not just the box, because the pixels outside the shape are the
  // ones to erase.
  const Span all{0, 0, cv.width(), cv.height()};
  for (int y = all.y0; y < all.y1; ++y)
    for (int x = all.x0; x < all.x1;) {
      const Vec p = v.to_unit(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float d = s.f(p) * v.scale;
      if (d < -2.5f) {
        // At d = -10.5 this skips 8 pixels. The test at -2.5 guarantees a step of at least int(2 *
        // 0.8) = 1, so the loop moves on.
        x += static_cast<int>((-d - 0.5f) * 0.8f);  // wholly inside: nothing changes
      } else {
        cv.keep(x++, y, clamp01(0.5f - d));
      }
    }
}

// ---------------------------------------------------------------- text

struct AlphaMask {
  int w = 0, h = 0;
  std::vector<float> a;
  float fit_top = 0, fit_bottom = 0;  // rows from cap height to baseline: what is fitted
  float at(int x, int y) const {
    // Reads outside the mask count as empty. sample, halved and the outline search in caption lean
    // on this when they look past the border.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return a[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
  }
  float sample(float x, float y) const {
    // floor, not truncation, so that positions left of the mask blend properly: x = -0.25 gives
    // column -1 with weight 0.25 and column 0 with weight 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    return lerp(lerp(at(ix, iy), at(ix + 1, iy), tx), lerp(at(ix, iy + 1), at(ix + 1, iy + 1), tx), ty);
  }
  AlphaMask halved() const {
    AlphaMask m;
    // Odd sizes round up so that the last row and column are kept; their missing neighbours count
    // as empty. The fitting rows are halved along with the mask to stay in its scale.
    m.w = std::max(1, (w + 1) / 2), m.h = std::max(1, (h + 1) / 2);
    m.fit_top = fit_top / 2, m.fit_bottom = fit_bottom / 2;
    m.a.resize(static_cast<std::size_t>(m.w) * static_cast<std::size_t>(m.h));
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x)
        m.a[static_cast<std::size_t>(y * m.w + x)] =
            (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) / 4;
    return m;
  }
};

// The text's coverage, cropped to its ink so that it fits boxes tightly.
std::optional<AlphaMask> text_mask(TTF_Font* font, const std::string& text) {
  // No mask comes back for a missing font, an empty text, an SDL failure or a text without ink
  // such as blanks. caption then draws nothing, so a picture without a font is still complete
  // apart from its lettering.
  if (font == nullptr || text.empty()) return std::nullopt;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return std::nullopt;
  // In RGBA32 the bytes of a pixel lie in the order red, green, blue, alpha on every platform, so
  // the coverage can be read at offset 3. Each temporary surface is freed as soon as it is no
  // longer needed.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) return std::nullopt;
  // The bounds start inside out. If no pixel has ink, x1 stays below x0, which is the test for an
  // empty text further down.
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  const auto alpha = [&](int x, int y) {
    return static_cast<const Uint8*>(rgba->pixels)[static_cast<std::ptrdiff_t>(y) * rgba->pitch + 4 * x + 3];
  };
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alpha(x, y) > 0) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  std::optional<AlphaMask> out;
  if (x1 >= x0) {
    AlphaMask m;
    m.w = x1 - x0 + 1, m.h = y1 - y0 + 1;
    m.a.resize(static_cast<std::size_t>(m.w) * static_cast<std::size_t>(m.h));
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x)
        m.a[static_cast<std::size_t>(y * m.w + x)] = static_cast<float>(alpha(x0 + x, y0 + y)) / 255.0f;
    // Fit the cap height so that descenders do not shrink a caption.
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
    const int baseline = TTF_FontAscent(font);
    float top = 0, bottom = static_cast<float>(m.h);
    if (TTF_GlyphMetrics(font, 'H', &min_x, &max_x, &min_y, &max_y, &advance) == 0 && max_y > 0) {
      // With the baseline at row 40 and an H 30 pixels high, capitals start at row 10. Ink that
      // starts at row 12 gives top = -2, so a low text is not blown up to capital height; an
      // accent that starts at row 5 gives 0 and is fitted as well. bottom is the baseline, kept at
      // least one row below the ink's top.
      top = static_cast<float>(std::min(y0, baseline - max_y) - y0);
      bottom = static_cast<float>(std::max(baseline, y0 + 1) - y0);
    }
    m.fit_top = top, m.fit_bottom = std::max(bottom, top + 1);
    out = std::move(m);
  }
  SDL_FreeSurface(rgba);
  return out;
}

// Draws `text` centred and fitted inside `where` (units) with a thick soft outline
// of `weight` times the text height.
void caption(Canvas& cv, const View& v, TTF_Font* font, const std::string& text, Box where, Colour fill_colour,
             Colour line, float weight = 0.12f) {
  auto mask = text_mask(font, text);
  if (!mask) return;
  // Two opposite corners are enough for an upright box, so the view handed in must not be a turned
  // one.
  const Vec p0 = v.to_pixel({where.x0, where.y0}), p1 = v.to_pixel({where.x1, where.y1});
  const float bw = p1.x - p0.x, bh = p1.y - p0.y;
  if (bw <= 0 || bh <= 0) return;
  const float mw = static_cast<float>(mask->w), mh = mask->fit_bottom - mask->fit_top;
  // Leaves room for the outline on both sides. A mask of 200 by 50 in a box of 80 by 20 with
  // weight 0.1 allows 80 / 210 = 0.38 by width and 20 / 60 = 0.33 by height, and the smaller one
  // wins.
  float k = std::min(bw / (mw + 2 * weight * mh), bh / (mh * (1 + 2 * weight)));
  // These sizes are in canvas pixels and must be taken before the loop below, which changes k and
  // the mask together. The floor of 0.6 pixels keeps an outline visible on tiny tiles.
  const float text_w = mw * k, text_h = mh * k, r = std::max(weight * text_h, 0.6f);
  const float fit_offset = mask->fit_top * k, full_h = static_cast<float>(mask->h) * k;
  // Bilinear sampling looks at four neighbours, so shrinking by more than half would skip over
  // thin strokes. Halving first averages them in: k = 0.2 becomes 0.4 and then 0.8 after two
  // rounds. The final size does not change, since k doubles each time.
  while (k < 0.5f && (mask->w > 1 || mask->h > 1)) {
    mask = mask->halved();
    k *= 2;
  }
  const float sx0 = (p0.x + p1.x - text_w) / 2, sy0 = (p0.y + p1.y - text_h) / 2 - fit_offset;
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  const int xa = static_cast<int>(std::clamp(std::floor(sx0 - r - 1), 0.0f, w));
  const int xb = static_cast<int>(std::clamp(std::ceil(sx0 + text_w + r + 1), 0.0f, w));
  const int ya = static_cast<int>(std::clamp(std::floor(sy0 - r - 1), 0.0f, h));
  const int yb = static_cast<int>(std::clamp(std::ceil(sy0 + full_h + r + 1), 0.0f, h));
  // Twelve unit vectors around the circle, computed on first use and shared by all later captions.
  static const auto directions = [] {
    std::array<Vec, 12> d{};
    for (std::size_t i = 0; i < d.size(); ++i)
      d[i] = rotate({1, 0}, 2 * pi * static_cast<float>(i) / static_cast<float>(d.size()));
    return d;
  }();
  // The outline radius in pixels of the mask as it is after halving, so k must already have its
  // final value here.
  const float rs = r / k;
  const auto to_mask = [&](float x, float y) { return Vec{(x + 0.5f - sx0) / k - 0.5f, (y + 0.5f - sy0) / k - 0.5f}; };
  // The outline is soft, so its dilated coverage is taken on a grid of every
  // other pixel and interpolated.
  const int gw = (xb - xa) / 2 + 2, gh = (yb - ya) / 2 + 2;
  if (gw <= 0 || gh <= 0) return;
  std::vector<float> outline(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh));
  for (int j = 0; j < gh; ++j)
    for (int i = 0; i < gw; ++i) {
      const Vec m = to_mask(static_cast<float>(xa + 2 * i), static_cast<float>(ya + 2 * j));
      float edge = mask->sample(m.x, m.y);
      for (std::size_t n = 0; n < directions.size(); ++n) {
        const Vec d = directions[n];
        edge = std::max(edge, mask->sample(m.x + d.x * rs, m.y + d.y * rs));
        // Every second direction is also probed at half the radius, so that a thin stroke with a
        // wide outline gets no hollow between the letter and the outer ring.
        if (n % 2 == 0) edge = std::max(edge, mask->sample(m.x + d.x * rs * 0.5f, m.y + d.y * rs * 0.5f));
      }
      // The gain firms up the border: a coverage of two thirds already counts as full outline.
      outline[static_cast<std::size_t>(j * gw + i)] = std::min(1.0f, edge * 1.5f);
    }
  for (int y = ya; y < yb; ++y) {
    const int j = (y - ya) / 2;
    const float ty = static_cast<float>((y - ya) % 2) / 2;
    for (int x = xa; x < xb; ++x) {
      const int i = (x - xa) / 2;
      const float tx = static_cast<float>((x - xa) % 2) / 2;
      const auto at = [&](int di, int dj) { return outline[static_cast<std::size_t>((j + dj) * gw + i + di)]; };
      const float edge = lerp(lerp(at(0, 0), at(1, 0), tx), lerp(at(0, 1), at(1, 1), tx), ty);
      if (edge <= 0) continue;
      const Vec m = to_mask(static_cast<float>(x), static_cast<float>(y));
      // The outline goes under the whole letter, not just around it, so the soft edge of the
      // letter blends into the line colour and not into the picture behind.
      cv.blend(x, y, line, edge);
      cv.blend(x, y, fill_colour, mask->sample(m.x, m.y));
    }
  }
}

// "OM" for Oz Mandro, "4P" for 4-Pod, "DK" for Dr.K, "Ke" for Kerra.
std::string initials_of(std::string_view name) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    // The loop runs one step past the end so that the last word is closed by the same code; the
    // size test comes first to keep name[i] in range. Separators in a row give no empty words, so
    // words[i][0] exists for each entry. "Dr.K" splits into "Dr" and "K" and yields "DK".
    if (i == name.size() || name[i] == ' ' || name[i] == '-' || name[i] == '.' || name[i] == '_') {
      if (i > start) words.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  const auto up = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  const auto low = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  std::string out;
  if (words.size() >= 2) {
    for (std::size_t i = 0; i < words.size() && out.size() < 3; ++i) out += up(words[i][0]);
  } else if (words.size() == 1) {
    out += up(words[0][0]);
    if (words[0].size() > 1) out += low(words[0][1]);
  }
  return out;
}

// ---------------------------------------------------------------- characters

enum class Role { fighter, support, shooter, heavy, thrower, assassin, firebreather, batter };

// Looks for parts of words in the upper-cased type, and the first match wins, so the order of the
// tests counts: a type with both THROW and FIRE is a thrower. A type that matches nothing, an
// empty one included, is a fighter.
Role role_of(std::string_view type) {
  std::string t(type);
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto has = [&](std::string_view w) { return t.find(w) != std::string::npos; };
  if (has("ASSA")) return Role::assassin;
  if (has("SHARP") || has("SHOOT")) return Role::shooter;
  if (has("SUPPORT")) return Role::support;
  if (has("HEAVY")) return Role::heavy;
  if (has("THROW")) return Role::thrower;
  if (has("FIRE")) return Role::firebreather;
  if (has("BATTER")) return Role::batter;
  return Role::fighter;
}

// extra_count must stay last. look_of draws from the entries after none by using extra_count - 1
// as the number of real accessories.
enum Extra { none, crown, sunglasses, scarf, cape, top_hat, headphones, halo, headband, badge, extra_count };
// The entries before top_count can be drawn by chance. hood and cap stand after it on purpose:
// pick cannot reach them, and they are set by role instead.
enum Top { bald, ears, horns, antenna, spikes, crest, bun, top_count, hood, cap };

// Everything that makes one character look like itself.
struct Look {
  Role role = Role::fighter;
  std::string type;  // upper case, for the assassin flavours
  int rarity = rarity::trophy_road;
  Colour main, trim, skin, hair, eyes;
  int body = 0, head = 0, top = bald, face = 0, mouth = 0, decor = 0, variant = 0;
  Extra extra = none;
  bool dark = false;  // a silhouette: every part in shadow, rim-lit
  std::uint32_t seed = 0;
  std::string initials;

  // Colours of figure parts pass through here on their way to a shape, and that is what turns a
  // figure into a silhouette. It keeps the alpha, so highlights are hidden separately, by fading
  // them to 0 or skipping them when dark.
  Colour paint(Colour c) const { return dark ? Colour{0.05f, 0.06f, 0.12f, c.a} : c; }
  Colour line() const { return dark ? Colour{0.30f, 0.36f, 0.56f} : tone::ink; }
};

Look look_of(int index, int skin) {
  // There is no range check, so the index must be a valid roster position. The requests take
  // theirs from find_index.
  const Character& ch = roster()[static_cast<std::size_t>(index)];
  const std::uint32_t h = hash_text(ch.id);
  Look k;
  k.seed = h;
  k.role = role_of(ch.type);
  k.type = std::string(ch.type);
  for (char& c : k.type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  k.rarity = ch.rarity;
  k.initials = initials_of(ch.id);
  // Hues by roster index on the golden ratio spread the 46 colours evenly.
  float hue = fract(0.02f + static_cast<float>(index) * 0.618034f);
  // The trim sits 0.3 to 0.7 of the colour wheel away from the main hue, so the two do not come
  // out alike on the basic look.
  float trim_hue = fract(hue + 0.30f + 0.4f * unit_of(h, 1));
  if (skin > 0) {
    // Tenths in a shuffled order: every skin's hue stays a tenth away from the others.
    hue = fract(hue + static_cast<float>((skin * 3) % 10) / 10);
    trim_hue = fract(trim_hue + static_cast<float>((skin * 7) % 10) / 10);
  }
  // Odd skins sit between even ones in hue, so they take a deeper shade as well.
  const float depth = skin % 2 == 1 ? 0.7f : 1.0f;
  k.main = hsv(hue, 0.58f + 0.3f * unit_of(h, 2), (0.78f + 0.18f * unit_of(h, 3)) * depth);
  k.trim = hsv(trim_hue, 0.55f + 0.35f * unit_of(h, 4), 0.62f + 0.3f * unit_of(h, 5));
  // Four human tones, then green, blue, lilac and metal.
  static constexpr std::array<Colour, 8> skins{{{1.00f, 0.83f, 0.68f},
                                                {0.93f, 0.70f, 0.52f},
                                                {0.74f, 0.51f, 0.36f},
                                                {0.52f, 0.35f, 0.25f},
                                                {0.56f, 0.86f, 0.50f},
                                                {0.56f, 0.72f, 0.96f},
                                                {0.78f, 0.62f, 0.92f},
                                                {0.72f, 0.76f, 0.80f}}};
  k.skin = skins[static_cast<std::size_t>(pick(h, 6, 8))];
  static constexpr std::array<Colour, 6> hairs{{{0.30f, 0.18f, 0.10f},
                                                {0.10f, 0.10f, 0.14f},
                                                {0.98f, 0.82f, 0.35f},
                                                {0.90f, 0.38f, 0.15f},
                                                {0.92f, 0.93f, 0.97f},
                                                {0.35f, 0.25f, 0.55f}}};
  k.hair = hairs[static_cast<std::size_t>(pick(h, 7, 6))];
  // Half a turn of the wheel from the main hue. It is taken after the skin's shift, so the eyes
  // follow the skin and keep their contrast.
  k.eyes = hsv(fract(hue + 0.5f), 0.7f, 0.9f);
  k.body = pick(h, 8, 4);
  k.head = pick(h, 9, 4);
  k.top = pick(h, 10, top_count);
  k.face = pick(h, 11, 4);
  k.mouth = pick(h, 12, 3);
  k.decor = pick(h, 13, 3);
  k.variant = pick(h, 14, 3);
  // Roles override the drawn parts after all the picks are made. Since each pick has its own salt,
  // replacing one here leaves the others as they were. The value 3 for the mouth lies outside
  // pick's 0 to 2, so it marks the mask and nothing else.
  switch (k.role) {
    case Role::assassin:
      k.mouth = 3;  // masked
      if (k.type.find("STEALTH") != std::string::npos) k.top = hood;
      break;
    case Role::batter:
      k.top = cap;
      break;
    case Role::firebreather:
      k.top = spikes;
      k.hair = {1.0f, 0.42f, 0.10f};
      break;
    default:
      break;
  }
  // The nine skins walk through the nine accessories from a starting point drawn per character, so
  // no two skins of one character share one. With a start of 4, skin 1 gives 1 + 4 = 5, the top
  // hat, and skin 6 gives 1 + 9 % 9 = 1, the crown.
  if (skin > 0) k.extra = static_cast<Extra>(1 + (skin - 1 + pick(h, 15, extra_count - 1)) % (extra_count - 1));
  return k;
}

struct Head {
  Vec c;
  float hw, hh;
};

// The half width and half height returned here place the eyes, hats and accessories, so with_head
// must build its shape from the same k.head cases. A heavy has a smaller head, set slightly
// higher.
Head head_of(const Look& k) {
  const float s = k.role == Role::heavy ? 0.9f : 1.0f;
  const Vec c{0.5f, k.role == Role::heavy ? 0.30f : 0.32f};
  switch (k.head) {
    case 0:
      return {c, 0.16f * s, 0.16f * s};
    case 1:
      return {c, 0.15f * s, 0.145f * s};
    case 2:
      return {c, 0.135f * s, 0.175f * s};
    default:
      return {c, 0.185f * s, 0.145f * s};
  }
}

template <class Fn>
void with_head(const Look& k, const Head& hd, Fn fn) {
  // The shapes have different types and cannot share one return type, so the chosen one is handed
  // to fn instead. fn has to be a generic lambda, as it is compiled once for each kind of shape.
  switch (k.head) {
    case 0:
      fn(circle(hd.c, hd.hw));
      break;
    case 1:
      fn(rounded_box(hd.c, {hd.hw, hd.hh}, 0.065f));
      break;
    default:
      fn(ellipse(hd.c, hd.hw, hd.hh));
      break;
  }
}

template <class Fn>
void with_body(const Look& k, Fn fn) {
  // A heavy gets the round body whatever k.body says. The belt in draw_figure is laid out for it.
  if (k.role == Role::heavy) return fn(circle({0.5f, 0.63f}, 0.235f));
  switch (k.body) {
    case 0:
      fn(rounded_box({0.5f, 0.63f}, {0.15f, 0.135f}, 0.08f));
      break;
    case 1:
      fn(inflate(polygon({{0.34f, 0.52f}, {0.66f, 0.52f}, {0.60f, 0.74f}, {0.40f, 0.74f}}), 0.035f));
      break;
    case 2:
      fn(ellipse({0.5f, 0.645f}, 0.165f, 0.14f));
      break;
    default:
      fn(rounded_box({0.5f, 0.63f}, {0.17f, 0.125f}, 0.025f));
      break;
  }
}

constexpr float stroke = 0.016f;  // outline width of the figure's parts

struct Limbs {
  Vec shoulder_l, shoulder_r, hand_l, hand_r;
  float arm, hand;
};

Limbs limbs_of(const Look& k) {
  const bool heavy = k.role == Role::heavy;
  // The values fill the fields in the order of their declaration, so reordering Limbs would mix up
  // hands and shoulders.
  Limbs l{heavy ? Vec{0.30f, 0.56f} : Vec{0.37f, 0.54f},
          heavy ? Vec{0.70f, 0.56f} : Vec{0.63f, 0.54f},
          heavy ? Vec{0.21f, 0.73f} : Vec{0.28f, 0.71f},
          {0.74f, 0.66f},
          heavy ? 0.055f : 0.04f,
          heavy ? 0.062f : 0.046f};
  // Moves the right hand to where the role's tool looks right. draw_tool measures everything from
  // this point, so a change here carries the weapon along with the hand.
  switch (k.role) {
    case Role::shooter:
      l.hand_r = k.variant == 1 ? Vec{0.76f, 0.62f} : Vec{0.78f, 0.58f};
      break;
    case Role::thrower:
      l.hand_r = {0.77f, 0.45f};
      break;
    case Role::firebreather:
      l.hand_r = {0.77f, 0.55f};
      break;
    case Role::batter:
      l.hand_r = {0.74f, 0.60f};
      break;
    case Role::heavy:
      l.hand_r = {0.79f, 0.70f};
      break;
    default:
      break;
  }
  return l;
}

void draw_hand(Canvas& cv, const View& v, const Look& k, Vec at, float r) {
  // Gloves have a fixed size and ignore r. The cuff is drawn first so that the glove overlaps it.
  if (k.role == Role::fighter) {
    // Boxing gloves: the fighter's mark.
    solid(cv, v, rounded_box(at + Vec{0, 0.045f}, {0.04f, 0.02f}, 0.012f), flat(k.paint(tone::white)), stroke,
          k.line());
    solid(cv, v, ellipse(at, 0.066f, 0.06f), lit(k.paint(k.trim), at.y - 0.06f, at.y + 0.06f), stroke, k.line());
    fill(cv, v, ellipse(at + Vec{-0.02f, -0.025f}, 0.025f, 0.014f), flat(fade(tone::white, k.dark ? 0 : 0.45f)));
    return;
  }
  solid(cv, v, circle(at, r), lit(k.paint(k.skin), at.y - r, at.y + r), stroke, k.line());
}

void draw_tool(Canvas& cv, const View& v, const Look& k, const Limbs& l) {
  const Vec hand = l.hand_r;
  const Colour line = k.line();
  switch (k.role) {
    case Role::shooter:
      if (k.variant == 1) {
        // Bow: an arc of wood, its string and an arrow.
        const Vec c = hand + Vec{-0.13f, 0};
        const float r = 0.2f;
        const auto arc = meet(band(circle(c, r), 0.014f), right_of(c.x + 0.07f));
        solid(cv, v, arc, flat(k.paint(tone::wood)), stroke, line);
        // Half the chord of the circle at 0.07 from its centre: the root of 0.04 - 0.0049, about
        // 0.187. The string therefore ends on the arc, and changing r or the 0.07 needs the same
        // change in the cut above.
        const float dy = std::sqrt(r * r - 0.07f * 0.07f);
        fill(cv, v, capsule({c.x + 0.07f, c.y - dy}, {c.x + 0.07f, c.y + dy}, 0.004f),
             flat(k.paint({0.95f, 0.92f, 0.85f})));
        solid(cv, v, capsule(hand + Vec{-0.2f, 0}, hand + Vec{0.1f, 0}, 0.007f), flat(k.paint(tone::wood)), 0.008f,
              line);
        solid(cv, v, polygon({hand + Vec{0.09f, -0.03f}, hand + Vec{0.15f, 0}, hand + Vec{0.09f, 0.03f}}),
              flat(k.paint(tone::metal)), 0.008f, line);
      } else {
        // Blaster, or a long rifle for the second variant.
        const float len = k.variant == 2 ? 0.16f : 0.1f;
        const float angle = k.variant == 2 ? -0.35f : 0;
        // The barrel reaches from 0.03 behind the hand to 2 * len - 0.03 in front, and the dark
        // muzzle sits at that end. Barrel, sight and muzzle turn about the hand by the same angle,
        // which keeps them in line.
        const auto barrel = turned(rounded_box(hand + Vec{len - 0.03f, -0.03f}, {len, 0.032f}, 0.014f), hand, angle);
        solid(cv, v, turned(rounded_box(hand + Vec{0.005f, 0.025f}, {0.022f, 0.05f}, 0.01f), hand, 0.3f),
              flat(k.paint(darker(tone::metal, 0.5f))), stroke, line);
        solid(cv, v, barrel, lit(k.paint(tone::metal), hand.y - 0.07f, hand.y + 0.01f), stroke, line);
        solid(cv, v, turned(rounded_box(hand + Vec{len * 0.7f, -0.072f}, {len * 0.4f, 0.014f}, 0.008f), hand, angle),
              flat(k.paint(k.trim)), stroke * 0.8f, line);
        solid(cv, v, turned(rounded_box(hand + Vec{2 * len - 0.025f, -0.03f}, {0.015f, 0.022f}, 0.006f), hand, angle),
              flat(k.paint(tone::ink)), stroke * 0.6f, line);
      }
      break;
    case Role::support:
      if (k.variant != 0) {
        // Healing staff with a cross.
        solid(cv, v, capsule(hand + Vec{0, 0.25f}, hand + Vec{0, -0.2f}, 0.016f), lit(k.paint(tone::wood), 0.3f, 0.9f),
              stroke, line);
        const Vec top = hand + Vec{0, -0.26f};
        if (!k.dark) glow(cv, v, circle(top, 0.05f), fade(lighter(k.trim, 0.5f), 0.7f), 0.05f);
        solid(cv, v, unite(rounded_box(top, {0.055f, 0.02f}, 0.008f), rounded_box(top, {0.02f, 0.055f}, 0.008f)),
              flat(k.paint({0.35f, 1.0f, 0.45f})), stroke, line);
      }
      break;
    case Role::thrower:
      if (k.variant == 0) {
        // Bomb with a lit fuse.
        const Vec c = hand + Vec{0.02f, -0.085f};
        solid(cv, v, capsule(c + Vec{0.02f, -0.07f}, c + Vec{0.06f, -0.12f}, 0.008f),
              flat(k.paint({0.85f, 0.75f, 0.55f})), 0.01f, line);
        solid(cv, v, circle(c, 0.085f), lit(k.paint({0.2f, 0.21f, 0.28f}), c.y - 0.09f, c.y + 0.09f), stroke, line);
        solid(cv, v, rounded_box(c + Vec{0.012f, -0.083f}, {0.025f, 0.014f}, 0.005f), flat(k.paint(tone::metal)), 0.01f,
              line);
        fill(cv, v, ellipse(c + Vec{-0.03f, -0.035f}, 0.025f, 0.015f), flat(fade(tone::white, k.dark ? 0 : 0.5f)));
        if (!k.dark) {
          const Vec spark = c + Vec{0.065f, -0.13f};
          glow(cv, v, circle(spark, 0.02f), fade({1, 0.6f, 0.1f}, 0.8f), 0.04f);
          fill(cv, v, star_shape(spark, 0.04f, 0.4f, 6), flat({1.0f, 0.92f, 0.3f}));
        }
      } else {
        // A lumpy rock.
        Points pts;
        const Vec c = hand + Vec{0.01f, -0.08f};
        for (int i = 0; i < 9; ++i) {
          const float a = 2 * pi * static_cast<float>(i) / 9;
          // The radius varies from 0.075 to 0.095 by the character's seed, so each thrower keeps
          // the same rock on every drawing. Salts 40 to 48 are taken by the nine corners.
          const float r = 0.075f + 0.02f * unit_of(k.seed, 40 + static_cast<std::uint32_t>(i));
          pts.add({c.x + std::cos(a) * r, c.y + std::sin(a) * r * 0.85f});
        }
        solid(cv, v, inflate(polygon(pts), 0.012f), lit(k.paint({0.62f, 0.55f, 0.48f}), c.y - 0.09f, c.y + 0.09f),
              stroke, line);
        fill(cv, v, capsule(c + Vec{-0.03f, -0.02f}, c + Vec{0.01f, 0.01f}, 0.005f), flat(fade(line, 0.6f)));
      }
      break;
    case Role::assassin: {
      const bool toxic = k.type.find("TOXIC") != std::string::npos;
      const Colour blade = toxic ? Colour{0.45f, 1.0f, 0.35f} : Colour{0.85f, 0.9f, 0.97f};
      // Built upright above `at` and then turned about it, so one set of coordinates serves both
      // hands. Blade, guard and pommel share the angle; the left dagger uses the negative one to
      // lean the other way.
      const auto dagger = [&](Vec at, float angle) {
        const auto edge = polygon({at + Vec{-0.022f, -0.04f}, at + Vec{0.022f, -0.04f}, at + Vec{0.012f, -0.17f},
                                   at + Vec{0, -0.215f}, at + Vec{-0.012f, -0.17f}});
        solid(cv, v, turned(edge, at, angle),
              vertical(k.paint(lighter(blade, 0.4f)), k.paint(blade), at.y - 0.2f, at.y), stroke, line);
        solid(cv, v, turned(rounded_box(at + Vec{0, -0.035f}, {0.05f, 0.012f}, 0.006f), at, angle),
              flat(k.paint(tone::gold)), stroke * 0.8f, line);
        solid(cv, v, turned(circle(at + Vec{0, 0.035f}, 0.014f), at, angle), flat(k.paint(k.trim)), stroke * 0.8f,
              line);
        if (toxic && !k.dark) fill(cv, v, turned(circle(at + Vec{0.03f, -0.12f}, 0.012f), at, angle), flat(blade));
      };
      dagger(hand, 0.45f);
      if (k.type.find("ACTION") != std::string::npos) dagger(l.hand_l, -0.45f);
      break;
    }
    case Role::firebreather: {
      const Vec base = hand + Vec{0, -0.09f};
      if (!k.dark) glow(cv, v, circle(base + Vec{0, -0.04f}, 0.06f), fade({1, 0.5f, 0.1f}, 0.55f), 0.07f);
      solid(cv, v, tapered(base, 0.07f, base + Vec{0.02f, -0.2f}, 0.006f), flat(k.paint({0.96f, 0.25f, 0.12f})), stroke,
            line);
      fill(cv, v, tapered(base + Vec{0, 0.012f}, 0.048f, base + Vec{0.012f, -0.14f}, 0.004f),
           flat(k.paint({1.0f, 0.6f, 0.12f})));
      fill(cv, v, tapered(base + Vec{0, 0.025f}, 0.026f, base + Vec{0.006f, -0.07f}, 0.003f),
           flat(k.paint({1.0f, 0.93f, 0.45f})));
      break;
    }
    case Role::batter: {
      const Vec grip = hand + Vec{-0.025f, 0.07f}, end = hand + Vec{0.14f, -0.3f};
      solid(cv, v, tapered(grip, 0.016f, end, 0.042f), lit(k.paint({0.85f, 0.62f, 0.36f}), end.y, grip.y), stroke,
            line);
      solid(cv, v, circle(grip + Vec{-0.006f, 0.016f}, 0.022f), flat(k.paint(tone::wood)), stroke * 0.8f, line);
      solid(cv, v, tapered(grip, 0.018f, grip + (end - grip) * 0.22f, 0.02f), flat(k.paint(k.trim)), stroke * 0.7f,
            line);
      break;
    }
    default:
      break;
  }
}

void draw_shield(Canvas& cv, const View& v, const Look& k, Vec at) {
  const auto outline =
      inflate(polygon({at + Vec{-0.09f, -0.11f}, at + Vec{0.09f, -0.11f}, at + Vec{0.095f, 0.0f},
                       at + Vec{0.05f, 0.08f}, at + Vec{0, 0.125f}, at + Vec{-0.05f, 0.08f}, at + Vec{-0.095f, 0.0f}}),
              0.015f);
  solid(cv, v, outline, lit(k.paint(k.trim), at.y - 0.12f, at.y + 0.13f), stroke, k.line());
  fill(cv, v, band(inflate(outline, -0.025f), 0.008f), flat(fade(k.paint(lighter(k.trim, 0.5f)), 0.9f)));
  solid(cv, v,
        unite(rounded_box(at + Vec{0, -0.005f}, {0.05f, 0.017f}, 0.006f),
              rounded_box(at + Vec{0, -0.005f}, {0.017f, 0.055f}, 0.006f)),
        flat(k.paint(tone::white)), stroke * 0.7f, k.line());
}

void draw_face(Canvas& cv, const View& v, const Look& k, const Head& hd) {
  const Colour line = k.line();
  // Faces were laid out for a head half width of 0.16. A half width of 0.185 gives a factor of
  // 1.16 and moves each eye from 0.062 to about 0.072 off the centre.
  const float sx = hd.hw / 0.16f;
  const float ey = hd.c.y - 0.005f, dx = 0.062f * sx;
  const auto eye = [&](Vec at, float rx, float ry, float pupil) {
    solid(cv, v, ellipse(at, rx, ry), flat(k.paint(tone::white)), 0.009f, line);
    fill(cv, v, circle(at + Vec{rx * 0.25f, ry * 0.1f}, pupil), flat(k.paint(tone::ink)));
    fill(cv, v, circle(at + Vec{rx * 0.05f, -ry * 0.3f}, pupil * 0.35f), flat(k.paint(tone::white)));
  };
  // The mask is the head shape itself cut off above a line, so it follows every head form. It
  // comes before the eyes, which may overlap it.
  if (k.mouth == 3) {
    // Assassin's mask over the lower face.
    with_head(k, hd, [&](auto head) {
      solid(cv, v, meet(head, below(hd.c.y + 0.035f)), lit(k.paint(darker(k.trim, 0.45f)), hd.c.y, hd.c.y + hd.hh),
            0.008f, line);
    });
  }
  switch (k.face) {
    case 1:
      solid(cv, v, rounded_box({hd.c.x, ey}, {hd.hw * 0.82f, 0.038f}, 0.034f),
            vertical(k.paint(lighter(k.eyes, 0.5f)), k.paint(darker(k.eyes, 0.2f)), ey - 0.04f, ey + 0.04f), 0.011f,
            line);
      fill(cv, v, capsule({hd.c.x - hd.hw * 0.55f, ey - 0.014f}, {hd.c.x - hd.hw * 0.1f, ey - 0.014f}, 0.007f),
           flat(fade(tone::white, k.dark ? 0 : 0.7f)));
      break;
    case 2: {
      const Vec at{hd.c.x, ey};
      solid(cv, v, ellipse(at, 0.058f * sx, 0.055f), flat(k.paint(tone::white)), 0.01f, line);
      fill(cv, v, circle(at + Vec{0.012f, 0.004f}, 0.03f), flat(k.paint(k.eyes)));
      fill(cv, v, circle(at + Vec{0.014f, 0.004f}, 0.016f), flat(k.paint(tone::ink)));
      fill(cv, v, circle(at + Vec{0.0f, -0.014f}, 0.008f), flat(k.paint(tone::white)));
      break;
    }
    default:
      eye({hd.c.x - dx, ey}, 0.032f, 0.04f, 0.018f);
      eye({hd.c.x + dx, ey}, 0.032f, 0.04f, 0.018f);
      if (k.face == 3) {
        fill(cv, v, capsule({hd.c.x - dx - 0.035f, ey - 0.065f}, {hd.c.x - dx + 0.03f, ey - 0.04f}, 0.011f),
             flat(k.paint(darker(k.hair, 0.3f))));
        fill(cv, v, capsule({hd.c.x + dx + 0.035f, ey - 0.065f}, {hd.c.x + dx - 0.03f, ey - 0.04f}, 0.011f),
             flat(k.paint(darker(k.hair, 0.3f))));
      }
      break;
  }
  const float my = hd.c.y + 0.075f * (hd.hh / 0.16f);
  // Cheeks are left out behind a mask, on a silhouette, and with face 1, whose band across the
  // eyes takes up much of that space.
  if (k.mouth != 3 && !k.dark && k.face != 1)
    for (const float side : {-1.0f, 1.0f})
      fill(cv, v, ellipse({hd.c.x + side * (dx + 0.025f), my - 0.02f}, 0.025f, 0.014f),
           flat(fade({1.0f, 0.45f, 0.5f}, 0.35f)));
  switch (k.mouth) {
    case 0:
      // A smile is a thin ring with everything above a line cut away, leaving its lower arc. The
      // grin in the next case cuts an ellipse in the same manner.
      fill(cv, v, meet(band(circle({hd.c.x, my - 0.035f}, 0.045f), 0.008f), below(my - 0.03f)), flat(k.paint(line)));
      break;
    case 1:
      solid(cv, v, meet(ellipse({hd.c.x, my - 0.012f}, 0.052f, 0.04f), below(my - 0.012f)), flat(k.paint(tone::white)),
            0.009f, line);
      break;
    case 2:
      fill(cv, v, capsule({hd.c.x - 0.025f, my + 0.005f}, {hd.c.x + 0.025f, my + 0.005f}, 0.007f), flat(k.paint(line)));
      solid(cv, v,
            unite(tapered({hd.c.x, my - 0.022f}, 0.018f, {hd.c.x - 0.06f, my - 0.005f}, 0.006f),
                  tapered({hd.c.x, my - 0.022f}, 0.018f, {hd.c.x + 0.06f, my - 0.005f}, 0.006f)),
            flat(k.paint(k.hair)), 0.007f, line);
      break;
    default:
      break;
  }
}

// Head parts behind the head shape.
void draw_head_back(Canvas& cv, const View& v, const Look& k, const Head& hd) {
  const Colour line = k.line();
  const float top = hd.c.y - hd.hh;
  // bald, spikes and cap fall through to the default here because draw_head_front deals with them.
  // What is drawn here is partly hidden by the head that follows, so the parts may run into it
  // without a visible joint.
  switch (k.top) {
    case ears:
      for (const float side : {-1.0f, 1.0f}) {
        const Vec at{hd.c.x + side * hd.hw * 0.82f, hd.c.y - hd.hh * 0.78f};
        solid(cv, v, circle(at, 0.058f), flat(k.paint(k.skin)), stroke, line);
        fill(cv, v, circle(at + Vec{side * -0.006f, 0.006f}, 0.03f), flat(k.paint({1.0f, 0.6f, 0.65f})));
      }
      break;
    case horns:
      for (const float side : {-1.0f, 1.0f})
        solid(cv, v,
              tapered({hd.c.x + side * hd.hw * 0.6f, hd.c.y - hd.hh * 0.65f}, 0.036f,
                      {hd.c.x + side * hd.hw * 1.15f, top - 0.075f}, 0.007f),
              lit(k.paint({0.96f, 0.91f, 0.78f}), top - 0.08f, hd.c.y), stroke, line);
      break;
    case antenna:
      solid(cv, v, capsule({hd.c.x, top + 0.01f}, {hd.c.x + 0.035f, top - 0.1f}, 0.009f), flat(k.paint(tone::metal)),
            stroke * 0.8f, line);
      if (!k.dark) glow(cv, v, circle({hd.c.x + 0.035f, top - 0.11f}, 0.02f), fade(lighter(k.eyes, 0.4f), 0.8f), 0.03f);
      solid(cv, v, circle({hd.c.x + 0.035f, top - 0.11f}, 0.028f), flat(k.paint(lighter(k.eyes, 0.3f))), stroke, line);
      break;
    case crest:
      solid(cv, v, ellipse({hd.c.x, top + 0.0f}, 0.032f, 0.085f), lit(k.paint(k.hair), top - 0.08f, top + 0.08f),
            stroke, line);
      break;
    case bun:
      solid(cv, v, circle({hd.c.x, top - 0.028f}, 0.055f), lit(k.paint(k.hair), top - 0.08f, top + 0.03f), stroke,
            line);
      break;
    case hood:
      // A round shape and a triangle melted together into a pointed hood. It is 0.04 wider than
      // the head on each side, so a rim stays visible once the head is painted over it.
      solid(cv, v,
            blob(ellipse(hd.c + Vec{0, -0.012f}, hd.hw + 0.04f, hd.hh + 0.045f),
                 polygon({{hd.c.x - 0.07f, top}, {hd.c.x + 0.07f, top}, {hd.c.x + 0.02f, top - 0.1f}}), 0.03f),
            lit(k.paint(darker(k.trim, 0.35f)), top - 0.1f, hd.c.y + hd.hh), stroke, line);
      break;
    default:
      break;
  }
}

// Head parts over the head shape.
void draw_head_front(Canvas& cv, const View& v, const Look& k, const Head& hd) {
  const Colour line = k.line();
  const float top = hd.c.y - hd.hh;
  if (k.top == spikes) {
    Points pts;
    const float fringe = hd.c.y - hd.hh * 0.35f, x0 = hd.c.x - hd.hw - 0.012f, x1 = hd.c.x + hd.hw + 0.012f;
    // The outline starts with the fringe, right end then left, and continues with the spikes from
    // left to right, so it closes without crossing itself.
    pts.add({x1, fringe});
    pts.add({x0, fringe});
    constexpr int spike_count = 4;
    for (int i = 0; i <= 2 * spike_count; ++i) {
      const float t = static_cast<float>(i) / (2 * spike_count);
      const float arch = std::sin(t * pi);
      const float lift = (i % 2 == 1) ? 0.1f : 0.0f;
      // Odd i are the tips, even i the valleys. The sine arch is 0 at both sides and 1 in the
      // middle, so the row starts and ends at the fringe and follows the skull in between: i = 4
      // lies 0.01 below the head's top, while i = 3 stands about 0.09 above the arch.
      pts.add({lerp(x0, x1, t), lerp(fringe, top, arch) - lift * arch - (i % 2 == 1 ? 0.0f : -0.01f)});
    }
    solid(cv, v, inflate(polygon(pts), 0.01f), lit(k.paint(k.hair), top - 0.08f, fringe), stroke, line);
  } else if (k.top == cap) {
    const auto dome =
        meet(ellipse({hd.c.x, top + hd.hh * 0.55f}, hd.hw * 1.02f, hd.hh * 0.72f), above(top + hd.hh * 0.55f));
    // The brim comes first and the dome after it, which hides the brim's inner end under the cap.
    solid(cv, v, ellipse({hd.c.x + hd.hw * 0.75f, top + hd.hh * 0.55f}, hd.hw * 0.6f, 0.022f),
          flat(k.paint(darker(k.trim, 0.3f))), stroke, line);
    solid(cv, v, dome, lit(k.paint(k.trim), top - 0.02f, top + hd.hh * 0.55f), stroke, line);
    fill(cv, v, circle({hd.c.x, top - 0.005f}, 0.014f), flat(k.paint(tone::white)));
  } else if (k.top == bald && !k.dark) {
    fill(cv, v, ellipse({hd.c.x - hd.hw * 0.4f, top + hd.hh * 0.35f}, hd.hw * 0.3f, hd.hh * 0.14f),
         flat(fade(tone::white, 0.35f)));
  }
}

// Back layer of skin accessories.
void draw_extra_back(Canvas& cv, const View& v, const Look& k) {
  if (k.extra == cape)
    solid(cv, v,
          inflate(polygon({{0.37f, 0.48f}, {0.63f, 0.48f}, {0.80f, 0.86f}, {0.5f, 0.9f}, {0.20f, 0.86f}}), 0.02f),
          lit(k.paint({0.85f, 0.12f, 0.2f}), 0.5f, 0.9f), stroke, k.line());
  // Depends on the character's type and not on the skin, so it can appear on the basic look and
  // together with a skin's accessory.
  if (k.role == Role::assassin && k.type.find("DASHING") != std::string::npos)
    solid(cv, v,
          inflate(polygon({{0.44f, 0.47f}, {0.56f, 0.47f}, {0.30f, 0.58f}, {0.12f, 0.54f}, {0.2f, 0.5f}}), 0.015f),
          lit(k.paint(lighter(k.trim, 0.2f)), 0.45f, 0.6f), stroke, k.line());
}

// Front layer of skin accessories, over the head and body.
void draw_extra_front(Canvas& cv, const View& v, const Look& k, const Head& hd) {
  const Colour line = k.line();
  const float top = hd.c.y - hd.hh;
  // The same eye line and spacing as in draw_face. They have to be changed together, or the
  // sunglasses slip off the eyes.
  const float ey = hd.c.y - 0.005f, dx = 0.062f * hd.hw / 0.16f;
  switch (k.extra) {
    case crown: {
      const float y0 = top + 0.02f;
      solid(cv, v,
            inflate(polygon({{hd.c.x - 0.085f, y0},
                             {hd.c.x - 0.095f, y0 - 0.1f},
                             {hd.c.x - 0.045f, y0 - 0.05f},
                             {hd.c.x, y0 - 0.12f},
                             {hd.c.x + 0.045f, y0 - 0.05f},
                             {hd.c.x + 0.095f, y0 - 0.1f},
                             {hd.c.x + 0.085f, y0}}),
                    0.008f),
            lit(k.paint(tone::gold), y0 - 0.12f, y0), stroke, line);
      fill(cv, v, circle({hd.c.x, y0 - 0.03f}, 0.014f), flat(k.paint({0.95f, 0.15f, 0.3f})));
      break;
    }
    case sunglasses:
      for (const float side : {-1.0f, 1.0f})
        solid(cv, v, rounded_box({hd.c.x + side * dx, ey}, {0.045f, 0.03f}, 0.014f),
              vertical(k.paint({0.2f, 0.22f, 0.35f}), k.paint(tone::ink), ey - 0.03f, ey + 0.03f), 0.008f, line);
      fill(cv, v, capsule({hd.c.x - dx, ey - 0.01f}, {hd.c.x + dx, ey - 0.01f}, 0.007f), flat(k.paint(tone::ink)));
      break;
    case scarf: {
      const Colour c = k.paint(hsv(unit_of(k.seed, 30), 0.75f, 0.95f));
      solid(cv, v, tapered({0.56f, 0.5f}, 0.03f, {0.6f, 0.64f}, 0.024f), flat(c), stroke, line);
      solid(cv, v, rounded_box({0.5f, hd.c.y + hd.hh + 0.01f}, {0.12f, 0.03f}, 0.028f),
            lit(c, hd.c.y + hd.hh - 0.02f, hd.c.y + hd.hh + 0.04f), stroke, line);
      break;
    }
    case top_hat:
      solid(cv, v, rounded_box({hd.c.x, top - 0.045f}, {0.068f, 0.058f}, 0.012f),
            lit(k.paint({0.2f, 0.2f, 0.28f}), top - 0.1f, top), stroke, line);
      fill(cv, v, rounded_box({hd.c.x, top - 0.015f}, {0.075f, 0.015f}, 0.004f), flat(k.paint(k.trim)));
      solid(cv, v, rounded_box({hd.c.x, top + 0.008f}, {0.13f, 0.016f}, 0.014f), flat(k.paint({0.2f, 0.2f, 0.28f})),
            stroke, line);
      break;
    case headphones:
      solid(cv, v, meet(band(circle(hd.c, hd.hw + 0.02f), 0.012f), above(hd.c.y)), flat(k.paint(tone::metal)),
            stroke * 0.8f, line);
      for (const float side : {-1.0f, 1.0f})
        solid(cv, v, rounded_box({hd.c.x + side * (hd.hw + 0.012f), hd.c.y}, {0.025f, 0.048f}, 0.02f),
              lit(k.paint(k.trim), hd.c.y - 0.05f, hd.c.y + 0.05f), stroke, line);
      break;
    case halo:
      if (!k.dark)
        glow(cv, v, band(ellipse({hd.c.x, top - 0.055f}, 0.1f, 0.028f), 0.01f), fade(tone::gold, 0.8f), 0.03f);
      solid(cv, v, band(ellipse({hd.c.x, top - 0.055f}, 0.1f, 0.028f), 0.009f), flat(k.paint({1.0f, 0.93f, 0.5f})),
            0.008f, line);
      break;
    case headband:
      // Head and two half-planes meet in a strip 0.044 high that follows the head's outline. The
      // loose end is drawn afterwards and starts just inside the head's edge.
      with_head(k, hd, [&](auto head) {
        const float y = hd.c.y - hd.hh * 0.5f;
        solid(cv, v, meet(head, meet(below(y - 0.022f), above(y + 0.022f))), flat(k.paint({0.95f, 0.2f, 0.2f})), 0.008f,
              line);
        solid(cv, v, tapered({hd.c.x + hd.hw * 0.9f, y}, 0.018f, {hd.c.x + hd.hw + 0.09f, y + 0.07f}, 0.01f),
              flat(k.paint({0.95f, 0.2f, 0.2f})), 0.008f, line);
      });
      break;
    case badge:
      solid(cv, v, inflate(star_shape({0.5f, 0.6f}, 0.055f, 0.45f), 0.006f), lit(k.paint(tone::gold), 0.55f, 0.66f),
            0.01f, line);
      break;
    default:
      break;
  }
}

// The whole figure in design units: standing on y = 0.9, head at the top third.
void draw_figure(Canvas& cv, const View& v, const Look& k, bool ground_shadow = true) {
  const Colour line = k.line();
  const bool heavy = k.role == Role::heavy;
  // Head and limbs are computed once and shared by the routines below, so that hair, face,
  // accessories and tools agree on their positions. The order from here on is the depth order:
  // moving a call moves that part in front of or behind its neighbours.
  const Head hd = head_of(k);
  const Limbs l = limbs_of(k);
  if (ground_shadow) fill(cv, v, ellipse({0.5f, 0.9f}, 0.25f, 0.04f), flat(fade(tone::ink, 0.45f)), 0.03f * v.scale);
  draw_extra_back(cv, v, k);
  // Legs and feet.
  const Colour leg = k.paint(darker(k.trim, 0.45f));
  const float hip = heavy ? 0.8f : 0.72f;
  for (const float side : {-1.0f, 1.0f}) {
    const float x = 0.5f + side * (heavy ? 0.1f : 0.075f);
    solid(cv, v, capsule({x, hip}, {x + side * 0.01f, 0.855f}, heavy ? 0.06f : 0.048f), flat(leg), stroke, line);
    solid(cv, v, ellipse({x + side * 0.022f, 0.875f}, heavy ? 0.075f : 0.062f, 0.035f),
          lit(k.paint(darker(k.main, 0.25f)), 0.84f, 0.91f), stroke, line);
  }
  // Left arm (behind the body edge) and body.
  solid(cv, v, capsule(l.shoulder_l, l.hand_l, l.arm), lit(k.paint(darker(k.main, 0.15f)), 0.5f, 0.75f), stroke, line);
  with_body(k, [&](auto body) {
    // The shading runs over the height of the body's own box, so every body form gets the full
    // range from light to dark.
    solid(cv, v, body, lit(k.paint(k.main), body.box.y0, body.box.y1), stroke, line);
    const Colour accent = k.paint(k.trim);
    if (heavy) {
      const float y = 0.7f;
      solid(cv, v, meet(body, meet(below(y - 0.035f), above(y + 0.035f))),
            lit(k.paint(tone::gold), y - 0.04f, y + 0.04f), 0.008f, line);
      solid(cv, v, rounded_box({0.5f, y}, {0.055f, 0.045f}, 0.015f), lit(k.paint(tone::gold), y - 0.05f, y + 0.05f),
            0.01f, line);
      fill(cv, v, inflate(star_shape({0.5f, y}, 0.03f, 0.45f), 0.003f), flat(k.paint(k.trim)));
    } else {
      switch (k.decor) {
        case 0:
          solid(cv, v, meet(body, meet(below(0.685f), above(0.715f))), flat(accent), 0.008f, line);
          solid(cv, v, rounded_box({0.5f, 0.7f}, {0.03f, 0.024f}, 0.006f), flat(k.paint(tone::gold)), 0.008f, line);
          break;
        case 1:
          // right_of(0.475) and its mirror image about 0.5 leave the stripe between 0.475 and
          // 0.525, and the body trims it to its own outline.
          solid(cv, v, meet(body, meet(right_of(0.475f), mirrored(right_of(0.475f), 0.5f))), flat(accent), 0.008f,
                line);
          break;
        default:
          solid(cv, v, circle({0.5f, 0.62f}, 0.048f), lit(accent, 0.57f, 0.67f), 0.01f, line);
          fill(cv, v, star_shape({0.5f, 0.62f}, 0.028f, 0.45f), flat(k.paint(lighter(k.trim, 0.6f))));
          break;
      }
    }
    if (!k.dark)
      fill(cv, v, meet(body, ellipse({body.box.x0 + 0.07f, body.box.y0 + 0.06f}, 0.05f, 0.035f)),
           flat(fade(tone::white, 0.22f)));
  });
  draw_hand(cv, v, k, l.hand_l, l.hand);
  // Support characters of variant 0 carry this shield; the other variants get the staff in
  // draw_tool. The shield covers the left hand drawn just before.
  if (k.role == Role::support && k.variant == 0) draw_shield(cv, v, k, l.hand_l + Vec{0.0f, -0.02f});
  // Head.
  draw_head_back(cv, v, k, hd);
  with_head(k, hd,
            [&](auto head) { solid(cv, v, head, lit(k.paint(k.skin), hd.c.y - hd.hh, hd.c.y + hd.hh), stroke, line); });
  draw_face(cv, v, k, hd);
  draw_head_front(cv, v, k, hd);
  draw_extra_front(cv, v, k, hd);
  // Right arm with the role's tool, in front of everything.
  solid(cv, v, capsule(l.shoulder_r, l.hand_r, l.arm), lit(k.paint(darker(k.main, 0.1f)), 0.45f, 0.75f), stroke, line);
  draw_tool(cv, v, k, l);
  draw_hand(cv, v, k, l.hand_r, l.hand);
}

// Runs `paint` on a canvas no longer than `longest` pixels and stretches the result
// over `cv`: for smooth full-canvas backdrops, whose cost would grow with the area.
template <class Fn>
void smooth_layer(Canvas& cv, int longest, Fn paint) {
  // Rounds the reduction factor up so that the longer side never exceeds `longest`. For 1280 by
  // 720 and 480 the factor is 1759 / 480 = 3, and the small canvas is 427 by 240.
  const int f = std::max(1, (std::max(cv.width(), cv.height()) + longest - 1) / longest);
  if (f == 1) return paint(cv);
  Canvas small((cv.width() + f - 1) / f, (cv.height() + f - 1) / f);
  paint(small);
  // The stretched layer replaces the whole canvas, so a smooth layer has to come before any other
  // drawing. Its paint function must measure by the canvas it is given, which is not cv when the
  // factor is above 1.
  cv.stretch_from(small);
}

// A round badge with the role's mark, for telling roles apart on small tiles.
// Drawn in its own unit square mapped onto the circle at `c`, radius `r`.
void draw_role_badge(Canvas& cv, const View& outer, const Look& k, Vec c, float r) {
  // The badge's unit square covers the circle's bounding square. With c = 0.2 and r = 0.135 on a
  // 100 pixel corner view, the origin is 6.5 and the scale 27. The line width w is therefore
  // relative to the badge, not to the tile.
  const View v{outer.ox + (c.x - r) * outer.scale, outer.oy + (c.y - r) * outer.scale, 2 * r * outer.scale};
  const Vec m{0.5f, 0.5f};
  const float w = 0.06f;
  drop_shadow(cv, v, circle(m, 0.46f), 0.4f, 0.05f, {0, 0.05f});
  solid(cv, v, circle(m, 0.44f), radial(lighter(tone::panel, 0.3f), tone::navy, {0.5f, 0.3f}, 0.6f), w);
  fill(cv, v, band(circle(m, 0.38f), 0.025f), flat(fade(lighter(rarity_colour(k.rarity), 0.3f), 0.9f)));
  switch (k.role) {
    case Role::fighter:
      solid(cv, v, rounded_box({0.5f, 0.7f}, {0.14f, 0.06f}, 0.03f), flat(tone::white), w);
      solid(cv, v, ellipse({0.5f, 0.45f}, 0.22f, 0.19f), lit({0.95f, 0.25f, 0.25f}, 0.26f, 0.64f), w);
      solid(cv, v, ellipse({0.34f, 0.52f}, 0.08f, 0.1f), lit({0.95f, 0.25f, 0.25f}, 0.42f, 0.62f), w * 0.8f);
      break;
    case Role::support:
      solid(cv, v, unite(rounded_box(m, {0.24f, 0.08f}, 0.03f), rounded_box(m, {0.08f, 0.24f}, 0.03f)),
            lit({0.35f, 1.0f, 0.45f}, 0.26f, 0.74f), w);
      break;
    case Role::shooter:
      fill(cv, v, band(circle(m, 0.2f), 0.04f), flat(tone::white));
      for (int i = 0; i < 4; ++i) {
        const Vec d = rotate({1, 0}, static_cast<float>(i) * pi / 2);
        fill(cv, v, capsule(m + d * 0.1f, m + d * 0.3f, 0.035f), flat(tone::white));
      }
      fill(cv, v, circle(m, 0.05f), flat({1.0f, 0.3f, 0.25f}));
      break;
    case Role::heavy:
      solid(cv, v, capsule({0.24f, 0.5f}, {0.76f, 0.5f}, 0.04f), flat(tone::metal), w * 0.8f);
      for (const float x : {0.28f, 0.72f})
        solid(cv, v, rounded_box({x, 0.5f}, {0.06f, 0.16f}, 0.03f), lit({0.45f, 0.48f, 0.58f}, 0.34f, 0.66f), w);
      break;
    case Role::thrower:
      solid(cv, v, capsule({0.55f, 0.35f}, {0.66f, 0.24f}, 0.025f), flat({0.85f, 0.75f, 0.55f}), w * 0.7f);
      solid(cv, v, circle({0.46f, 0.56f}, 0.2f), lit({0.25f, 0.26f, 0.34f}, 0.36f, 0.76f), w);
      fill(cv, v, star_shape({0.68f, 0.22f}, 0.09f, 0.4f, 6), flat({1.0f, 0.85f, 0.3f}));
      break;
    case Role::assassin:
      solid(cv, v,
            turned(polygon({{0.45f, 0.55f}, {0.55f, 0.55f}, {0.53f, 0.25f}, {0.5f, 0.16f}, {0.47f, 0.25f}}), m, 0.6f),
            vertical(tone::white, {0.7f, 0.75f, 0.85f}, 0.2f, 0.6f), w * 0.8f);
      solid(cv, v, turned(rounded_box({0.5f, 0.58f}, {0.13f, 0.035f}, 0.02f), m, 0.6f), flat(tone::gold), w * 0.7f);
      solid(cv, v, turned(rounded_box({0.5f, 0.7f}, {0.035f, 0.08f}, 0.02f), m, 0.6f), flat(tone::wood), w * 0.7f);
      break;
    case Role::firebreather:
      solid(cv, v, tapered({0.5f, 0.62f}, 0.18f, {0.54f, 0.14f}, 0.015f), flat({0.96f, 0.28f, 0.12f}), w);
      fill(cv, v, tapered({0.5f, 0.66f}, 0.11f, {0.52f, 0.34f}, 0.01f), flat({1.0f, 0.85f, 0.3f}));
      break;
    case Role::batter:
      solid(cv, v, tapered({0.3f, 0.72f}, 0.04f, {0.7f, 0.26f}, 0.1f), lit({0.85f, 0.62f, 0.36f}, 0.2f, 0.75f), w);
      break;
  }
}

// ---------------------------------------------------------------- frames

float short_side(const Canvas& cv) { return static_cast<float>(std::min(cv.width(), cv.height())); }

auto tile_shape(const Canvas& cv, float inset) {
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  // The corner radius is 0.16 of the shorter side and shrinks when the inset leaves less room. The
  // floor of half a pixel keeps the half sizes positive on tiny canvases.
  const float r = short_side(cv) * 0.16f;
  return rounded_box({w / 2, h / 2}, {std::max(w / 2 - inset, 0.5f), std::max(h / 2 - inset, 0.5f)},
                     std::min(r, std::min(w, h) / 2 - inset));
}

// The rarity-lit tile behind a character, lit from the upper middle.
// The caller clips it to the tile.
void rarity_backdrop(Canvas& cv, Colour rc) {
  const Colour inner = lighter(rc, 0.35f), outer = mix(darker(rc, 0.5f), tone::navy, 0.45f);
  smooth_layer(cv, 64, [=](Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Vec light{w / 2, h * 0.38f};
    // Both lengths come from the canvas being painted, usually the reduced one, so the light and
    // the stripes keep their proportions after stretching.
    const float reach = std::max(w, h) * 0.75f, period = short_side(c) * 0.36f;
    // Soft diagonal stripes give the tile some texture.
    fill(c, pixel_view(), rounded_box({w / 2, h / 2}, {w, h}, 0), [=](Vec p) {
      // A triangle wave along the diagonal: 1 at the start of a period, 0 in the middle, back to
      // 1. Only values above 0.6 lighten the tile, so narrow soft stripes remain.
      const float stripe = std::fabs(fract((p.x + p.y) / period) * 2 - 1);
      return lighter(mix(inner, outer, clamp01(length(p - light) / reach)), 0.06f * smoothstep(0.6f, 0.9f, stripe));
    });
  });
}

void rarity_frame(Canvas& cv, Colour rc, float thickness) {
  const View px = pixel_view();
  const float t = short_side(cv) * thickness, o = std::max(short_side(cv) * 0.012f, 0.8f);
  // On a 100 pixel tile with thickness 0.06, t is 6 and o is 1.2. The band is centred 4.2 pixels
  // in and covers 1.2 to 7.2, and its outline fills 0 to 1.2, so the frame ends right at the edge
  // of the tile.
  solid(cv, px, band(tile_shape(cv, t / 2 + o), t / 2),
        vertical(lighter(rc, 0.45f), darker(rc, 0.2f), 0, static_cast<float>(cv.height())), o);
}

// ---------------------------------------------------------------- character pictures

void draw_icon(Canvas& cv, const Look& k, TTF_Font* font) {
  const Colour rc = rarity_colour(k.rarity);
  rarity_backdrop(cv, rc);
  // The window cuts the figure off above the feet, so the ground shadow is switched off.
  draw_figure(cv, zoom_view(cv, 0.13f, 0.08f, 0.76f), k, false);
  const View sq = square_view(cv);
  // Shade under the initials, then trim everything to the tile.
  fill(cv, sq, rounded_box({0.5f, 0.86f}, {0.5f, 0.12f}, 0.0f),
       vertical(fade(tone::navy, 0), fade(tone::navy, 0.85f), 0.74f, 0.86f));
  clip(cv, pixel_view(), tile_shape(cv, 0));
  rarity_frame(cv, rc, 0.06f);
  // Drawn after the clip, so the tile's rounded corner does not bite into the badge. It uses the
  // corner view because on a canvas that is not square the centred square would pull it away from
  // the corner.
  draw_role_badge(cv, corner_view(cv), k, {0.2f, 0.2f}, 0.135f);
  caption(cv, sq, font, k.initials, {0.1f, 0.76f, 0.9f, 0.93f}, tone::white, tone::ink, 0.13f);
}

void draw_portrait(Canvas& cv, const Look& k, TTF_Font* font) {
  const Colour rc = rarity_colour(k.rarity);
  rarity_backdrop(cv, rc);
  View v = square_view(cv, 0.92f);
  // Lifts the figure by 2 percent of its size to leave more room for the plate with the initials.
  v.oy -= v.scale * 0.02f;
  draw_figure(cv, v, k);
  clip(cv, pixel_view(), tile_shape(cv, 0));
  rarity_frame(cv, rc, 0.04f);
  const View sq = square_view(cv);
  draw_role_badge(cv, corner_view(cv), k, {0.14f, 0.14f}, 0.085f);
  solid(cv, sq, rounded_box({0.5f, 0.9f}, {0.2f, 0.055f}, 0.05f), lit(tone::panel, 0.85f, 0.95f), 0.012f);
  caption(cv, sq, font, k.initials, {0.33f, 0.86f, 0.67f, 0.94f}, tone::gold, tone::ink, 0.1f);
}

// Light rays around `c` (fractions of the canvas), `count` of them.
void rays(Canvas& cv, Vec c, int count, Colour colour, float spin) {
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  const float m = std::max(w, h);
  for (int y = 0; y < cv.height(); ++y)
    for (int x = 0; x < cv.width(); ++x) {
      // Both offsets are divided by the longer side, so the pattern stays round on a wide canvas
      // instead of being stretched with it.
      const float dx = (static_cast<float>(x) + 0.5f - c.x * w) / m, dy = (static_cast<float>(y) + 0.5f - c.y * h) / m;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float s = 0.5f + 0.5f * std::cos((std::atan2(dy, dx) + spin) * static_cast<float>(count));
      // Three factors: the soft sides of the rays, a fade to nothing at 0.75 of the longer side,
      // and a hole at the centre, where the rays would crowd together. Adding to spin turns the
      // whole fan.
      const float a = smoothstep(0.35f, 0.8f, s) * (1 - smoothstep(0.05f, 0.75f, r)) * smoothstep(0.0f, 0.06f, r);
      cv.blend(x, y, colour, a);
    }
}

void sky(Canvas& cv, Colour inner, Colour outer, Vec light, float size) {
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  const float m = std::max(w, h);
  for (int y = 0; y < cv.height(); ++y)
    for (int x = 0; x < cv.width(); ++x) {
      const float fx = (static_cast<float>(x) + 0.5f) / w, fy = (static_cast<float>(y) + 0.5f) / h;
      const float dx = (fx - light.x) * w / m, dy = (fy - light.y) * h / m;
      // Distance to the light is measured in true proportions, while the edge darkening below uses
      // fractions of width and height and so follows the shape of the canvas.
      const float t = smoothstep(0.0f, size, std::sqrt(dx * dx + dy * dy));
      const float edge = smoothstep(0.35f, 0.75f, std::sqrt((fx - 0.5f) * (fx - 0.5f) + (fy - 0.5f) * (fy - 0.5f)));
      // Writes every pixel at full coverage, so the sky has to be the first thing on its canvas;
      // rays come after it.
      cv.blend(x, y, darker(mix(inner, outer, t), 0.35f * edge), 1);
    }
}

void draw_blue(Canvas& cv, const Look& k, TTF_Font* font) {
  const Colour rc = rarity_colour(k.rarity);
  smooth_layer(cv, 128, [](Canvas& c) {
    sky(c, {0.30f, 0.62f, 1.0f}, {0.03f, 0.10f, 0.36f}, {0.5f, 0.45f}, 0.7f);
    rays(c, {0.5f, 0.45f}, 10, fade({0.7f, 0.9f, 1.0f}, 0.22f), 0.1f);
  });
  const View v = square_view(cv, 0.9f);
  glow(cv, v, circle({0.5f, 0.5f}, 0.3f), fade(rc, 0.55f), 0.12f);
  fill(cv, v, band(circle({0.5f, 0.5f}, 0.36f), 0.012f), flat(fade(lighter(rc, 0.4f), 0.8f)), 0.012f * v.scale);
  draw_figure(cv, v, k);
  const View sq = square_view(cv);
  caption(cv, sq, font, k.initials, {0.3f, 0.88f, 0.7f, 0.98f}, tone::white, darker(rc, 0.5f), 0.14f);
}

void draw_simple(Canvas& cv, const Look& k) {
  const Colour rc = rarity_colour(k.rarity);
  const View sq = square_view(cv);
  // Motion lines trail behind the leaping figure.
  for (int i = 0; i < 5; ++i) {
    const float y = 0.3f + 0.12f * static_cast<float>(i);
    // The left ends come out as 0.04, 0.22, 0.16, 0.10 and 0.04, and the right ends alternate
    // between 0.42 and 0.37. Each x1 stays right of its x0, which the fade along the line needs as
    // its divisor.
    const float x1 = 0.42f - 0.05f * static_cast<float>(i % 2), x0 = 0.04f + 0.06f * static_cast<float>((i * 3) % 4);
    const Colour c = i % 2 == 0 ? lighter(rc, 0.3f) : tone::white;
    fill(cv, sq, capsule({x0, y}, {x1, y}, 0.016f),
         [=](Vec p) { return fade(c, 0.85f * clamp01((p.x - x0) / (x1 - x0))); });
  }
  // Tips the figure about 9 degrees clockwise around the point between its feet, so it leans away
  // from the motion lines. There is no backdrop: the rest of the canvas stays transparent.
  draw_figure(cv, square_view(cv, 0.9f).turned_about({0.5f, 0.9f}, 0.16f), k);
}

void draw_locked(Canvas& cv, const Look& base) {
  // A copy, because the silhouette flag is set on it. The rarity remains readable in the muted
  // frame, but badge and initials are left out, so nothing names the character.
  Look k = base;
  k.dark = true;
  const Colour rc = rarity_colour(k.rarity);
  const View px = pixel_view();
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  fill(cv, px, tile_shape(cv, 0),
       radial(tone::panel, darker(tone::navy, 0.3f), {w / 2, h * 0.4f}, std::max(w, h) * 0.7f));
  draw_figure(cv, zoom_view(cv, 0.13f, 0.08f, 0.76f), k, false);
  clip(cv, px, tile_shape(cv, 0));
  rarity_frame(cv, mix(rc, tone::panel, 0.6f), 0.05f);
  // Padlock.
  const View sq = square_view(cv);
  const Vec c{0.5f, 0.66f};
  glow(cv, sq, circle(c, 0.12f), fade(tone::ink, 0.6f), 0.08f);
  // The shackle is a ring cut off below, and the lock body drawn next covers its open ends. These
  // colours skip Look::paint, so the padlock stays bright on the dark figure.
  solid(cv, sq, meet(band(circle(c + Vec{0, -0.06f}, 0.075f), 0.018f), above(c.y - 0.02f)),
        lit({0.78f, 0.8f, 0.86f}, c.y - 0.16f, c.y), 0.014f);
  solid(cv, sq, rounded_box(c + Vec{0, 0.04f}, {0.11f, 0.085f}, 0.03f), lit(tone::gold, c.y - 0.05f, c.y + 0.13f),
        0.016f);
  fill(cv, sq,
       unite(circle(c + Vec{0, 0.025f}, 0.022f), polygon({c + Vec{-0.012f, 0.03f}, c + Vec{0.012f, 0.03f},
                                                          c + Vec{0.018f, 0.08f}, c + Vec{-0.018f, 0.08f}})),
       flat(darker(tone::gold, 0.7f)));
}

// ---------------------------------------------------------------- items

void draw_coin(Canvas& cv, const View& v) {
  const Vec c{0.5f, 0.5f};
  drop_shadow(cv, v, circle(c, 0.36f), 0.4f, 0.04f, {0, 0.04f});
  // A darker disc shifted down by 0.035 peeks out under the face and gives the coin its thickness.
  solid(cv, v, circle(c + Vec{0, 0.035f}, 0.36f), flat({0.78f, 0.48f, 0.08f}), 0.028f);
  solid(cv, v, circle(c, 0.36f), lit(tone::gold, 0.14f, 0.86f), 0.028f);
  solid(cv, v, circle(c, 0.27f), lit({0.98f, 0.7f, 0.15f}, 0.23f, 0.77f), 0.02f, {0.72f, 0.45f, 0.06f});
  solid(cv, v, inflate(star_shape(c, 0.17f, 0.48f), 0.012f), lit({1.0f, 0.93f, 0.55f}, 0.33f, 0.67f), 0.016f,
        {0.72f, 0.45f, 0.06f});
  fill(cv, v, meet(circle(c, 0.33f), ellipse({0.38f, 0.28f}, 0.14f, 0.07f)), flat(fade(tone::white, 0.45f)));
}

void draw_gem(Canvas& cv, const View& v) {
  const Colour base{0.15f, 0.92f, 0.72f};
  const Vec a{0.26f, 0.34f}, b{0.74f, 0.34f}, cr{0.88f, 0.48f}, tip{0.5f, 0.88f}, cl{0.12f, 0.48f};
  const Vec ta{0.38f, 0.2f}, tb{0.62f, 0.2f};
  const auto whole = polygon({ta, tb, cr, tip, cl});
  drop_shadow(cv, v, whole, 0.4f, 0.04f, {0, 0.04f});
  glow(cv, v, circle({0.5f, 0.5f}, 0.3f), fade({0.4f, 1.0f, 0.9f}, 0.35f), 0.15f);
  // The full outline is filled first, then the facets go on without lines of their own. Where the
  // soft edges of two facets meet, the base colour shows through and not the backdrop.
  solid(cv, v, inflate(whole, 0.01f), flat(base), 0.028f);
  fill(cv, v, polygon({ta, tb, b, a}), flat(lighter(base, 0.55f)));
  fill(cv, v, polygon({ta, a, cl}), flat(lighter(base, 0.3f)));
  fill(cv, v, polygon({tb, cr, b}), flat(mix(base, {0.1f, 0.6f, 0.8f}, 0.5f)));
  fill(cv, v, polygon({cl, a, tip}), flat(mix(base, {0.0f, 0.7f, 0.9f}, 0.25f)));
  fill(cv, v, polygon({a, b, tip}), flat(lighter(base, 0.1f)));
  fill(cv, v, polygon({b, cr, tip}), flat(darker(mix(base, {0.0f, 0.55f, 0.85f}, 0.5f), 0.25f)));
  fill(cv, v, polygon({{0.4f, 0.23f}, {0.5f, 0.23f}, {0.42f, 0.31f}, {0.34f, 0.31f}}), flat(fade(tone::white, 0.7f)));
  fill(cv, v, star_shape({0.74f, 0.24f}, 0.06f, 0.25f, 4), flat(fade(tone::white, 0.9f)));
}

void draw_star(Canvas& cv, const View& v, bool lit_up) {
  const auto s = inflate(star_shape({0.5f, 0.53f}, 0.4f, 0.48f), 0.03f);
  if (lit_up) {
    glow(cv, v, circle({0.5f, 0.52f}, 0.3f), fade({1.0f, 0.85f, 0.2f}, 0.6f), 0.15f);
    drop_shadow(cv, v, s, 0.35f, 0.03f, {0, 0.03f});
    solid(cv, v, s, lit({1.0f, 0.86f, 0.2f}, 0.15f, 0.9f), 0.035f);
    fill(cv, v, inflate(star_shape({0.5f, 0.53f}, 0.2f, 0.48f), 0.02f), flat(fade({1.0f, 0.97f, 0.7f}, 0.55f)));
  } else {
    solid(cv, v, s, lit({0.42f, 0.45f, 0.54f}, 0.15f, 0.9f), 0.035f);
    fill(cv, v, band(inflate(star_shape({0.5f, 0.53f}, 0.4f, 0.48f), -0.02f), 0.012f),
         flat(fade({0.75f, 0.78f, 0.86f}, 0.8f)));
  }
}

auto bolt_shape() {
  return inflate(polygon({{0.56f, 0.16f},
                          {0.3f, 0.55f},
                          {0.48f, 0.55f},
                          {0.42f, 0.86f},
                          {0.72f, 0.42f},
                          {0.53f, 0.42f},
                          {0.62f, 0.16f}}),
                 0.012f);
}

void draw_power(Canvas& cv, const View& v) {
  const Vec c{0.5f, 0.5f};
  drop_shadow(cv, v, circle(c, 0.42f), 0.4f, 0.04f, {0, 0.04f});
  solid(cv, v, circle(c, 0.42f), lit(tone::gold, 0.08f, 0.92f), 0.028f);
  solid(cv, v, circle(c, 0.34f), radial({0.72f, 0.42f, 1.0f}, {0.36f, 0.12f, 0.62f}, {0.5f, 0.4f}, 0.4f), 0.018f);
  glow(cv, v, bolt_shape(), fade({1.0f, 0.9f, 0.3f}, 0.5f), 0.05f);
  solid(cv, v, bolt_shape(), lit({1.0f, 0.9f, 0.3f}, 0.16f, 0.86f), 0.022f);
}

// Straight sides meeting in a point: a flat top over a lens of two circles.
auto shield_shape(float inset) {
  constexpr float r = 0.39f;
  // The left side belongs to a circle centred at x = 0.59 and the right side to one at 0.41, both
  // of radius 0.39, so the lens spans 0.2 to 0.8, as wide as the box on top. The circles cross at
  // x = 0.5, y of about 0.88, which is the tip. The cut at 0.4 removes the lens's upper point.
  const auto lens = meet(meet(circle({0.2f + r, 0.5f}, r), circle({0.8f - r, 0.5f}, r)), below(0.4f));
  // Inflating by 0.03 rounds the corners. An inset of 0.07 makes the amount -0.04, which shrinks
  // the shape for the inner field.
  return inflate(unite(rounded_box({0.5f, 0.33f}, {0.3f, 0.17f}, 0.0f), lens), 0.03f - inset);
}

void draw_rank(Canvas& cv, const View& v) {
  drop_shadow(cv, v, shield_shape(0), 0.4f, 0.04f, {0, 0.04f});
  solid(cv, v, shield_shape(0), lit(tone::gold, 0.1f, 0.9f), 0.028f);
  solid(cv, v, shield_shape(0.07f), lit({0.22f, 0.5f, 0.98f}, 0.2f, 0.85f), 0.016f);
  for (int i = 0; i < 2; ++i) {
    const float y = 0.5f + 0.12f * static_cast<float>(i);
    solid(cv, v,
          inflate(polygon({{0.33f, y},
                           {0.5f, y - 0.09f},
                           {0.67f, y},
                           {0.67f, y + 0.045f},
                           {0.5f, y - 0.045f},
                           {0.33f, y + 0.045f}}),
                  0.008f),
          flat(tone::gold), 0.014f);
  }
  solid(cv, v, inflate(star_shape({0.5f, 0.32f}, 0.085f, 0.45f), 0.006f), flat(tone::white), 0.012f);
}

void draw_trophy(Canvas& cv, const View& v) {
  Points cup;
  for (int i = 0; i <= 12; ++i) {
    // Goes from 0 to half a turn, which with y downwards traces the bottom of the cup from its
    // right side to its left. The two points added afterwards close it along the rim, 15 points in
    // all.
    const float t = static_cast<float>(i) / 12 * pi;
    cup.add({0.5f + 0.24f * std::cos(t), 0.2f + 0.34f * std::sin(t)});
  }
  cup.add({0.26f, 0.16f});
  cup.add({0.74f, 0.16f});
  const auto bowl = inflate(polygon(cup), 0.01f);
  drop_shadow(cv, v, rounded_box({0.5f, 0.84f}, {0.2f, 0.05f}, 0.02f), 0.4f, 0.04f, {0, 0.03f});
  // Handles are rings of which only the part more than 0.2 from the middle is kept. They come
  // before the bowl so that it hides their cut ends. The half-plane has no box of its own; the
  // ring's box limits the scan.
  for (const float side : {-1.0f, 1.0f})
    solid(cv, v,
          meet(band(ellipse({0.5f + side * 0.24f, 0.33f}, 0.11f, 0.12f), 0.022f),
               shape([=](Vec p) { return 0.2f - side * (p.x - 0.5f); }, everywhere)),
          flat(tone::gold), 0.024f);
  solid(cv, v, rounded_box({0.5f, 0.66f}, {0.045f, 0.08f}, 0.02f), lit({0.95f, 0.65f, 0.12f}, 0.58f, 0.74f), 0.024f);
  solid(cv, v, rounded_box({0.5f, 0.82f}, {0.18f, 0.06f}, 0.025f), lit({0.95f, 0.65f, 0.12f}, 0.76f, 0.88f), 0.024f);
  solid(cv, v, rounded_box({0.5f, 0.74f}, {0.1f, 0.03f}, 0.012f), lit(tone::gold, 0.71f, 0.77f), 0.02f);
  solid(
      cv, v, bowl,
      [](Vec p) {
        return mix(lighter(tone::gold, 0.35f), darker(tone::gold, 0.15f), clamp01(std::fabs(p.x - 0.42f) / 0.3f));
      },
      0.026f);
  solid(cv, v, inflate(star_shape({0.5f, 0.33f}, 0.09f, 0.45f), 0.008f), flat(lighter(tone::gold, 0.6f)), 0.014f,
        {0.72f, 0.45f, 0.06f});
}

// Crates: 0 simple, 1 middle, 2 mega, 3 advert, 4 ultimate.
void draw_box(Canvas& cv, const View& v, int kind) {
  struct Style {
    Colour body, strap, lock;
  };
  static constexpr std::array<Style, 5> styles{{
      {{0.22f, 0.52f, 0.95f}, {0.78f, 0.55f, 0.30f}, {1.0f, 0.82f, 0.25f}},
      {{0.58f, 0.26f, 0.90f}, {1.0f, 0.82f, 0.25f}, {1.0f, 0.90f, 0.45f}},
      {{1.0f, 0.78f, 0.18f}, {0.82f, 0.42f, 0.10f}, {0.95f, 0.15f, 0.25f}},
      {{0.12f, 0.78f, 0.62f}, {0.95f, 0.95f, 1.0f}, {1.0f, 0.82f, 0.25f}},
      {{0.14f, 0.11f, 0.15f}, {0.92f, 0.10f, 0.16f}, {1.0f, 0.35f, 0.30f}},
  }};
  // The clamp keeps the table lookup in range for any kind. The special parts below test the
  // unclamped number.
  const Style& st = styles[static_cast<std::size_t>(std::clamp(kind, 0, 4))];
  if (kind == 4) {
    glow(cv, v, rounded_box({0.5f, 0.55f}, {0.32f, 0.28f}, 0.1f), fade({1.0f, 0.1f, 0.15f}, 0.8f), 0.12f);
  }
  if (kind == 2) glow(cv, v, rounded_box({0.5f, 0.55f}, {0.3f, 0.26f}, 0.1f), fade({1.0f, 0.9f, 0.4f}, 0.5f), 0.1f);
  fill(cv, v, ellipse({0.5f, 0.86f}, 0.36f, 0.05f), flat(fade(tone::ink, 0.5f)), 0.03f * v.scale);
  const auto body = rounded_box({0.5f, 0.64f}, {0.31f, 0.2f}, 0.05f);
  const auto lid = rounded_box({0.5f, 0.38f}, {0.345f, 0.1f}, 0.05f);
  solid(cv, v, body, lit(st.body, 0.44f, 0.84f), 0.026f);
  if (kind == 0)
    for (const float y : {0.58f, 0.7f})  // wooden planks
      fill(cv, v, meet(body, capsule({0.15f, y}, {0.85f, y}, 0.006f)), flat(fade(darker(st.body, 0.5f), 0.8f)));
  solid(cv, v, lid, lit(lighter(st.body, 0.1f), 0.28f, 0.48f), 0.026f);
  for (const float x : {0.3f, 0.7f}) {
    // For x = 0.3 the half-plane from 0.265 and its mirror image leave a strap up to 0.335.
    // Meeting it with body and lid together makes it run over both without leaving the crate.
    solid(cv, v, meet(unite(body, lid), meet(right_of(x - 0.035f), mirrored(right_of(x - 0.035f), x))),
          lit(st.strap, 0.28f, 0.84f), 0.014f);
  }
  fill(cv, v, meet(lid, rounded_box({0.5f, 0.31f}, {0.3f, 0.025f}, 0.02f)), flat(fade(tone::white, 0.3f)));
  if (kind == 3) {
    // Advert box: a play badge on the front.
    solid(cv, v, circle({0.5f, 0.64f}, 0.11f), lit(tone::white, 0.53f, 0.75f), 0.02f);
    solid(cv, v, inflate(polygon({{0.47f, 0.58f}, {0.57f, 0.64f}, {0.47f, 0.7f}}), 0.01f), flat(st.body), 0.012f);
    // The play badge takes the place of the lock, so this kind skips everything below.
    return;
  }
  const Vec lock{0.5f, 0.48f};
  if (kind == 4) glow(cv, v, circle(lock, 0.06f), fade(st.lock, 0.9f), 0.06f);
  solid(cv, v, rounded_box(lock, {0.07f, 0.08f}, 0.025f), lit(st.lock, lock.y - 0.08f, lock.y + 0.08f), 0.02f);
  fill(cv, v,
       unite(circle(lock + Vec{0, -0.01f}, 0.017f), polygon({lock + Vec{-0.01f, -0.005f}, lock + Vec{0.01f, -0.005f},
                                                             lock + Vec{0.015f, 0.04f}, lock + Vec{-0.015f, 0.04f}})),
       flat(darker(st.lock, 0.7f)));
  if (kind == 2)
    solid(cv, v, inflate(star_shape({0.5f, 0.69f}, 0.07f, 0.45f), 0.006f), flat(lighter(tone::gold, 0.5f)), 0.014f);
  if (kind == 4)
    for (const Vec s : {Vec{0.2f, 0.22f}, Vec{0.83f, 0.3f}, Vec{0.78f, 0.8f}})
      fill(cv, v, star_shape(s, 0.05f, 0.25f, 4), flat({1.0f, 0.6f, 0.55f}));
}

void draw_gift(Canvas& cv, const View& v) {
  const Colour body{0.95f, 0.3f, 0.45f}, ribbon = tone::gold;
  drop_shadow(cv, v, rounded_box({0.5f, 0.62f}, {0.28f, 0.24f}, 0.04f), 0.4f, 0.04f, {0, 0.04f});
  for (const float side : {-1.0f, 1.0f})
    solid(cv, v, ellipse({0.5f + side * 0.09f, 0.28f}, 0.1f, 0.06f), lit(ribbon, 0.22f, 0.34f), 0.022f);
  solid(cv, v, rounded_box({0.5f, 0.64f}, {0.26f, 0.22f}, 0.04f), lit(body, 0.42f, 0.86f), 0.024f);
  solid(cv, v, rounded_box({0.5f, 0.4f}, {0.3f, 0.07f}, 0.04f), lit(lighter(body, 0.15f), 0.33f, 0.47f), 0.024f);
  // The upright ribbon comes last so that it runs over both box and lid, while the bow was drawn
  // first and sits behind the lid.
  solid(cv, v, rounded_box({0.5f, 0.6f}, {0.05f, 0.26f}, 0.01f), lit(ribbon, 0.34f, 0.86f), 0.014f);
}

void draw_shirt(Canvas& cv, const View& v) {
  const auto s = inflate(polygon({{0.36f, 0.22f},
                                  {0.64f, 0.22f},
                                  {0.86f, 0.36f},
                                  {0.76f, 0.5f},
                                  {0.68f, 0.45f},
                                  {0.68f, 0.82f},
                                  {0.32f, 0.82f},
                                  {0.32f, 0.45f},
                                  {0.24f, 0.5f},
                                  {0.14f, 0.36f}}),
                         0.02f);
  drop_shadow(cv, v, s, 0.4f, 0.04f, {0, 0.04f});
  solid(cv, v, s, lit({0.3f, 0.75f, 1.0f}, 0.2f, 0.84f), 0.026f);
  solid(cv, v, inflate(star_shape({0.5f, 0.52f}, 0.1f, 0.45f), 0.008f), flat(tone::gold), 0.014f);
}

// ---------------------------------------------------------------- screens' pieces

void paint_background(Canvas& cv, std::string_view which) {
  // "main_background" is cut to "main". The longer tail is tried first, else an underscore would
  // be left over. A name that is nothing but the tail is kept, so the key does not become empty by
  // this.
  std::string key(which);
  for (const std::string_view tail : {"_background", "background"})
    if (key.size() > tail.size() && key.ends_with(tail)) key.resize(key.size() - tail.size());
  if (key == "main") {
    sky(cv, {0.22f, 0.3f, 0.56f}, tone::navy, {0.5f, 0.35f}, 0.75f);
  } else if (key == "box_drop" || key == "box") {
    sky(cv, {0.26f, 0.22f, 0.42f}, {0.03f, 0.03f, 0.07f}, {0.5f, 0.45f}, 0.7f);
    rays(cv, {0.5f, 0.45f}, 16, fade(tone::white, 0.1f), 0);
  } else if (key == "coin" || key == "coins" || key == "gems") {
    sky(cv, {1.0f, 0.8f, 0.35f}, {0.42f, 0.2f, 0.05f}, {0.5f, 0.45f}, 0.7f);
    rays(cv, {0.5f, 0.45f}, 14, fade({1.0f, 0.95f, 0.65f}, 0.35f), 0.2f);
  } else if (key == "power_points" || key == "power") {
    sky(cv, {0.66f, 0.36f, 0.96f}, {0.14f, 0.05f, 0.3f}, {0.5f, 0.45f}, 0.7f);
    rays(cv, {0.5f, 0.45f}, 12, fade({0.9f, 0.72f, 1.0f}, 0.2f), 0.1f);
  } else if (key == "skirmer_drop" || key == "skirmer") {
    sky(cv, {0.35f, 0.7f, 1.0f}, {0.03f, 0.1f, 0.35f}, {0.5f, 0.45f}, 0.65f);
    rays(cv, {0.5f, 0.45f}, 10, fade({0.75f, 0.9f, 1.0f}, 0.15f), 0);
  } else {
    // Other names are hashed, so an unknown background still gets its own colours and the same
    // ones each time. About half of them get rays, from 8 to 15.
    const std::uint32_t h = hash_text(key);
    const float hue = unit_of(h, 1);
    sky(cv, hsv(hue, 0.5f, 0.6f), mix(hsv(hue, 0.6f, 0.22f), tone::navy, 0.4f), {0.5f, 0.4f}, 0.75f);
    if (pick(h, 2, 2) == 1) rays(cv, {0.5f, 0.4f}, 8 + pick(h, 3, 8), fade(tone::white, 0.08f), unit_of(h, 4));
  }
}

void draw_background(Canvas& cv, std::string_view which) {
  // Backgrounds are painted at no more than 480 pixels on the longer side and enlarged, since sky
  // and rays do costly work for every pixel.
  smooth_layer(cv, 480, [=](Canvas& c) { paint_background(c, which); });
}

void draw_reward(Canvas& cv, std::string_view what, TTF_Font* font) {
  const View px = pixel_view();
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  const float o = std::max(short_side(cv) * 0.02f, 0.8f);
  solid(cv, px, tile_shape(cv, o),
        radial(lighter(tone::panel, 0.2f), tone::navy, {w / 2, h * 0.4f}, std::max(w, h) * 0.7f), o);
  const View sq = square_view(cv, 0.8f);
  glow(cv, sq, circle({0.5f, 0.5f}, 0.25f), fade(tone::gold, 0.35f), 0.2f);
  // Fixed words are tested before the roster, so a character with such an id would show the item
  // instead. "box/3" needs exactly one digit from 0 to 4; any other ending goes on to the roster
  // lookup and, without a match there, to the gift.
  std::string item(what);
  if (item == "coins" || item == "coin") {
    draw_coin(cv, sq);
  } else if (item == "gems" || item == "gem") {
    draw_gem(cv, sq);
  } else if (item == "box") {
    draw_box(cv, sq, 1);
  } else if (item.starts_with("box/") && item.size() == 5 && item[4] >= '0' && item[4] <= '4') {
    draw_box(cv, sq, item[4] - '0');
  } else if (item == "mega_box" || item == "megabox" || item == "mega") {
    draw_box(cv, sq, 2);
  } else if (item == "power" || item == "power_points") {
    draw_power(cv, sq);
  } else if (item == "trophy" || item == "cups") {
    draw_trophy(cv, sq);
  } else if (item == "star") {
    draw_star(cv, sq, true);
  } else if (item == "skin") {
    draw_shirt(cv, sq);
  } else if (const auto index = find_index(what)) {
    const Look k = look_of(*index, 0);
    View fig = square_view(cv, 0.8f);
    draw_figure(cv, fig, k);
    caption(cv, square_view(cv), font, k.initials, {0.3f, 0.82f, 0.7f, 0.94f}, tone::white, tone::ink);
  } else {
    draw_gift(cv, sq);
  }
  solid(cv, px, band(tile_shape(cv, o * 2), o), flat(fade(tone::gold, 0.9f)), 0);
}

void draw_button(Canvas& cv, Colour face) {
  const View px = pixel_view();
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  // The lip is the strip of darker colour that stays visible under the face and makes the button
  // look raised.
  const float s = short_side(cv), o = std::max(s * 0.05f, 0.8f), lip = s * 0.1f;
  const float r = std::min(s * 0.3f, s / 2 - o);
  const auto whole = rounded_box({w / 2, h / 2}, {std::max(w / 2 - o, 0.5f), std::max(h / 2 - o, 0.5f)}, r);
  solid(cv, px, whole, flat(darker(face, 0.4f)), o);
  // Moving the centre up by half the lip and cutting the half height by the same amount leaves the
  // top edge at o and raises the bottom edge to h - o - lip.
  const auto top =
      rounded_box({w / 2, h / 2 - lip / 2}, {std::max(w / 2 - o, 0.5f), std::max(h / 2 - o - lip / 2, 0.5f)}, r);
  fill(cv, px, top, lit(face, o, h - o - lip));
  fill(cv, px, meet(top, above(h * 0.42f)), flat(fade(tone::white, 0.2f)));
  fill(cv, px, capsule({o + r * 0.8f, o + s * 0.14f}, {o + r * 1.4f, o + s * 0.14f}, s * 0.04f),
       flat(fade(tone::white, 0.6f)));
}

void draw_pass_marker(Canvas& cv, TTF_Font* font) {
  const View v = square_view(cv);
  const Colour deep{0.75f, 0.45f, 0.08f};
  for (const float side : {-1.0f, 1.0f}) {
    // side mirrors the points, so one of the two tails goes round in the opposite direction;
    // polygon does not mind.
    const auto tail = polygon({{0.5f + side * 0.3f, 0.5f},
                               {0.5f + side * 0.48f, 0.5f},
                               {0.5f + side * 0.4f, 0.62f},
                               {0.5f + side * 0.48f, 0.74f},
                               {0.5f + side * 0.26f, 0.74f}});
    solid(cv, v, inflate(tail, 0.01f), lit(deep, 0.5f, 0.74f), 0.025f);
  }
  drop_shadow(cv, v, rounded_box({0.5f, 0.5f}, {0.38f, 0.17f}, 0.08f), 0.4f, 0.03f, {0, 0.03f});
  solid(cv, v, rounded_box({0.5f, 0.5f}, {0.38f, 0.17f}, 0.08f), lit(tone::gold, 0.33f, 0.67f), 0.028f);
  fill(cv, v, band(rounded_box({0.5f, 0.5f}, {0.33f, 0.12f}, 0.05f), 0.006f),
       flat(fade(lighter(tone::gold, 0.6f), 0.8f)));
  solid(cv, v, inflate(star_shape({0.5f, 0.28f}, 0.1f, 0.45f), 0.008f), lit({1.0f, 0.95f, 0.6f}, 0.18f, 0.38f), 0.02f);
  caption(cv, v, font, "PASS", {0.2f, 0.42f, 0.8f, 0.58f}, tone::navy, lighter(tone::gold, 0.5f), 0.06f);
}

void draw_fallback(Canvas& cv, std::string_view name, TTF_Font* font) {
  const View px = pixel_view();
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  const float o = std::max(short_side(cv) * 0.03f, 0.8f);
  const Colour accent = hsv(unit_of(hash_text(name), 1), 0.55f, 0.9f);
  solid(cv, px, tile_shape(cv, o), vertical(lighter(tone::panel, 0.1f), tone::navy, 0, h), o);
  // A diagonal stripe made from a hand-written distance. The line leans 0.6 across for each unit
  // down, and dividing by 1.17, the root of 1 + 0.36, turns the sideways offset into a true
  // distance, so its edge stays one pixel soft.
  fill(cv, px,
       meet(tile_shape(cv, o),
            shape([=](Vec p) { return std::fabs(p.x - p.y * 0.6f - w * 0.7f) / 1.17f - short_side(cv) * 0.06f; },
                  everywhere)),
       flat(fade(accent, 0.35f)));
  solid(cv, px, band(tile_shape(cv, o * 2.5f), o * 0.6f), flat(tone::gold), 0);
  // Shows the part after the last slash. If the name ends in a slash that part is empty, and the
  // whole name is used.
  const std::string_view label = name.substr(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
  caption(cv, px, font, std::string(label.empty() ? name : label), {w * 0.12f, h * 0.3f, w * 0.88f, h * 0.7f},
          tone::white, tone::ink, 0.1f);
}

// ---------------------------------------------------------------- names

enum class Kind {
  icon,
  portrait,
  blue,
  simple,
  locked,
  skin,
  box,
  coins,
  gems,
  star,
  star_lit,
  power,
  rank,
  trophy,
  background,
  reward,
  upgrade_green,
  upgrade_blue,
  pass_marker
};

struct Request {
  Kind kind;
  int character = -1;
  int number = 0;
  // A view into the name that was parsed, not a copy, so the request must not outlive that name.
  std::string_view rest;
};

std::optional<Request> parse(std::string_view name) {
  static constexpr std::pair<std::string_view, Kind> plain[] = {
      {"coins", Kind::coins},
      {"gems", Kind::gems},
      {"star", Kind::star},
      {"star/yellow", Kind::star_lit},
      {"power", Kind::power},
      {"rank", Kind::rank},
      {"trophy", Kind::trophy},
      {"upgrade/green", Kind::upgrade_green},
      {"upgrade/blue", Kind::upgrade_blue},
      {"pass_marker", Kind::pass_marker},
  };
  // Whole names are compared here, so "star" and "star/yellow" do not get in each other's way, and
  // a longer name that merely begins alike is not accepted.
  for (const auto& [key, kind] : plain)
    if (name == key) return Request{kind, -1, 0, {}};
  static constexpr std::pair<std::string_view, Kind> per_character[] = {
      {"icon/", Kind::icon},     {"portrait/", Kind::portrait}, {"blue/", Kind::blue},
      {"simple/", Kind::simple}, {"locked/", Kind::locked},
  };
  for (const auto& [prefix, kind] : per_character)
    if (name.starts_with(prefix)) {
      const auto index = find_index(name.substr(prefix.size()));
      // A known prefix with an unknown character ends the search at once. draw_picture then draws
      // the fallback card with the name on it, and is_known_picture reports false.
      if (!index) return std::nullopt;
      return Request{kind, *index, 0, {}};
    }
  if (name.starts_with("skin/")) {
    const std::string_view rest = name.substr(5);
    // Splits at the last slash, so the id may contain slashes itself. The number must be a single
    // digit: "skin/ID/3" asks for skin 3, and skin 0 gives the same picture as the plain portrait.
    const auto slash = rest.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view number = rest.substr(slash + 1);
    const auto index = find_index(rest.substr(0, slash));
    if (!index || number.size() != 1 || number[0] < '0' || number[0] > '9') return std::nullopt;
    return Request{Kind::skin, *index, number[0] - '0', {}};
  }
  if (name.starts_with("box/")) {
    const std::string_view number = name.substr(4);
    if (number.size() != 1 || number[0] < '0' || number[0] > '4') return std::nullopt;
    return Request{Kind::box, -1, number[0] - '0', {}};
  }
  // These two prefixes accept any text that is not empty, as both have a drawing for words they do
  // not know. is_known_picture is therefore true for every such name.
  for (const auto& [prefix, kind] : {std::pair{std::string_view("background/"), Kind::background},
                                     std::pair{std::string_view("reward/"), Kind::reward}})
    if (name.starts_with(prefix) && name.size() > prefix.size())
      return Request{kind, -1, 0, name.substr(prefix.size())};
  return std::nullopt;
}

void draw_request(Canvas& cv, const Request& r, TTF_Font* font) {
  const View sq = square_view(cv);
  switch (r.kind) {
    case Kind::icon:
      draw_icon(cv, look_of(r.character, 0), font);
      break;
    case Kind::portrait:
      draw_portrait(cv, look_of(r.character, 0), font);
      break;
    case Kind::blue:
      draw_blue(cv, look_of(r.character, 0), font);
      break;
    case Kind::simple:
      draw_simple(cv, look_of(r.character, 0));
      break;
    case Kind::locked:
      draw_locked(cv, look_of(r.character, 0));
      break;
    case Kind::skin:
      // A skin is a portrait with another look. The frame still shows the character's rarity,
      // since look_of does not change that for skins.
      draw_portrait(cv, look_of(r.character, r.number), font);
      break;  // the skin's look
    case Kind::box:
      draw_box(cv, sq, r.number);
      break;
    case Kind::coins:
      draw_coin(cv, sq);
      break;
    case Kind::gems:
      draw_gem(cv, sq);
      break;
    case Kind::star:
      draw_star(cv, sq, false);
      break;
    case Kind::star_lit:
      draw_star(cv, sq, true);
      break;
    case Kind::power:
      draw_power(cv, sq);
      break;
    case Kind::rank:
      draw_rank(cv, sq);
      break;
    case Kind::trophy:
      draw_trophy(cv, sq);
      break;
    case Kind::background:
      draw_background(cv, r.rest);
      break;
    case Kind::reward:
      draw_reward(cv, r.rest, font);
      break;
    case Kind::upgrade_green:
      draw_button(cv, {0.30f, 0.85f, 0.25f});
      break;
    case Kind::upgrade_blue:
      draw_button(cv, {0.20f, 0.55f, 0.95f});
      break;
    case Kind::pass_marker:
      draw_pass_marker(cv, font);
      break;
  }
}

}  // namespace

// The caller has to free the returned surface, and gets null when memory or surface creation
// fails. An unknown name is no error: it gets the fallback card. Without a font the picture is
// drawn with no lettering.
SDL_Surface* draw_picture(std::string_view name, int width, int height, TTF_Font* caption_font) {
  if (width <= 0 || height <= 0) {
    SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (blank != nullptr) std::memset(blank->pixels, 0, static_cast<std::size_t>(blank->pitch));
    return blank;
  }
  try {
    Canvas cv(width, height);
    if (const auto request = parse(name))
      draw_request(cv, *request, caption_font);
    else
      draw_fallback(cv, name, caption_font);
    // The pixels are copied into the surface, so the canvas can be released on return.
    return cv.to_surface();
  } catch (const std::bad_alloc&) {
    return nullptr;  // a size beyond memory
  } catch (const std::length_error&) {
    return nullptr;
  }
}

// Runs the same parser as draw_picture without drawing, so the two agree on which names end in the
// fallback card.
bool is_known_picture(std::string_view name) { return parse(name).has_value(); }

}  // namespace arena::desktop
