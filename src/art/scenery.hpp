// The screens' pieces: backgrounds, reward tiles, buttons, badges, and the
// captioned tile that stands in for an unknown name.
#pragma once

#include <SDL_ttf.h>

#include "art/raster.hpp"

namespace arena::art {

#include <string_view>

// Light rays around `c` (fractions of the canvas), `count` of them.
void rays(Canvas& cv, Vec c, int count, Colour colour, float spin);
// A lit sky: `inner` around `light` (fractions of the canvas) darkening to `outer`.
void sky(Canvas& cv, Colour inner, Colour outer, Vec light, float size);

void draw_background(Canvas& cv, std::string_view which);             // background/<name>
void draw_reward(Canvas& cv, std::string_view what);  // reward/<name>
// upgrade/green, glossy and raised; upgrade/blue (nothing to buy yet), flat and muted, as a button that cannot act
void draw_button(Canvas& cv, Colour face, bool live = true);
void draw_pass_marker(Canvas& cv);                    // pass_marker
void draw_fallback(Canvas& cv, std::string_view name, TTF_Font* font);

}  // namespace arena::art
