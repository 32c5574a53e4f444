// Every picture the screens name, drawn in code at first use: portraits and icons
// per character, skins, boxes, currencies, stars, backgrounds and rewards. One
// palette, rounded shapes, readable captions; nothing shipped as binary art.
//
// Picture names (the `picture` of an element, or set by the game):
//   icon/<id>  portrait/<id>  blue/<id>  simple/<id>  locked/<id>  skin/<id>/<n> (n 0..9)
//   box/0 box/1 box/2 box/4 (simple, middle, mega, ultimate), box/3 (advert)
//   coins  gems  star  star/yellow  power  rank  trophy
//   background/<name>  reward/<name>  upgrade/green  upgrade/blue  pass_marker
// Character ids are the roster's, blanks and dots included ("icon/Oz Mandro").
//
// The rooms of src/art: raster.hpp (the shape rasteriser), text (captions),
// figure and characters (a character's parts and pictures), items (boxes,
// currencies, stars), scenery (backgrounds, rewards, badges, the fallback tile),
// pictures.cpp (the catalogue of names).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string_view>

namespace arena::desktop {

// A new RGBA32 surface of `width` x `height` pixels showing the named picture;
// never null for a positive size (unless memory runs out). A zero or negative
// size gives a 1 x 1 transparent surface. A name outside the list above gets a
// plain captioned tile. `caption` (may be null: no text is drawn) is used for
// initials and labels, at any point size. Same name and size, same pixels. The
// caller frees the surface.
SDL_Surface* draw_picture(std::string_view name, int width, int height, TTF_Font* caption);

// Whether `name` is one of the pictures above (as opposed to the fallback tile).
bool is_known_picture(std::string_view name);

}  // namespace arena::desktop
