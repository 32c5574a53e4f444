// The shape rasteriser every picture is drawn with: signed distances over a float
// canvas, anti-aliased fills, thick soft outlines, glows and shadows. Header only:
// shapes and paints are small templates the compiler folds into each caller.
//
// Sections:
//   maths      Vec and the scalar helpers
//   colours    Colour, mixing, the palette (tone::) and the rarity colours
//   hashing    stable choices from a name's hash
//   canvas     Canvas (premultiplied float pixels) and View (design units to pixels)
//   shapes     distance functions and their combinations
//   paints     colour as a function of the point
//   drawing    fill, solid (outlined part), glow, shadow, clip, smooth layers, tiles
#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <memory>
#include <vector>

#include "core/roster.hpp"

namespace arena::art {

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
inline float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline Vec rotate(Vec p, float c, float s) { return {c * p.x - s * p.y, s * p.x + c * p.y}; }
inline Vec rotate(Vec p, float angle) { return rotate(p, std::cos(angle), std::sin(angle)); }
inline float fract(float v) { return v - std::floor(v); }

// ---------------------------------------------------------------- colours

struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
};
inline Colour mix(Colour p, Colour q, float t) {
  return {lerp(p.r, q.r, t), lerp(p.g, q.g, t), lerp(p.b, q.b, t), lerp(p.a, q.a, t)};
}
inline Colour lighter(Colour c, float t) { return mix(c, {1, 1, 1, c.a}, t); }
// Darkening leans towards navy rather than black so shadows stay in the palette.
inline Colour darker(Colour c, float t) { return mix(c, {0.03f, 0.04f, 0.10f, c.a}, t); }
inline Colour fade(Colour c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
inline Colour hsv(float h, float s, float v) {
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

inline Colour rarity_colour(int code) {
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

inline std::uint32_t hash_text(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}
inline std::uint32_t scramble(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}
// A stable choice among n options, one independent stream per salt.
inline int pick(std::uint32_t h, std::uint32_t salt, int n) {
  return static_cast<int>(scramble(h + salt * 0x9e3779b9u) % static_cast<std::uint32_t>(n));
}
inline float unit_of(std::uint32_t h, std::uint32_t salt) {
  return static_cast<float>(scramble(h ^ (salt * 0x85ebca6bu)) & 0xffffu) / 65535.0f;
}

// ---------------------------------------------------------------- canvas

// Premultiplied float pixels, so that many soft layers blend without banding.
class Canvas {
 public:
  // The pixels are made at the first stroke: a canvas that is only a small one stretched
  // never holds its own full size in floats (16 bytes a pixel), it is stretched row by row
  // straight into the surface.
  Canvas(int w, int h) : w_(w), h_(h) {}
  int width() const { return w_; }
  int height() const { return h_; }

  void blend(int x, int y, Colour c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0) return;
    Pixel& d = at(x, y);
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
  void keep(int x, int y, float coverage) {
    Pixel& d = at(x, y);
    d.r *= coverage;
    d.g *= coverage;
    d.b *= coverage;
    d.a *= coverage;
  }

  // A smaller canvas stretched over this one, bilinear: smooth backdrops are
  // drawn small and enlarged. Over a canvas not yet drawn on, only when needed.
  void stretch_from(Canvas small) {
    small.realise();
    px_.clear();
    stretch_.reset();
    from_ = std::make_unique<Canvas>(std::move(small));
  }

  // Straight 8-bit RGBA with an ordered dither against gradient banding.
  SDL_Surface* to_surface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return nullptr;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < h_; ++y) row8(y, static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return s;
  }
  // Row y of the same, into `out` (width * 4 bytes): a picture can be kept a row at a time.
  void row8(int y, Uint8* out) const {
    static constexpr std::array<float, 16> bayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    const auto to8 = [](float v, float d) {
      return static_cast<Uint8>(static_cast<int>(std::min(std::max(v * 255.0f + d, 0.0f), 255.0f)));
    };
    if (from_ && !stretch_) stretch_ = std::make_unique<Stretch>(w_, h_, *from_);
    if ((from_ || px_.empty()) && scratch_.size() != static_cast<std::size_t>(w_)) scratch_.assign(static_cast<std::size_t>(w_), Pixel{});
    const Pixel* p = scratch_.data();
    if (from_) {
      stretch_->row(y, *from_, scratch_.data());
    } else if (!px_.empty()) {
      p = px_.data() + index(0, y);
    }
    const float* dither = bayer.data() + (y & 3) * 4;
    for (int x = 0; x < w_; ++x, ++p, out += 4) {
      const float inv = 1 / std::max(p->a, 1e-6f);
      const float d = (dither[x & 3] + 0.5f) / 16.0f;  // rounding plus dither
      out[0] = to8(p->r * inv, d);
      out[1] = to8(p->g * inv, d);
      out[2] = to8(p->b * inv, d);
      out[3] = to8(p->a, 0.5f);
    }
  }

 private:
  struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;
  };
  // Where each output pixel reads the small canvas, along both axes.
  struct Stretch {
    struct Tap {
      std::size_t i0, i1;
      float t;
    };
    std::vector<Tap> xs, ys;
    Stretch() = default;
    Stretch(int w, int h, const Canvas& small) : xs(taps(w, small.w_)), ys(taps(h, small.h_)) {}
    static std::vector<Tap> taps(int out, int in) {
      std::vector<Tap> t(static_cast<std::size_t>(out));
      const float f = static_cast<float>(in) / static_cast<float>(out), last = static_cast<float>(in - 1);
      for (int i = 0; i < out; ++i) {
        const float at = std::clamp((static_cast<float>(i) + 0.5f) * f - 0.5f, 0.0f, last);
        const int i0 = static_cast<int>(at);
        t[static_cast<std::size_t>(i)] = {static_cast<std::size_t>(i0),
                                          static_cast<std::size_t>(std::min(i0 + 1, in - 1)),
                                          at - static_cast<float>(i0)};
      }
      return t;
    }
    void row(int y, const Canvas& small, Pixel* out) const {
      const Tap& ty = ys[static_cast<std::size_t>(y)];
      const std::size_t sw = static_cast<std::size_t>(small.w_);
      const Pixel* r0 = small.px_.data() + ty.i0 * sw;
      const Pixel* r1 = small.px_.data() + ty.i1 * sw;
      for (const Tap& tx : xs) {
        const Pixel &a = r0[tx.i0], &b = r0[tx.i1], &c = r1[tx.i0], &d = r1[tx.i1];
        const float wa = (1 - tx.t) * (1 - ty.t), wb = tx.t * (1 - ty.t), wc = (1 - tx.t) * ty.t, wd = tx.t * ty.t;
        *out++ = {a.r * wa + b.r * wb + c.r * wc + d.r * wd, a.g * wa + b.g * wb + c.g * wc + d.g * wd,
                  a.b * wa + b.b * wb + c.b * wc + d.b * wd, a.a * wa + b.a * wb + c.a * wc + d.a * wd};
      }
    }
  };

  // The canvas's own pixels, made (and a pending stretch laid in) at the first stroke.
  void realise() {
    if (!px_.empty() || w_ <= 0 || h_ <= 0) return;
    px_.resize(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_));
    if (!from_) return;
    const Stretch stretch(w_, h_, *from_);
    for (int y = 0; y < h_; ++y) stretch.row(y, *from_, px_.data() + index(0, y));
    from_.reset();
    stretch_.reset();
  }
  Pixel& at(int x, int y) {
    if (px_.empty()) realise();
    return px_[index(x, y)];
  }
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
  }
  int w_, h_;
  std::vector<Pixel> px_;
  std::unique_ptr<Canvas> from_;  // stretched over this canvas once it is needed
  mutable std::unique_ptr<Stretch> stretch_;  // the taps of from_, for row8
  mutable std::vector<Pixel> scratch_;         // a row of from_ stretched, or of a blank canvas
};

