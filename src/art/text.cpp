/*
 * Draws a caption by turning text into a coverage mask, scaling that mask into a box and blending
 * a widened copy below it as the outline. text_mask renders at the font's own size and crops to
 * the ink; caption then picks the scale, halves the mask while it is much too large, and samples
 * it for each pixel. Scale and mask must change together, since positions are mapped through both.
 * Text with no ink draws nothing.
 */
#include "art/text.hpp"

#include <optional>
#include <utility>

namespace arena::art {
namespace {

struct AlphaMask {
  int w = 0, h = 0;
  std::vector<float> a;
  float fit_top = 0, fit_bottom = 0;  // rows from cap height to baseline: what is fitted
  // Reads outside the mask count as empty, so sampling and halving need no edge cases and the ink
  // fades out at the crop.
  float at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return a[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
  }
  float sample(float x, float y) const {
    // floor, not a plain cast, keeps the weights right left of the mask: x = -0.5 gives column -1
    // with weight 0.5, where a cast would give column 0 and a negative weight.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    return lerp(lerp(at(ix, iy), at(ix + 1, iy), tx), lerp(at(ix, iy + 1), at(ix + 1, iy + 1), tx), ty);
  }
  AlphaMask halved() const {
    AlphaMask m;
    // Sizes round up so that an odd last row or column survives: width 5 becomes 3, the last
    // column being averaged with empty texels.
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
  if (font == nullptr || text.empty()) return std::nullopt;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) return std::nullopt;
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  const auto alpha = [&](int x, int y) {
    return static_cast<const Uint8*>(rgba->pixels)[static_cast<std::ptrdiff_t>(y) * rgba->pitch + 4 * x + 3];
  };
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alpha(x, y) > 0) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  std::optional<AlphaMask> out;
  // x1 is still -1 when no pixel had any alpha, as with a text of spaces, and the result stays
  // empty.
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
      // Rows are relative to the crop. With ascent 40 and an H 30 high, capitals start at row 10;
      // "ace" with ink from row 18 gets top -8 and bottom 22, so it is fitted as 30 rows and not
      // enlarged to fill the box. Ink above the capitals, such as an accent, gives top 0 and is
      // included.
      top = static_cast<float>(std::min(y0, baseline - max_y) - y0);
      bottom = static_cast<float>(std::max(baseline, y0 + 1) - y0);
    }
    m.fit_top = top, m.fit_bottom = std::max(bottom, top + 1);
    out = std::move(m);
  }
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace

// Draws `text` centred and fitted inside `where` (units) with a thick soft outline
// of `weight` times the text height.
void caption(Canvas& cv, const View& v, TTF_Font* font, const std::string& text, Box where, Colour fill_colour,
             Colour line, float weight) {
  auto mask = text_mask(font, text);
  if (!mask) return;
  const Vec p0 = v.to_pixel({where.x0, where.y0}), p1 = v.to_pixel({where.x1, where.y1});
  const float bw = p1.x - p0.x, bh = p1.y - p0.y;
  if (bw <= 0 || bh <= 0) return;
  const float mw = static_cast<float>(mask->w), mh = mask->fit_bottom - mask->fit_top;
  // Leaves room for the outline on both sides. A 200 by 40 box, a mask 300 wide with fitted height
  // 50 and weight 0.1 give 200/310 and 40/60, so width decides and k is about 0.645.
  float k = std::min(bw / (mw + 2 * weight * mh), bh / (mh * (1 + 2 * weight)));
  const float text_w = mw * k, text_h = mh * k, r = std::max(weight * text_h, 0.6f);
  const float fit_offset = mask->fit_top * k, full_h = static_cast<float>(mask->h) * k;
  // Sampling reads only four texels, so shrinking below half would skip some and look ragged. k =
  // 0.2 takes two halvings and ends at 0.8. The pixel sizes above are computed beforehand and stay
  // valid.
  while (k < 0.5f && (mask->w > 1 || mask->h > 1)) {
    mask = mask->halved();
    k *= 2;
  }
  // Centres the fitted rows, not the whole crop, so descenders hang below without moving the
  // caption; full_h below keeps them inside the painted area.
  const float sx0 = (p0.x + p1.x - text_w) / 2, sy0 = (p0.y + p1.y - text_h) / 2 - fit_offset;
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  const int xa = static_cast<int>(std::clamp(std::floor(sx0 - r - 1), 0.0f, w));
  const int xb = static_cast<int>(std::clamp(std::ceil(sx0 + text_w + r + 1), 0.0f, w));
  const int ya = static_cast<int>(std::clamp(std::floor(sy0 - r - 1), 0.0f, h));
  const int yb = static_cast<int>(std::clamp(std::ceil(sy0 + full_h + r + 1), 0.0f, h));
  static const auto directions = [] {
    std::array<Vec, 12> d{};
    for (std::size_t i = 0; i < d.size(); ++i)
      d[i] = rotate({1, 0}, 2 * pi * static_cast<float>(i) / static_cast<float>(d.size()));
    return d;
  }();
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
        // Every second direction is also tried at half the radius, so thin strokes leave no gap
        // between the letter and the outer ring.
        if (n % 2 == 0) edge = std::max(edge, mask->sample(m.x + d.x * rs * 0.5f, m.y + d.y * rs * 0.5f));
      }
      // The gain makes coverage of two thirds or more opaque, firming up the outline while its rim
      // stays soft.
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
      // The outline goes first and the letter over it; swapped, the outline would cover the text,
      // since it is also solid beneath the letters.
      cv.blend(x, y, line, edge);
      cv.blend(x, y, fill_colour, mask->sample(m.x, m.y));
    }
  }
}

}  // namespace arena::art
