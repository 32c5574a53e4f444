// The pictures of one character: icon tile, portrait, reveal picture, leaping
// figure and locked silhouette.
#pragma once

#include <SDL_ttf.h>

#include "art/raster.hpp"

namespace arena::art {

struct Look;

void draw_icon(Canvas& cv, const Look& k);      // icon/<id>
void draw_portrait(Canvas& cv, const Look& k);  // portrait/<id>, skin/<id>/<n>
void draw_blue(Canvas& cv, const Look& k);      // blue/<id>
void draw_simple(Canvas& cv, const Look& k);                    // simple/<id>
void draw_locked(Canvas& cv, const Look& base);                 // locked/<id>

}  // namespace arena::art
