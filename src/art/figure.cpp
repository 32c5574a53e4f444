// The parts of a figure: body, limbs and tool, head, face, hair and skin
// accessories, each drawn in design units with the one outlined cartoon look.
//
// Sections:
//   role and look   what the id's hash and the type choose
//   body parts      head and body shapes, limbs, hands, tools, shields
//   head            face, head parts behind and in front, skin accessories
//   figure          the parts in drawing order
//   role badge      the corner mark of a role
#include "art/figure.hpp"

#include <cctype>
#include <string_view>

#include "art/text.hpp"

namespace arena::art {
namespace {

// ---------------------------------------------------------------- role and look

Role role_of(std::string_view type) {
  std::string t(type);
  // toupper is undefined for negative values, which a plain char may hold for bytes above 127,
  // hence the cast.
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto has = [&](std::string_view w) { return t.find(w) != std::string::npos; };
  // The first match wins, so the order decides when a type holds two of the words: "SUPPORT
  // SHOOTER" would become a shooter. A type with none of them falls through to fighter.
  if (has("ASSA")) return Role::assassin;
  if (has("SHARP") || has("SHOOT")) return Role::shooter;
  if (has("SUPPORT")) return Role::support;
  if (has("HEAVY")) return Role::heavy;
  if (has("THROW")) return Role::thrower;
  if (has("FIRE")) return Role::firebreather;
  if (has("BATTER")) return Role::batter;
  return Role::fighter;
}

}  // namespace

// Derives the whole look from the roster entry, its index and the skin number, so the same input
// gives the same figure. Each trait draws on the id's hash with a number of its own; using one
// twice would tie two traits together, and changing one gives existing characters a new look. Skin
// 0 is the base; the others shift colours and add an accessory but keep body, head and face. index
// must lie within the roster, as it is used unchecked.
Look look_of(int index, int skin) {
  const Character& ch = roster()[static_cast<std::size_t>(index)];
  const std::uint32_t h = hash_text(ch.id);
  Look k;
  // Kept for details settled while drawing, the rock's corners and the scarf's hue, which use the
  // numbers 30 and 40 to 48, clear of the 1 to 15 used here.
  k.seed = h;
  k.role = role_of(ch.type);
  k.type = std::string(ch.type);
  // Upper case, because the drawing code looks for words such as TOXIC in it.
  for (char& c : k.type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  k.rarity = ch.rarity;
  // Hues by roster index on the golden ratio spread the 46 colours evenly.
  float hue = fract(0.02f + static_cast<float>(index) * 0.618034f);
  // Lies 0.3 to 0.7 of the colour circle away from the main hue, so on the base skin the trim
  // stands out from the body.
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
  // pick's last argument has to match the length of the table, since its result is used as an
  // index without a check. The same goes for the hairs below.
  k.skin = skins[static_cast<std::size_t>(pick(h, 6, 8))];
  static constexpr std::array<Colour, 6> hairs{{{0.30f, 0.18f, 0.10f},
                                                {0.10f, 0.10f, 0.14f},
                                                {0.98f, 0.82f, 0.35f},
                                                {0.90f, 0.38f, 0.15f},
                                                {0.92f, 0.93f, 0.97f},
                                                {0.35f, 0.25f, 0.55f}}};
  k.hair = hairs[static_cast<std::size_t>(pick(h, 7, 6))];
  // Half a turn from the body's hue, so the eyes contrast with it; taken after the skin's shift,
  // they follow it.
  k.eyes = hsv(fract(hue + 0.5f), 0.7f, 0.9f);
  k.body = pick(h, 8, 4);
  k.head = pick(h, 9, 4);
  k.top = pick(h, 10, top_count);
  k.face = pick(h, 11, 4);
  // Gives 0 to 2. The value 3 is kept for the assassin's mask, set below.
  k.mouth = pick(h, 12, 3);
  k.decor = pick(h, 13, 3);
  // Chooses the tool within a role: the shooter holds a blaster, bow or rifle for 0, 1 and 2, the
  // support a shield for 0 and a staff otherwise, the thrower a bomb for 0 and a rock otherwise.
  k.variant = pick(h, 14, 3);
  // Comes after the picks so that what marks a role replaces what the hash chose.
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
  // The remainder is taken over one less than the count and 1 is added, so value 0 cannot come
  // out. Adding the skin number to a start fixed by the hash gives neighbouring skins different
  // accessories: with a start of 2, skins 1, 2 and 3 get 3, 4 and 5.
  if (skin > 0) k.extra = static_cast<Extra>(1 + (skin - 1 + pick(h, 15, extra_count - 1)) % (extra_count - 1));
  return k;
}

namespace {

// ---------------------------------------------------------------- body parts

struct Head {
  // Centre, half width and half height in the figure's unit square. Face, hair and most
  // accessories are placed from these, so a change in head_of moves them along.
  Vec c;
  float hw, hh;
};

Head head_of(const Look& k) {
  // A heavy's head is a tenth smaller and 0.02 higher, as its round body reaches up to 0.63 -
  // 0.235 = 0.395.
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

// Hands the shape to fn instead of returning it, since the shapes can differ in type from case to
// case; fn therefore has to be a generic lambda. Case 0 uses hw alone as its radius, which fits
// because head_of gives that head equal halves.
template <class Fn>
void with_head(const Look& k, const Head& hd, Fn fn) {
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
  // The heavy's round body replaces whichever body the hash picked, so k.body has no effect for
  // this role.
  if (k.role == Role::heavy) return fn(circle({0.5f, 0.63f}, 0.235f));
  switch (k.body) {
    case 0:
      fn(rounded_box({0.5f, 0.63f}, {0.15f, 0.135f}, 0.08f));
      break;
    case 1:
      // Growing the polygon rounds its corners and also widens it: the upper edge from 0.34 to
      // 0.66 ends up reaching from 0.305 to 0.695.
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
  // hand_r carries the tool. hand_l is bare or gloved, or holds the support's shield or a second
  // dagger. arm and hand below are radii.
  Vec shoulder_l, shoulder_r, hand_l, hand_r;
  float arm, hand;
};

Limbs limbs_of(const Look& k) {
  const bool heavy = k.role == Role::heavy;
  // Starts from a stance that suits all roles; the switch then moves only the right hand to fit
  // the tool. Tools are drawn relative to hand_r, so they follow a change made here.
  Limbs l{heavy ? Vec{0.30f, 0.56f} : Vec{0.37f, 0.54f},
          heavy ? Vec{0.70f, 0.56f} : Vec{0.63f, 0.54f},
          heavy ? Vec{0.21f, 0.73f} : Vec{0.28f, 0.71f},
          {0.74f, 0.66f},
          heavy ? 0.055f : 0.04f,
          heavy ? 0.062f : 0.046f};
  switch (k.role) {
    case Role::shooter:
      l.hand_r = k.variant == 1 ? Vec{0.76f, 0.62f} : Vec{0.78f, 0.58f};
      break;
    case Role::thrower:
      // Raised above the shoulder, which is at 0.54, as if about to throw.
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
  // A glove has a fixed size and ignores r. The cuff goes first so that the glove overlaps its
  // upper edge.
  if (k.role == Role::fighter) {
    // Boxing gloves: the fighter's mark.
    solid(cv, v, rounded_box(at + Vec{0, 0.045f}, {0.04f, 0.02f}, 0.012f), flat(k.paint(tone::white)), stroke,
          k.line());
    solid(cv, v, ellipse(at, 0.066f, 0.06f), lit(k.paint(k.trim), at.y - 0.06f, at.y + 0.06f), stroke, k.line());
    // The white does not go through k.paint, so on a dark figure its opacity is set to 0;
    // otherwise the spot would show on the silhouette.
    fill(cv, v, ellipse(at + Vec{-0.02f, -0.025f}, 0.025f, 0.014f), flat(fade(tone::white, k.dark ? 0 : 0.45f)));
    return;
  }
  solid(cv, v, circle(at, r), lit(k.paint(k.skin), at.y - r, at.y + r), stroke, k.line());
}

void draw_tool(Canvas& cv, const View& v, const Look& k, const Limbs& l) {
  // Everything below is placed relative to this point. draw_figure calls this after the right arm
  // and before the right hand, so the hand closes over the grip. The fighter, and the support with
  // variant 0, hold nothing here and draw nothing.
  const Vec hand = l.hand_r;
  const Colour line = k.line();
  switch (k.role) {
    case Role::shooter:
      if (k.variant == 1) {
        // Bow: an arc of wood, its string and an arrow.
        const Vec c = hand + Vec{-0.13f, 0};
        const float r = 0.2f;
        // Keeps the part of the ring more than 0.07 to the right of its centre, which leaves an
        // arc open towards the figure.
        const auto arc = meet(band(circle(c, r), 0.014f), right_of(c.x + 0.07f));
        solid(cv, v, arc, flat(k.paint(tone::wood)), stroke, line);
        // Half the chord where the arc is cut: the root of 0.04 - 0.0049 is about 0.187, so the
        // string ends on the arc's tips. The 0.07 has to be the same as in the cut above.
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
        // Barrel, sight and muzzle turn about the hand by one angle and so stay joined; the grip
        // has its own angle of 0.3.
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
      // Variant 0 has its shield on the left hand, drawn by draw_figure.
      if (k.variant != 0) {
        // Healing staff with a cross.
        solid(cv, v, capsule(hand + Vec{0, 0.25f}, hand + Vec{0, -0.2f}, 0.016f), lit(k.paint(tone::wood), 0.3f, 0.9f),
              stroke, line);
        const Vec top = hand + Vec{0, -0.26f};
        // The glow's colour does not pass through k.paint, so a dark figure has to go without it,
        // or the silhouette would shine.
        if (!k.dark) glow(cv, v, circle(top, 0.05f), fade(lighter(k.trim, 0.5f), 0.7f), 0.05f);
        solid(cv, v, unite(rounded_box(top, {0.055f, 0.02f}, 0.008f), rounded_box(top, {0.02f, 0.055f}, 0.008f)),
              flat(k.paint({0.35f, 1.0f, 0.45f})), stroke, line);
      }
      break;
    case Role::thrower:
      if (k.variant == 0) {
        // Bomb with a lit fuse.
        const Vec c = hand + Vec{0.02f, -0.085f};
        // The fuse goes first, so the ball covers its lower end, which lies inside the ball's
        // radius of 0.085.
        solid(cv, v, capsule(c + Vec{0.02f, -0.07f}, c + Vec{0.06f, -0.12f}, 0.008f),
              flat(k.paint({0.85f, 0.75f, 0.55f})), 0.01f, line);
        solid(cv, v, circle(c, 0.085f), lit(k.paint({0.2f, 0.21f, 0.28f}), c.y - 0.09f, c.y + 0.09f), stroke, line);
        solid(cv, v, rounded_box(c + Vec{0.012f, -0.083f}, {0.025f, 0.014f}, 0.005f), flat(k.paint(tone::metal)), 0.01f,
              line);
        fill(cv, v, ellipse(c + Vec{-0.03f, -0.035f}, 0.025f, 0.015f), flat(fade(tone::white, k.dark ? 0 : 0.5f)));
        if (!k.dark) {
          // Sits just past the fuse's upper end at (0.06, -0.12), so the two have to be moved
          // together.
          const Vec spark = c + Vec{0.065f, -0.13f};
          glow(cv, v, circle(spark, 0.02f), fade({1, 0.6f, 0.1f}, 0.8f), 0.04f);
          fill(cv, v, star_shape(spark, 0.04f, 0.4f, 6), flat({1.0f, 0.92f, 0.3f}));
        }
      } else {
        // A lumpy rock.
        Points pts;
        const Vec c = hand + Vec{0.01f, -0.08f};
        // Nine corners 40 degrees apart, each 0.075 to 0.095 from the middle. The distances come
        // from the seed, so a character keeps the same rock in all its pictures; the factor 0.85
        // flattens it.
        for (int i = 0; i < 9; ++i) {
          const float a = 2 * pi * static_cast<float>(i) / 9;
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
      // Built upright with its point 0.215 above `at`; then each piece is turned about `at` by the
      // same angle. That lets one lambda serve both hands, with angles of 0.45 and -0.45.
      const auto dagger = [&](Vec at, float angle) {
        const auto edge = polygon({at + Vec{-0.022f, -0.04f}, at + Vec{0.022f, -0.04f}, at + Vec{0.012f, -0.17f},
                                   at + Vec{0, -0.215f}, at + Vec{-0.012f, -0.17f}});
        solid(cv, v, turned(edge, at, angle),
              vertical(k.paint(lighter(blade, 0.4f)), k.paint(blade), at.y - 0.2f, at.y), stroke, line);
        solid(cv, v, turned(rounded_box(at + Vec{0, -0.035f}, {0.05f, 0.012f}, 0.006f), at, angle),
              flat(k.paint(tone::gold)), stroke * 0.8f, line);
        solid(cv, v, turned(circle(at + Vec{0, 0.035f}, 0.014f), at, angle), flat(k.paint(k.trim)), stroke * 0.8f,
              line);
        // Uses the blade's own colour without k.paint, so it is left out on a dark figure.
        if (toxic && !k.dark) fill(cv, v, turned(circle(at + Vec{0.03f, -0.12f}, 0.012f), at, angle), flat(blade));
      };
      dagger(hand, 0.45f);
      // The left hand is already drawn by now, so this dagger lies over it, while the right one
      // ends up under the hand drawn next.
      if (k.type.find("ACTION") != std::string::npos) dagger(l.hand_l, -0.45f);
      break;
    }
    case Role::firebreather: {
      const Vec base = hand + Vec{0, -0.09f};
      if (!k.dark) glow(cv, v, circle(base + Vec{0, -0.04f}, 0.06f), fade({1, 0.5f, 0.1f}, 0.55f), 0.07f);
      // Three flames, one inside the other, with base radii of 0.07, 0.048 and 0.026. They have to
      // go from the largest to the smallest, or the red would hide the yellow.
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
      // Wraps the first 22% of the way from grip to end. As it is computed from both points, it
      // stays on the bat when either is moved.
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
  // A negative amount shrinks the outline, so this line follows the shield's edge 0.025 inside it.
  fill(cv, v, band(inflate(outline, -0.025f), 0.008f), flat(fade(k.paint(lighter(k.trim, 0.5f)), 0.9f)));
  solid(cv, v,
        unite(rounded_box(at + Vec{0, -0.005f}, {0.05f, 0.017f}, 0.006f),
              rounded_box(at + Vec{0, -0.005f}, {0.017f, 0.055f}, 0.006f)),
        flat(k.paint(tone::white)), stroke * 0.7f, k.line());
}

// ---------------------------------------------------------------- head

void draw_face(Canvas& cv, const View& v, const Look& k, const Head& hd) {
  const Colour line = k.line();
  // Scales sideways distances to the head's width, with a half width of 0.16 as the measure. A
  // half width of 0.185 gives 1.16 and puts the eyes 0.072 from the middle instead of 0.062.
  const float sx = hd.hw / 0.16f;
  const float ey = hd.c.y - 0.005f, dx = 0.062f * sx;
  const auto eye = [&](Vec at, float rx, float ry, float pupil) {
    solid(cv, v, ellipse(at, rx, ry), flat(k.paint(tone::white)), 0.009f, line);
    // The pupil sits a quarter of the eye's radius to the right in both eyes, so the figure looks
    // towards its tool hand.
    fill(cv, v, circle(at + Vec{rx * 0.25f, ry * 0.1f}, pupil), flat(k.paint(tone::ink)));
    fill(cv, v, circle(at + Vec{rx * 0.05f, -ry * 0.3f}, pupil * 0.35f), flat(k.paint(tone::white)));
  };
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
      // Faces 0 and 3 share the plain eyes; 3 adds brows. Their outer ends are 0.065 above the
      // eyes' centres and their inner ends 0.04, so they slope down towards the middle for a stern
      // look.
      if (k.face == 3) {
        fill(cv, v, capsule({hd.c.x - dx - 0.035f, ey - 0.065f}, {hd.c.x - dx + 0.03f, ey - 0.04f}, 0.011f),
             flat(k.paint(darker(k.hair, 0.3f))));
        fill(cv, v, capsule({hd.c.x + dx + 0.035f, ey - 0.065f}, {hd.c.x + dx - 0.03f, ey - 0.04f}, 0.011f),
             flat(k.paint(darker(k.hair, 0.3f))));
      }
      break;
  }
  // Moves the mouth with the head's height: 0.075 below the centre at a half height of 0.16, and
  // 0.082 at 0.175.
  const float my = hd.c.y + 0.075f * (hd.hh / 0.16f);
  // Blush is left out where a mask or a visor covers the face, and on a dark figure because its
  // colour does not go through k.paint.
  if (k.mouth != 3 && !k.dark && k.face != 1)
    for (const float side : {-1.0f, 1.0f})
      fill(cv, v, ellipse({hd.c.x + side * (dx + 0.025f), my - 0.02f}, 0.025f, 0.014f),
           flat(fade({1.0f, 0.45f, 0.5f}, 0.35f)));
  switch (k.mouth) {
    case 0:
      // A ring of radius 0.045 whose upper part is cut away just under its centre, so the lower
      // arc is left as a smile.
      fill(cv, v, meet(band(circle({hd.c.x, my - 0.035f}, 0.045f), 0.008f), below(my - 0.03f)), flat(k.paint(line)));
      break;
    case 1:
      solid(cv, v, meet(ellipse({hd.c.x, my - 0.012f}, 0.052f, 0.04f), below(my - 0.012f)), flat(k.paint(tone::white)),
            0.009f, line);
      break;
    case 2:
      fill(cv, v, capsule({hd.c.x - 0.025f, my + 0.005f}, {hd.c.x + 0.025f, my + 0.005f}, 0.007f), flat(k.paint(line)));
      // Both halves start at the same point and are united, so no outline divides the moustache in
      // the middle.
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
  // These parts are drawn before the head, which then hides their lower ends. A Look has a single
  // top: spikes, cap and bald are left to draw_head_front and fall through to default here.
  switch (k.top) {
    case ears:
      // side mirrors a part: offsets multiplied by it go left for -1 and right for 1. The inner
      // ear is shifted by side * -0.006, which is towards the middle on both sides.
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
      // Centred on the head's upper edge, so the head covers the lower half and 0.085 of it stands
      // up.
      solid(cv, v, ellipse({hd.c.x, top + 0.0f}, 0.032f, 0.085f), lit(k.paint(k.hair), top - 0.08f, top + 0.08f),
            stroke, line);
      break;
    case bun:
      solid(cv, v, circle({hd.c.x, top - 0.028f}, 0.055f), lit(k.paint(k.hair), top - 0.08f, top + 0.03f), stroke,
            line);
      break;
    case hood:
      // Reaches 0.04 past the head on each side, so a rim remains round the face once the head is
      // painted over it.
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
    // The outline runs along the fringe from right to left and then back over the head from left
    // to right; points added in another order would make the polygon cross itself.
    pts.add({x1, fringe});
    pts.add({x0, fringe});
    constexpr int spike_count = 4;
    for (int i = 0; i <= 2 * spike_count; ++i) {
      const float t = static_cast<float>(i) / (2 * spike_count);
      // 0 at both temples and 1 in the middle, so the hair rises from the fringe to the top of the
      // head and back.
      const float arch = std::sin(t * pi);
      // Odd points are tips and even ones the valleys between them. The lift is multiplied by
      // arch, so the two inner tips rise by 0.092 and the two outer ones by 0.038.
      const float lift = (i % 2 == 1) ? 0.1f : 0.0f;
      pts.add({lerp(x0, x1, t), lerp(fringe, top, arch) - lift * arch - (i % 2 == 1 ? 0.0f : -0.01f)});
    }
    solid(cv, v, inflate(polygon(pts), 0.01f), lit(k.paint(k.hair), top - 0.08f, fringe), stroke, line);
  } else if (k.top == cap) {
    // The dome is cut at the same height, top + 0.55 hh, at which the brim is centred. The brim is
    // drawn first so that the dome covers its inner end; on the right it reaches 1.35 half widths
    // from the middle.
    const auto dome =
        meet(ellipse({hd.c.x, top + hd.hh * 0.55f}, hd.hw * 1.02f, hd.hh * 0.72f), above(top + hd.hh * 0.55f));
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
  // draw_figure calls this before the legs and the body, so the cape hangs behind both.
  if (k.extra == cape)
    solid(cv, v,
          inflate(polygon({{0.37f, 0.48f}, {0.63f, 0.48f}, {0.80f, 0.86f}, {0.5f, 0.9f}, {0.20f, 0.86f}}), 0.02f),
          lit(k.paint({0.85f, 0.12f, 0.2f}), 0.5f, 0.9f), stroke, k.line());
  // Belongs to the type and not to a skin, so it shows on the base skin too and can appear
  // together with a cape.
  if (k.role == Role::assassin && k.type.find("DASHING") != std::string::npos)
    solid(cv, v,
          inflate(polygon({{0.44f, 0.47f}, {0.56f, 0.47f}, {0.30f, 0.58f}, {0.12f, 0.54f}, {0.2f, 0.5f}}), 0.015f),
          lit(k.paint(lighter(k.trim, 0.2f)), 0.45f, 0.6f), stroke, k.line());
}

// Front layer of skin accessories, over the head and body.
void draw_extra_front(Canvas& cv, const View& v, const Look& k, const Head& hd) {
  const Colour line = k.line();
  const float top = hd.c.y - hd.hh;
  // The same formulas as in draw_face, so that the lenses fall on the eyes; a change there has to
  // be repeated here.
  const float ey = hd.c.y - 0.005f, dx = 0.062f * hd.hw / 0.16f;
  switch (k.extra) {
    case crown: {
      // The crown's base lies 0.02 below the top of the head, so no gap shows above a curved head.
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
      // The hue comes from the seed and not from the skin's colours, so a character's scarf keeps
      // its colour whatever the skin.
      const Colour c = k.paint(hsv(unit_of(k.seed, 30), 0.75f, 0.95f));
      // The hanging end goes first, and the part round the neck then covers where it begins.
      solid(cv, v, tapered({0.56f, 0.5f}, 0.03f, {0.6f, 0.64f}, 0.024f), flat(c), stroke, line);
      solid(cv, v, rounded_box({0.5f, hd.c.y + hd.hh + 0.01f}, {0.12f, 0.03f}, 0.028f),
            lit(c, hd.c.y + hd.hh - 0.02f, hd.c.y + hd.hh + 0.04f), stroke, line);
      break;
    }
    case top_hat:
      solid(cv, v, rounded_box({hd.c.x, top - 0.045f}, {0.068f, 0.058f}, 0.012f),
            lit(k.paint({0.2f, 0.2f, 0.28f}), top - 0.1f, top), stroke, line);
      fill(cv, v, rounded_box({hd.c.x, top - 0.015f}, {0.075f, 0.015f}, 0.004f), flat(k.paint(k.trim)));
      // The brim comes last, so it covers the lower edge of both the hat and its ribbon.
      solid(cv, v, rounded_box({hd.c.x, top + 0.008f}, {0.13f, 0.016f}, 0.014f), flat(k.paint({0.2f, 0.2f, 0.28f})),
            stroke, line);
      break;
    case headphones:
      // Only the half of the hoop above the head's centre is kept; the cups drawn next sit at that
      // height and hide its cut ends.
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
      with_head(k, hd, [&](auto head) {
        const float y = hd.c.y - hd.hh * 0.5f;
        // The strip is cut from the head's shape, so it ends at the head's edge on each kind of
        // head. It reaches 0.022 above and below y.
        solid(cv, v, meet(head, meet(below(y - 0.022f), above(y + 0.022f))), flat(k.paint({0.95f, 0.2f, 0.2f})), 0.008f,
              line);
        solid(cv, v, tapered({hd.c.x + hd.hw * 0.9f, y}, 0.018f, {hd.c.x + hd.hw + 0.09f, y + 0.07f}, 0.01f),
              flat(k.paint({0.95f, 0.2f, 0.2f})), 0.008f, line);
      });
      break;
    case badge:
      // Placed on the chest at a fixed point, unlike the other accessories in this switch that
      // follow the head.
      solid(cv, v, inflate(star_shape({0.5f, 0.6f}, 0.055f, 0.45f), 0.006f), lit(k.paint(tone::gold), 0.55f, 0.66f),
            0.01f, line);
      break;
    default:
      break;
  }
}

}  // namespace

// ---------------------------------------------------------------- figure

void draw_figure(Canvas& cv, const View& v, const Look& k, bool ground_shadow) {
  // Paints from back to front, and the order of the calls below is the order of depth, so a part
  // moved up or down in this function changes what it covers. Head and limbs are worked out once
  // and passed on, which keeps face, hats, arms and tools in agreement. All positions are in the
  // unit square of v, so the caller sets size, place and tilt through the view alone.
  const Colour line = k.line();
  const bool heavy = k.role == Role::heavy;
  const Head hd = head_of(k);
  const Limbs l = limbs_of(k);
  // The last argument is in pixels, not in units of the view, so it is multiplied by the scale. It
  // comes first so that the feet stand on the shadow.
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
  // The lambda receives the chosen body itself: meet cuts belts and stripes to its outline, and
  // its box gives the ends of the shading, so the decoration fits each of the bodies.
  with_body(k, [&](auto body) {
    solid(cv, v, body, lit(k.paint(k.main), body.box.y0, body.box.y1), stroke, line);
    const Colour accent = k.paint(k.trim);
    // The heavy has a broad belt in place of the decoration picked by the hash, so k.decor counts
    // only for the other roles.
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
          // Right of 0.475 and, mirrored about 0.5, left of 0.525: a stripe 0.05 wide down the
          // middle.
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
  // After the left hand, so the shield hides it. The other variants of the support get a staff
  // from draw_tool instead.
  if (k.role == Role::support && k.variant == 0) draw_shield(cv, v, k, l.hand_l + Vec{0.0f, -0.02f});
  // Head.
  draw_head_back(cv, v, k, hd);
  with_head(k, hd,
            [&](auto head) { solid(cv, v, head, lit(k.paint(k.skin), hd.c.y - hd.hh, hd.c.y + hd.hh), stroke, line); });
  // The face comes first, then hair or cap, then the skin's accessory, so sunglasses lie over the
  // eyes and a crown over the hair.
  draw_face(cv, v, k, hd);
  draw_head_front(cv, v, k, hd);
  draw_extra_front(cv, v, k, hd);
  // Right arm with the role's tool, in front of everything.
  solid(cv, v, capsule(l.shoulder_r, l.hand_r, l.arm), lit(k.paint(darker(k.main, 0.1f)), 0.45f, 0.75f), stroke, line);
  draw_tool(cv, v, k, l);
  draw_hand(cv, v, k, l.hand_r, l.hand);
}

// ---------------------------------------------------------------- role badge

void draw_role_badge(Canvas& cv, const View& outer, const Look& k, Vec c, float r) {
  // Maps the unit square onto the square round the badge's circle, so the signs below use
  // coordinates from 0 to 1. With c at 0.2 and r at 0.135 it starts at 0.065 of the outer view and
  // is 0.27 wide.
  const View v{outer.ox + (c.x - r) * outer.scale, outer.oy + (c.y - r) * outer.scale, 2 * r * outer.scale};
  const Vec m{0.5f, 0.5f};
  // Outline width in the badge's own units. At r = 0.135 it comes to 0.06 * 0.27 = 0.016 of the
  // outer view.
  const float w = 0.06f;
  drop_shadow(cv, v, circle(m, 0.46f), 0.4f, 0.05f, {0, 0.05f});
  solid(cv, v, circle(m, 0.44f), radial(lighter(tone::panel, 0.3f), tone::navy, {0.5f, 0.3f}, 0.6f), w);
  fill(cv, v, band(circle(m, 0.38f), 0.025f), flat(fade(lighter(rarity_colour(k.rarity), 0.3f), 0.9f)));
  // The signs use plain colours and not k.paint, so a dark Look would not darken them. There is no
  // default, so a role without a case here would get a bare disc.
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
        // Quarter turns give four spokes. Each runs from 0.1 to 0.3 out from the middle and so
        // crosses the ring of radius 0.2.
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
      // Blade, guard and handle are laid out upright and turned by 0.6 about the middle; the angle
      // has to be the same in all three, or the dagger would come apart.
      solid(cv, v,
            turned(polygon({{0.45f, 0.55f}, {0.55f, 0.55f}, {0.53f, 0.25f}, {0.5f, 0.16f}, {0.47f, 0.25f}}), m, 0.6f),
            vertical(tone::white, {0.7f, 0.75f, 0.85f}, 0.2f, 0.6f), w * 0.8f);
      solid(cv, v, turned(rounded_box({0.5f, 0.58f}, {0.13f, 0.035f}, 0.02f), m, 0.6f), flat(tone::gold), w * 0.7f);
      solid(cv, v, turned(rounded_box({0.5f, 0.7f}, {0.035f, 0.08f}, 0.02f), m, 0.6f), flat(tone::wood), w * 0.7f);
      break;
    case Role::firebreather:
      solid(cv, v, tapered({0.5f, 0.62f}, 0.18f, {0.54f, 0.14f}, 0.015f), flat({0.96f, 0.28f, 0.12f}), w);
      // The inner flame is smaller and comes second, so the red stays visible as a border round
      // it.
      fill(cv, v, tapered({0.5f, 0.66f}, 0.11f, {0.52f, 0.34f}, 0.01f), flat({1.0f, 0.85f, 0.3f}));
      break;
    case Role::batter:
      solid(cv, v, tapered({0.3f, 0.72f}, 0.04f, {0.7f, 0.26f}, 0.1f), lit({0.85f, 0.62f, 0.36f}, 0.2f, 0.75f), w);
      break;
  }
}

}  // namespace arena::art
