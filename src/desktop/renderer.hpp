// Draws the laid-out scene tree with SDL2: panels, pictures, texts, sliders,
// buttons, input fields and scroll views, on the 16:9 design canvas fitted and
// letterboxed into whatever the window's size is.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/picture_cache.hpp"
#include "platform/layout.hpp"

namespace arena::desktop {

// The DejaVu font files (Latin, Cyrillic and Turkish in one family).
struct FontFiles {
  std::string regular, bold;
};

// Looks for DejaVuSans.ttf and DejaVuSans-Bold.ttf in the usual font folders
// (and $ARENA_FONT_DIR first, when set); nullopt with `error` saying where it looked.
std::optional<FontFiles> find_fonts(std::string& error);

// The game's own icon, its box, as a new surface of size x size pixels (the caller frees it): on
// the window, and drawn at build time for the desktop's menus.
SDL_Surface* draw_game_icon(int size);
// The same, read from `cache` when it has it and kept there when painted (null: always painted):
// its probe held some 5 MB for a moment at every start.
SDL_Surface* game_icon(int size, PictureCache* cache);

// The fonts by pixel size, one face per weight. As a text measure its sizes are pixels. TTF_Init
// must have run before, and TTF_Quit may only run after it is gone.
class Fonts final : public TextMeasure {
 public:
  explicit Fonts(FontFiles files);
  ~Fonts() override;
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  const FontFiles& files() const { return files_; }
  // The font of the weight at the size, null only when the file cannot be read. The sizes share
  // one font per weight: the next call may resize what this one gave.
  TTF_Font* get(int pixels, bool bold) const;
  struct Metrics {
    int line_skip = 0, height = 0;
  };
  std::optional<Metrics> metrics(int pixels, bool bold) const;  // kept, so a drawn text resizes nothing
  TTF_Font* caption() const;                   // a font of its own for the picture painter, which may resize it
  float width(std::string_view line, float size, bool bold) const override;
  float line_height(float size, bool bold) const override;

  // The widths measured at earlier starts, taken as measured: a start fits its texts
  // without shaping them. `remembered` gives all it knows (only those this run used once
  // they grow many); `remember` ignores bytes it cannot read.
  void remember(std::string_view bytes);
  bool measured_anew() const { return measured_anew_; }
  std::string remembered() const;
  // What the widths depend on besides the texts: the font files and the text libraries.
  std::string measure_version() const;