// Design units onto pixels: pixel = origin + unit * scale, optionally turned
// about a pivot (in units). Distances scale by `scale`, which keeps edges one
// pixel soft.
struct View {
  float ox = 0, oy = 0, scale = 1;
  bool turning = false;
  float cos_a = 1, sin_a = 0;
  Vec pivot{};

  View turned_about(Vec centre, float angle) const {
    View v = *this;
    v.turning = true, v.pivot = centre, v.cos_a = std::cos(angle), v.sin_a = std::sin(angle);
    return v;
  }
  Vec to_unit(float px, float py) const {
    const float inv = 1 / scale;
    Vec u{(px - ox) * inv, (py - oy) * inv};
    if (turning) u = rotate(u - pivot, cos_a, -sin_a) + pivot;
    return u;
  }
  Vec to_pixel(Vec u) const {
    if (turning) u = rotate(u - pivot, cos_a, sin_a) + pivot;
    return {ox + u.x * scale, oy + u.y * scale};
  }
};

// The unit square centred in the canvas at `fraction` of its shorter side.
inline View square_view(const Canvas& cv, float fraction = 1.0f) {
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  const float s = std::min(w, h) * fraction;
  return {(w - s) / 2, (h - s) / 2, s};
}
// The unit square on the top-left corner, the size of the shorter side: for
// badges that sit in the corner of any canvas.
inline View corner_view(const Canvas& cv) { return {0, 0, static_cast<float>(std::min(cv.width(), cv.height()))}; }
// Units are pixels: for pictures that stretch over the whole canvas.
inline View pixel_view() { return {}; }

