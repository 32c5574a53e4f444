// Items, boxes and currencies, each drawn in the unit square of `v`.
#pragma once

#include <SDL_ttf.h>

#include "art/raster.hpp"

namespace arena::art {

void draw_coin(Canvas& cv, const View& v);
void draw_gem(Canvas& cv, const View& v);
void draw_star(Canvas& cv, const View& v, bool lit_up);
void draw_power(Canvas& cv, const View& v);
// `wider`: units the shield is wider than tall, for a rank of many digits.
void draw_rank(Canvas& cv, const View& v, float wider = 0);
void draw_trophy(Canvas& cv, const View& v);
// Crates: 0 simple, 1 middle, 2 mega, 3 advert, 4 ultimate.
void draw_box(Canvas& cv, const View& v, int kind);
void draw_gift(Canvas& cv, const View& v);
void draw_shirt(Canvas& cv, const View& v);

}  // namespace arena::art
