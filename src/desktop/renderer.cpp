#include "desktop/renderer.hpp"

#include <array>
#include <utility>

#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "art/pictures.hpp"
#include "desktop/picture_cache.hpp"
#include "desktop/png_file.hpp"
#include "desktop/safe_file.hpp"
#include "platform/design_check.hpp"

namespace arena::desktop {

namespace {

// Where a picture's opaque part lies, as fractions of its square: left, top, right, bottom.
// Read a row at a time: the probe is large.
std::array<float, 4> opaque_bounds(const PaintedPicture& p, int w, int h) {
  int l = w, t = h, r = -1, b = -1;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 4);
  for (int y = 0; y < h; ++y) {
    p.row(y, row.data());
    for (int x = 0; x < w; ++x)
      if (row[4 * static_cast<std::size_t>(x) + 3] != 0) {
        l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
      }
  }
  if (r < 0) return {0, 0, 1, 1};
  const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  return {static_cast<float>(l) / fw, static_cast<float>(t) / fh, static_cast<float>(r + 1) / fw, static_cast<float>(b + 1) / fh};
}

}  // namespace

SDL_Surface* draw_game_icon(int size) {
  constexpr const char* box = "box/2";
  // The box picture leaves room around itself for the screens; an icon fills its square, so the
  // box is drawn larger and the square cut around it, a pixel clear at each side.
  std::array<float, 4> bounds{};
  {
    const PaintedPicture probe(box, 512, 512, nullptr);
    if (!probe.painted()) return nullptr;
    bounds = opaque_bounds(probe, 512, 512);
  }
  const auto [l, t, r, b] = bounds;
  const float fill = std::max(r - l, b - t);
  const float wanted = static_cast<float>(std::max(1, size - 2));
  const int drawn = std::max(size, static_cast<int>(std::floor(wanted / fill)));
  SDL_Surface* big = draw_picture(box, drawn, drawn, nullptr);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (big == nullptr || icon == nullptr) {
    SDL_FreeSurface(big);
    SDL_FreeSurface(icon);
    return nullptr;
  }
  const float cx = (l + r) / 2 * static_cast<float>(drawn), cy = (t + b) / 2 * static_cast<float>(drawn);
  SDL_Rect from{static_cast<int>(std::lround(cx - static_cast<float>(size) / 2)),
                static_cast<int>(std::lround(cy - static_cast<float>(size) / 2)), size, size};
  SDL_SetSurfaceBlendMode(big, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(big, &from, icon, nullptr);
  SDL_FreeSurface(big);
  return icon;
}

SDL_Surface* game_icon(int size, PictureCache* cache) {
  const std::string key = "game icon " + std::to_string(size);
  if (cache != nullptr) {
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    bool opaque = false;
    if (kept != nullptr && cache->read(key, size, size, kept->pixels, kept->pitch, opaque)) return kept;
    SDL_FreeSurface(kept);
  }
  SDL_Surface* icon = draw_game_icon(size);
  if (icon != nullptr && cache != nullptr) cache->write(key, *icon, false);
  return icon;
}

std::optional<FontFiles> find_fonts(std::string& error) {
  std::vector<std::filesystem::path> dirs;
  if (const char* own = std::getenv("ARENA_FONT_DIR"); own != nullptr && *own != '\0') dirs.emplace_back(own);
  for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                        "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"})
    dirs.emplace_back(d);
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    dirs.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    dirs.emplace_back(std::filesystem::path(home) / ".fonts");
  }
  std::error_code ec;
  std::string looked;
  for (const auto& d : dirs) {
    const auto regular = d / "DejaVuSans.ttf", bold = d / "DejaVuSans-Bold.ttf";
    if (std::filesystem::is_regular_file(regular, ec) && std::filesystem::is_regular_file(bold, ec))
      return FontFiles{regular.string(), bold.string()};
    looked += (looked.empty() ? "" : ", ") + d.string();
  }
  error = "the DejaVu fonts (DejaVuSans.ttf and DejaVuSans-Bold.ttf) were not found in " + looked +
          "; install them (Debian: apt-get install fonts-dejavu-core) or point ARENA_FONT_DIR at their folder";
  return std::nullopt;
}

Fonts::Fonts(FontFiles files) : files_(std::move(files)) {}

Fonts::~Fonts() {
  for (const Face& f : faces_)
    if (f.font != nullptr) TTF_CloseFont(f.font);
  if (caption_ != nullptr) TTF_CloseFont(caption_);
}

// One face per weight, set to each size as it is asked for: a face opened for every size held
// its own tables and shaping data, some 90 KB each, for the dozens of sizes a few screens use.
TTF_Font* Fonts::get(int pixels, bool bold) const {
  pixels = std::clamp(pixels, 1, 1000);
  Face& f = faces_[bold ? 1 : 0];
  if (f.font == nullptr) {
    if (f.failed) return nullptr;
    f.font = TTF_OpenFont((bold ? files_.bold : files_.regular).c_str(), pixels);
    f.failed = f.font == nullptr;
    f.pixels = pixels;
    return f.font;
  }
  if (f.pixels != pixels) {
    if (TTF_SetFontSize(f.font, pixels) != 0) return nullptr;
    f.pixels = pixels;
  }
  return f.font;
}

std::optional<Fonts::Metrics> Fonts::metrics(int pixels, bool bold) const {
  pixels = std::clamp(pixels, 1, 1000);
  if (const auto it = metrics_.find({pixels, bold}); it != metrics_.end()) return it->second;
  TTF_Font* f = get(pixels, bold);
  if (f == nullptr) return std::nullopt;
  return metrics_[{pixels, bold}] = Metrics{TTF_FontLineSkip(f), TTF_FontHeight(f)};
}

TTF_Font* Fonts::caption() const {
  if (caption_ == nullptr) caption_ = TTF_OpenFont(files_.bold.c_str(), 72);  // large: the painter scales captions down
  return caption_;
}

namespace {
std::string width_key(int pixels, bool bold, std::string_view line) {
  std::string key = std::to_string(pixels);
  key += bold ? 'b' : 'r';
  key += line;
  return key;
}
}  // namespace

float Fonts::width(std::string_view line, float size, bool bold) const {
  if (line.empty()) return 0;
  const int pixels = std::clamp(static_cast<int>(std::lround(size)), 1, 1000);
  // A long session measures many a passing text (every number of a count-up): past a bound,
  // what is known is dropped and learnt again.
  if (widths_.size() >= 8192) widths_.clear();
  auto [it, fresh] = widths_.try_emplace(width_key(pixels, bold, line));
  it->second.used = true;
  if (!fresh) return it->second.width;
  TTF_Font* f = get(pixels, bold);
  int w = 0, h = 0;
  if (f == nullptr || TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h) != 0) w = 0;
  it->second.width = static_cast<float>(w);
  measured_anew_ = true;
  return it->second.width;
}

void Fonts::remember(std::string_view bytes) {
  std::unordered_map<std::string, Width> read;
  std::size_t at = 0;
  auto take = [&](void* to, std::size_t n) {
    if (bytes.size() - at < n) return false;
    std::memcpy(to, bytes.data() + at, n);
    at += n;
    return true;
  };
  std::uint32_t count = 0;
  if (!take(&count, 4)) return;
  for (std::uint32_t i = 0; i < count; ++i) {
    float w = 0;
    std::uint32_t n = 0;
    if (!take(&w, 4) || !take(&n, 4) || bytes.size() - at < n) return;
    read[std::string(bytes.substr(at, n))].width = w;
    at += n;
  }
  if (at != bytes.size()) return;  // more than it says: not ours
  for (auto& [k, v] : read) widths_.try_emplace(k, v);
}

std::string Fonts::remembered() const {
  std::string out(4, '\0');
  std::uint32_t count = 0;
  // All it knows (other window sizes measure other sizes), unless that grew past a bound:
  // then only what this start used.
  const bool all = widths_.size() <= 4096;
  for (const auto& [k, v] : widths_) {
    if (!v.used && !all) continue;
    const auto n = static_cast<std::uint32_t>(k.size());
    out.append(reinterpret_cast<const char*>(&v.width), 4);
    out.append(reinterpret_cast<const char*>(&n), 4);
    out += k;
    ++count;
  }
  std::memcpy(out.data(), &count, 4);
  return out;
}

std::string Fonts::measure_version() const {
  // The fonts, and the libraries that shape and measure with them, as loaded.
  std::string v = "widths 1";
  for (const std::string* f : {&files_.regular, &files_.bold}) {
    struct stat st {};
    v += " " + *f + (::stat(f->c_str(), &st) == 0 ? " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) : "");
  }
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
        if (name.find("SDL2_ttf") == std::string_view::npos && name.find("harfbuzz") == std::string_view::npos &&
            name.find("freetype") == std::string_view::npos)
          return 0;
        struct stat st {};
        auto& s = *static_cast<std::string*>(out);
        s += " " + std::string(name);
        if (::stat(info->dlpi_name, &st) == 0) s += " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec);
        return 0;
      },
      &v);
  return v;
}

// Remembered beside the widths, as the width of the empty line (which has none): a start
// that fits its texts from what it remembers opens no font for them.
float Fonts::line_height(float size, bool bold) const {
  const int pixels = std::clamp(static_cast<int>(std::lround(size)), 1, 1000);
  const std::string key = width_key(pixels, bold, {});
  if (const auto it = widths_.find(key); it != widths_.end()) {
    it->second.used = true;
    return it->second.width;
  }
  const auto m = metrics(pixels, bold);
  if (!m) return size;
  if (widths_.size() >= 8192) widths_.clear();
  const float skip = static_cast<float>(m->line_skip);
  widths_[key] = {skip, true};
  measured_anew_ = true;
  return skip;
}

Viewport Viewport::fit(int output_width, int output_height) {
  Viewport v;
  v.width = std::max(1, output_width);
  v.height = std::max(1, output_height);
  v.scale = std::min(static_cast<float>(v.width) / canvas_width, static_cast<float>(v.height) / canvas_height);
  v.x = (static_cast<float>(v.width) - canvas_width * v.scale) / 2;
  v.y = (static_cast<float>(v.height) - canvas_height * v.scale) / 2;
  return v;
}