 private:
  struct Width {
    float width = 0;
    bool used = false;
  };
  FontFiles files_;
  mutable std::unordered_map<std::string, Width> widths_;  // by size, weight and line
  mutable bool measured_anew_ = false;
  struct Face {
    TTF_Font* font = nullptr;
    int pixels = 0;  // the size it is set to
    bool failed = false;
  };
  mutable std::array<Face, 2> faces_;  // regular, bold
  mutable std::map<std::pair<int, bool>, Metrics> metrics_;
  mutable TTF_Font* caption_ = nullptr;
};

// Where the canvas sits in the output: design units to pixels and back.
struct Viewport {
  float scale = 1;       // pixels per design unit
  float x = 0, y = 0;    // the canvas's top left, in pixels
  int width = 0, height = 0;  // the whole output, in pixels
  static Viewport fit(int output_width, int output_height);
  Vec2 to_canvas(float px, float py) const { return {(px - x) / scale, (py - y) / scale}; }
};

class Renderer {
 public:
  Renderer(SDL_Renderer* sdl, const Fonts& fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Pictures are read from there when it has them, and kept there once painted; null: always painted.
  void keep_pictures_in(PictureCache* cache) { disk_ = cache; }

  // The output's pixel size changed (a resize, fullscreen).
  void resize();
  const Viewport& viewport() const { return view_; }

  // What the input side wants shown on top of the tree's own state.
  struct Marks {
    const Element* pressed = nullptr;  // the pointer is down on this button
    const Element* hovered = nullptr;  // a mouse pointer rests on this button
    const Element* focused = nullptr;  // typing goes into this input field
    const Element* key_focus = nullptr; // keys and the gamepad act on this one: ringed
    bool caret = false;                // the caret's blink is on
    friend bool operator==(const Marks&, const Marks&) = default;
  };

  void begin_frame();  // letterbox bars and the canvas ground
  void draw(const Layout& layout, const Marks& marks);
  void end_frame();    // drops cached textures that went unused for a while

  // A whole frame of its own, or, where the output keeps its pixels between frames (SDL's
  // software renderer does), only the part that changed since the last frame drawn here.
  // Nothing at all when nothing changed: false, and there is nothing new to present.
  bool draw_changes(const Layout& layout, const SceneTree& tree, const Marks& marks);
  // Whether the tree, the marks or the output changed since the last frame drawn here, or
  // an animation plays in view.
  bool stale(const SceneTree& tree, const Marks& marks) const;
  // The output lost what it showed (uncovered, restored): the next frame is drawn whole.
  void invalidate() { whole_ = true; }

  // What the last frame drew: the elements, in drawing order, and the pixels it drew over
  // (the whole output, a part of it, or nothing).
  const std::vector<const Element*>& drawn() const { return drawn_; }
  SDL_Rect redrawn() const { return redrawn_; }  // the box around every part drawn
  std::size_t redrawn_area() const { return redrawn_area_; }  // the pixels of the parts drawn, added up
  std::size_t moved_area() const { return moved_area_; }  // kept pixels moved with a scroll view's content

  // The output as it stands, written as a PNG to a new file or over a regular file the
  // player may write, never over one of `never` (the profile's files); false with `error`.
  bool save_png(const std::string& path, std::string& error, const std::vector<std::string>& never = {});

  std::size_t cached_textures() const { return pictures_.size() + texts_.size() + shapes_.size(); }
  std::size_t cached_bytes() const { return bytes_; }  // what the cached textures hold, 4 bytes a pixel
  std::size_t most_cached_bytes() const { return most_bytes_; }  // the most they held at any moment
  // What the cached textures may hold beyond those of the frame being drawn: half a window. Kept
  // whole, every number of a count-up and every screen left stayed until a larger budget filled,
  // most of the memory after a few boxes; one dropped is read back from the picture cache, or
  // drawn again, when it is next shown.
  std::size_t texture_budget() const;
  std::size_t streamed_rows() const { return streamed_rows_; }  // backdrop rows read from the cache, last frame
  std::size_t painted_whole() const { return painted_whole_; }  // pictures painted into a surface of their own size

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t used = 0;
    bool opaque = false;  // every pixel fully covered: copied without blending
    PictureCache::Rows rows;  // a backdrop read from the cache a strip at a time, with no texture
  };
  struct Fit {
    FittedText text;
    std::uint64_t used = 0;
  };

  // An element as the last frame drew it, to tell what changed since.
  struct Shown {
    const Element* element = nullptr;
    Rect rect, clip;
    float alpha = 1, rotation = 0, pose_scale = 1;
    SDL_Rect pixels{};  // every pixel it drew, its pressed look and scroll bar included
    Vec2 scrolled{};    // a scroll view's content offset, canvas units
    SDL_Rect thumb{};   // a scroll view's: the pixels of its bar's thumb
  };
  // A scroll view whose kept pixels move with its content this frame.
  struct Move {
    std::size_t at;  // its entry in the layout
    SDL_Rect box;    // its pixels that its content is clipped to
    int dx, dy;      // how far the content moved, pixels
    SDL_Rect thumb;  // its bar's thumb in the last frame
    std::vector<SDL_Rect> holes{};  // pixels over it that stay as they are
  };

