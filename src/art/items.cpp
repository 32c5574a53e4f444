/*
 * Paints small game icons (currency, trophies, crates, a gift, a shirt) as stacks of flat shapes
 * in a unit square whose y grows downwards. Every drawing goes back to front: soft shadows and
 * glows first, then outlined bodies, then highlights and emblems, so the order of calls decides
 * what covers what. Shapes are built as values by small helpers and combined by cutting, joining
 * or growing before being handed to the canvas. The functions keep no state between calls; the
 * view passed in decides where the square lands.
 */
#include "art/items.hpp"

namespace arena::art {

void draw_coin(Canvas& cv, const View& v) {
  const Vec c{0.5f, 0.5f};
  drop_shadow(cv, v, circle(c, 0.36f), 0.4f, 0.04f, {0, 0.04f});
  // The same disc set 0.035 lower and painted first: the face drawn over it leaves a dark crescent
  // at the bottom, which reads as the coin's thickness.
  solid(cv, v, circle(c + Vec{0, 0.035f}, 0.36f), flat({0.78f, 0.48f, 0.08f}), 0.028f);
  // The two numbers given to lit are the top and bottom of the shape, here 0.5 - 0.36 and 0.5 +
  // 0.36. Other icons mostly follow the same habit, so a shape that is moved or resized needs its
  // shading range changed with it.
  solid(cv, v, circle(c, 0.36f), lit(tone::gold, 0.14f, 0.86f), 0.028f);
  solid(cv, v, circle(c, 0.27f), lit({0.98f, 0.7f, 0.15f}, 0.23f, 0.77f), 0.02f, {0.72f, 0.45f, 0.06f});
  solid(cv, v, inflate(star_shape(c, 0.17f, 0.48f), 0.012f), lit({1.0f, 0.93f, 0.55f}, 0.33f, 0.67f), 0.016f,
        {0.72f, 0.45f, 0.06f});
  // Cut to a disc of 0.33, smaller than the 0.36 face, so the shine stays off the coin's outline.
  fill(cv, v, meet(circle(c, 0.33f), ellipse({0.38f, 0.28f}, 0.14f, 0.07f)), flat(fade(tone::white, 0.45f)));
}

void draw_gem(Canvas& cv, const View& v) {
  const Colour base{0.15f, 0.92f, 0.72f};
  // The facets below share these corners, so moving a or b reshapes all its neighbours together
  // and opens no gap between them.
  const Vec a{0.26f, 0.34f}, b{0.74f, 0.34f}, cr{0.88f, 0.48f}, tip{0.5f, 0.88f}, cl{0.12f, 0.48f};
  const Vec ta{0.38f, 0.2f}, tb{0.62f, 0.2f};
  const auto whole = polygon({ta, tb, cr, tip, cl});
  drop_shadow(cv, v, whole, 0.4f, 0.04f, {0, 0.04f});
  glow(cv, v, circle({0.5f, 0.5f}, 0.3f), fade({0.4f, 1.0f, 0.9f}, 0.35f), 0.15f);
  // The base is grown by 0.01 while the facets are not, so a thin rim of plain base colour stays
  // visible around them.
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
  // Both states use this silhouette, so a star keeps its size and place when it switches between
  // lit and unlit.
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

namespace {

// The return type is deduced, so this has to stay defined above draw_power, which uses the shape
// for both the halo and the bolt.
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

}  // namespace

void draw_power(Canvas& cv, const View& v) {
  const Vec c{0.5f, 0.5f};
  drop_shadow(cv, v, circle(c, 0.42f), 0.4f, 0.04f, {0, 0.04f});
  solid(cv, v, circle(c, 0.42f), lit(tone::gold, 0.08f, 0.92f), 0.028f);
  solid(cv, v, circle(c, 0.34f), radial({0.72f, 0.42f, 1.0f}, {0.36f, 0.12f, 0.62f}, {0.5f, 0.4f}, 0.4f), 0.018f);
  // The glow must come before the solid bolt, or it would wash over the bolt's own face and
  // outline.
  glow(cv, v, bolt_shape(), fade({1.0f, 0.9f, 0.3f}, 0.5f), 0.05f);
  solid(cv, v, bolt_shape(), lit({1.0f, 0.9f, 0.3f}, 0.16f, 0.86f), 0.022f);
}

namespace {

// Straight sides meeting in a point: a flat top over a lens of two circles.
auto shield_shape(float inset) {
  // The circles are centred at x = 0.59 and 0.41, so their outer sides touch 0.2 and 0.8 at y =
  // 0.5, exactly where the box ends; the straight sides run into the curves without a kink. They
  // cross at about y = 0.88, which is the tip.
  constexpr float r = 0.39f;
  // The lens also has an upper tip at about y = 0.12, higher than the box top at 0.16. Cutting it
  // at 0.4 keeps the top of the shield flat.
  const auto lens = meet(meet(circle({0.2f + r, 0.5f}, r), circle({0.8f - r, 0.5f}, r)), below(0.4f));
  // With inset 0 the outline grows by 0.03; with 0.07 it shrinks by 0.04, which gives the inner
  // plate its even border.
  return inflate(unite(rounded_box({0.5f, 0.33f}, {0.3f, 0.17f}, 0.0f), lens), 0.03f - inset);
}

}  // namespace

// With wider at 0 this is the plain shield. A larger value extends the drawing to the right of the
// unit square, so the caller must leave room there.
void draw_rank(Canvas& cv, const View& v, float wider) {
  // A wide shield keeps its ends and stretches its middle; the emblem stays in the middle.
  const auto wide = [wider](auto a) {
    // Each point is sent back to the unstretched shield: the left half as is, the right half
    // shifted back, and everything between read from the centre column. With wider = 0.4, x = 0.3
    // stays 0.3, 0.7 becomes 0.5 and 1.0 becomes 0.6. Both seams map to 0.5, so the edge is
    // unbroken. The box must grow by the same amount, since it bounds the stretched shape.
    return shape([=](Vec p) { return a.f({p.x < 0.5f ? p.x : p.x > 0.5f + wider ? p.x - wider : 0.5f, p.y}); },
                 Box{a.box.x0, a.box.y0, a.box.x1 + wider, a.box.y1});
  };
  // Half the stretch is the new centre: with wider = 0.4 the emblem moves from x = 0.5 to 0.7,
  // keeping its proportions because it is moved, not stretched.
  const Vec middle{wider / 2, 0};
  drop_shadow(cv, v, wide(shield_shape(0)), 0.4f, 0.04f, {0, 0.04f});
  solid(cv, v, wide(shield_shape(0)), lit(tone::gold, 0.1f, 0.9f), 0.028f);
  solid(cv, v, wide(shield_shape(0.07f)), lit({0.22f, 0.5f, 0.98f}, 0.2f, 0.85f), 0.016f);
  for (int i = 0; i < 2; ++i) {
    const float y = 0.5f + 0.12f * static_cast<float>(i);
    solid(cv, v,
          moved(inflate(polygon({{0.33f, y},
                                 {0.5f, y - 0.09f},
                                 {0.67f, y},
                                 {0.67f, y + 0.045f},
                                 {0.5f, y - 0.045f},
                                 {0.33f, y + 0.045f}}),
                        0.008f),
                middle),
          flat(tone::gold), 0.014f);
  }
  solid(cv, v, moved(inflate(star_shape({0.5f, 0.32f}, 0.085f, 0.45f), 0.006f), middle), flat(tone::white), 0.012f);
}

void draw_trophy(Canvas& cv, const View& v) {
  Points cup;
  // Thirteen points trace the lower half of an ellipse from (0.74, 0.2) through the bottom at y =
  // 0.54 to (0.26, 0.2). The two rim corners added afterwards continue in the same direction, so
  // the outline does not cross itself.
  for (int i = 0; i <= 12; ++i) {
    const float t = static_cast<float>(i) / 12 * pi;
    cup.add({0.5f + 0.24f * std::cos(t), 0.2f + 0.34f * std::sin(t)});
  }
  cup.add({0.26f, 0.16f});
  cup.add({0.74f, 0.16f});
  const auto bowl = inflate(polygon(cup), 0.01f);
  drop_shadow(cv, v, rounded_box({0.5f, 0.84f}, {0.2f, 0.05f}, 0.02f), 0.4f, 0.04f, {0, 0.03f});
  // Each handle is a ring cut by a half-plane that is negative, meaning inside, beyond 0.2 from
  // the centre line: x > 0.7 for the right one and x < 0.3 for the left. The bowl is painted
  // later, over the handles.
  for (const float side : {-1.0f, 1.0f})
    solid(cv, v,
          meet(band(ellipse({0.5f + side * 0.24f, 0.33f}, 0.11f, 0.12f), 0.022f),
               shape([=](Vec p) { return 0.2f - side * (p.x - 0.5f); }, everywhere)),
          flat(tone::gold), 0.024f);
  solid(cv, v, rounded_box({0.5f, 0.66f}, {0.045f, 0.08f}, 0.02f), lit({0.95f, 0.65f, 0.12f}, 0.58f, 0.74f), 0.024f);
  solid(cv, v, rounded_box({0.5f, 0.82f}, {0.18f, 0.06f}, 0.025f), lit({0.95f, 0.65f, 0.12f}, 0.76f, 0.88f), 0.024f);
  // Drawn after the stem and the foot because it hides the joint between them: the stem ends at
  // 0.74 and the foot starts at 0.76.
  solid(cv, v, rounded_box({0.5f, 0.74f}, {0.1f, 0.03f}, 0.012f), lit(tone::gold, 0.71f, 0.77f), 0.02f);
  solid(
      cv, v, bowl,
      [](Vec p) {
        // Shades sideways instead of downwards: lightest at x = 0.42, left of centre, and fully
        // dark from 0.3 away, so the right side at 0.72 is darkest and the bowl looks round.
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
  // Rows are in the order of the kind numbers, so a new crate needs a row here, a larger array
  // size and a higher clamp limit.
  static constexpr std::array<Style, 5> styles{{
      {{0.22f, 0.52f, 0.95f}, {0.78f, 0.55f, 0.30f}, {1.0f, 0.82f, 0.25f}},
      {{0.58f, 0.26f, 0.90f}, {1.0f, 0.82f, 0.25f}, {1.0f, 0.90f, 0.45f}},
      {{1.0f, 0.78f, 0.18f}, {0.82f, 0.42f, 0.10f}, {0.95f, 0.15f, 0.25f}},
      {{0.12f, 0.78f, 0.62f}, {0.95f, 0.95f, 1.0f}, {1.0f, 0.82f, 0.25f}},
      {{0.14f, 0.11f, 0.15f}, {0.92f, 0.10f, 0.16f}, {1.0f, 0.35f, 0.30f}},
  }};
  // The clamp keeps the table index in range. The tests further down compare the unclamped kind,
  // so a 7 would take the last row's colours but none of the extras of kind 4.
  const Style& st = styles[static_cast<std::size_t>(std::clamp(kind, 0, 4))];
  if (kind == 4) {
    glow(cv, v, rounded_box({0.5f, 0.55f}, {0.32f, 0.28f}, 0.1f), fade({1.0f, 0.1f, 0.15f}, 0.8f), 0.12f);
  }
  if (kind == 2) glow(cv, v, rounded_box({0.5f, 0.55f}, {0.3f, 0.26f}, 0.1f), fade({1.0f, 0.9f, 0.4f}, 0.5f), 0.1f);
  // The softness is multiplied by the view's scale so that it keeps its proportion to the crate at
  // any size.
  fill(cv, v, ellipse({0.5f, 0.86f}, 0.36f, 0.05f), flat(fade(tone::ink, 0.5f)), 0.03f * v.scale);
  const auto body = rounded_box({0.5f, 0.64f}, {0.31f, 0.2f}, 0.05f);
  const auto lid = rounded_box({0.5f, 0.38f}, {0.345f, 0.1f}, 0.05f);
  solid(cv, v, body, lit(st.body, 0.44f, 0.84f), 0.026f);
  if (kind == 0)
    for (const float y : {0.58f, 0.7f})  // wooden planks
      fill(cv, v, meet(body, capsule({0.15f, y}, {0.85f, y}, 0.006f)), flat(fade(darker(st.body, 0.5f), 0.8f)));
  solid(cv, v, lid, lit(lighter(st.body, 0.1f), 0.28f, 0.48f), 0.026f);
  for (const float x : {0.3f, 0.7f}) {
    // A half-plane and its mirror image about x leave a strip 0.07 wide, for example 0.265 to
    // 0.335. Cutting it with body and lid together makes the strap run over both and stop at the
    // crate's edge.
    solid(cv, v, meet(unite(body, lid), meet(right_of(x - 0.035f), mirrored(right_of(x - 0.035f), x))),
          lit(st.strap, 0.28f, 0.84f), 0.014f);
  }
  fill(cv, v, meet(lid, rounded_box({0.5f, 0.31f}, {0.3f, 0.025f}, 0.02f)), flat(fade(tone::white, 0.3f)));
  if (kind == 3) {
    // Advert box: a play badge on the front.
    solid(cv, v, circle({0.5f, 0.64f}, 0.11f), lit(tone::white, 0.53f, 0.75f), 0.02f);
    solid(cv, v, inflate(polygon({{0.47f, 0.58f}, {0.57f, 0.64f}, {0.47f, 0.7f}}), 0.01f), flat(st.body), 0.012f);
    // Leaves before the lock, which reaches down to y = 0.56 and would overlap the badge starting
    // at 0.53.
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
  // The bow loops come first so that the lid, whose top is at 0.33, covers their lower edge at
  // 0.34.
  for (const float side : {-1.0f, 1.0f})
    solid(cv, v, ellipse({0.5f + side * 0.09f, 0.28f}, 0.1f, 0.06f), lit(ribbon, 0.22f, 0.34f), 0.022f);
  solid(cv, v, rounded_box({0.5f, 0.64f}, {0.26f, 0.22f}, 0.04f), lit(body, 0.42f, 0.86f), 0.024f);
  solid(cv, v, rounded_box({0.5f, 0.4f}, {0.3f, 0.07f}, 0.04f), lit(lighter(body, 0.15f), 0.33f, 0.47f), 0.024f);
  // Painted last so the ribbon crosses both lid and body in one piece, from 0.34 down to the
  // bottom at 0.86.
  solid(cv, v, rounded_box({0.5f, 0.6f}, {0.05f, 0.26f}, 0.01f), lit(ribbon, 0.34f, 0.86f), 0.014f);
}

void draw_shirt(Canvas& cv, const View& v) {
  // The outline runs once around from the left of the neck, mirrored about x = 0.5; a change to
  // one sleeve needs the same change at 1 - x.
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

}  // namespace arena::art