namespace {

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// x / 255, exactly, for x up to 255 * 255: in shifts and adds, which the compiler can make wide.
inline Uint32 div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

// SDL's arithmetic for a texture's pixels, their colour and alpha changed, blended over a row of
// the window's (red, green, blue from the top byte down); `rs`, `bs`: where the source's red and
// blue sit. Built for AVX2 too, which takes eight pixels at a time where the CPU has it.
__attribute__((target_clones("avx2", "default"))) void blend_row(const Uint32* __restrict p, Uint32* __restrict d, int n,
                                                                 Uint32 mr, Uint32 mg, Uint32 mb, Uint32 ma, int rs, int bs) {
  auto one = [&](int x) {
    const Uint32 v = p[x], w = d[x];
    const Uint32 a = div255((v >> 24) * ma), rest = 255 - a;
    const Uint32 r = div255(div255(((v >> rs) & 0xff) * mr) * a), g = div255(div255(((v >> 8) & 0xff) * mg) * a),
                 b = div255(div255(((v >> bs) & 0xff) * mb) * a);
    d[x] = (r + div255(rest * ((w >> 16) & 0xff))) << 16 | (g + div255(rest * ((w >> 8) & 0xff))) << 8 |
           (b + div255(rest * (w & 0xff)));
  };
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    // Eight clear pixels (between a text's letters, round a picture) leave the window's as they are.
    Uint32 seen = 0;
    for (int k = 0; k < 8; ++k) seen |= p[x + k];
    if ((seen >> 24) == 0) continue;
    for (int k = 0; k < 8; ++k) one(x + k);
  }
  for (; x < n; ++x) one(x);
}

// A colour, already taken at its alpha, over a row of the window's pixels, which keep `rest` of theirs.
__attribute__((target_clones("avx2", "default"))) void veil_row(Uint32* __restrict d, int n, Uint32 fr, Uint32 fg, Uint32 fb,
                                                                Uint32 rest) {
  for (int x = 0; x < n; ++x) {
    const Uint32 v = d[x];
    d[x] = (div255(rest * ((v >> 16) & 0xff)) + fr) << 16 | (div255(rest * ((v >> 8) & 0xff)) + fg) << 8 |
           (div255(rest * (v & 0xff)) + fb);
  }
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// The colour as drawn: grey on a button that cannot act (the design checker reads the same).
Color shaded(Color c, float dim) { return look::idle(c, dim); }
Color faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Coverage of a pixel centre by a rounded box, anti-aliased over one pixel.
float coverage(float px, float py, float w, float h, float r) {
  const float hx = w / 2, hy = h / 2;
  const float qx = std::abs(px - hx) - (hx - r), qy = std::abs(py - hy) - (hy - r);
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
  return std::clamp(0.5f - d, 0.f, 1.f);
}

constexpr Color canvas_ground = look::canvas_ground;  // shared with the design checker
constexpr Color button_pressed{0, 0, 0, 0.28f};
constexpr Color button_hovered{1, 1, 1, 0.14f};
constexpr Color button_hovered_glow{0.16f, 0.16f, 0.16f, 1};  // added to a picture's own colours
constexpr Color scroll_thumb{1, 1, 1, 0.22f};
constexpr Color input_ground = look::input_ground;
constexpr Color input_edge{0.45f, 0.5f, 0.75f, 1};
constexpr Color input_focus_edge{1, 0.82f, 0.25f, 1};
constexpr Color focus_edge{1, 0.9f, 0.3f, 1};     // the keys' focus ring
constexpr Color focus_rim{0.05f, 0.05f, 0.1f, 1};

// Each pixel to the grey of its lightness, its opacity kept.
void to_grey(SDL_Surface& s) {
  if (SDL_MUSTLOCK(&s) && SDL_LockSurface(&s) != 0) return;
  const SDL_PixelFormat* f = s.format;
  for (int y = 0; y < s.h; ++y) {
    auto* row = reinterpret_cast<Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
    for (int x = 0; x < s.w; ++x) {
      if (f->BytesPerPixel != 4) break;
      Uint32& px = reinterpret_cast<Uint32*>(row)[x];
      Uint8 r = 0, g = 0, b = 0, a = 0;
      SDL_GetRGBA(px, f, &r, &g, &b, &a);
      const auto grey = static_cast<Uint8>(std::lround(0.2126 * r + 0.7152 * g + 0.0722 * b));
      px = SDL_MapRGBA(f, grey, grey, grey, a);
    }
  }
  if (SDL_MUSTLOCK(&s)) SDL_UnlockSurface(&s);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, const Fonts& fonts) : sdl_(sdl), fonts_(fonts) {
  resize();
  // SDL's software renderer draws straight into the window's own pixels, which stay as
  // they are between presents; a GPU's back buffers do not.
  SDL_RendererInfo info{};
  keeps_pixels_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                  SDL_GetRenderTarget(sdl_) == nullptr;
}

Renderer::~Renderer() {
  for (auto* cache : {&pictures_, &texts_})
    for (auto& [_, c] : *cache) {
      SDL_DestroyTexture(c.texture);
      PictureCache::close_rows(c.rows);
    }
  if (strip_ != nullptr) SDL_DestroyTexture(strip_);
  for (auto& [_, c] : shapes_) SDL_DestroyTexture(c.texture);
}

void Renderer::resize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  view_ = Viewport::fit(w, h);
  whole_ = true;
  fits_.clear();
  clip_.reset();
  SDL_RenderSetClipRect(sdl_, nullptr);
}

namespace {
// Half up on both sides of zero, so a box moved by whole pixels rounds as it did.
float snap(float v) { return std::floor(v + 0.5f); }
}  // namespace

SDL_FRect Renderer::to_pixels(const Rect& r) const {
  // Snapped to whole pixels, so neighbouring boxes meet without seams.
  const float x0 = snap(view_.x + r.x * view_.scale), y0 = snap(view_.y + r.y * view_.scale);
  const float x1 = snap(view_.x + r.right() * view_.scale), y1 = snap(view_.y + r.bottom() * view_.scale);
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Renderer::pixel_box(const Rect& r) const {
  const SDL_FRect f = to_pixels(r);
  return {static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
}

void Renderer::clip_to(const Rect& clip) {
  element_clip_ = pixel_box(clip);
  SDL_Rect r{};
  if (!SDL_IntersectRect(&element_clip_, &limit_, &r)) r = {limit_.x, limit_.y, 0, 0};
  if (clip_ && clip_->x == r.x && clip_->y == r.y && clip_->w == r.w && clip_->h == r.h) return;
  clip_ = r;
  SDL_RenderSetClipRect(sdl_, &r);
}

void Renderer::begin_frame() {
  own_fills_ = keeps_pixels_ ? kept_surface() : nullptr;
  ++frame_;
  streamed_rows_ = 0;
  limit_ = {0, 0, view_.width, view_.height};
  element_clip_ = limit_;
  clip_.reset();
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  fill_rect(to_pixels(canvas_rect), canvas_ground);
}

std::size_t Renderer::texture_budget() const {
  return static_cast<std::size_t>(view_.width) * static_cast<std::size_t>(view_.height) * 2;  // half a window
}

void Renderer::make_room(std::size_t more) {
  if (bytes_ + more <= texture_budget()) return;
  struct Old {
    std::uint64_t used;
    int cache;
    const void* key;
  };
  std::vector<Old> old;
  // A backdrop read by rows holds a file, no texture: it stays.
  for (const auto& [k, c] : pictures_)
    if (c.used < frame_ && c.texture != nullptr) old.push_back({c.used, 0, &k});
  for (const auto& [k, c] : texts_)
    if (c.used < frame_ && c.texture != nullptr) old.push_back({c.used, 1, &k});
  std::sort(old.begin(), old.end(), [](const Old& a, const Old& b) { return a.used < b.used; });
  for (const Old& o : old) {
    if (bytes_ + more <= texture_budget()) break;
    auto& cache = o.cache == 0 ? pictures_ : texts_;
    const auto it = cache.find(*static_cast<const std::string*>(o.key));
    drop(it->second);
    cache.erase(it);
  }
}

void Renderer::drop(Cached& c) {
  SDL_DestroyTexture(c.texture);
  c.texture = nullptr;
  PictureCache::close_rows(c.rows);
  bytes_ -= std::min(bytes_, static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h) * 4);
}

void Renderer::count(const Cached& c) {
  bytes_ += static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h) * 4;
  most_bytes_ = std::max(most_bytes_, bytes_);
}

