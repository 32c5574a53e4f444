/*
 * Finds the colour a picture shows at a point by rasterising it at its on-screen pixel size and
 * reading the pixel there; surfaces are kept per name and size in drawn_, which owns them until
 * the destructor frees them.
 */
#include <algorithm>
#include <cmath>

#include "art/pictures.hpp"

namespace arena::desktop {

PictureSampler::~PictureSampler() {
  for (auto& [key, surface] : drawn_) SDL_FreeSurface(surface);
}

std::optional<Color> PictureSampler::at(std::string_view picture, const Rect& placed, Vec2 point) {
  const float k = screen_height_ / canvas_height;
  const int w = std::max(1, static_cast<int>(std::lround(placed.w * k)));
  const int h = std::max(1, static_cast<int>(std::lround(placed.h * k)));
  if (placed.empty() || w > 8192 || h > 8192) return std::nullopt;
  std::string key(picture);
  key += '@' + std::to_string(w) + 'x' + std::to_string(h);
  auto it = drawn_.find(key);
  // A null result is stored too, so a picture that failed at this size is not drawn again.
  if (it == drawn_.end()) it = drawn_.emplace(std::move(key), draw_picture(picture, w, h, caption_)).first;
  const SDL_Surface* s = it->second;
  if (s == nullptr) return std::nullopt;
  const int x = std::clamp(static_cast<int>((point.x - placed.x) / placed.w * static_cast<float>(w)), 0, w - 1);
  const int y = std::clamp(static_cast<int>((point.y - placed.y) / placed.h * static_cast<float>(h)), 0, h - 1);
  const auto* p = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + 4 * x;
  return Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

}  // namespace arena::desktop
