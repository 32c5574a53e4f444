// Every picture the screens name, drawn in code at first use: portraits and icons
// per character, skins, boxes, currencies, stars, backgrounds and rewards. One
// palette, rounded shapes, readable captions; nothing shipped as binary art.
//
// Picture names (the `picture` of an element, or set by the game):
//   icon/<id>  portrait/<id>  blue/<id>  simple/<id>  locked/<id>  skin/<id>/<n> (n 0..9)
//   box/0 box/1 box/2 box/4 (simple, middle, mega, ultimate), box/3 (advert)
//   coins  gems  star  star/yellow  power  rank  trophy
//   background/<name>  reward/<name>  upgrade/green  upgrade/blue  pass_marker  lock
//   road/line  road/line/lit  road/reward  road/reward/active  road/reward/big  road/done
//   pass/slot  pass/slot/active  pass/midline  pass/midline/full  pass/midline/half  pass/icon  pass/icon/earned
//   pass_points  vs  other_game  shadow  backdrop/wait  backdrop/shop
// Character ids are the roster's, blanks and dots included ("icon/Oz Mandro").
//
// The rooms of src/art: raster.hpp (the shape rasteriser), text (captions),
// figure and characters (a character's parts and pictures), items (boxes,
// currencies, stars), scenery (backgrounds, rewards, badges, the fallback tile),
// badges (the tracks' frames, lines and marks, emblems, backdrops, the shadow),
// pictures.cpp (the catalogue of names).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/layout.hpp"

namespace arena::art {
class Canvas;
}

namespace arena::desktop {

// A new RGBA32 surface of `width` x `height` pixels showing the named picture;
// never null for a positive size (unless memory runs out). A zero or negative
// size gives a 1 x 1 transparent surface. A name outside the list above gets a
// plain captioned tile. `caption` (may be null: no text is drawn) is used for
// initials and labels, at any point size. Same name and size, same pixels. The
// caller frees the surface.
SDL_Surface* draw_picture(std::string_view name, int width, int height, TTF_Font* caption);

// The named picture painted, its 8-bit rows made one at a time as draw_picture's are: a
// window-size backdrop, painted small and stretched, need never be held whole.
class PaintedPicture {
 public:
  PaintedPicture(std::string_view name, int width, int height, TTF_Font* caption);
  ~PaintedPicture();
  PaintedPicture(const PaintedPicture&) = delete;
  PaintedPicture& operator=(const PaintedPicture&) = delete;
  bool painted() const { return canvas_ != nullptr; }  // false for a size not positive or beyond memory
  void row(int y, std::uint8_t* rgba) const;           // row y, RGBA32, width * 4 bytes
  SDL_Surface* surface() const;                        // all of it, as draw_picture gives it; null when not painted

 private:
  std::unique_ptr<art::Canvas> canvas_;
};

// Whether `name` is one of the pictures above (as opposed to the fallback tile).
bool is_known_picture(std::string_view name);

// What a picture shows at a point of the canvas, for the design checker's texts
// over art: each picture drawn once at the size it has on a screen `screen_height`
// pixels high. The colour is straight, its alpha the picture's coverage there.
class PictureSampler {
 public:
  explicit PictureSampler(TTF_Font* caption, float screen_height = 720) : caption_(caption), screen_height_(screen_height) {}
  ~PictureSampler();
  PictureSampler(const PictureSampler&) = delete;
  PictureSampler& operator=(const PictureSampler&) = delete;

  std::optional<Color> at(std::string_view picture, const Rect& placed, Vec2 point);

 private:
  TTF_Font* caption_;
  float screen_height_;
  std::map<std::string, SDL_Surface*, std::less<>> drawn_;
};

}  // namespace arena::desktop