// Maps the unit window [x0, x0+size] x [y0, y0+size] onto the centred square.
inline View zoom_view(const Canvas& cv, float x0, float y0, float size) {
  View v = square_view(cv);
  const float s = v.scale / size;
  return {v.ox - x0 * s, v.oy - y0 * s, s};
}

// ---------------------------------------------------------------- shapes

struct Box {
  float x0, y0, x1, y1;
};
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
  Box box;
  float operator()(Vec p) const { return f(p); }
};
template <class F>
Shape<F> shape(F f, Box box) {
  return {std::move(f), box};
}

inline auto circle(Vec c, float r) {
  return shape([=](Vec p) { return length(p - c) - r; }, around(c, r, r));
}
inline auto ellipse(Vec c, float rx, float ry) {
  return shape(
      [=](Vec p) {
        const Vec q = p - c;
        const float k0 = length({q.x / rx, q.y / ry});
        const float k1 = length({q.x / (rx * rx), q.y / (ry * ry)});
        return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
      },
      around(c, rx, ry));
}
inline auto rounded_box(Vec c, Vec half, float r) {
  return shape(
      [=](Vec p) {
        const float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
        return length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - r;
      },
      around(c, half.x, half.y));
}
inline auto capsule(Vec a, Vec b, float r) {
  return shape(
      [=](Vec p) {
        const Vec pa = p - a, ba = b - a;
        const float t = clamp01(dot(pa, ba) / std::max(dot(ba, ba), 1e-12f));
        return length(pa - ba * t) - r;
      },
      grow(join(around(a, 0, 0), around(b, 0, 0)), r));
}
// A segment whose radius goes from ra at a to rb at b (tails, flames, bats, horns).
inline auto tapered(Vec a, float ra, Vec b, float rb) {
  const Vec axis = b - a;
  const float h = std::max(length(axis), 1e-6f);
  const Vec dir = axis * (1 / h);
  const float slope = (ra - rb) / h, along = std::sqrt(std::max(1 - slope * slope, 0.0f));
  return shape(
      [=](Vec p) {
        const Vec q = p - a;
        const Vec local{std::fabs(dir.y * q.x - dir.x * q.y), dot(q, dir)};
        const float k = dot(local, {-slope, along});
        if (k < 0) return length(local) - ra;
        if (k > along * h) return length(local - Vec{0, h}) - rb;
        return dot(local, {along, slope}) - ra;
      },
      join(around(a, ra, ra), around(b, rb, rb)));
}
// The half-plane below the line y = level.
inline auto below(float level) {
  return shape([=](Vec p) { return level - p.y; }, Box{-far_away, level, far_away, far_away});
}
inline auto above(float level) {
  return shape([=](Vec p) { return p.y - level; }, Box{-far_away, -far_away, far_away, level});
}
inline auto right_of(float level) {
  return shape([=](Vec p) { return level - p.x; }, Box{level, -far_away, far_away, far_away});
}

