// The design checker: reads what is shown the way a player at 1280 x 720 would.
// Besides check_layout's rules (nothing off the canvas, every text fits), every
// shown text must stand out from what is drawn under it, and none may be drawn
// too small to read once fitted into its box.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/layout.hpp"

namespace arena {

// How the renderer draws what the checker reads; both sides use these.
namespace look {
inline constexpr Color canvas_ground{10 / 255.f, 12 / 255.f, 24 / 255.f, 1};
inline constexpr float disabled_dim = 0.5f;  // a button that cannot be pressed, and its text
inline constexpr float on_disabled_dim = 0.8f;  // what lies on it: its label, price and icons
inline constexpr Color input_ground{0.06f, 0.07f, 0.13f, 1};
// A button that cannot act, with everything drawn on it (its price, its icons), goes grey
// and darker, so a player tells it from a live one at a glance: `idle` is the grey of the
// colour's lightness times `dim`, and a `dim` of 0 leaves the colour as it is.
Color idle(Color c, float dim);
// A text on such a button: a light one goes grey as dark as `dim` says, a dark one (on a
// bright button, whose face goes mid-grey) turns light grey, so it still stands out from the face.
Color idle_text(Color c, float dim);
// The dim for the element at `p`: disabled_dim on a button that cannot act, on_disabled_dim
// on what lies on one, 0 elsewhere. A button cannot act when it is not interactable or not
// enabled, or when it wears a blue sprite ("upgrade/blue"), which the game puts on a button
// that has nothing to do yet; a press still reaches that one.
float idle_dim(const std::vector<Placed>& all, const Placed& p);
bool idle_picture(std::string_view picture);
}  // namespace look

// The contrast ratio of two opaque colours as WCAG 2 defines it: (L1 + 0.05) / (L2 + 0.05)
// of their relative luminances, from 1 (the same) to 21 (black on white).
float contrast_ratio(Color a, Color b);
float relative_luminance(Color c);

struct DesignRules {
  float screen_height = 720;        // pixels the 1080 design units are drawn on
  float min_text_px = 14;           // smallest text size, in pixels of that screen
  float min_contrast = 4.5f;        // text against what is under it
  float large_text_px = 24;         // from this size on ...
  float min_contrast_large = 3.0f;  // ... this ratio is enough
  float hidden_contrast = 1.2f;     // a text under a cover stands out by less than this; up to
                                    // min_contrast_large it shows through half hidden
};

struct DesignCheck {
  const TextMeasure* measure = nullptr;  // without one, texts are neither fitted nor sized
  DesignRules rules;
  // The text an element shows: by default its own. A language table's translation
  // goes here to check the screens in that language.
  std::function<std::string(const Element&)> text_of;
  // The colour (and coverage, as alpha) a picture placed over `placed` shows at a
  // canvas point. Without it, a text over a picture is not judged: it sits on art
  // the game library cannot see.
  std::function<std::optional<Color>(std::string_view picture, const Rect& placed, Vec2 point)> picture_colour;
  // Checking a language other than the design's: the English the same element shows
  // (nullopt: nothing to compare), and whether a text may read as that English (a name,
  // a number, a word the language writes the same). A shown text equal to its English
  // that may not stay so is reported as left in English.
  std::function<std::optional<std::string>(const Element&)> english_of;
  std::function<bool(const Element&, std::string_view text)> may_stay_english;
};

// Problems of what is shown now, one line each, naming the element's path:
// check_layout's, then texts too small or too faint against the fill, panel or
// bar under them (the message gives both colours and the ratio), texts that still
// read under a cover with words of its own, texts drawn over texts, texts cut by what
// lies over part of them, and, in another language, texts left in English.
std::vector<std::string> check_design(const SceneTree& tree, const DesignCheck& check);

// The covers a screen may bring up over what `root` shows now: elements hidden under a
// shown parent, drawn with a fill or a picture, that would lie over a shown text drawn
// before them (a SOLD OUT over an offer, a TAKEN over the day's box); a modal veil behind
// a dialog is not one. Their parents' own state decides when they come; the checks read
// each of them shown.
std::vector<Element*> hidden_covers(const SceneTree& tree, const Element& root);

// "#RRGGBB".
std::string hex(Color c);

}  // namespace arena