void Renderer::end_frame() {
  constexpr std::uint64_t keep = 300;  // frames a texture may go unused before it is dropped
  if (frame_ % 120 != 0) return;
  auto sweep = [&](auto& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
      if (it->second.used + keep < frame_) {
        drop(it->second);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(pictures_);
  sweep(texts_);
  sweep(shapes_);
  std::erase_if(fits_, [this](const auto& f) { return f.second.used + keep < frame_; });
}

// Read straight into the texture's own pixels: no surface beside it, even for a moment.
bool Renderer::from_disk(Cached& c, const std::string& key, int w, int h) {
  make_room(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (t == nullptr) return false;
  void* pixels = nullptr;
  int pitch = 0;
  bool opaque = false, read = false;
  if (SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
    read = disk_->read(key, w, h, pixels, pitch, opaque);
    SDL_UnlockTexture(t);
  }
  if (!read) {
    SDL_DestroyTexture(t);
    return false;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  c.texture = t;
  c.w = w;
  c.h = h;
  c.opaque = opaque;
  count(c);
  return true;
}

// Where the renderer draws into the window's pixels itself, it reads the textures' pixels too:
// SDL lets it lock a streaming texture (in the software renderer the same memory as a static one).
SDL_Texture* Renderer::readable(Uint32 format, int w, int h, const void* pixels, int pitch) {
  if (!keeps_pixels_ || (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888)) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (t != nullptr && SDL_UpdateTexture(t, nullptr, pixels, pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  return t;
}

Renderer::Cached* Renderer::adopt(Cached& c, SDL_Surface* s) {
  make_room(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
  c.texture = readable(s->format->format, s->w, s->h, s->pixels, s->pitch);
  if (c.texture == nullptr) c.texture = SDL_CreateTextureFromSurface(sdl_, s);
  c.w = s->w;
  c.h = s->h;
  SDL_FreeSurface(s);
  if (c.texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  count(c);
  return &c;
}

Renderer::Cached* Renderer::shape(int w, int h, int radius, int thickness) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
  radius = std::clamp(radius, 0, std::min(w, h) / 2);
  thickness = std::clamp(thickness, 0, 255);
  const std::uint64_t key = static_cast<std::uint64_t>(w) | static_cast<std::uint64_t>(h) << 16 |
                            static_cast<std::uint64_t>(radius) << 32 | static_cast<std::uint64_t>(thickness) << 48;
  auto [it, fresh] = shapes_.try_emplace(key);
  Cached& c = it->second;
  c.used = frame_;
  if (!fresh) return c.texture != nullptr ? &c : nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) return nullptr;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), fr = static_cast<float>(radius);
  const float t = static_cast<float>(thickness);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      float a = coverage(px, py, fw, fh, fr);
      if (thickness > 0 && a > 0)
        a -= coverage(px - t, py - t, fw - 2 * t, fh - 2 * t, std::max(0.f, fr - t));
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, byte(a));
    }
  }
  return adopt(c, s);
}

void Renderer::mark(const SDL_FRect& px, float rotation) {
  if (current_ >= now_.size()) return;
  SDL_FRect box = px;
  if (rotation != 0) {
    // Turned about its centre: the box around the turned corners.
    const float a = rotation * 3.14159265f / 180, c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    const float w = px.w * c + px.h * s, h = px.w * s + px.h * c;
    box = {px.x + (px.w - w) / 2, px.y + (px.h - h) / 2, w, h};
  }
  const int x0 = static_cast<int>(std::floor(box.x)), y0 = static_cast<int>(std::floor(box.y));
  const SDL_Rect whole{x0, y0, static_cast<int>(std::ceil(box.x + box.w)) - x0 + 1,
                       static_cast<int>(std::ceil(box.y + box.h)) - y0 + 1};
  SDL_Rect in{};
  if (!SDL_IntersectRect(&whole, &element_clip_, &in)) return;
  SDL_Rect& at = now_[current_];
  if (SDL_RectEmpty(&at)) {
    at = in;
  } else {
    SDL_UnionRect(&at, &in, &at);
  }
}

void Renderer::copy(Cached& c, const SDL_FRect& dst, Color color, float rotation, const SDL_Rect* src) {
  mark(dst, rotation);
  if (rotation == 0 && own_fills_ != nullptr && own_blend(c, dst, color, src)) return;
  // An opaque picture at full strength covers what is under it: a plain copy, no blending.
  if (c.opaque) SDL_SetTextureBlendMode(c.texture, color.a >= 1 && rotation == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(c.texture, byte(color.r), byte(color.g), byte(color.b));
  SDL_SetTextureAlphaMod(c.texture, byte(color.a));
  if (rotation == 0) {
    SDL_RenderCopyF(sdl_, c.texture, src, &dst);
  } else {
    SDL_RenderCopyExF(sdl_, c.texture, src, &dst, rotation, nullptr, SDL_FLIP_NONE);
  }
}

void Renderer::fill_rect(const SDL_FRect& px, Color c) {
  if (px.w <= 0 || px.h <= 0) return;
  mark(px, 0);
  if (own_fills_ != nullptr) {
    own_fill(px, c);
    return;
  }
  // Opaque fills skip blending: most of a screen is opaque panels.
  SDL_SetRenderDrawBlendMode(sdl_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  SDL_RenderFillRectF(sdl_, &px);
}

// The part of `r` that SDL would draw into the window's pixels: its clip, and the window.
bool Renderer::own_clip(SDL_Rect& r) const {
  const SDL_Rect all{0, 0, own_fills_->w, own_fills_->h};
  SDL_Rect clip = all;
  if (SDL_RenderIsClipEnabled(sdl_)) SDL_RenderGetClipRect(sdl_, &clip);
  return SDL_IntersectRect(&r, &clip, &r) && SDL_IntersectRect(&r, &all, &r);
}

// SDL fills with stores that bypass the cache (the blends over a fill and the next frame's
// move then read those pixels back from memory), and blends one pixel at a time. A fill into
// the window's own pixels is written here instead, after what is queued, pixel for pixel as SDL
// would: its rounding, its clip, its arithmetic.
void Renderer::own_fill(const SDL_FRect& px, Color c) {
  SDL_Surface* s = own_fills_;
  SDL_Rect r{static_cast<int>(px.x), static_cast<int>(px.y), std::max(static_cast<int>(px.w), 1),
             std::max(static_cast<int>(px.h), 1)};
  if (!own_clip(r)) return;
  SDL_RenderFlush(sdl_);
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(r.y) * s->pitch + static_cast<std::ptrdiff_t>(r.x) * 4;
  const Uint32 a = byte(c.a);
  if (c.a >= 1) {
    const Uint32 value = SDL_MapRGBA(s->format, byte(c.r), byte(c.g), byte(c.b), 255);
    for (int y = 0; y < r.h; ++y, row += s->pitch) std::fill_n(reinterpret_cast<Uint32*>(row), r.w, value);
  } else {
    // The colour taken at its alpha, and what is there at the rest.
    const Uint32 fr = div255(byte(c.r) * a), fg = div255(byte(c.g) * a), fb = div255(byte(c.b) * a), rest = 255 - a;
    for (int y = 0; y < r.h; ++y, row += s->pitch) veil_row(reinterpret_cast<Uint32*>(row), r.w, fr, fg, fb, rest);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// A texture blended over the window's pixels with its colour and alpha changed, as SDL's own
// blitter for that case would, in a loop the compiler can make wide. False when SDL must draw it:
// turned, stretched, not blended, or not changed at all (SDL has fast paths of its own there).
bool Renderer::own_blend(Cached& c, const SDL_FRect& dst, Color color, const SDL_Rect* src) {
  const Uint32 mr = byte(color.r), mg = byte(color.g), mb = byte(color.b), ma = byte(color.a);
  if ((mr & mg & mb & ma) == 255 || c.opaque) return false;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  Uint32 format = 0;
  if (SDL_GetTextureBlendMode(c.texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND ||
      SDL_QueryTexture(c.texture, &format, nullptr, nullptr, nullptr) != 0 ||
      (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888))
    return false;
  const SDL_Rect from = src != nullptr ? *src : SDL_Rect{0, 0, c.w, c.h};
  SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  if (to.w != from.w || to.h != from.h || from.x < 0 || from.y < 0 || from.x + from.w > c.w || from.y + from.h > c.h)
    return false;
  const int x0 = to.x, y0 = to.y;
  if (!own_clip(to)) return true;
  SDL_RenderFlush(sdl_);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0) return false;
  SDL_Surface* s = own_fills_;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
    SDL_UnlockTexture(c.texture);
    return false;
  }
  const int rs = format == SDL_PIXELFORMAT_ARGB8888 ? 16 : 0, bs = 16 - rs;  // where red and blue sit
  const auto* in = static_cast<const Uint8*>(pixels) + static_cast<std::ptrdiff_t>(from.y + to.y - y0) * pitch +
                   static_cast<std::ptrdiff_t>(from.x + to.x - x0) * 4;
  auto* out = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(to.y) * s->pitch + static_cast<std::ptrdiff_t>(to.x) * 4;
  for (int y = 0; y < to.h; ++y, in += pitch, out += s->pitch)
    blend_row(reinterpret_cast<const Uint32*>(in), reinterpret_cast<Uint32*>(out), to.w, mr, mg, mb, ma, rs, bs);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_UnlockTexture(c.texture);
  return true;
}

void Renderer::corners(const SDL_FRect& px, int radius, int thickness, Color c) {
  // One round shape of twice the radius holds all four corners, one per quarter.
  Cached* round = shape(2 * radius, 2 * radius, radius, thickness);
  if (round == nullptr) return;
  const float r = static_cast<float>(radius);
  for (int q = 0; q < 4; ++q) {
    const int qx = q % 2, qy = q / 2;
    const SDL_Rect src{qx * radius, qy * radius, radius, radius};
    const SDL_FRect dst{qx ? px.x + px.w - r : px.x, qy ? px.y + px.h - r : px.y, r, r};
    copy(*round, dst, c, 0, &src);
  }
}

int Renderer::corner_radius(const SDL_FRect& px, float radius) const {
  return std::clamp(static_cast<int>(std::lround(radius)), 0, static_cast<int>(std::min(px.w, px.h)) / 2);
}

// The entries whose own opaque fill hides what is drawn before them, with the pixels it covers,
// in layout order; never one inside the marked button, whose mark follows its first drawing.
void Renderer::find_occluders(const Layout& layout, const Element* marked_button) {
  const auto& all = layout.placed();
  occluders_.clear();
  std::size_t button_end = 0;  // the marked button's entries end there
  for (std::size_t i = start_; i < all.size();) {
    const Placed& p = all[i];
    const Element& e = *p.element;
    const bool fill_area = p.parent != Placed::npos && all[p.parent].element->kind() == ElementKind::slider &&
                           e.name() == "Fill Area";
    if (!p.shown || p.alpha <= 0.004f || fill_area || (e.kind() == ElementKind::scroll && p.clip.intersect(p.rect).empty())) {
      i = p.end;  // not drawn, as paint() skips it
      continue;
    }
    if (&e == marked_button) button_end = p.end;
    if (i >= button_end)
      if (const auto cover = opaque_cover(p); !SDL_RectEmpty(&cover[0]) || !SDL_RectEmpty(&cover[1]))
        occluders_.push_back({i, cover});
    ++i;
  }
}

// The last entry whose opaque fill covers all of the part being drawn: the first that needs
// drawing there. start_ when there is none.
std::size_t Renderer::first_shown() const {
  const SDL_Rect& l = limit_;
  for (std::size_t k = occluders_.size(); k-- > 0;)
    for (const SDL_Rect& c : occluders_[k].cover)
      if (l.x >= c.x && l.y >= c.y && l.x + l.w <= c.x + c.w && l.y + l.h <= c.y + c.h) return occluders_[k].at;
  return start_;
}

// The pixels an element's own fill paints fully, as a cross: the rows between its round corners
// and the columns between them. Empty when it has no opaque flat fill of its own.
std::array<SDL_Rect, 2> Renderer::opaque_cover(const Placed& p) const {
  const Element& e = *p.element;
  const Style& s = e.style();
  const bool fills = e.kind() == ElementKind::panel || e.kind() == ElementKind::image || e.kind() == ElementKind::button ||
                     e.kind() == ElementKind::scroll;
  if (!fills || !e.picture().empty() || !s.fill || p.rotation != 0 || s.fill->a * e.tint().a * p.alpha < 1) return {};
  const SDL_FRect px = to_pixels(p.rect);
  const int k = corner_radius(px, s.radius * p.scale.y * view_.scale);
  const int x = static_cast<int>(px.x), y = static_cast<int>(px.y), w = static_cast<int>(px.w), h = static_cast<int>(px.h);
  const SDL_Rect clip = pixel_box(p.clip);
  std::array<SDL_Rect, 2> cover{SDL_Rect{x, y + k, w, h - 2 * k}, SDL_Rect{x + k, y, w - 2 * k, h}};
  for (SDL_Rect& r : cover)
    if (!SDL_IntersectRect(&r, &clip, &r)) r = {};
  return cover;
}

void Renderer::fill(const Rect& r, Color c, float radius, float rotation) {
  if (c.a <= 0) return;
  const SDL_FRect px = to_pixels(r);
  if (px.w <= 0 || px.h <= 0) return;
  const int rad = corner_radius(px, radius);
  if (rotation != 0) {
    if (Cached* s = shape(static_cast<int>(px.w), static_cast<int>(px.h), rad, 0)) copy(*s, px, c, rotation);
    return;
  }
  if (rad == 0) {
    fill_rect(px, c);
    return;
  }
  // Straight bands and four round corners: only the corners need a texture.
  const float k = static_cast<float>(rad);
  fill_rect({px.x, px.y + k, px.w, px.h - 2 * k}, c);
  fill_rect({px.x + k, px.y, px.w - 2 * k, k}, c);
  fill_rect({px.x + k, px.y + px.h - k, px.w - 2 * k, k}, c);
  corners(px, rad, 0, c);
}

void Renderer::outline(const Rect& r, Color c, float radius, float thickness) {
  if (c.a <= 0) return;
  const SDL_FRect px = to_pixels(r);
  if (px.w <= 0 || px.h <= 0) return;
  const int t = std::clamp(static_cast<int>(std::lround(thickness)), 1, static_cast<int>(std::min(px.w, px.h)) / 2);
  int rad = corner_radius(px, radius);
  if (rad > 0) rad = std::max(rad, t);
  const float k = static_cast<float>(rad), w = static_cast<float>(t);
  fill_rect({px.x + k, px.y, px.w - 2 * k, w}, c);
  fill_rect({px.x + k, px.y + px.h - w, px.w - 2 * k, w}, c);
  fill_rect({px.x, px.y + std::max(k, w), w, px.h - 2 * std::max(k, w)}, c);
  fill_rect({px.x + px.w - w, px.y + std::max(k, w), w, px.h - 2 * std::max(k, w)}, c);
  if (rad > 0) corners(px, rad, t, c);
}

void Renderer::fill_part(const Rect& r, Color c, float radius, float fraction) {
  if (c.a <= 0 || fraction <= 0) return;
  // The bar drawn whole and cut at its value, so a short fill keeps its rounded start.
  const std::optional<SDL_Rect> was = clip_;
  const SDL_FRect px = to_pixels(r);
  SDL_Rect part{static_cast<int>(px.x), static_cast<int>(px.y),
                static_cast<int>(std::lround(px.w * std::min(fraction, 1.f))), static_cast<int>(px.h)};
  if (was) SDL_IntersectRect(&part, &*was, &part);
  if (part.w <= 0 || part.h <= 0) return;
  SDL_RenderSetClipRect(sdl_, &part);
  fill(r, c, radius, 0);
  if (was) {
    SDL_RenderSetClipRect(sdl_, &*was);
  } else {
    SDL_RenderSetClipRect(sdl_, nullptr);
  }
}

bool Renderer::picture(const Placed& p, const std::string& name, Color tint, float alpha, bool grey, bool add) {
  const SDL_FRect dst = to_pixels(p.rect);
  if (dst.w < 1 || dst.h < 1) return false;
  // Drawn at the size the design gives; an animation's scale stretches that texture.
  const int w = std::max(1, static_cast<int>(std::lround(dst.w / p.pose_scale)));
  const int h = std::max(1, static_cast<int>(std::lround(dst.h / p.pose_scale)));
  if (w > 8192 || h > 8192) return false;
  std::string key = name;
  key += '@';
  key += std::to_string(w) + 'x' + std::to_string(h);
  if (grey) key += "~grey";
  auto [it, fresh] = pictures_.try_emplace(std::move(key));
  Cached& c = it->second;
  c.used = frame_;
  // A window-size backdrop drawn into kept pixels is read from the cache as it is drawn, a
  // strip at a time, rather than held whole as a texture beside the window's own pixels.
  const bool by_rows = disk_ != nullptr && keeps_pixels_ && !grey &&
                       static_cast<long long>(w) * h * 4 >= static_cast<long long>(view_.width) * view_.height;
  if (fresh) make_picture(c, it->first, name, w, h, grey, by_rows);
  const Color color = faded(tint, alpha);
  if (c.rows.file >= 0 && !add && p.rotation == 0 && dst.w == static_cast<float>(w) && dst.h == static_cast<float>(h) &&
      stream(c, dst, color))
    return true;
  // Faded, turned or stretched, or its file failed: the whole picture after all.
  if (c.texture == nullptr && (c.rows.file < 0 || !make_picture(c, it->first, name, w, h, grey, false))) return false;
  if (c.texture == nullptr) return false;
  if (add) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_ADD);
  copy(c, dst, color, p.rotation);
  if (add) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  return true;
}

// The picture from the cache, or painted (and kept there): as rows to read when `by_rows`
// allows and it is opaque, else as a texture. False when there is neither.
bool Renderer::make_picture(Cached& c, const std::string& key, const std::string& name, int w, int h, bool grey, bool by_rows) {
  bool looked = false;  // and found nothing good
  if (by_rows && disk_ != nullptr) {
    c.rows = disk_->open_rows(key, w, h);
    if (c.rows.file >= 0 && c.rows.opaque) return true;
    looked = c.rows.file < 0;
    PictureCache::close_rows(c.rows);
  }
  if (disk_ != nullptr && !looked && from_disk(c, key, w, h)) return true;
  // The painter holds 16 bytes a pixel, and the picture 4 more as it becomes a texture: what
  // other screens left goes first.
  make_room(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 24);
  SDL_Surface* s = nullptr;
  {
    const PaintedPicture painted(name, w, h, fonts_.caption());
    // A backdrop goes to the cache a row at a time, never whole beside the window's own pixels.
    if (looked && painted.painted() && disk_->write_opaque(key, w, h, [&](int y, std::uint8_t* out) { painted.row(y, out); })) {
      c.rows = disk_->open_rows(key, w, h);
      if (c.rows.file >= 0 && c.rows.opaque) return true;
      PictureCache::close_rows(c.rows);
    }
    s = painted.surface();
    ++painted_whole_;
  }  // the painter's own pixels go before a texture is made
  if (s == nullptr) return false;
  if (grey) to_grey(*s);
  c.opaque = true;
  for (int y = 0; y < s->h && c.opaque; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x)
      if (row[x * 4 + 3] != 255) {
        c.opaque = false;
        break;
      }
  }
  const bool kept = disk_ != nullptr && disk_->write(key, *s, c.opaque);
  if (kept && by_rows && c.opaque) {
    c.rows = disk_->open_rows(key, w, h);
    if (c.rows.file >= 0) {
      SDL_FreeSurface(s);
      return true;
    }
  }
  return adopt(c, s) != nullptr;
}

// Only the rows the clip lets through are read, a strip at a time, and copied as they are.
bool Renderer::stream(Cached& c, const SDL_FRect& dst, Color color) {
  constexpr int strip_rows = 64;
  const PictureCache::Rows& r = c.rows;
  const SDL_Rect box{static_cast<int>(dst.x), static_cast<int>(dst.y), r.width, r.height};
  SDL_Rect clip{0, 0, view_.width, view_.height};
  if (SDL_RenderIsClipEnabled(sdl_)) SDL_RenderGetClipRect(sdl_, &clip);
  SDL_Rect in{};
  mark(dst, 0);
  if (!SDL_IntersectRect(&box, &clip, &in)) return true;
  // The rows are kept in RGBA order. Copied opaque into a window that keeps its pixels as
  // 0xAARRGGBB words, they pass in that order (red and blue swapped on the way in): SDL then
  // copies each strip row by row instead of converting it pixel by pixel. (Blended, SDL's
  // two paths round apart, so a faded backdrop keeps the order it is painted in.)
  const Uint32 window = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(sdl_));
  const bool swap = SDL_BYTEORDER == SDL_LIL_ENDIAN && color.a >= 1 &&
                    (window == SDL_PIXELFORMAT_RGB888 || window == SDL_PIXELFORMAT_ARGB8888);
  const Uint32 format = swap ? window : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
  int strip_w = 0;
  Uint32 strip_format = 0;
  if (strip_ != nullptr) SDL_QueryTexture(strip_, &strip_format, nullptr, &strip_w, nullptr);
  if (strip_ == nullptr || strip_w != r.width || strip_format != format) {
    if (strip_ != nullptr) SDL_DestroyTexture(strip_);
    strip_ = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, r.width, strip_rows);
    if (strip_ == nullptr) return false;
  }
  // As copy() would draw the whole picture: opaque at full strength, blended when faded.
  SDL_SetTextureBlendMode(strip_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(strip_, byte(color.r), byte(color.g), byte(color.b));
  SDL_SetTextureAlphaMod(strip_, byte(color.a));
  for (int y = in.y - box.y, end = in.y + in.h - box.y; y < end; y += strip_rows) {
    const int n = std::min(strip_rows, end - y);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(strip_, nullptr, &pixels, &pitch) != 0) return false;
    const bool read = PictureCache::read_rows(r, y, n, pixels, pitch);
    if (read && swap)
      for (int row = 0, w = r.width; row < n; ++row) {
        auto* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(row) * pitch);
        for (int x = 0; x < w; ++x) {
          const Uint32 v = px[x];  // 0xAABBGGRR to 0xAARRGGBB
          px[x] = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
        }
      }
    SDL_UnlockTexture(strip_);
    if (!read) return false;
    streamed_rows_ += static_cast<std::size_t>(n);
    const SDL_Rect from{in.x - box.x, 0, in.w, n};
    const SDL_Rect to{in.x, box.y + y, in.w, n};
    SDL_RenderCopy(sdl_, strip_, &from, &to);
  }
  return true;
}

