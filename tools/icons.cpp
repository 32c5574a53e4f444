// Draws the game's icon, its box, in every size the desktop's hicolor theme asks for, at build time:
//   arena-icons OUTDIR NAME   writes OUTDIR/hicolor/NxN/apps/NAME.png
#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "desktop/png_file.hpp"
#include "desktop/renderer.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: arena-icons OUTDIR NAME\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    const auto folder = out / "hicolor" / square / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto file = folder / (std::string(argv[2]) + ".png");
    SDL_Surface* icon = arena::desktop::draw_game_icon(size);
    std::string why = icon == nullptr ? SDL_GetError() : "";
    const bool saved = icon != nullptr && arena::desktop::write_png(icon, file.string(), why);
    if (icon != nullptr) SDL_FreeSurface(icon);
    if (!saved) {
      std::cerr << "arena-icons: cannot write " << file.string() << ": " << why << "\n";
      return 1;
    }
  }
  return 0;
}
