/*
 * Composes each picture of a character from its Look: a background, the figure, then the marks on
 * top. The tile pictures keep a strict order, in which background and figure come first, then the
 * cut to the tile's shape, then the frame and the badge or padlock, so that the cut trims the
 * figure but not the marks. The blue and the leaping picture have no tile and skip the cut. The
 * rarity colour ties them together, as it tints the background, the glow, the frame or the motion
 * lines.
 */
#include "art/characters.hpp"

#include "art/badges.hpp"
#include "art/figure.hpp"
#include "art/scenery.hpp"
#include "art/text.hpp"

namespace arena::art {
namespace {

// The rarity-lit tile behind a character, lit from the upper middle.
// The caller clips it to the tile.
void rarity_backdrop(Canvas& cv, Colour rc) {
  const Colour inner = lighter(rc, 0.35f), outer = mix(darker(rc, 0.5f), tone::navy, 0.45f);
  smooth_layer(cv, 64, [=](Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Vec light{w / 2, h * 0.38f};
    const float reach = std::max(w, h) * 0.75f, period = short_side(c) * 0.36f;
    // Soft diagonal stripes give the tile some texture.
    fill(c, pixel_view(), rounded_box({w / 2, h / 2}, {w, h}, 0), [=](Vec p) {
      // Points with equal x + y lie on one diagonal. The value falls from 1 at a period's start to
      // 0 in its middle and climbs back, so the light stripes sit where x + y is a multiple of the
      // period.
      const float stripe = std::fabs(fract((p.x + p.y) / period) * 2 - 1);
      return lighter(mix(inner, outer, clamp01(length(p - light) / reach)), 0.06f * smoothstep(0.6f, 0.9f, stripe));
    });
  });
}

void rarity_frame(Canvas& cv, Colour rc, float thickness) {
  const View px = pixel_view();
  const float t = short_side(cv) * thickness, o = std::max(short_side(cv) * 0.012f, 0.8f);
  // The band is centred t / 2 + o inside the edge and reaches t / 2 to either side, so it spans
  // from o to o + t and leaves o for its outline. At 200 pixels and a thickness of 0.06 that is
  // 2.4 to 14.4.
  solid(cv, px, band(tile_shape(cv, t / 2 + o), t / 2),
        vertical(lighter(rc, 0.45f), darker(rc, 0.2f), 0, static_cast<float>(cv.height())), o);
}

}  // namespace

// No lettering on a character's pictures: the figure reads by itself, and a name in one
// script would be wrong in the others.
void draw_icon(Canvas& cv, const Look& k) {
  const Colour rc = rarity_colour(k.rarity);
  rarity_backdrop(cv, rc);
  draw_figure(cv, zoom_view(cv, 0.13f, 0.08f, 0.76f), k, false);
  clip(cv, pixel_view(), tile_shape(cv, 0));
  rarity_frame(cv, rc, 0.06f);
  draw_role_badge(cv, corner_view(cv), k, {0.2f, 0.2f}, 0.135f);
}

void draw_portrait(Canvas& cv, const Look& k) {
  const Colour rc = rarity_colour(k.rarity);
  rarity_backdrop(cv, rc);
  View v = square_view(cv, 0.92f);
  // Moves the figure up by 2% of the view's scale; v is a copy, so nothing else shifts.
  v.oy -= v.scale * 0.02f;
  draw_figure(cv, v, k);
  clip(cv, pixel_view(), tile_shape(cv, 0));
  rarity_frame(cv, rc, 0.04f);
  draw_role_badge(cv, corner_view(cv), k, {0.14f, 0.14f}, 0.085f);
}

void draw_blue(Canvas& cv, const Look& k) {
  const Colour rc = rarity_colour(k.rarity);
  smooth_layer(cv, 128, [](Canvas& c) {
    sky(c, {0.30f, 0.62f, 1.0f}, {0.03f, 0.10f, 0.36f}, {0.5f, 0.45f}, 0.7f);
    rays(c, {0.5f, 0.45f}, 10, fade({0.7f, 0.9f, 1.0f}, 0.22f), 0.1f);
  });
  const View v = square_view(cv, 0.9f);
  glow(cv, v, circle({0.5f, 0.5f}, 0.3f), fade(rc, 0.55f), 0.12f);
  fill(cv, v, band(circle({0.5f, 0.5f}, 0.36f), 0.012f), flat(fade(lighter(rc, 0.4f), 0.8f)), 0.012f * v.scale);
  draw_figure(cv, v, k);
}

void draw_simple(Canvas& cv, const Look& k) {
  const Colour rc = rarity_colour(k.rarity);
  const View sq = square_view(cv);
  // Motion lines trail behind the leaping figure.
  for (int i = 0; i < 5; ++i) {
    const float y = 0.3f + 0.12f * static_cast<float>(i);
    // (i * 3) % 4 runs 0, 3, 2, 1, 0, so the lines start at 0.04, 0.22, 0.16, 0.10 and 0.04 and do
    // not form a regular pattern.
    const float x1 = 0.42f - 0.05f * static_cast<float>(i % 2), x0 = 0.04f + 0.06f * static_cast<float>((i * 3) % 4);
    const Colour c = i % 2 == 0 ? lighter(rc, 0.3f) : tone::white;
    fill(cv, sq, capsule({x0, y}, {x1, y}, 0.016f),
         [=](Vec p) { return fade(c, 0.85f * clamp01((p.x - x0) / (x1 - x0))); });
  }
  // Tilts the figure about (0.5, 0.9), the centre of its ground shadow.
  draw_figure(cv, square_view(cv, 0.9f).turned_about({0.5f, 0.9f}, 0.16f), k);
}

void draw_locked(Canvas& cv, const Look& base) {
  // The caller's Look is left alone; only this copy is marked dark, which makes draw_figure leave
  // out glows and highlights.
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
  draw_padlock(cv, square_view(cv), {0.5f, 0.66f}, 1);
}

}  // namespace arena::art
