/*
 * Draws the players' daily character counts on an off-screen SDL surface and hands it to the PNG
 * writer, so no window is needed. Fonts are found first, then the picture is built from back to
 * front: background, grid, then for each day its band and the piece of median line reaching it,
 * then the titles. Later fills overwrite earlier pixels, so this order matters. Failures come back
 * as text and an empty string means the file was written.
 */
#include "sim/chart.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

#include "desktop/png_file.hpp"
#include "desktop/renderer.hpp"

namespace arena::sim {

namespace {

constexpr int width = 1200, height = 700;
constexpr int left = 90, right = 40, top = 100, bottom = 70;

struct Surface {
  SDL_Surface* s;
  ~Surface() { SDL_FreeSurface(s); }
};

void fill(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c) {
  SDL_Rect r{x, y, std::max(w, 1), std::max(h, 1)};
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

void write(SDL_Surface* s, TTF_Font* font, const std::string& text, int x, int y, SDL_Color c, bool centred = false) {
  if (font == nullptr || text.empty()) return;
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), c);
  if (t == nullptr) return;
  SDL_Rect at{centred ? x - t->w / 2 : x, y, t->w, t->h};
  SDL_BlitSurface(t, nullptr, s, &at);
  SDL_FreeSurface(t);
}

// Nearest rank, on a copy so the caller's order stays. With 5 values, 0.9 gives 0.9 * 4 + 0.5 =
// 4.1, index 4, and 0.1 gives 0.9, index 0. The list must not be empty, or size() - 1 wraps round.
int at_rank(std::vector<int> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

}  // namespace

std::string write_chart(const std::string& png, const std::vector<Player>& players, const std::string& title) {
  std::size_t days = 0;
  for (const auto& p : players) days = std::max(days, p.owned_by_day.size());
  if (days == 0) return "no day was played";
  std::string error;
  const auto files = desktop::find_fonts(error);
  if (!files) return error;
  const bool ttf_started = TTF_WasInit() == 0 && TTF_Init() == 0;
  std::string result;
  {
    // Fonts and canvas live in this block so that both are gone before TTF_Quit runs below it.
    desktop::Fonts fonts(*files);
    Surface canvas{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)};
    if (canvas.s == nullptr) return SDL_GetError();
    SDL_Surface* s = canvas.s;
    const SDL_Color back{23, 28, 51, 255}, grid{52, 60, 92, 255}, band{88, 78, 40, 255}, line{255, 209, 64, 255},
        ink{230, 232, 240, 255}, soft{170, 175, 195, 255};
    fill(s, 0, 0, width, height, back);
    const int pw = width - left - right, ph = height - top - bottom;
    // The middle of the day's slot: over 10 days each slot is 107 pixels wide and day 0 lands at
    // 90 + 53 = 143.
    const auto x_of = [&](std::size_t day) { return left + static_cast<int>((static_cast<double>(day) + 0.5) * pw / static_cast<double>(days)); };
    // Screen y grows downwards: 0 owned is at 630, 23 at 365 and 46 at 100.
    const auto y_of = [&](int owned) { return top + ph - owned * ph / 46; };
    for (int owned = 0; owned <= 46; owned += 5) {
      fill(s, left, y_of(owned), pw, 1, grid);
      write(s, fonts.get(18, false), std::to_string(owned), left - 12 - 24, y_of(owned) - 10, soft);
    }
    fill(s, left, y_of(46), pw, 1, line);
    const std::size_t step = std::max<std::size_t>(1, days / 10);
    for (std::size_t d = 0; d < days; d += step) write(s, fonts.get(18, false), std::to_string(d + 1), x_of(d), top + ph + 10, soft, true);
    const int column = std::max(2, pw / static_cast<int>(days) - 1);
    int last_x = -1, last_y = -1;
    for (std::size_t d = 0; d < days; ++d) {
      std::vector<int> owned;
      // A player with a shorter record drops out of the later days instead of counting as zero.
      for (const auto& p : players)
        if (d < p.owned_by_day.size()) owned.push_back(p.owned_by_day[d]);
      if (owned.empty()) continue;
      const int lo = at_rank(owned, 0.1), mid = at_rank(owned, 0.5), hi = at_rank(owned, 0.9);
      fill(s, x_of(d) - column / 2, y_of(hi), column, y_of(lo) - y_of(hi) + 1, band);
      const int x = x_of(d), y = y_of(mid);
      if (last_x >= 0) {
        // A thick line as small squares along the segment.
        const int n = std::max(std::abs(x - last_x), std::abs(y - last_y));
        // One square per pixel of the longer axis leaves no gaps; n is 0 when both points
        // coincide, hence the guarded division.
        for (int i = 0; i <= n; ++i) fill(s, last_x + (x - last_x) * i / std::max(n, 1) - 2, last_y + (y - last_y) * i / std::max(n, 1) - 2, 5, 5, line);
      }
      last_x = x;
      last_y = y;
    }
    write(s, fonts.get(26, true), title, width / 2, 18, ink, true);
    write(s, fonts.get(18, false), "day", left + pw / 2, height - 36, soft, true);
    write(s, fonts.get(18, false), "characters owned: the median player (line), 10th to 90th percentile (band)",
          width / 2, 58, soft, true);
    if (std::string why; !desktop::write_png(s, png, why)) result = "cannot write the chart: " + why;
  }
  if (ttf_started) TTF_Quit();
  return result;
}

}  // namespace arena::sim
