// Pictures written as PNG files by libpng itself: 8 bits a channel, red, green, blue and
// alpha, libpng's own compression. (libpng is loaded for the fonts anyway; an image library
// on top would load a dozen codecs at every start for this alone.)
#pragma once

#include <SDL.h>

#include <string>

namespace arena::desktop {

// The whole surface, in any pixel format, to the open descriptor `fd`, which stays open.
// False with `why` when the file is not a whole picture.
bool write_png(SDL_Surface* surface, int fd, std::string& why);
// The same to `path`, made or emptied first.
bool write_png(SDL_Surface* surface, const std::string& path, std::string& why);

}  // namespace arena::desktop