struct Points {
  std::array<Vec, 40> v{};
  int n = 0;
  void add(Vec p) {
    if (n < static_cast<int>(v.size())) v[static_cast<std::size_t>(n++)] = p;
  }
};
inline auto polygon(const Points& pts) {
  struct Edge {
    Vec from, along;
    float inv_len2;
  };
  struct Edges {
    std::array<Edge, 40> e{};
    int n = 0;
  } edges;
  Box box{far_away, far_away, -far_away, -far_away};
  for (int i = 0, j = pts.n - 1; i < pts.n; j = i, ++i) {
    const Vec vi = pts.v[static_cast<std::size_t>(i)], vj = pts.v[static_cast<std::size_t>(j)];
    const Vec along = vj - vi;
    edges.e[static_cast<std::size_t>(edges.n++)] = {vi, along, 1 / std::max(dot(along, along), 1e-12f)};
    box = join(box, around(vi, 0, 0));
  }
  return shape(
      [edges](Vec p) {
        float d = far_away;
        bool inside = false;
        for (int i = 0; i < edges.n; ++i) {
          const Edge& e = edges.e[static_cast<std::size_t>(i)];
          const Vec w = p - e.from;
          const Vec b = w - e.along * clamp01(dot(w, e.along) * e.inv_len2);
          d = std::min(d, dot(b, b));
          // Crossing count of a ray to the right, for the sign.
          const bool up = p.y >= e.from.y, down = p.y<e.from.y + e.along.y, left = e.along.x * w.y> e.along.y * w.x;
          if ((up && down && left) || (!up && !down && !left)) inside = !inside;
        }
        return inside ? -std::sqrt(d) : std::sqrt(d);
      },
      box);
}
inline auto polygon(std::initializer_list<Vec> list) {
  Points pts;
  for (const Vec p : list) pts.add(p);
  return polygon(pts);
}
// A star of `tips` points; inner radius as a fraction of the outer.
inline auto star_shape(Vec c, float r, float inner, int tips = 5, float turn = 0) {
  Points pts;
  for (int i = 0; i < tips * 2; ++i) {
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
template <class A, class B>
auto meet(A a, B b) {
  return shape([=](Vec p) { return std::max(a.f(p), b.f(p)); }, overlap(a.box, b.box));
}
// A smooth union, for organic blobs.
template <class A, class B>
auto blob(A a, B b, float k) {
  return shape(
      [=](Vec p) {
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
  return shape([=](Vec p) { return std::fabs(a.f(p)) - t; }, grow(a.box, t));
}
template <class A>
auto moved(A a, Vec d) {
  return shape([=](Vec p) { return a.f(p - d); }, Box{a.box.x0 + d.x, a.box.y0 + d.y, a.box.x1 + d.x, a.box.y1 + d.y});
}
template <class A>
auto turned(A a, Vec c, float angle) {
  Box box{far_away, far_away, -far_away, -far_away};
  for (const Vec corner :
       {Vec{a.box.x0, a.box.y0}, Vec{a.box.x1, a.box.y0}, Vec{a.box.x0, a.box.y1}, Vec{a.box.x1, a.box.y1}})
    box = join(box, around(rotate(corner - c, angle) + c, 0, 0));
  const float co = std::cos(angle), si = std::sin(angle);
  return shape([=](Vec p) { return a.f(rotate(p - c, co, -si) + c); }, box);
}
// Mirror image about the vertical line x = axis.
template <class A>
auto mirrored(A a, float axis) {
  return shape(
      [=](Vec p) {
        return a.f({2 * axis - p.x, p.y});
      },
      Box{2 * axis - a.box.x1, a.box.y0, 2 * axis - a.box.x0, a.box.y1});
}

// ---------------------------------------------------------------- paints

inline auto flat(Colour c) {
  return [=](Vec) { return c; };
}
// Lit from above: `top` at y0 fading to `bottom` at y1.
inline auto vertical(Colour top, Colour bottom, float y0, float y1) {
  return [=](Vec p) { return mix(top, bottom, clamp01((p.y - y0) / (y1 - y0))); };
}
inline auto radial(Colour inner, Colour outer, Vec c, float r) {
  return [=](Vec p) { return mix(inner, outer, clamp01(length(p - c) / r)); };
}
// The cartoon shading of a part: light top, base middle, dark bottom.
inline auto lit(Colour base, float y0, float y1) {
  const Colour top = lighter(base, 0.28f), bottom = darker(base, 0.30f);
  return [=](Vec p) {
    const float t = clamp01((p.y - y0) / (y1 - y0));
    return t < 0.45f ? mix(top, base, t / 0.45f) : mix(base, bottom, (t - 0.45f) / 0.55f);
  };
}

// ---------------------------------------------------------------- drawing

struct Span {
  int x0, y0, x1, y1;
};
inline Span pixels_of(const Canvas& cv, const View& v, Box b, float pad) {
  float x0 = far_away, y0 = far_away, x1 = -far_away, y1 = -far_away;
  for (const Vec corner : {Vec{b.x0, b.y0}, Vec{b.x1, b.y0}, Vec{b.x0, b.y1}, Vec{b.x1, b.y1}}) {
    const Vec p = v.to_pixel(corner);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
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
        x += static_cast<int>((d - outer) * 0.8f);
      } else if (d < inner - 2) {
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
    const float cov = soft > 0 ? 1 - smoothstep(-soft, soft, d) : clamp01(0.5f - d);
    if (cov > 0) cv.blend(x, y, paint(p), cov);
  });
}

// A part with a thick outline around it: the one cartoon look of every picture.
template <class S, class P>
void solid(Canvas& cv, const View& v, const S& s, P paint, float outline, Colour line = tone::ink) {
  const float ow = outline * v.scale;
  scan(cv, v, s, ow, -0.5f, ow + 0.5f, [&](int x, int y, Vec p, float d) {
    const float outer = clamp01(0.5f - (d - ow));
    if (outer <= 0) return;
    const float inner = clamp01(0.5f - d);
    const Colour c = inner > 0 ? paint(p) : Colour{};
    if (inner < 1 || c.a < 1) cv.blend(x, y, line, outer);  // else the fill hides it
    if (inner > 0) cv.blend(x, y, c, inner);
  });
}

template <class S>
void glow(Canvas& cv, const View& v, const S& s, Colour c, float radius) {
  fill(cv, v, s, flat(c), radius * v.scale);
}
template <class S>
void drop_shadow(Canvas& cv, const View& v, const S& s, float alpha, float blur, Vec offset) {
  fill(cv, v, moved(s, offset), flat(fade(tone::ink, alpha)), blur * v.scale);
}
// Keeps only what lies inside the shape (rounded tile corners).
template <class S>
void clip(Canvas& cv, const View& v, const S& s) {
  const Span all{0, 0, cv.width(), cv.height()};
  for (int y = all.y0; y < all.y1; ++y)
    for (int x = all.x0; x < all.x1;) {
      const Vec p = v.to_unit(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float d = s.f(p) * v.scale;
      if (d < -2.5f) {
        x += static_cast<int>((-d - 0.5f) * 0.8f);  // wholly inside: nothing changes
      } else {
        cv.keep(x++, y, clamp01(0.5f - d));
      }
    }
}

// Runs `paint` on a canvas no longer than `longest` pixels and stretches the result
// over `cv`: for smooth full-canvas backdrops, whose cost would grow with the area.
template <class Fn>
void smooth_layer(Canvas& cv, int longest, Fn paint) {
  const int f = std::max(1, (std::max(cv.width(), cv.height()) + longest - 1) / longest);
  if (f == 1) return paint(cv);
  Canvas small((cv.width() + f - 1) / f, (cv.height() + f - 1) / f);
  paint(small);
  cv.stretch_from(std::move(small));
}

// A tile over the whole canvas, corners rounded by its shorter side.
inline float short_side(const Canvas& cv) { return static_cast<float>(std::min(cv.width(), cv.height())); }

inline auto tile_shape(const Canvas& cv, float inset) {
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  const float r = short_side(cv) * 0.16f;
  return rounded_box({w / 2, h / 2}, {std::max(w / 2 - inset, 0.5f), std::max(h / 2 - inset, 0.5f)},
                     std::min(r, std::min(w, h) / 2 - inset));
}

}  // namespace arena::art