Renderer::Cached* Renderer::text_texture(const std::string& line, int pixels, bool bold) {
  std::string key = bold ? "b" : "r";
  key += std::to_string(pixels);
  key += '|';
  key += line;
  auto [it, fresh] = texts_.try_emplace(std::move(key));
  Cached& c = it->second;
  c.used = frame_;
  if (fresh) {
    const std::string kept = text_key(it->first, SDL_PIXELFORMAT_ARGB8888);
    if (!text_from_disk(c, kept, SDL_PIXELFORMAT_ARGB8888)) {
      TTF_Font* font = fonts_.get(pixels, bold);
      SDL_Surface* s = font == nullptr ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
      if (s != nullptr) adopt_kept(c, kept, s);
    }
  }
  return c.texture != nullptr ? &c : nullptr;
}

// A text's texture in the cache: named by what drew it and the format it was drawn in.
std::string Renderer::text_key(const std::string& key, Uint32 format) {
  if (text_version_.empty()) text_version_ = fonts_.measure_version();
  return "text " + text_version_ + " " + SDL_GetPixelFormatName(format) + " " + key;
}

// Only the first frame's texts go to and come from the disk: that is the start's, while
// the texts of later frames (a count-up's every number) would only fill the folder.
bool Renderer::text_from_disk(Cached& c, const std::string& key, Uint32 format) {
  if (disk_ == nullptr || frame_ > 1) return false;
  const auto kept = disk_->read_whole(key);
  if (!kept) return false;
  make_room(static_cast<std::size_t>(kept->width) * static_cast<std::size_t>(kept->height) * 4);
  SDL_Texture* t = readable(format, kept->width, kept->height, kept->pixels.data(), kept->width * 4);
  const bool filled = t != nullptr;
  if (t == nullptr) t = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STATIC, kept->width, kept->height);
  if (t == nullptr) return false;
  if (!filled && SDL_UpdateTexture(t, nullptr, kept->pixels.data(), kept->width * 4) != 0) {
    SDL_DestroyTexture(t);
    return false;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  c.texture = t;
  c.w = kept->width;
  c.h = kept->height;
  count(c);
  return true;
}

