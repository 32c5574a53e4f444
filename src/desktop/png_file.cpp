/*
 * Encodes an SDL surface as a PNG stream through libpng. Both write_png overloads open a FILE of
 * their own and pass it to write_and_close; write_to then converts the surface to RGBA32 if needed
 * and locks it, and encode hands the rows to libpng. A libpng error comes back through Failure and
 * a jump, and ends up in the caller's `why`. Nothing here removes a partly written file after a
 * failure, so that is left to the caller.
 */
#include "desktop/png_file.hpp"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace arena::desktop {

namespace {

// libpng's errors jump back to the write that made them, with the message kept here.
struct Failure {
  // This text stands as the reason when encoding fails without a message from libpng, such as when
  // the surface cannot be locked.
  char message[200] = "the picture cannot be encoded";
};

// libpng requires an error handler not to return, hence the jump at the end. A message longer than
// 199 characters is cut.
[[noreturn]] void on_error(png_structp png, png_const_charp message) {
  auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// Nothing with a destructor lives here: libpng leaves by longjmp on any error.
bool encode(std::FILE* out, const SDL_Surface* rgba, Failure& failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_error, on_warning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // `png` and `info` are set before this point and not changed after it, so both still hold good
  // values when an error jumps back here.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  auto* pixels = static_cast<png_bytep>(rgba->pixels);
  // Rows are stepped by pitch, which can be larger than w * 4 when SDL pads them.
  for (int y = 0; y < rgba->h; ++y) png_write_row(png, pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Red, green, blue and alpha bytes in that order, whatever the surface holds.
bool write_to(SDL_Surface* surface, std::FILE* out, std::string& why) {
  if (surface == nullptr) {
    why = "there is no picture";
    return false;
  }
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) {
    why = SDL_GetError();
    return false;
  }
  const bool locked = SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) == 0;
  Failure failure;
  const bool written = (!SDL_MUSTLOCK(rgba) || locked) && encode(out, rgba, failure);
  if (locked) SDL_UnlockSurface(rgba);
  if (rgba != surface) SDL_FreeSurface(rgba);
  if (!written) why = failure.message;
  return written;
}

// The file is closed whatever happened; data the disk refused at the close is a failure too.
bool write_and_close(SDL_Surface* surface, std::FILE* out, std::string& why) {
  bool written = write_to(surface, out, why);
  // fclose stands first in the test so that it runs after a failed write too; the earlier reason
  // in `why` is then kept.
  if (std::fclose(out) != 0 && written) {
    written = false;
    why = std::string("cannot finish the file: ") + std::strerror(errno);
  }
  return written;
}

}  // namespace

bool write_png(SDL_Surface* surface, int fd, std::string& why) {
  // fclose also closes the descriptor under the stream, so the stream gets a duplicate and the
  // caller's `fd` stays open.
  const int own = ::dup(fd);
  std::FILE* out = own < 0 ? nullptr : ::fdopen(own, "wb");
  if (out == nullptr) {
    why = std::string("cannot write the file: ") + std::strerror(errno);
    if (own >= 0) ::close(own);
    return false;
  }
  return write_and_close(surface, out, why);
}

bool write_png(SDL_Surface* surface, const std::string& path, std::string& why) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    why = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return write_and_close(surface, out, why);
}

}  // namespace arena::desktop
