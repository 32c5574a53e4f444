// One character's figure, assembled from parts chosen by the hash of its id and
// by its type, so that every character gets its own stable look; skins vary it.
#pragma once

#include <cstdint>
#include <string>

#include "art/raster.hpp"
#include "core/roster.hpp"

namespace arena::art {

enum class Role { fighter, support, shooter, heavy, thrower, assassin, firebreather, batter };

enum Extra { none, crown, sunglasses, scarf, cape, top_hat, headphones, halo, headband, badge, extra_count };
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

  Colour paint(Colour c) const { return dark ? Colour{0.05f, 0.06f, 0.12f, c.a} : c; }
  Colour line() const { return dark ? Colour{0.30f, 0.36f, 0.56f} : tone::ink; }
};

// The look of roster entry `index` (0..45) in skin `skin` (0 is the default look).
Look look_of(int index, int skin);

// The whole figure in design units: standing on y = 0.9, head at the top third.
void draw_figure(Canvas& cv, const View& v, const Look& k, bool ground_shadow = true);

// A round badge with the role's mark, for telling roles apart on small tiles.
// Drawn in its own unit square mapped onto the circle at `c`, radius `r`.
void draw_role_badge(Canvas& cv, const View& outer, const Look& k, Vec c, float r);

}  // namespace arena::art