// A drawn text kept on disk for the next start, then made a texture.
Renderer::Cached* Renderer::adopt_kept(Cached& c, const std::string& key, SDL_Surface* s) {
  if (disk_ != nullptr && frame_ <= 1) disk_->write(key, *s, false);
  return adopt(c, s);
}

Renderer::Cached* Renderer::outlined_texture(const std::string& line, int pixels, bool bold, Color fill, Color rim,
                                             int radius) {
  std::string key = bold ? "ob" : "or";
  for (const Color& c : {fill, rim})
    for (const float v : {c.r, c.g, c.b, c.a}) key += std::to_string(byte(v)) + ',';
  key += std::to_string(pixels) + ',' + std::to_string(radius) + '|' + line;
  auto [it, fresh] = texts_.try_emplace(std::move(key));
  Cached& c = it->second;
  c.used = frame_;
  if (!fresh) return c.texture != nullptr ? &c : nullptr;
  const std::string kept = text_key(it->first, SDL_PIXELFORMAT_RGBA32);
  if (text_from_disk(c, kept, SDL_PIXELFORMAT_RGBA32)) return &c;
  TTF_Font* font = fonts_.get(pixels, bold);
  SDL_Surface* rendered = font == nullptr ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  SDL_Surface* glyphs = rendered == nullptr ? nullptr : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (glyphs == nullptr) return nullptr;
  const int gw = glyphs->w, gh = glyphs->h, w = gw + 2 * radius, h = gh + 2 * radius;
  // The glyphs stamped around in the rim's colour, a twelfth of the size out, then the
  // glyphs themselves on top: laid over each other here once, as a frame would each time.
  std::vector<float> lit(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0.f);  // premultiplied
  auto stamp = [&](int ox, int oy, Color col) {
    for (int y = 0; y < gh; ++y) {
      const Uint8* row = static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch;
      float* out = &lit[(static_cast<std::size_t>(y + oy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(ox)) * 4];
      for (int x = 0; x < gw; ++x, out += 4) {
        const float a = static_cast<float>(row[x * 4 + 3]) / 255 * col.a;
        if (a <= 0) continue;
        out[0] = col.r * a + out[0] * (1 - a);
        out[1] = col.g * a + out[1] * (1 - a);
        out[2] = col.b * a + out[2] * (1 - a);
        out[3] = a + out[3] * (1 - a);
      }
    }
  };
  const float r = static_cast<float>(radius);
  const Color edge{static_cast<float>(byte(rim.r)) / 255, static_cast<float>(byte(rim.g)) / 255,
                   static_cast<float>(byte(rim.b)) / 255, static_cast<float>(byte(rim.a)) / 255};
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 8, d = i % 2 == 0 ? r : r * 0.6f;
    stamp(radius + static_cast<int>(std::round(std::cos(a) * d)), radius + static_cast<int>(std::round(std::sin(a) * d)), edge);
  }
  stamp(radius, radius,
        {static_cast<float>(byte(fill.r)) / 255, static_cast<float>(byte(fill.g)) / 255,
         static_cast<float>(byte(fill.b)) / 255, static_cast<float>(byte(fill.a)) / 255});
  SDL_FreeSurface(glyphs);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (out == nullptr) return nullptr;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
    const float* in = &lit[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4];
    for (int x = 0; x < w; ++x, in += 4) {
      const float a = in[3];
      row[x * 4 + 0] = a > 0 ? byte(in[0] / a) : 0;
      row[x * 4 + 1] = a > 0 ? byte(in[1] / a) : 0;
      row[x * 4 + 2] = a > 0 ? byte(in[2] / a) : 0;
      row[x * 4 + 3] = byte(a);
    }
  }
  return adopt_kept(c, kept, out);
}

void Renderer::text(const Placed& p, Color color, bool is_input, bool caret) {
  const Element& e = *p.element;
  const Style& s = e.style();
  const float k = p.scale.y / p.pose_scale * view_.scale;  // pixels per element unit, before animations
  if (!(k > 0) || !(s.font_size > 0)) return;

  std::string key = e.drawn_text();
  char buf[96];
  std::snprintf(buf, sizeof buf, "\x1f%.1f %.1f %.2f %d%d%d%d %.4f", e.size().x, e.size().y, s.font_size, s.bold, s.wrap,
                s.shrink, is_input, k);
  key += buf;
  auto [it, fresh] = fits_.try_emplace(std::move(key));
  it->second.used = frame_;
  if (fresh) {
    const ScaledMeasure m(fonts_, k);  // the element's own units, drawn at k pixels each
    // An input field keeps one line at its size and shows the end of what was typed.
    it->second.text = is_input ? fit_text(e.text(), e.size(), s.font_size, s.bold, false, false, m) : fit_text(e, m);
  }
  const FittedText& f = it->second.text;

  const int px = std::max(1, static_cast<int>(std::lround(f.size * k)));
  const SDL_FRect box = to_pixels(p.rect);
  const float pose = p.pose_scale;
  // Remembered: lines drawn from the cache need no font opened.
  const float step = fonts_.line_height(static_cast<float>(px), s.bold) * pose;
  const float pad = is_input ? box.h * 0.2f : 0;
  float y = box.y + (box.h - step * static_cast<float>(f.lines.size())) / 2;
  const Color c = faded(color, p.alpha);
  float caret_x = box.x + pad;
  if (is_input) clip_to(p.clip.intersect(p.rect));
  for (const std::string& line : f.lines) {
    // An outlined line is drawn from its outlined picture alone, the glyphs' size inside its rim.
    const int rim = std::max(1, static_cast<int>(std::lround(static_cast<float>(px) / 12)));
    Cached* o = line.empty() || !s.text_outline ? nullptr : outlined_texture(line, px, s.bold, color, *s.text_outline, rim);
    Cached* t = line.empty() || o != nullptr ? nullptr : text_texture(line, px, s.bold);
    const int inset = o != nullptr ? 2 * rim : 0;
    const Cached* drawn = o != nullptr ? o : t;
    const float w = drawn ? static_cast<float>(drawn->w - inset) * pose : 0;
    const float h = drawn ? static_cast<float>(drawn->h - inset) * pose : step;
    float x = box.x + pad;
    if (is_input) {
      if (w > box.w - 2 * pad) x = box.x + box.w - pad - w;
    } else if (s.align == TextAlign::center) {
      x = box.x + (box.w - w) / 2;
    } else if (s.align == TextAlign::right) {
      x = box.x + box.w - w;
    }
    const SDL_FRect dst{snap(x), snap(y), w, h};
    if (o != nullptr) {
      // Rim and glyphs come as one picture, a rim's width larger all round.
      const float out = static_cast<float>(rim) * pose;
      copy(*o, {dst.x - out, dst.y - out, static_cast<float>(o->w) * pose, static_cast<float>(o->h) * pose},
           {1, 1, 1, p.alpha}, p.rotation);
    } else if (t != nullptr) {
      copy(*t, dst, c, p.rotation);
    }
    caret_x = x + w;
    y += step;
  }
  if (caret) {
    const auto metrics = fonts_.metrics(px, s.bold);
    const float ch = metrics ? static_cast<float>(metrics->height) * pose : step;
    const SDL_FRect bar{snap(caret_x + 1), snap(box.y + (box.h - ch) / 2), std::max(2.f, 2 * k), ch};
    fill_rect(bar, c);
  }
  if (is_input) clip_to(p.clip);
}

void Renderer::slider(const Placed& p, const Layout& layout, float dim) {
  const Element& e = *p.element;
  const Style& s = e.style();
  const float radius = s.radius * p.scale.y * view_.scale;
  fill(p.rect, shaded(faded(s.track, p.alpha), dim), radius, 0);
  const float span = e.max() - e.min();
  const float fraction = span > 0 ? std::clamp((e.value() - e.min()) / span, 0.f, 1.f) : 0.f;
  // A designed "Fill Area" with its "Fill" gives the bar's box and colour.
  if (const Element* area = e.child("Fill Area")) {
    const Placed* ap = layout.find(*area);
    if (ap == nullptr || !ap->shown) return;
    Color colour = times(s.fill_bar, e.tint());
    float alpha = ap->alpha;
    if (const Element* bar = area->child("Fill")) {
      const Placed* bp = layout.find(*bar);
      if (bp == nullptr || !bp->shown) return;
      colour = times(bar->style().fill.value_or(Color{}), bar->tint());
      alpha = bp->alpha;
    }
    fill_part(ap->rect, shaded(faded(colour, alpha), dim), radius, fraction);
    return;
  }
  fill_part(p.rect, shaded(faded(times(s.fill_bar, e.tint()), p.alpha), dim), radius, fraction);
}

Rect Renderer::thumb(const Placed& p) {
  const Element& e = *p.element;
  const bool across = e.style().horizontal;
  const Rect c = content_bounds(e);
  const float view = across ? e.size().x : e.size().y;
  const float length = across ? c.w + std::max(0.f, c.x) * 2 : c.h + std::max(0.f, c.y) * 2;
  if (!(view > 0) || length <= view + 1) return {};  // it all fits: nothing to scroll
  const float lo = std::min(0.f, across ? c.x : c.y);
  const float range = length - view;
  const float at = std::clamp(((across ? e.scroll().x : e.scroll().y) - lo) / range, 0.f, 1.f);
  // A slim thumb along the far edge, as long as the share of the content in view.
  const float thumb = std::max(view * view / length, 40.f);
  const float inset = 2, thick = 6;  // inside the margin lists keep along their edge
  const Rect r = p.rect;
  const float k = across ? r.w / e.size().x : r.h / e.size().y;
  return across ? Rect{r.x + (inset + at * (view - thumb - 2 * inset)) * k, r.bottom() - (inset + thick) * k, thumb * k,
                       thick * k}
                : Rect{r.right() - (inset + thick) * k, r.y + (inset + at * (view - thumb - 2 * inset)) * k, thick * k,
                       thumb * k};
}

SDL_Rect Renderer::thumb_box(const Placed& p) const {
  const Rect bar = thumb(p);
  if (bar.empty()) return {};
  const SDL_Rect b = pixel_box(bar);
  const SDL_Rect out{b.x - 2, b.y - 2, b.w + 4, b.h + 4};  // its round ends' edge, and a pixel to spare
  SDL_Rect in{};
  const SDL_Rect box = pixel_box(p.rect.intersect(p.clip));
  return SDL_IntersectRect(&out, &box, &in) ? in : SDL_Rect{};
}

