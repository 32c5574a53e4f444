/*
 * Paints reward frames, track lines, emblems, backdrops and a shadow from shapes computed in code.
 * Pieces that must fill a canvas of any proportions work in pixels through pixel_view and derive
 * their line widths from the canvas size, while the emblems work in unit coordinates through the
 * view their caller passes. Later shapes cover earlier ones, so the order of the calls is the
 * order of depth. The padlock is placed and scaled by its caller, which lets it mark other
 * pictures too.
 */
#include "art/badges.hpp"

#include "art/scenery.hpp"

namespace arena::art {

namespace {

constexpr Colour slate{0.24f, 0.27f, 0.40f};
constexpr Colour leaf{0.36f, 0.86f, 0.42f};
constexpr Colour violet{0.55f, 0.30f, 0.85f};

// top and bottom are the ends of the body's gradient; rim colours the frame's line and, fainter,
// the second line inside it.
struct FrameColours {
  Colour top, bottom, rim;
};

// inactive leaves the switch by break and shares the last return with any value outside the enum,
// so a colour comes back on each path.
FrameColours colours_of(Frame look) {
  switch (look) {
    case Frame::active:
      return {{0.12f, 0.50f, 0.30f}, {0.04f, 0.20f, 0.13f}, leaf};
    case Frame::big:
      return {{0.40f, 0.22f, 0.62f}, {0.13f, 0.06f, 0.26f}, tone::gold};
    case Frame::inactive:
      break;
  }
  return {{0.20f, 0.24f, 0.38f}, {0.10f, 0.12f, 0.21f}, {0.36f, 0.41f, 0.60f}};
}

// A bar along the whole width whose ends run past the canvas, so that pieces
// side by side read as one line.
auto bar(float w, float h, float inset) {
  // The floor keeps a very thin bar visible: a height of 3 with an inset of 1.2 would leave 0.3,
  // and gives 0.5 instead.
  const float half_h = std::max(h / 2 - inset, 0.5f);
  // The half width exceeds the canvas by twice the end radius, so the round ends fall outside.
  // With w 100 and half_h 5 the bar runs from -10 to 110 and is already straight at -5 and 105.
  return rounded_box({w / 2, h / 2}, {w / 2 + half_h * 2, half_h}, half_h);
}

}  // namespace

void draw_frame(Canvas& cv, Frame look) {
  const View px = pixel_view();
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  // The outline is 3% of the shorter side, 6 pixels at 200; below about 27 pixels the floor of 0.8
  // takes over so that the line does not vanish.
  const float s = short_side(cv), o = std::max(s * 0.03f, 0.8f);
  const FrameColours c = colours_of(look);
  const auto body = tile_shape(cv, o);
  solid(cv, px, body, vertical(c.top, c.bottom, o, h - o), o);
  // The rays cross the whole canvas and run over the outline already drawn. So they are cut to the
  // body plus its outline, and then the outline, the strip from 0 to o outside the body, is
  // painted again.
  if (look == Frame::big) {
    rays(cv, {0.5f, 0.4f}, 12, fade(tone::gold, 0.16f), 0.1f);
    clip(cv, px, inflate(body, o));
    fill(cv, px, band(inflate(body, o / 2), o / 2), flat(tone::ink));  // the rays stay inside the outline
  }
  // Light from the top and a rim in the frame's colour: the state reads at a glance.
  fill(cv, px, meet(tile_shape(cv, o * 2), above(h * 0.3f)), flat(fade(tone::white, 0.07f)));
  // The insets are multiples of o, so the lines keep their spacing at any size. With o at 6 the
  // rim is centred 19.2 pixels inside the edge.
  solid(cv, px, band(tile_shape(cv, o * 3.2f), o * 0.9f), flat(c.rim), 0);
  if (look != Frame::inactive)
    fill(cv, px, band(tile_shape(cv, o * 5.2f), o * 0.6f), flat(fade(c.rim, 0.35f)), o * 0.8f);
  fill(cv, px, capsule({w * 0.2f, o * 6.5f}, {w * 0.38f, o * 6.5f}, std::max(s * 0.025f, 0.6f)),
       flat(fade(tone::white, 0.45f)));
}

void draw_track_line(Canvas& cv, Line state) {
  const View px = pixel_view();
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  const float o = std::max(h * 0.12f, 0.8f);
  const auto whole = bar(w, h, o);
  // The x where the gold ends: on a canvas 120 wide it is 120 for lit, 60 for half and 0 for
  // unlit, and at 0 no gold is drawn.
  const float lit_to = state == Line::lit ? w : state == Line::half ? w / 2 : 0;
  const Colour gold_top = lighter(tone::gold, 0.3f), gold_bottom = {0.85f, 0.52f, 0.08f};
  solid(cv, px, whole, vertical(lighter(slate, 0.08f), darker(slate, 0.3f), o, h - o), o);
  // The unlit groove; the lit part covers it.
  fill(cv, px, meet(bar(w, h, o + h * 0.18f), above(h * 0.62f)), flat(fade(tone::ink, 0.3f)));
  if (lit_to > 0) {
    // The distance p.x - lit_to is negative to the left of lit_to, which is the inside, so meet
    // keeps the left part of the bar with a straight cut.
    const auto gilt = meet(whole, shape([=](Vec p) { return p.x - lit_to; }, everywhere));
    fill(cv, px, gilt, vertical(gold_top, gold_bottom, o, h - o));
    fill(cv, px, meet(gilt, meet(bar(w, h, o + h * 0.14f), above(h * 0.42f))), flat(fade(tone::white, 0.45f)));
  }
  if (state == Line::half) {
    // The tip where the points stop, glowing.
    glow(cv, px, circle({lit_to, h / 2}, h * 0.2f), fade(lighter(tone::gold, 0.6f), 0.9f), h * 0.3f);
    solid(cv, px, circle({lit_to, h / 2}, h * 0.16f), flat(lighter(tone::gold, 0.7f)), o * 0.6f,
          {0.72f, 0.45f, 0.06f});
  }
}

void draw_done(Canvas& cv, const View& v) {
  const Vec c{0.5f, 0.5f};
  drop_shadow(cv, v, circle(c, 0.4f), 0.4f, 0.04f, {0, 0.04f});
  // The same disc, darker and 0.035 lower; the bright one drawn next leaves only its lower edge in
  // sight, which reads as thickness.
  solid(cv, v, circle(c + Vec{0, 0.035f}, 0.4f), flat(darker(leaf, 0.45f)), 0.03f);
  solid(cv, v, circle(c, 0.4f), lit(leaf, 0.1f, 0.9f), 0.03f);
  fill(cv, v, meet(circle(c, 0.36f), ellipse({0.4f, 0.27f}, 0.17f, 0.08f)), flat(fade(tone::white, 0.4f)));
  const Vec a{0.3f, 0.52f}, b{0.44f, 0.66f}, d{0.71f, 0.36f};
  // Both strokes end at b and are united first, so the outline runs round the whole tick and not
  // across the joint.
  const auto tick = unite(capsule(a, b, 0.06f), capsule(b, d, 0.06f));
  solid(cv, v, tick, flat(tone::white), 0.03f, darker(leaf, 0.6f));
}

void draw_padlock(Canvas& cv, const View& sq, Vec c, float k) {
  // Turns offsets of the padlock at k = 1 into view coordinates. Radii and outline widths do not
  // pass through here, so each must be multiplied by k as well, or the parts would no longer fit
  // together at other sizes.
  const auto at = [&](float x, float y) { return c + Vec{x * k, y * k}; };
  glow(cv, sq, circle(c, 0.12f * k), fade(tone::ink, 0.6f), 0.08f * k);
  // Of the ring only the part above c.y - 0.02 k is kept as the shackle. The body drawn next
  // starts at c.y - 0.045 k and so covers the cut ends.
  solid(cv, sq, meet(band(circle(at(0, -0.06f), 0.075f * k), 0.018f * k), above(c.y - 0.02f * k)),
        lit({0.78f, 0.8f, 0.86f}, c.y - 0.16f * k, c.y), 0.014f * k);
  solid(cv, sq, rounded_box(at(0, 0.04f), {0.11f * k, 0.085f * k}, 0.03f * k),
        lit(tone::gold, c.y - 0.05f * k, c.y + 0.13f * k), 0.016f * k);
  fill(cv, sq,
       unite(circle(at(0, 0.025f), 0.022f * k),
             polygon({at(-0.012f, 0.03f), at(0.012f, 0.03f), at(0.018f, 0.08f), at(-0.018f, 0.08f)})),
       flat(darker(tone::gold, 0.7f)));
}

void draw_pass_ticket(Canvas& cv, const View& v, bool earned) {
  const Colour body = earned ? tone::gold : Colour{0.45f, 0.62f, 0.92f};
  const Colour line = earned ? Colour{0.55f, 0.32f, 0.04f} : Colour{0.12f, 0.22f, 0.48f};
  const Vec c{0.5f, 0.52f};
  const float tilt = -0.18f;
  // A ticket: a rounded card with a notch bitten out of each side.
  const auto card = cut(cut(rounded_box(c, {0.4f, 0.27f}, 0.07f), circle({0.1f, 0.52f}, 0.08f)),
                        circle({0.9f, 0.52f}, 0.08f));
  // The card is built upright and then turned. The inner border, the sheen and the star are turned
  // about the same centre by the same tilt; a part left out would sit askew on the card.
  const auto ticket = turned(card, c, tilt);
  if (earned) glow(cv, v, circle(c, 0.34f), fade({1.0f, 0.85f, 0.2f}, 0.55f), 0.16f);
  drop_shadow(cv, v, ticket, 0.4f, 0.03f, {0, 0.04f});
  solid(cv, v, ticket, lit(body, 0.25f, 0.8f), 0.03f);
  fill(cv, v, turned(band(rounded_box(c, {0.33f, 0.2f}, 0.04f), 0.008f), c, tilt), flat(fade(lighter(body, 0.6f), 0.8f)));
  fill(cv, v, meet(ticket, turned(above(0.4f), c, tilt)), flat(fade(tone::white, 0.2f)));
  const Colour star = earned ? Colour{1.0f, 0.97f, 0.7f} : Colour{0.85f, 0.9f, 1.0f};
  solid(cv, v, turned(inflate(star_shape(c, 0.15f, 0.45f), 0.01f), c, tilt), lit(star, 0.37f, 0.67f), 0.022f, line);
  if (earned)
    for (const Vec sparkle : {Vec{0.16f, 0.22f}, Vec{0.84f, 0.8f}})
      fill(cv, v, star_shape(sparkle, 0.07f, 0.25f, 4), flat(fade(tone::white, 0.95f)));
}

void draw_pass_points(Canvas& cv, const View& v) {
  const Vec c{0.5f, 0.5f};
  drop_shadow(cv, v, circle(c, 0.38f), 0.4f, 0.04f, {0, 0.04f});
  solid(cv, v, circle(c + Vec{0, 0.035f}, 0.38f), flat(darker(violet, 0.45f)), 0.028f);
  solid(cv, v, circle(c, 0.38f), lit(violet, 0.12f, 0.88f), 0.028f);
  solid(cv, v, band(circle(c, 0.3f), 0.02f), flat(tone::gold), 0.012f);
  solid(cv, v, inflate(star_shape({0.5f, 0.51f}, 0.18f, 0.45f), 0.012f), lit(tone::gold, 0.33f, 0.69f), 0.018f);
  fill(cv, v, meet(circle(c, 0.35f), ellipse({0.38f, 0.26f}, 0.14f, 0.06f)), flat(fade(tone::white, 0.4f)));
  fill(cv, v, star_shape({0.78f, 0.22f}, 0.09f, 0.25f, 4), flat(tone::white));
}

void draw_versus(Canvas& cv, const View& v) {
  const Vec c{0.5f, 0.5f};
  // Deep enough colours that gold letters read over any part of it.
  const Colour flame{0.62f, 0.17f, 0.1f};
  const auto burst = inflate(star_shape(c, 0.44f, 0.74f, 8, 0.2f), 0.045f);
  glow(cv, v, circle(c, 0.38f), fade({0.95f, 0.35f, 0.18f}, 0.4f), 0.1f);
  solid(cv, v, burst, radial(flame, darker(flame, 0.35f), c, 0.5f), 0.028f);
  // The same star as the burst, grown by 0.015 instead of 0.045, so the gold line runs 0.03 inside
  // the burst's edge. Its star numbers have to match those above.
  fill(cv, v, band(inflate(star_shape(c, 0.44f, 0.74f, 8, 0.2f), 0.015f), 0.008f), flat(fade(tone::gold, 0.6f)));
  solid(cv, v, circle(c, 0.36f), radial({0.4f, 0.07f, 0.13f}, {0.2f, 0.03f, 0.07f}, {0.5f, 0.4f}, 0.4f), 0.02f);
  fill(cv, v, band(circle(c, 0.32f), 0.012f), flat(fade(tone::gold, 0.85f)));
  fill(cv, v, meet(circle(c, 0.31f), ellipse({0.4f, 0.29f}, 0.14f, 0.05f)), flat(fade(tone::white, 0.15f)));
}

void draw_other_game(Canvas& cv) {
  const View px = pixel_view();
  const float h = static_cast<float>(cv.height());
  const float o = std::max(short_side(cv) * 0.04f, 0.8f);
  const auto tile = tile_shape(cv, o);
  solid(cv, px, tile, vertical({0.98f, 0.62f, 0.38f}, {0.45f, 0.22f, 0.55f}, o, h * 0.7f), o);
  const View sq = square_view(cv);
  // An evening island: sun, two hills and a sail, another world from this game's.
  fill(cv, sq, circle({0.62f, 0.4f}, 0.16f), flat({1.0f, 0.9f, 0.55f}));
  fill(cv, sq, polygon({{-0.1f, 0.85f}, {0.3f, 0.42f}, {0.62f, 0.85f}}), flat({0.2f, 0.45f, 0.52f}));
  fill(cv, sq, polygon({{0.3f, 0.85f}, {0.7f, 0.5f}, {1.1f, 0.85f}}), flat({0.12f, 0.32f, 0.42f}));
  // The hills go down to 0.85, so the water has to come after them to cover their feet.
  fill(cv, px, meet(tile, below(h * 0.74f)), vertical({0.2f, 0.6f, 0.85f}, {0.08f, 0.25f, 0.5f}, h * 0.74f, h));
  fill(cv, sq, polygon({{0.46f, 0.72f}, {0.46f, 0.5f}, {0.6f, 0.72f}}), flat(tone::white));
  fill(cv, sq, capsule({0.36f, 0.76f}, {0.62f, 0.76f}, 0.03f), flat(tone::wood));
  // The hills reach from -0.1 to 1.1 across the square and would show outside the tile; the white
  // rim is drawn after the cut.
  clip(cv, px, tile);
  solid(cv, px, band(tile_shape(cv, o * 2.2f), o * 0.5f), flat(fade(tone::white, 0.7f)), 0);
}

void draw_shadow(Canvas& cv) {
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  for (int y = 0; y < cv.height(); ++y)
    for (int x = 0; x < cv.width(); ++x) {
      // Pixel centres map to -1..1 on each axis, so the round falloff stretches to the canvas as
      // an ellipse. The shade is full up to a quarter of the way out and gone at 1, which leaves
      // the corners clear.
      const float dx = (static_cast<float>(x) + 0.5f) / w * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / h * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      cv.blend(x, y, tone::ink, 0.62f * (1 - smoothstep(0.25f, 1.0f, r)));
    }
}

namespace {

// Takes its sizes from the canvas it is given, as smooth_layer hands the painter a canvas of its
// own; a size taken from the outer one could be wrong here.
void paint_backdrop(Canvas& cv, bool shop) {
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  const float m = std::max(w, h);
  if (shop) {
    sky(cv, {0.36f, 0.22f, 0.5f}, {0.07f, 0.06f, 0.16f}, {0.5f, 0.3f}, 0.8f);
    // Soft lights out of focus behind the counters, the shop's glow.
    for (int i = 0; i < 14; ++i) {
      // Place, size and strength of a light come from its index alone, so the picture is the same
      // each time it is drawn, and the places keep their proportions at other sizes.
      const std::uint32_t k = scramble(0x5109u + static_cast<std::uint32_t>(i));
      const Vec at{unit_of(k, 1) * w, unit_of(k, 2) * h};
      const float r = (0.04f + 0.07f * unit_of(k, 3)) * m;
      const Colour tint = i % 3 == 0 ? Colour{1.0f, 0.8f, 0.4f} : Colour{0.85f, 0.6f, 1.0f};
      fill(cv, pixel_view(), circle(at, r), flat(fade(tint, 0.06f + 0.05f * unit_of(k, 4))), r * 0.35f);
    }
    rays(cv, {0.5f, 0.3f}, 10, fade({1.0f, 0.85f, 0.5f}, 0.08f), 0.15f);
  } else {
    // Searching: rings spreading out from where the star turns.
    const Vec c{0.5f, 0.37f};
    sky(cv, {0.2f, 0.26f, 0.58f}, {0.03f, 0.04f, 0.12f}, c, 0.7f);
    for (int y = 0; y < cv.height(); ++y)
      for (int x = 0; x < cv.width(); ++x) {
        // Both offsets are divided by the longer side, so the rings stay round: at 1920 by 1080
        // both use 1920.
        const float dx = ((static_cast<float>(x) + 0.5f) - c.x * w) / m, dy = ((static_cast<float>(y) + 0.5f) - c.y * h) / m;
        const float r = std::sqrt(dx * dx + dy * dy);
        // fract(r * 9) passes 0.5 once in each ninth, so the rings lie 1/9 apart, the first at r =
        // 0.056. Dividing by 9 turns the difference back into units of r, so a line fades out
        // 0.012 to either side whatever the number of rings.
        const float ring = 1 - smoothstep(0.0f, 0.012f, std::fabs(fract(r * 9) - 0.5f) / 9);
        cv.blend(x, y, {0.6f, 0.75f, 1.0f}, 0.12f * ring * (1 - smoothstep(0.1f, 0.6f, r)));
      }
    rays(cv, c, 18, fade(tone::white, 0.06f), 0);
  }
}

}  // namespace

void draw_backdrop(Canvas& cv, bool shop) {
  smooth_layer(cv, 480, [=](Canvas& c) { paint_backdrop(c, shop); });
}

}  // namespace arena::art