  SDL_FRect to_pixels(const Rect& r) const;
  SDL_Rect pixel_box(const Rect& r) const;
  void paint(const Layout& layout, const Marks& marks, const SDL_Rect* limit);
  void changes(const Layout& layout, const Marks& marks);
  bool movable(const Placed& p, const Shown& was, int& dx, int& dy) const;
  void move_pixels(const Move& m);
  SDL_Surface* kept_surface() const;
  SDL_Rect expected(const Placed& p) const;
  SDL_Rect bar_of(const Placed* view) const;
  void remember(const Layout& layout);
  void mark(const SDL_FRect& px, float rotation);
  Cached* outlined_texture(const std::string& line, int pixels, bool bold, Color fill, Color rim, int radius);
  void clip_to(const Rect& clip);
  void fill_rect(const SDL_FRect& px, Color c);
  void own_fill(const SDL_FRect& px, Color c);
  bool own_clip(SDL_Rect& r) const;
  bool own_blend(Cached& c, const SDL_FRect& dst, Color color, const SDL_Rect* src);
  void corners(const SDL_FRect& px, int radius, int thickness, Color c);
  int corner_radius(const SDL_FRect& px, float radius) const;
  std::array<SDL_Rect, 2> opaque_cover(const Placed& p) const;
  void find_occluders(const Layout& layout, const Element* marked_button);
  std::size_t first_shown() const;
  void fill(const Rect& r, Color c, float radius, float rotation);
  void outline(const Rect& r, Color c, float radius, float thickness);
  void fill_part(const Rect& r, Color c, float radius, float fraction);
  bool picture(const Placed& p, const std::string& name, Color tint, float alpha, bool grey = false, bool add = false);
  void text(const Placed& p, Color color, bool is_input, bool caret);
  void slider(const Placed& p, const Layout& layout, float dim);
  void scroll_bar(const Placed& p);
  static Rect thumb(const Placed& p);  // empty when the content fits
  SDL_Rect thumb_box(const Placed& p) const;
  bool from_disk(Cached& c, const std::string& key, int w, int h);
  std::string text_key(const std::string& key, Uint32 format);
  bool text_from_disk(Cached& c, const std::string& key, Uint32 format);
  Cached* adopt_kept(Cached& c, const std::string& key, SDL_Surface* s);
  bool make_picture(Cached& c, const std::string& key, const std::string& name, int w, int h, bool grey, bool by_rows);
  bool stream(Cached& c, const SDL_FRect& dst, Color color);
  SDL_Texture* readable(Uint32 format, int w, int h, const void* pixels, int pitch);
  Cached* adopt(Cached& c, SDL_Surface* s);  // a surface made into c's texture, counted, and freed
  // Room for `more` bytes of textures within the budget: those the frame being drawn has not
  // used are dropped, the longest unused first. Called before each new texture is made, so
  // the cache never holds the screen left and the new one at once.
  void make_room(std::size_t more);
  void drop(Cached& c);
  void count(const Cached& c);  // a new texture's bytes
  void focus_ring(const Layout& layout, const Element& e);
  Cached* shape(int w, int h, int radius, int thickness);
  Cached* text_texture(const std::string& line, int pixels, bool bold);
  void copy(Cached& c, const SDL_FRect& dst, Color color, float rotation, const SDL_Rect* src = nullptr);

  SDL_Renderer* sdl_;
  const Fonts& fonts_;
  Viewport view_;
  std::uint64_t frame_ = 0;
  std::optional<SDL_Rect> clip_;
  std::unordered_map<std::string, Cached> pictures_;
  std::unordered_map<std::string, Cached> texts_;
  std::unordered_map<std::uint64_t, Cached> shapes_;
  std::unordered_map<std::string, Fit> fits_;
  std::size_t bytes_ = 0, most_bytes_ = 0;
  PictureCache* disk_ = nullptr;
  SDL_Texture* strip_ = nullptr;      // the rows of a streamed backdrop pass through it
  std::size_t streamed_rows_ = 0;
  std::size_t painted_whole_ = 0;
  std::string text_version_;          // the fonts and text libraries, for the texts kept on disk

  bool keeps_pixels_ = false;         // what was presented is still there to draw over
  SDL_Surface* own_fills_ = nullptr;  // the window's pixels, where opaque fills are written directly
  bool whole_ = true;                 // the next frame is drawn whole
  std::uint64_t revision_ = 0;        // of the tree at the last frame drawn by draw_changes
  Marks marks_;
  std::vector<Shown> shown_;          // in layout order
  std::size_t start_ = 0;             // the first entry drawn: the front-most opaque screen's
  std::vector<SDL_Rect> before_;      // per laid-out entry: its pixels in the last frame
  std::vector<SDL_Rect> now_;         // per laid-out entry: its pixels in this one
  std::vector<char> changed_;         // per laid-out entry: it must be drawn again
  std::vector<char> painted_;         // per laid-out entry: drawn in this pass
  std::size_t current_ = 0;           // the entry being drawn
  SDL_Rect element_clip_{};           // where the entry may draw, before the limit below
  SDL_Rect limit_{};                  // the part of the output this pass draws
  std::vector<SDL_Rect> parts_;       // what this frame draws again
  std::vector<Move> moves_;
  struct Occluder {
    std::size_t at;                // its entry in the layout
    std::array<SDL_Rect, 2> cover;  // the pixels its fill paints fully
  };
  std::vector<Occluder> occluders_;  // this frame's, in layout order
  std::vector<const Element*> drawn_;
  SDL_Rect redrawn_{};
  std::size_t redrawn_area_ = 0, moved_area_ = 0;
};

}  // namespace arena::desktop
