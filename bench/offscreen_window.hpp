// A hidden window (1280 x 720 unless asked) drawn by SDL's software renderer off screen,
// as the game draws by default, for the benchmarks that measure drawing.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "desktop/picture_cache.hpp"
#include "desktop/renderer.hpp"
#include "temp_dir.hpp"
#include "platform/layout.hpp"

namespace arena::bench {

struct OffscreenWindow {
  // Backdrops and texts come from a cache folder of the run's own, as the program's do.
  testing::TempDir cache_dir{"arena-bench-window-cache"};
  std::unique_ptr<desktop::PictureCache> cache;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<desktop::Fonts> fonts;
  std::unique_ptr<desktop::Renderer> renderer;

  explicit OffscreenWindow(int width = 1280, int height = 720) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) throw std::runtime_error(SDL_GetError());
    std::string error;
    const auto files = desktop::find_fonts(error);
    if (!files) throw std::runtime_error(error);
    fonts = std::make_unique<desktop::Fonts>(*files);
    window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (sdl == nullptr) throw std::runtime_error(SDL_GetError());
    renderer = std::make_unique<desktop::Renderer>(sdl, *fonts);
    cache = std::make_unique<desktop::PictureCache>(cache_dir.file("pictures"), desktop::PictureCache::version_of(files->bold));
    renderer->keep_pictures_in(cache.get());
  }
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;
  ~OffscreenWindow() {
    renderer.reset();
    fonts.reset();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
  }

  // Lays nothing out: draws what `layout` holds, and presents it when asked.
  void draw(const Layout& layout, bool present = true) {
    renderer->begin_frame();
    renderer->draw(layout, {});
    renderer->end_frame();
    if (present) SDL_RenderPresent(sdl);
  }
};

}  // namespace arena::bench
