// The catalogue of picture names: what each name asks for, and the one entry
// point that draws it or the fallback tile.
#include "art/pictures.hpp"

#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "art/badges.hpp"
#include "art/characters.hpp"
#include "art/figure.hpp"
#include "art/items.hpp"
#include "art/scenery.hpp"
#include "core/roster.hpp"

namespace arena::desktop {
namespace {

using namespace art;

// ---------------------------------------------------------------- names

enum class Kind {
  // From here down to `skin`, a kind goes with a roster index in `Request::character`. The order
  // of the values is free, because parse and draw_request refer to them by name.
  icon,
  portrait,
  blue,
  simple,
  locked,
  skin,
  box,
  coins,
  gems,
  star,
  star_lit,
  power,
  rank,
  trophy,
  background,
  reward,
  upgrade_green,
  upgrade_blue,
  pass_marker,
  lock,
  road_line,
  road_line_lit,
  road_reward,
  road_reward_active,
  road_reward_big,
  road_done,
  pass_slot,
  pass_slot_active,
  pass_midline_full,
  pass_midline_half,
  pass_icon,
  pass_icon_earned,
  pass_points,
  versus,
  other_game,
  shadow,
  backdrop_wait,
  backdrop_shop
};

// `character` stays -1 unless the kind is drawn per character, and `number` holds the skin's or
// the crate's digit. `rest` is a view into the name given to parse, so a request must not outlive
// that name.
struct Request {
  Kind kind;
  int character = -1;
  int number = 0;
  std::string_view rest;
};

// Tries whole names first, then prefixes. An empty result means the name is unknown, which paint
// turns into the fallback tile and is_known_picture into false.
std::optional<Request> parse(std::string_view name) {
  static constexpr std::pair<std::string_view, Kind> plain[] = {
      {"coins", Kind::coins},
      {"gems", Kind::gems},
      {"star", Kind::star},
      {"star/yellow", Kind::star_lit},
      {"power", Kind::power},
      {"rank", Kind::rank},
      {"trophy", Kind::trophy},
      {"upgrade/green", Kind::upgrade_green},
      {"upgrade/blue", Kind::upgrade_blue},
      {"pass_marker", Kind::pass_marker},
      {"lock", Kind::lock},
      {"road/line", Kind::road_line},
      {"road/line/lit", Kind::road_line_lit},
      {"road/reward", Kind::road_reward},
      {"road/reward/active", Kind::road_reward_active},
      {"road/reward/big", Kind::road_reward_big},
      {"road/done", Kind::road_done},
      {"pass/slot", Kind::pass_slot},
      {"pass/slot/active", Kind::pass_slot_active},
      {"pass/midline", Kind::road_line},
      {"pass/midline/full", Kind::pass_midline_full},
      {"pass/midline/half", Kind::pass_midline_half},
      {"pass/icon", Kind::pass_icon},
      {"pass/icon/earned", Kind::pass_icon_earned},
      {"pass_points", Kind::pass_points},
      {"vs", Kind::versus},
      {"other_game", Kind::other_game},
      {"shadow", Kind::shadow},
      {"backdrop/wait", Kind::backdrop_wait},
      {"backdrop/shop", Kind::backdrop_shop},
  };
  // The whole name must be equal, so "road/line" cannot catch "road/line/lit" and the order of the
  // table does not matter.
  for (const auto& [key, kind] : plain)
    if (name == key) return Request{kind, -1, 0, {}};
  static constexpr std::pair<std::string_view, Kind> per_character[] = {
      {"icon/", Kind::icon},     {"portrait/", Kind::portrait}, {"blue/", Kind::blue},
      {"simple/", Kind::simple}, {"locked/", Kind::locked},
  };
  for (const auto& [prefix, kind] : per_character)
    if (name.starts_with(prefix)) {
      // All text after the prefix is the id, blanks and dots included. Once a prefix has matched,
      // an id missing from the roster ends the search.
      const auto index = find_index(name.substr(prefix.size()));
      if (!index) return std::nullopt;
      return Request{kind, *index, 0, {}};
    }
  if (name.starts_with("skin/")) {
    const std::string_view rest = name.substr(5);
    // Splitting at the last slash keeps any earlier slash in the id: "skin/Oz Mandro/3" gives the
    // id "Oz Mandro" and the number "3".
    const auto slash = rest.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view number = rest.substr(slash + 1);
    const auto index = find_index(rest.substr(0, slash));
    // Exactly one digit is accepted, so "12" or nothing after the slash is refused. The size is
    // tested before `number[0]` is read, as the view may be empty.
    if (!index || number.size() != 1 || number[0] < '0' || number[0] > '9') return std::nullopt;
    return Request{Kind::skin, *index, number[0] - '0', {}};
  }
  if (name.starts_with("box/")) {
    const std::string_view number = name.substr(4);
    // The upper bound matches the five kinds draw_box takes, 0 to 4; a new crate needs both
    // changed.
    if (number.size() != 1 || number[0] < '0' || number[0] > '4') return std::nullopt;
    return Request{Kind::box, -1, number[0] - '0', {}};
  }
  // Only an empty remainder is refused here. Any other text counts as a known picture and reaches
  // draw_background or draw_reward unchecked.
  for (const auto& [prefix, kind] : {std::pair{std::string_view("background/"), Kind::background},
                                     std::pair{std::string_view("reward/"), Kind::reward}})
    if (name.starts_with(prefix) && name.size() > prefix.size())
      return Request{kind, -1, 0, name.substr(prefix.size())};
  return std::nullopt;
}

// The switch has no default, so a new Kind without a case here would leave the canvas blank. Cases
// given `sq` draw in the centred square, while those given only `cv` get the whole canvas.
void draw_request(Canvas& cv, const Request& r) {
  const View sq = square_view(cv);
  switch (r.kind) {
    case Kind::icon:
      draw_icon(cv, look_of(r.character, 0));
      break;
    case Kind::portrait:
      draw_portrait(cv, look_of(r.character, 0));
      break;
    case Kind::blue:
      draw_blue(cv, look_of(r.character, 0));
      break;
    case Kind::simple:
      draw_simple(cv, look_of(r.character, 0));
      break;
    case Kind::locked:
      draw_locked(cv, look_of(r.character, 0));
      break;
    case Kind::skin:
      // Same drawing as a portrait, so number 0 gives the same picture as "portrait/" with that
      // id.
      draw_portrait(cv, look_of(r.character, r.number));
      break;  // the skin's look
    case Kind::box:
      draw_box(cv, sq, r.number);
      break;
    case Kind::coins:
      draw_coin(cv, sq);
      break;
    case Kind::gems:
      draw_gem(cv, sq);
      break;
    case Kind::star:
      draw_star(cv, sq, false);
      break;
    case Kind::star_lit:
      draw_star(cv, sq, true);
      break;
    case Kind::power:
      draw_power(cv, sq);
      break;
    case Kind::rank:
      // A rank badge grows with its digits: past square, the shield widens.
      if (cv.width() > cv.height()) {
        const float h = static_cast<float>(cv.height());
        // The view starts at the left edge instead of being centred, and the extra width is
        // counted in heights: a 150 x 100 canvas gives scale 100 and `wider` 0.5.
        draw_rank(cv, {0, 0, h}, static_cast<float>(cv.width()) / h - 1);
      } else {
        draw_rank(cv, sq);
      }
      break;
    case Kind::trophy:
      draw_trophy(cv, sq);
      break;
    case Kind::background:
      draw_background(cv, r.rest);
      break;
    case Kind::reward:
      draw_reward(cv, r.rest);
      break;
    case Kind::upgrade_green:
      draw_button(cv, {0.30f, 0.85f, 0.25f});
      break;
    case Kind::upgrade_blue:
      draw_button(cv, {0.27f, 0.33f, 0.45f}, false);
      break;
    case Kind::pass_marker:
      draw_pass_marker(cv);
      break;
    case Kind::lock:
      draw_padlock(cv, square_view(cv), {0.5f, 0.5f}, 3.2f);
      break;
    case Kind::road_line:
      // "pass/midline" arrives here too, since parse gives it the road line's kind.
      draw_track_line(cv, Line::unlit);
      break;
    case Kind::road_line_lit:
    case Kind::pass_midline_full:
      draw_track_line(cv, Line::lit);
      break;
    case Kind::pass_midline_half:
      draw_track_line(cv, Line::half);
      break;
    case Kind::road_reward:
    case Kind::pass_slot:
      draw_frame(cv, Frame::inactive);
      break;
    case Kind::road_reward_active:
    case Kind::pass_slot_active:
      draw_frame(cv, Frame::active);
      break;
    case Kind::road_reward_big:
      draw_frame(cv, Frame::big);
      break;
    case Kind::road_done:
      draw_done(cv, sq);
      break;
    case Kind::pass_icon:
      draw_pass_ticket(cv, sq, false);
      break;
    case Kind::pass_icon_earned:
      draw_pass_ticket(cv, sq, true);
      break;
    case Kind::pass_points:
      draw_pass_points(cv, sq);
      break;
    case Kind::versus:
      draw_versus(cv, sq);
      break;
    case Kind::other_game:
      draw_other_game(cv);
      break;
    case Kind::shadow:
      draw_shadow(cv);
      break;
    case Kind::backdrop_wait:
      draw_backdrop(cv, false);
      break;
    case Kind::backdrop_shop:
      draw_backdrop(cv, true);
      break;
  }
}

// The font goes only to the fallback tile; draw_request never receives it.
void paint(Canvas& cv, std::string_view name, TTF_Font* caption_font) {
  if (const auto request = parse(name))
    draw_request(cv, *request);
  else
    draw_fallback(cv, name, caption_font);
}

}  // namespace

SDL_Surface* draw_picture(std::string_view name, int width, int height, TTF_Font* caption_font) {
  // Handled before painting, because PaintedPicture stays unpainted for such sizes and would give
  // null instead of the promised 1 x 1 surface.
  if (width <= 0 || height <= 0) {
    SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (blank != nullptr) std::memset(blank->pixels, 0, static_cast<std::size_t>(blank->pitch));
    return blank;
  }
  try {
    // The temporary's canvas is gone after this statement, but the surface has its own copy of the
    // pixels. The constructor handles its own memory failures; the handlers below are for
    // surface(), where row8 may still allocate its stretch tables and scratch row.
    return PaintedPicture(name, width, height, caption_font).surface();
  } catch (const std::bad_alloc&) {
    return nullptr;  // a size beyond memory
  } catch (const std::length_error&) {
    return nullptr;
  }
}

// Canvas allocates its pixels at the first stroke, so running out of memory shows up inside paint
// rather than at make_unique. The try therefore spans both.
PaintedPicture::PaintedPicture(std::string_view name, int width, int height, TTF_Font* caption) {
  if (width <= 0 || height <= 0) return;
  try {
    auto cv = std::make_unique<Canvas>(width, height);
    paint(*cv, name, caption);
    // Handed over only after paint has finished, so a failure halfway leaves `canvas_` null and
    // painted() false, never a half-drawn picture.
    canvas_ = std::move(cv);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}

// Defined here because the header only forward-declares Canvas, and unique_ptr needs the complete
// type to delete it.
PaintedPicture::~PaintedPicture() = default;

// Call only when painted() is true, with y from 0 to height - 1: neither is checked. Although
// const, row8 fills caches inside the canvas, so two threads must not read rows of one picture at
// once.
void PaintedPicture::row(int y, std::uint8_t* rgba) const { canvas_->row8(y, rgba); }

// Each call makes a new surface that the caller frees. Null can also mean that SDL could not
// create it.
SDL_Surface* PaintedPicture::surface() const { return canvas_ != nullptr ? canvas_->to_surface() : nullptr; }

// Parses without drawing, so it agrees with paint on which names get the fallback tile.
bool is_known_picture(std::string_view name) { return parse(name).has_value(); }

}  // namespace arena::desktop
