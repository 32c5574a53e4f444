/*
 * Paints backgrounds, reward tiles, buttons, a badge and a captioned placeholder onto a Canvas.
 * Backgrounds are computed pixel by pixel: an opaque sky first, then in some cases translucent
 * rays over it. The other pieces stack shapes from back to front, so the order of the solid and
 * fill calls decides what stays visible. Names select a picture by comparison, and a name that
 * matches nothing still gets something drawn.
 */
#include "art/scenery.hpp"

#include <string>

#include "art/figure.hpp"
#include "art/items.hpp"
#include "art/text.hpp"

namespace arena::art {

// Light rays around `c` (fractions of the canvas), `count` of them.
void rays(Canvas& cv, Vec c, int count, Colour colour, float spin) {
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  // Both axes are divided by the longer side, so the rays stay evenly spread and their falloff
  // stays round on a wide canvas.
  const float m = std::max(w, h);
  for (int y = 0; y < cv.height(); ++y)
    for (int x = 0; x < cv.width(); ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - c.x * w) / m, dy = (static_cast<float>(y) + 0.5f - c.y * h) / m;
      const float r = std::sqrt(dx * dx + dy * dy);
      // The cosine peaks `count` times per turn. Because the count is whole, the pattern meets
      // itself where atan2 jumps from pi to -pi.
      const float s = 0.5f + 0.5f * std::cos((std::atan2(dy, dx) + spin) * static_cast<float>(count));
      // The first factor sharpens the cosine into beams, the second fades them out by 0.75 of the
      // longer side, and the third hides the centre, where they would all crowd into one point.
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
      const float t = smoothstep(0.0f, size, std::sqrt(dx * dx + dy * dy));
      // Unlike the light's distance, this one is in canvas fractions, so the darkening follows the
      // canvas's proportions. A corner lies about 0.71 from the middle and loses nearly the full
      // 0.35; the middle of a side, at 0.5, loses about 0.11.
      const float edge = smoothstep(0.35f, 0.75f, std::sqrt((fx - 0.5f) * (fx - 0.5f) + (fy - 0.5f) * (fy - 0.5f)));
      cv.blend(x, y, darker(mix(inner, outer, t), 0.35f * edge), 1);
    }
}

namespace {

void paint_background(Canvas& cv, std::string_view which) {
  std::string key(which);
  // The longer tail goes first: "coin_background" becomes "coin", while the short one first would
  // leave "coin_". The size test keeps a bare "background" from becoming empty.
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
    // Hue, the presence of rays, their number and their turn all come from the key's hash, so an
    // unlisted name gets its own look without an entry here. The second argument differs per use
    // to separate the choices.
    const std::uint32_t h = hash_text(key);
    const float hue = unit_of(h, 1);
    sky(cv, hsv(hue, 0.5f, 0.6f), mix(hsv(hue, 0.6f, 0.22f), tone::navy, 0.4f), {0.5f, 0.4f}, 0.75f);
    if (pick(h, 2, 2) == 1) rays(cv, {0.5f, 0.4f}, 8 + pick(h, 3, 8), fade(tone::white, 0.08f), unit_of(h, 4));
  }
}

}  // namespace

void draw_background(Canvas& cv, std::string_view which) {
  // The painter places everything in fractions of the canvas it is handed, so it does not depend
  // on that canvas having the size of `cv`.
  smooth_layer(cv, 480, [=](Canvas& c) { paint_background(c, which); });
}

void draw_reward(Canvas& cv, std::string_view what) {
  const View px = pixel_view();
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  // The floor of 0.8 pixels keeps the outline from vanishing on very small tiles.
  const float o = std::max(short_side(cv) * 0.02f, 0.8f);
  solid(cv, px, tile_shape(cv, o),
        radial(lighter(tone::panel, 0.2f), tone::navy, {w / 2, h * 0.4f}, std::max(w, h) * 0.7f), o);
  const View sq = square_view(cv, 0.8f);
  glow(cv, sq, circle({0.5f, 0.5f}, 0.25f), fade(tone::gold, 0.35f), 0.2f);
  std::string item(what);
  if (item == "coins" || item == "coin") {
    draw_coin(cv, sq);
  } else if (item == "gems" || item == "gem") {
    draw_gem(cv, sq);
  } else if (item == "box") {
    draw_box(cv, sq, 1);
  } else if (item.starts_with("box/") && item.size() == 5 && item[4] >= '0' && item[4] <= '4') {
    // "box/3" passes 3. "box/7" and "box/12" fail the test above, go on to the index lookup and,
    // if that finds nothing, end as the gift.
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
  } else {
    draw_gift(cv, sq);
  }
  // The gold rim comes last so that a large item cannot cover it.
  solid(cv, px, band(tile_shape(cv, o * 2), o), flat(fade(tone::gold, 0.9f)), 0);
}

