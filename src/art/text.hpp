// Captions drawn into pictures: fitted, centred, with a thick soft outline.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>

#include "art/raster.hpp"

namespace arena::art {

// Draws `text` centred and fitted inside `where` (units) with a thick soft outline
// of `weight` times the text height. No font, no text.
void caption(Canvas& cv, const View& v, TTF_Font* font, const std::string& text, Box where, Colour fill_colour,
             Colour line, float weight = 0.12f);

}  // namespace arena::art