void Renderer::scroll_bar(const Placed& p) {
  const Rect bar = thumb(p);
  if (bar.empty()) return;
  const float k = p.element->style().horizontal ? p.rect.w / p.element->size().x : p.rect.h / p.element->size().y;
  fill(bar, faded(scroll_thumb, p.alpha), 6 * k * view_.scale / 2, 0);
}

namespace {

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

void grow(SDL_Rect& into, const SDL_Rect& r) {
  if (SDL_RectEmpty(&r)) return;
  if (SDL_RectEmpty(&into)) {
    into = r;
  } else {
    SDL_UnionRect(&into, &r, &into);
  }
}

std::size_t area(const SDL_Rect& r) {
  return SDL_RectEmpty(&r) ? 0 : static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h);
}

SDL_Rect cut(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect in{};
  return SDL_IntersectRect(&a, &b, &in) ? in : SDL_Rect{};
}

SDL_Rect shifted(const SDL_Rect& r, int dx, int dy) { return {r.x + dx, r.y + dy, r.w, r.h}; }

// pieces[j] without `hole`: emptied where the hole covers it, the rest added as up to three more.
void take_out(std::vector<SDL_Rect>& pieces, std::size_t j, const SDL_Rect& hole) {
  const SDL_Rect r = pieces[j], in = cut(r, hole);
  if (SDL_RectEmpty(&in)) return;
  pieces[j] = {r.x, r.y, r.w, in.y - r.y};                                        // above
  pieces.push_back({r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h});             // below
  pieces.push_back({r.x, in.y, in.x - r.x, in.h});                                // left
  pieces.push_back({in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h});           // right
}

bool inside(const SDL_Rect& r, const SDL_Rect& in) {
  return r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
}

// Another part to draw again, within `output`. Parts merge where their union costs no more
// than both; a long strip and a short one across it stay two.
void add_part(std::vector<SDL_Rect>& parts, SDL_Rect r, const SDL_Rect& output) {
  r = cut(r, output);
  if (SDL_RectEmpty(&r)) return;
  for (std::size_t j = 0; j < parts.size();) {
    SDL_Rect u{};
    SDL_UnionRect(&parts[j], &r, &u);
    if (area(u) <= area(parts[j]) + area(r)) {
      r = u;
      parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
      j = 0;
    } else {
      ++j;
    }
  }
  parts.push_back(r);
  if (parts.size() > 32) {  // past a few dozen, one box around them all costs less than the walks
    SDL_Rect all{};
    for (const SDL_Rect& q : parts) grow(all, q);
    parts.assign(1, all);
  }
}

// Whether an element draws nothing of its own (a bare panel holding others).
bool draws_nothing(const Element& e) {
  if (e.kind() != ElementKind::panel && e.kind() != ElementKind::image) return false;
  const Style& s = e.style();
  return e.picture().empty() && !s.fill && !s.outline;
}

// A root that paints every pixel of the canvas: nothing laid out before it can show.
bool hides_all_under(const Placed& p) {
  const Element& e = *p.element;
  if (!p.shown || p.alpha < 1 || p.rotation != 0 || e.kind() == ElementKind::text || !e.picture().empty()) return false;
  const Style& s = e.style();
  if (!s.fill || s.fill->a * e.tint().a < 1 || s.radius > 0) return false;
  return p.rect.x <= 0 && p.rect.y <= 0 && p.rect.right() >= canvas_width && p.rect.bottom() >= canvas_height;
}

// Where, below a changed element, the scroll view holding it draws its bar.
const Placed* scroll_above(const std::vector<Placed>& all, const Placed& p) {
  for (std::size_t i = p.parent; i != Placed::npos; i = all[i].parent)
    if (all[i].element->kind() == ElementKind::scroll) return &all[i];
  return nullptr;
}

}  // namespace

void Renderer::draw(const Layout& layout, const Marks& marks) {
  paint(layout, marks, nullptr);
  whole_ = true;  // the next frame of draw_changes cannot know what this one changed
}

bool Renderer::stale(const SceneTree& tree, const Marks& marks) const {
  return whole_ || !keeps_pixels_ || tree.revision() != revision_ || !(marks == marks_) || tree.animating_in_view();
}

bool Renderer::draw_changes(const Layout& layout, const SceneTree& tree, const Marks& marks) {
  drawn_.clear();
  redrawn_ = {};
  redrawn_area_ = 0;
  moved_area_ = 0;
  if (!stale(tree, marks)) return false;
  own_fills_ = keeps_pixels_ ? kept_surface() : nullptr;
  if (whole_ || !keeps_pixels_) {
    begin_frame();
    paint(layout, marks, nullptr);
  } else {
    changes(layout, marks);
    if (!parts_.empty() || !moves_.empty()) {
      ++frame_;
      streamed_rows_ = 0;
      for (const Move& m : moves_) move_pixels(m);
      const std::size_t n = layout.placed().size();
      now_.assign(n, SDL_Rect{});
      painted_.assign(n, 0);
      std::vector<SDL_Rect> done;
      const SDL_Rect output{0, 0, view_.width, view_.height};
      find_occluders(layout, marks.pressed != nullptr ? marks.pressed : marks.hovered);
      // A changed text may reach further than its box said: then once more over all it reached.
      for (int pass = 0; pass < 3; ++pass) {
        for (const SDL_Rect& r : parts_) {
          if (std::any_of(done.begin(), done.end(), [&](const SDL_Rect& d) { return SDL_RectEquals(&d, &r); })) continue;
          paint(layout, marks, &r);
          done.push_back(r);
        }
        bool wider = false;
        for (std::size_t i = 0; i < now_.size(); ++i)
          if (changed_[i] && !SDL_RectEmpty(&now_[i]) &&
              std::none_of(parts_.begin(), parts_.end(), [&](const SDL_Rect& r) { return inside(cut(now_[i], output), r); })) {
            add_part(parts_, now_[i], output);
            wider = true;
          }
        if (!wider) break;
      }
      for (const SDL_Rect& r : done) {
        grow(redrawn_, r);
        redrawn_area_ += area(r);
      }
    }
  }
  revision_ = tree.revision();
  marks_ = marks;
  whole_ = false;
  remember(layout);
  end_frame();
  return !SDL_RectEmpty(&redrawn_) || moved_area_ > 0;
}