void draw_button(Canvas& cv, Colour face, bool live) {
  const View px = pixel_view();
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  // For a 100 by 100 canvas, o is 5 and the lip 10: the dark body spans rows 5 to 95 and the
  // raised face rows 5 to 85, leaving the last 10 as the visible lip.
  const float s = short_side(cv), o = std::max(s * 0.05f, 0.8f), lip = s * 0.1f;
  const float r = std::min(s * 0.3f, s / 2 - o);
  const auto whole = rounded_box({w / 2, h / 2}, {std::max(w / 2 - o, 0.5f), std::max(h / 2 - o, 0.5f)}, r);
  solid(cv, px, whole, flat(darker(face, 0.4f)), o);
  if (!live) {
    // No lip, no light, no shine: it sits flat in the page.
    fill(cv, px, rounded_box({w / 2, h / 2}, {std::max(w / 2 - 2 * o, 0.5f), std::max(h / 2 - 2 * o, 0.5f)}, r), flat(face));
    return;
  }
  const auto top =
      rounded_box({w / 2, h / 2 - lip / 2}, {std::max(w / 2 - o, 0.5f), std::max(h / 2 - o - lip / 2, 0.5f)}, r);
  fill(cv, px, top, lit(face, o, h - o - lip));
  // Intersecting with the face keeps the highlight inside its rounded top corners, while the cut
  // at 42% of the height gives it a straight lower edge.
  fill(cv, px, meet(top, above(h * 0.42f)), flat(fade(tone::white, 0.2f)));
  fill(cv, px, capsule({o + r * 0.8f, o + s * 0.14f}, {o + r * 1.4f, o + s * 0.14f}, s * 0.04f),
       flat(fade(tone::white, 0.6f)));
}

void draw_pass_marker(Canvas& cv) {
  const View v = square_view(cv);
  const Colour deep{0.75f, 0.45f, 0.08f};
  for (const float side : {-1.0f, 1.0f}) {
    // Each ribbon tail starts at 0.3 from the centre, inside the plate's half width of 0.38, so
    // the plate drawn afterwards hides the joint. `side` mirrors the shape.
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
  // Stars, not a word: the badge reads the same in every language.
  for (const float x : {0.36f, 0.5f, 0.64f})
    solid(cv, v, star_shape({x, 0.5f}, 0.055f, 0.45f), flat(tone::navy), 0.01f);
}

void draw_fallback(Canvas& cv, std::string_view name, TTF_Font* font) {
  const View px = pixel_view();
  const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
  const float o = std::max(short_side(cv) * 0.03f, 0.8f);
  const Colour accent = hsv(unit_of(hash_text(name), 1), 0.55f, 0.9f);
  solid(cv, px, tile_shape(cv, o), vertical(lighter(tone::panel, 0.1f), tone::navy, 0, h), o);
  const float side = short_side(cv);  // not the canvas itself: the lambda keeps what it names
  // A slanted stripe whose centre runs along x = 0.7w + 0.6y. Dividing by 1.17, about the square
  // root of 1 + 0.6², turns the horizontal offset into a true distance, so 0.06 of the short side
  // is the stripe's half width.
  fill(cv, px,
       meet(tile_shape(cv, o),
            shape([=](Vec p) { return std::fabs(p.x - p.y * 0.6f - w * 0.7f) / 1.17f - side * 0.06f; },
                  everywhere)),
       flat(fade(accent, 0.35f)));
  solid(cv, px, band(tile_shape(cv, o * 2.5f), o * 0.6f), flat(tone::gold), 0);
  // Only the part after the last slash is shown: "reward/hat" gives "hat". A name ending in a
  // slash would leave nothing, so the caption then uses the whole name.
  const std::string_view label = name.substr(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
  caption(cv, px, font, std::string(label.empty() ? name : label), {w * 0.12f, h * 0.3f, w * 0.88f, h * 0.7f},
          tone::white, tone::ink, 0.1f);
}

}  // namespace arena::art