// The kept pixels of a scroll view's box, moved with its content; what moves in from
// outside the box is left for the parts drawn after.
void Renderer::move_pixels(const Move& m) {
  SDL_RenderFlush(sdl_);  // what is queued lands first
  SDL_Surface* s = kept_surface();
  if (s == nullptr) return;
  const SDL_Rect to = cut(m.box, shifted(m.box, m.dx, m.dy));
  if (SDL_RectEmpty(&to)) return;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  auto* pixels = static_cast<Uint8*>(s->pixels);
  std::vector<std::pair<int, int>> spans;  // of a row, left to right: from, to
  for (int k = 0; k < to.h; ++k) {
    const int y = m.dy > 0 ? to.y + to.h - 1 - k : to.y + k;  // rows in the order that reads each before it is written
    spans.assign(1, {to.x, to.x + to.w});
    for (const SDL_Rect& h : m.holes) {
      if (y < h.y || y >= h.y + h.h) continue;
      for (std::size_t j = spans.size(); j-- > 0;) {
        const auto [a, b] = spans[j];
        if (h.x >= b || h.x + h.w <= a) continue;
        spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(j));
        if (h.x + h.w < b) spans.insert(spans.begin() + static_cast<std::ptrdiff_t>(j), {h.x + h.w, b});
        if (a < h.x) spans.insert(spans.begin() + static_cast<std::ptrdiff_t>(j), {a, h.x});
      }
    }
    // Along a row, the pieces in the order that reads each before it is written, too.
    if (m.dx > 0) std::reverse(spans.begin(), spans.end());
    for (const auto& [a, b] : spans) {
      std::memmove(pixels + static_cast<std::ptrdiff_t>(y) * s->pitch + static_cast<std::ptrdiff_t>(a) * 4,
                   pixels + static_cast<std::ptrdiff_t>(y - m.dy) * s->pitch + static_cast<std::ptrdiff_t>(a - m.dx) * 4,
                   static_cast<std::size_t>(b - a) * 4);
      moved_area_ += static_cast<std::size_t>(b - a);
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// The window's own pixels, where the software renderer draws; null when they cannot be moved.
SDL_Surface* Renderer::kept_surface() const {
  SDL_Window* w = SDL_RenderGetWindow(sdl_);
  SDL_Surface* s = w != nullptr ? SDL_GetWindowSurface(w) : nullptr;
  if (s == nullptr || s->format->BytesPerPixel != 4 || s->w != view_.width || s->h != view_.height) return nullptr;
  return s;
}

SDL_Rect Renderer::expected(const Placed& p) const {
  const Element& e = *p.element;
  if (draws_nothing(e)) return {};  // what it holds is looked at one by one
  SDL_Rect box = pixel_box(p.rect.intersect(p.clip));
  if (p.rotation != 0 || (!e.text().empty() && e.kind() != ElementKind::panel && e.kind() != ElementKind::image)) {
    // A turned box or a text's rim reaches past the box; the pass after drawing catches the rest.
    // A text's rim is a twelfth of its size out: a quarter of its box's height is plenty.
    const int m = static_cast<int>(std::ceil((p.rotation != 0 ? std::max(p.rect.w, p.rect.h) * 0.5f : p.rect.h * 0.25f) * view_.scale)) + 2;
    box = pixel_box(p.clip);
    const SDL_Rect own = pixel_box(p.rect);
    const SDL_Rect out{own.x - m, own.y - m, own.w + 2 * m, own.h + 2 * m};
    if (!SDL_IntersectRect(&out, &box, &box)) return {};
  }
  return box;
}

SDL_Rect Renderer::bar_of(const Placed* view) const {
  if (view == nullptr || !view->shown) return {};
  // The strip along the far edge where scroll_bar draws, with a pixel to spare.
  const SDL_Rect box = pixel_box(view->rect.intersect(view->clip));
  const int bar = static_cast<int>(std::ceil(10 * view->scale.y * view_.scale)) + 2;
  return view->element->style().horizontal ? SDL_Rect{box.x, box.y + box.h - bar, box.w, bar}
                                           : SDL_Rect{box.x + box.w - bar, box.y, bar, box.h};
}

// Whether a scroll view's content moved by whole pixels and nothing else of the view changed,
// over an opaque ground of its own: then its kept pixels can move with the content.
bool Renderer::movable(const Placed& p, const Shown& was, int& dx, int& dy) const {
  const Element& e = *p.element;
  const Style& s = e.style();
  if (e.changed() > revision_ || !(was.rect == p.rect) || !(was.clip == p.clip) || was.alpha != p.alpha ||
      p.alpha < 1 || p.rotation != 0 || was.rotation != 0 || was.pose_scale != p.pose_scale)
    return false;
  if (!e.picture().empty() || s.outline || !s.fill || s.fill->a * e.tint().a < 1) return false;
  const float fx = (was.scrolled.x - p.scrolled.x) * view_.scale, fy = (was.scrolled.y - p.scrolled.y) * view_.scale;
  dx = static_cast<int>(std::lround(fx));
  dy = static_cast<int>(std::lround(fy));
  // Off the pixel grid (the tree is not snapped to this output), nothing can be moved as it is.
  if (std::abs(fx - static_cast<float>(dx)) > 0.01f || std::abs(fy - static_cast<float>(dy)) > 0.01f) return false;
  const SDL_Rect box = pixel_box(p.rect.intersect(p.clip));
  return (dx != 0 || dy != 0) && std::abs(dx) < box.w && std::abs(dy) < box.h;
}

void Renderer::changes(const Layout& layout, const Marks& marks) {
  const auto& all = layout.placed();
  before_.assign(all.size(), SDL_Rect{});
  changed_.assign(all.size(), 0);
  parts_.clear();
  moves_.clear();
  const SDL_Rect output{0, 0, view_.width, view_.height};
  auto dirty = [&](const SDL_Rect& r) { add_part(parts_, r, output); };
  start_ = 0;
  for (std::size_t i = 0; i < all.size(); i = all[i].end)
    if (hides_all_under(all[i])) start_ = i;
  auto marked = [&](const Element* e) {
    if (e == nullptr) return false;
    if ((e == marks.pressed) != (e == marks_.pressed)) return true;
    if ((e == marks.hovered) != (e == marks_.hovered)) return true;
    if ((e == marks.focused) != (e == marks_.focused)) return true;
    if ((e == marks.key_focus) != (e == marks_.key_focus)) return true;
    return e == marks.focused && marks.caret != marks_.caret;
  };
  // The last frame's entry of an element. The last frame is kept in layout order, so the next
  // entry is nearly always the one: a search only where the order changed.
  std::vector<std::pair<const Element*, std::size_t>> sorted;
  auto last = [&](const Element* e, std::size_t& cursor) -> const Shown* {
    if (cursor < shown_.size() && shown_[cursor].element == e) return &shown_[cursor++];
    if (sorted.empty()) {
      sorted.reserve(shown_.size());
      for (std::size_t k = 0; k < shown_.size(); ++k) sorted.emplace_back(shown_[k].element, k);
      std::sort(sorted.begin(), sorted.end());
    }
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), e, [](const auto& s, const Element* k) { return s.first < k; });
    if (it == sorted.end() || it->first != e) return nullptr;
    cursor = it->second + 1;
    return &shown_[it->second];
  };
  // Scroll views whose content moves as a block: their pixels are moved, not drawn again.
  const bool can_move = kept_surface() != nullptr;
  std::vector<char> scrolled_whole(all.size(), 0);  // scrolled otherwise: drawn again whole
  std::size_t views_at = 0, walk = 0;
  for (std::size_t i = start_; i < all.size(); ++i) {
    const Placed& p = all[i];
    if (!p.shown) continue;
    const Shown* was = last(p.element, views_at);  // every entry, so the walk keeps in step with the last frame
    if (p.element->kind() != ElementKind::scroll || was == nullptr || was->scrolled == p.scrolled) continue;
    int dx = 0, dy = 0;
    const bool nested = std::any_of(moves_.begin(), moves_.end(), [&](const Move& m) { return i < all[m.at].end; });
    if (can_move && !nested && movable(p, *was, dx, dy)) {
      moves_.push_back({i, pixel_box(p.rect.intersect(p.clip)), dx, dy, was->thumb});
    } else {
      scrolled_whole[i] = 1;
    }
  }
  // The move holding entry i as its content, if any.
  auto move_of = [&](std::size_t i) -> const Move* {
    for (const Move& m : moves_)
      if (i > m.at && i < all[m.at].end) return &m;
    return nullptr;
  };
  auto holds = [&](const Move& m, const Element* e) {
    for (const Element* at = e->parent(); at != nullptr; at = at->parent())
      if (at == all[m.at].element) return true;
    return false;
  };
  // Pixels that lay in a moved box but do not move with it (drawn over the view): where they
  // were and where the move took a copy of them.
  // `at`: the entry drawn so (under a view, or in it, is not over it), npos when not known.
  // They are drawn again once the move's holes are known (see below), but for those.
  std::vector<std::pair<SDL_Rect, std::size_t>> over;  // and the move they lie in
  auto dragged = [&](const SDL_Rect& px, std::size_t at) {
    for (std::size_t k = 0; k < moves_.size(); ++k) {
      const Move& m = moves_[k];
      if (at != Placed::npos && at < all[m.at].end) continue;
      const SDL_Rect in = cut(px, m.box);
      if (SDL_RectEmpty(&in)) continue;
      over.emplace_back(in, k);
      over.emplace_back(cut(shifted(in, m.dx, m.dy), m.box), k);
    }
  };
  // A flat fill over a moved box looks the same moved (the content under a veil moves as it
  // would): only its edges across the move and its round corners do not.
  auto dragged_flat = [&](const Placed& p, std::size_t at) {
    const SDL_FRect f = to_pixels(p.rect);
    const SDL_Rect fill = cut({static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)},
                              pixel_box(p.clip));
    const int r = corner_radius(f, std::as_const(*p.element).style().radius * p.scale.y * view_.scale) + 1;
    for (std::size_t k = 0; k < moves_.size(); ++k) {
      const Move& m = moves_[k];
      if (at < all[m.at].end || !overlaps(fill, m.box)) continue;
      auto edge = [&](const SDL_Rect& e) { over.emplace_back(cut(e, m.box), k); };
      // The pixels on one side of an edge that now hold what was on its other side.
      const int ax = std::abs(m.dx), ay = std::abs(m.dy), lx = std::min(0, m.dx), ly = std::min(0, m.dy);
      if (ax > 0) {
        edge({fill.x + lx, fill.y, ax, fill.h});
        edge({fill.x + fill.w + lx, fill.y, ax, fill.h});
      }
      if (ay > 0) {
        edge({fill.x, fill.y + ly, fill.w, ay});
        edge({fill.x, fill.y + fill.h + ly, fill.w, ay});
      }
      for (const int cx : {fill.x, fill.x + fill.w - r})
        for (const int cy : {fill.y, fill.y + fill.h - r}) {
          edge({cx, cy, r, r});
          edge({cx + m.dx, cy + m.dy, r, r});
        }
    }
  };
  auto flat = [](const Placed& p) {
    const Element& e = *p.element;
    const Style& s = e.style();
    return (e.kind() == ElementKind::panel || e.kind() == ElementKind::image) && e.picture().empty() && s.fill &&
           !s.outline && p.rotation == 0;
  };
  // An opaque fill over a moved box hides the content moving under it: what its box shows (the
  // fill, and all drawn over it) stays as it is, or is drawn again when it changed, and the move
  // leaves those pixels where they are: a hole in the move.
  auto hole = [&](const Placed& p, std::size_t at) {
    for (const SDL_Rect& cover : opaque_cover(p))
      for (Move& m : moves_) {
        const SDL_Rect in = at >= all[m.at].end ? cut(cover, m.box) : SDL_Rect{};
        if (!SDL_RectEmpty(&in) && m.holes.size() < 8) m.holes.push_back(in);
      }
  };
  std::vector<char> seen(shown_.size(), 0);
  // The focus ring reaches past its element (see focus_ring): 6 + 5 canvas units and its edge.
  auto ring = [&](const Rect& e) { return pixel_box({e.x - 12, e.y - 12, e.w + 24, e.h + 24}); };
  for (std::size_t i = start_; i < all.size(); ++i) {
    const Placed& p = all[i];
    if (!p.shown) continue;
    const Shown* was = last(p.element, walk);
    const Move* in = move_of(i);
    bool changed = was == nullptr || p.element->changed() > revision_ || marked(p.element) || scrolled_whole[i];
    if (was != nullptr) {
      seen[static_cast<std::size_t>(was - shown_.data())] = 1;
      if (in != nullptr) {
        // Where its old drawing lies now that the box moved, and whether it moved just as much.
        before_[i] = cut(shifted(was->pixels, in->dx, in->dy), in->box);
        const float k = view_.scale;
        const bool along = std::abs((p.rect.x - was->rect.x) * k - static_cast<float>(in->dx)) < 0.01f &&
                           std::abs((p.rect.y - was->rect.y) * k - static_cast<float>(in->dy)) < 0.01f &&
                           std::abs(p.rect.w - was->rect.w) < 1e-3f && std::abs(p.rect.h - was->rect.h) < 1e-3f &&
                           was->clip == p.clip && was->scrolled == p.scrolled;
        changed = changed || !along || was->alpha != p.alpha || was->rotation != p.rotation || was->pose_scale != p.pose_scale;
        // Drawn where it reaches into what comes into view.
        if (!changed) grow(before_[i], expected(p));
      } else {
        before_[i] = was->pixels;
        changed = changed || !(was->rect == p.rect) || !(was->clip == p.clip) || was->alpha != p.alpha ||
                  was->rotation != p.rotation || was->pose_scale != p.pose_scale;
        if (!moves_.empty()) {
          if (!changed && flat(p)) {
            dragged_flat(p, i);
          } else {
            dragged(was->pixels, i);
          }
          hole(p, i);
        }
      }
    }
    if (p.element == marks.key_focus || p.element == marks_.key_focus) {
      // The ring is drawn over everything, clipped to its element's clip.
      if (in == nullptr && was != nullptr) dragged(ring(was->rect), Placed::npos);
    }
    if (!changed) continue;
    changed_[i] = 1;
    dirty(before_[i]);
    dirty(expected(p));
    // Content that comes, goes or moves may change its scroll view's bar.
    if (was == nullptr || !(was->rect == p.rect)) dirty(bar_of(scroll_above(all, p)));
    if (p.element == marks.key_focus || p.element == marks_.key_focus) {
      dirty(ring(p.rect));
      if (was != nullptr) dirty(in != nullptr ? shifted(ring(was->rect), in->dx, in->dy) : ring(was->rect));
    }
  }
  for (std::size_t k = 0; k < shown_.size(); ++k) {
    if (seen[k]) continue;
    const Shown& gone = shown_[k];  // gone, hidden, or covered
    const Move* in = nullptr;
    for (const Move& m : moves_)
      if (holds(m, gone.element)) in = &m;
    dirty(in != nullptr ? cut(shifted(gone.pixels, in->dx, in->dy), in->box) : gone.pixels);
    if (in == nullptr) dragged(gone.pixels, Placed::npos);
    if (gone.element == marks_.key_focus) dirty(ring(gone.rect));
    for (const Element* e = gone.element->parent(); e != nullptr; e = e->parent())
      if (e->kind() == ElementKind::scroll) {
        dirty(bar_of(layout.find(*e)));
        break;
      }
  }
  // The keys' ring, drawn over everything, moves with an element in the box: over a hole too.
  for (Move& m : moves_)
    for (const Element* ringed : {marks.key_focus, marks_.key_focus})
      if (ringed != nullptr && holds(m, ringed)) m.holes.clear();
  // What lies over a moved box is drawn again but in its holes, which the move leaves as they are.
  std::vector<SDL_Rect> pieces;
  for (const auto& [r, k] : over) {
    pieces.assign(1, r);
    for (const SDL_Rect& h : moves_[k].holes) {
      const std::size_t n = pieces.size();
      for (std::size_t j = 0; j < n; ++j) take_out(pieces, j, h);
      std::erase_if(pieces, [](const SDL_Rect& q) { return SDL_RectEmpty(&q); });
    }
    for (const SDL_Rect& q : pieces) dirty(q);
  }
  // What comes into view, the view's round corners where they are and where the move took
  // a copy of them (its ground outside them does not move), and its bar.
  for (const Move& m : moves_) {
    const Placed& v = all[m.at];
    const SDL_Rect& b = m.box;
    if (m.dx < 0) dirty({b.x + b.w + m.dx, b.y, -m.dx, b.h});
    if (m.dx > 0) dirty({b.x, b.y, m.dx, b.h});
    if (m.dy < 0) dirty({b.x, b.y + b.h + m.dy, b.w, -m.dy});
    if (m.dy > 0) dirty({b.x, b.y, b.w, m.dy});
    const SDL_FRect px = to_pixels(v.rect);
    const int r = corner_radius(px, std::as_const(*v.element).style().radius * v.scale.y * view_.scale) + 1;
    if (r > 1) {
      const int x0 = static_cast<int>(px.x), y0 = static_cast<int>(px.y);
      const int x1 = static_cast<int>(px.x + px.w) - r, y1 = static_cast<int>(px.y + px.h) - r;
      for (const SDL_Rect c : {SDL_Rect{x0, y0, r, r}, SDL_Rect{x1, y0, r, r}, SDL_Rect{x0, y1, r, r}, SDL_Rect{x1, y1, r, r}}) {
        dirty(cut(c, b));
        dirty(cut(shifted(c, m.dx, m.dy), b));  // the copy the move took of it
      }
    }
    // The thumb where it was, where the move dragged it, and where it is: the rest of its
    // strip is content, moved.
    dirty(cut(m.thumb, b));
    dirty(cut(shifted(m.thumb, m.dx, m.dy), b));
    dirty(thumb_box(v));
  }
}

void Renderer::remember(const Layout& layout) {
  const auto& all = layout.placed();
  shown_.clear();
  for (std::size_t i = start_; i < all.size(); ++i) {
    const Placed& p = all[i];
    if (!p.shown) continue;
    const bool painted = i < painted_.size() && painted_[i];
    shown_.push_back({p.element, p.rect, p.clip, p.alpha, p.rotation, p.pose_scale,
                      painted ? now_[i] : i < before_.size() ? before_[i] : SDL_Rect{}, p.scrolled,
                      p.element->kind() == ElementKind::scroll ? thumb_box(p) : SDL_Rect{}});
  }
}

void Renderer::paint(const Layout& layout, const Marks& marks, const SDL_Rect* limit) {
  const auto& all = layout.placed();
  const bool whole = limit == nullptr;
  limit_ = whole ? SDL_Rect{0, 0, view_.width, view_.height} : *limit;
  if (whole) {
    // Parts add to what the frame's earlier parts drew; a whole frame starts afresh.
    redrawn_ = limit_;
    redrawn_area_ = area(limit_);
    drawn_.clear();
    now_.assign(all.size(), SDL_Rect{});
    painted_.assign(all.size(), 0);
    before_.assign(all.size(), SDL_Rect{});
    changed_.assign(all.size(), 1);
    // Only the front-most screen that paints the whole canvas, and what lies over it.
    start_ = 0;
    for (std::size_t i = 0; i < all.size(); i = all[i].end)
      if (hides_all_under(all[i])) start_ = i;
  }
  // In a part, the last entry whose own opaque fill covers all of it hides all drawn before it.
  const bool pressed = marks.pressed != nullptr;
  const Element* const marked_button = pressed ? marks.pressed : marks.hovered;
  const std::size_t from = whole ? start_ : first_shown();
  if (!whole) {
    // What was there goes: the bars and the ground, then everything that reaches in, in order.
    current_ = Placed::npos;
    element_clip_ = limit_;
    clip_.reset();
    SDL_RenderSetClipRect(sdl_, &limit_);
    if (from == start_) {
      fill_rect({static_cast<float>(limit_.x), static_cast<float>(limit_.y), static_cast<float>(limit_.w),
                 static_cast<float>(limit_.h)}, {0, 0, 0, 1});
      element_clip_ = limit_;
      fill_rect(to_pixels(canvas_rect), canvas_ground);
    }
  }
  auto wanted = [&](std::size_t i) {
    return whole || changed_[i] || overlaps(before_[i], limit_);
  };
  struct After {
    std::size_t end;
    std::size_t at;
  };
  std::vector<After> after;  // pressed looks and scroll bars, drawn once their subtree is done
  // The button held down, or else the one a mouse rests on, is marked on its own drawing or,
  // when it draws nothing itself, on its first child that does (its face).
  bool marked = false;  // the mark is placed
  auto finish = [&](std::size_t upto) {
    while (!after.empty() && after.back().end <= upto) {
      const Placed& b = all[after.back().at];
      current_ = after.back().at;
      clip_to(b.clip);
      if (b.element->kind() == ElementKind::scroll) {
        scroll_bar(b);
      } else {
        const Color veil = pressed ? button_pressed : button_hovered;
        fill(b.rect, faded(veil, b.alpha), std::as_const(*b.element).style().radius * b.scale.y * view_.scale, b.rotation);
      }
      after.pop_back();
    }
  };
  for (std::size_t i = start_; i < all.size();) {
    finish(i);
    const Placed& p = all[i];
    const Element& e = *p.element;
    const bool fill_area = p.parent != Placed::npos && all[p.parent].element->kind() == ElementKind::slider &&
                           e.name() == "Fill Area";
    if (!p.shown || p.alpha <= 0.004f || fill_area || (e.kind() == ElementKind::scroll && p.clip.intersect(p.rect).empty())) {
      i = p.end;  // not drawn, and neither is anything below it
      continue;
    }
    current_ = i;
    ++i;
    if (p.rect.empty() || p.clip.intersect(p.rect).empty()) continue;
    if (!wanted(current_) || (current_ < from && !changed_[current_])) {
      if (!painted_[current_]) now_[current_] = before_[current_];
      // A scroll view's bar goes over its content, which may be drawn.
      if (current_ < from && e.kind() == ElementKind::scroll && p.end > from) after.push_back({p.end, current_});
      continue;  // untouched by this pass, or hidden in it; what lies below it may still be drawn
    }
    if (!painted_[current_]) drawn_.push_back(&e);
    painted_[current_] = 1;
    clip_to(p.clip);

    const Style& s = e.style();
    const bool button = e.kind() == ElementKind::button;
    const float dim = look::idle_dim(all, p);
    const float radius = s.radius * p.scale.y * view_.scale;
    bool drawn = false;
    if (e.kind() == ElementKind::slider) {
      slider(p, layout, dim);
    } else if (e.kind() != ElementKind::text) {
      if (!e.picture().empty()) drawn = picture(p, e.picture(), shaded(e.tint(), dim), p.alpha, dim > 0);
      if (!drawn && s.fill) {
        fill(p.rect, shaded(faded(times(*s.fill, e.tint()), p.alpha), dim), radius, p.rotation);
        drawn = true;
      }
      if (e.kind() == ElementKind::input) {
        if (!drawn) fill(p.rect, faded(input_ground, p.alpha), radius, 0);
        outline(p.rect, faded(&e == marks.focused ? input_focus_edge : s.outline.value_or(input_edge), p.alpha), radius,
                3 * p.scale.y * view_.scale);
      } else if (s.outline) {
        outline(p.rect, shaded(faded(*s.outline, p.alpha), dim), radius, 3 * p.scale.y * view_.scale);
      }
    }
    const bool texted = e.kind() == ElementKind::text || button || e.kind() == ElementKind::input;
    const bool focused = &e == marks.focused;
    if (texted && (!e.drawn_text().empty() || focused))
      text(p, look::idle_text(e.text_color(), dim), e.kind() == ElementKind::input, focused && marks.caret);
    const bool face = !marked && drawn && marked_button != nullptr && (pressed || dim <= 0) &&
                      (&e == marked_button || (p.parent != Placed::npos && all[p.parent].element == marked_button));
    if (face) {
      marked = true;
      if (!e.picture().empty()) {
        // Drawn again over itself, so the mark follows the picture's shape.
        if (pressed) picture(p, e.picture(), button_pressed, p.alpha, dim > 0);
        else picture(p, e.picture(), button_hovered_glow, p.alpha, false, true);
      }
    }
    if ((face && e.picture().empty()) || e.kind() == ElementKind::scroll) after.push_back({p.end, current_});
  }
  finish(all.size());
  current_ = Placed::npos;
  if (marks.key_focus != nullptr) focus_ring(layout, *marks.key_focus);
}

// Over everything, so no picture hides it: a dark rim outside a bright one, seen on any ground.
void Renderer::focus_ring(const Layout& layout, const Element& e) {
  const Placed* p = layout.find(e);
  if (p == nullptr || !p->shown || p->rect.empty()) return;
  clip_to(p->clip);
  constexpr float gap = 6, rim = 5;  // canvas units outside the element
  const float px = view_.scale, radius = (e.style().radius * p->scale.y + gap) * px;
  const Rect inner{p->rect.x - gap, p->rect.y - gap, p->rect.w + 2 * gap, p->rect.h + 2 * gap};
  const Rect outer{inner.x - rim, inner.y - rim, inner.w + 2 * rim, inner.h + 2 * rim};
  outline(outer, focus_rim, radius + rim * px, 4 * px);
  outline(inner, focus_edge, radius, 6 * px);
}

bool Renderer::save_png(const std::string& path, std::string& error, const std::vector<std::string>& never) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
  clip_.reset();
  bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (!ok) error = SDL_GetError();
  // Written beside the target and moved over it, so a reader never sees half a file.
  if (ok)
    ok = write_new_or_regular(path, never, [s](int fd, std::string& why) { return write_png(s, fd, why); }, error);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace arena::desktop
