/*
 * Builds small scenes and checks which readability problems are reported for them: weak contrast,
 * text too small at 1280 x 720, words left in English, and text cut or half hidden by what lies
 * over it. The scene helpers fill a SceneTree, and check adds a fixed text measure and returns the
 * problems as strings. Later children are drawn over earlier ones, so the order of the add calls
 * is part of a scene. Hooks on DesignCheck supply what the tree does not hold, such as picture
 * colours, translations and their English.
 */
#include "platform/design_check.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using arena::Color;
using arena::DesignCheck;
using arena::Element;
using arena::ElementKind;
using arena::SceneTree;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Every character half an em wide, lines one em high.
class FixedMeasure final : public arena::TextMeasure {
 public:
  // Counting letters, not bytes, keeps widths easy to work out: "PLAY" at size 30 is 4 * 0.5 * 30
  // = 60 units.
  float width(std::string_view line, float size, bool) const override {
    return 0.5f * size * static_cast<float>(arena::utf8_length(line));
  }
  float line_height(float size, bool) const override { return size; }
};

// As the screen files write it: [x, y, w, h] from the parent's top left, y down.
Element& add(Element& parent, const char* name, ElementKind kind, float x, float y, float w, float h) {
  Element& e = parent.add_child(std::make_unique<Element>(name, kind));
  // y is negated because local positions run y up. Anchor and pivot are left as a new Element has
  // them, so the top-left reading rests on those defaults.
  e.set_local_position({x, -y, 0});
  e.set_size(w, h);
  return e;
}

Element& add_root(SceneTree& tree, const char* name) {
  Element& r = tree.add_root(std::make_unique<Element>(name, ElementKind::panel));
  r.set_size(1920, 1080);
  return r;
}

Element& label(Element& parent, const char* text, Color colour, float size) {
  // The parent's size is read once, here, so the parent must be sized before it is labelled.
  Element& t = add(parent, "label", ElementKind::text, 0, 0, parent.size().x, parent.size().y);
  t.set_text(text);
  t.set_text_color(colour);
  t.style().font_size = size;
  return t;
}

constexpr Color white{1, 1, 1, 1}, navy{0.09f, 0.11f, 0.2f, 1}, green{0, 1, 0, 1};

// The copy lets a test fill in just the hooks it is about. The measure is held by address, which
// the static object keeps valid.
std::vector<std::string> check(const SceneTree& tree, const DesignCheck& with = {}) {
  static const FixedMeasure measure;
  DesignCheck c = with;
  c.measure = &measure;
  return arena::check_design(tree, c);
}

// The ratio is (lighter + 0.05) / (darker + 0.05) over relative luminance. White on black gives
// 1.05 / 0.05 = 21; white on green, whose luminance is 0.7152, gives 1.05 / 0.7652 = 1.37.
TEST(DesignCheck, ContrastRatioIsWcags) {
  struct Case {
    Color a, b;
    float ratio;
  } const cases[] = {
      {white, {0, 0, 0, 1}, 21.0f},
      {{0, 0, 0, 1}, white, 21.0f},  // either way round
      {green, green, 1.0f},
      {white, {0x77 / 255.f, 0x77 / 255.f, 0x77 / 255.f, 1}, 4.48f},
      {white, green, 1.37f},
      {navy, green, 12.24f},
  };
  for (const Case& c : cases) EXPECT_NEAR(arena::contrast_ratio(c.a, c.b), c.ratio, 0.02f) << arena::hex(c.a) << " " << arena::hex(c.b);
}

TEST(DesignCheck, TextMustStandOutFromTheFillUnderIt) {
  // Both greys sit right at a limit for white text: #777777 gives 4.48, just under 4.5, and
  // #949494 about 3.03, just over 3.
  const Color grey77{0x77 / 255.f, 0x77 / 255.f, 0x77 / 255.f, 1}, grey94{0x94 / 255.f, 0x94 / 255.f, 0x94 / 255.f, 1};
  // Size picks the limit: 36 units are 36 * 2/3 = 24 px and need 3:1, while 35 units are 23.3 px
  // and still need 4.5:1.
  struct Case {
    const char* what;
    Color fill, text;
    float size;  // design units: two thirds of it in pixels at 1280 x 720
    bool legible;
  } const cases[] = {
      {"white on pure green", green, white, 30, false},
      {"navy on pure green", green, navy, 30, true},
      {"white on #777777 at 20 px", grey77, white, 30, false},
      {"white on #777777 at 24 px: large text needs 3:1", grey77, white, 36, true},
      {"white on #949494 at 24 px", grey94, white, 36, true},
      {"white on #949494 at 23 px", grey94, white, 35, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneTree tree;
    Element& root = add_root(tree, "screen");
    Element& plate = add(root, "plate", ElementKind::panel, 100, 100, 600, 100);
    plate.style().fill = c.fill;
    label(plate, "PLAY", c.text, c.size);
    if (c.legible) {
      EXPECT_THAT(check(tree), IsEmpty());
    } else {
      EXPECT_THAT(check(tree), ElementsAre(AllOf(HasSubstr("screen/plate/label: the text \"PLAY\""),
                                                 HasSubstr(arena::hex(c.text)), HasSubstr(arena::hex(c.fill)),
                                                 HasSubstr("(screen/plate)"), HasSubstr("below"))));
    }
  }
}

TEST(DesignCheck, MessageGivesBothColoursAndTheRatio) {
  SceneTree tree;
  Element& root = add_root(tree, "screen");
  add(root, "plate", ElementKind::panel, 100, 100, 600, 100).style().fill = green;
  label(*root.child("plate"), "PLAY", white, 30);
  // The whole message is pinned here, where other tests look for parts of it. The limit is 4.50
  // because 30 units are 20 px, below the large-text size.
  EXPECT_THAT(check(tree), ElementsAre("screen/plate/label: the text \"PLAY\" in #FFFFFF over #00FF00 (screen/plate) "
                                       "has a contrast of 1.37:1, below 4.50:1"));
}

// A bar as the collection list draws it, its fill's colour set by the game.
Element& bar(Element& root, float value, Color fill_tint) {
  Element& s = add(root, "bar", ElementKind::slider, 100, 300, 600, 60);
  s.set_max(20);
  s.set_value(value);
  s.style().track = {0.08f, 0.09f, 0.15f, 1};
  Element& area = add(s, "Fill Area", ElementKind::panel, 0, 0, 600, 60);
  // Fill is 600 wide at any value; value / max decides how much of it counts as drawn, so 10 of 20
  // ends at 300. The colour comes from this tint, yet reports name the slider, screen/bar.
  add(area, "Fill", ElementKind::image, 0, 0, 600, 60).set_tint(fill_tint);
  return s;
}

// "20/20" at size 30 is 5 * 15 = 75 units wide and, centred in 600, runs from 262.5 to 337.5. A
// value of 2 fills 60 units and stays clear of it; 10 fills 300 and ends inside it. One bad
// backdrop under part of the text is enough for a report.
TEST(DesignCheck, TextOverABarIsReadAgainstItsFillAndItsTrack) {
  struct Case {
    float value;
    bool legible;
  } const cases[] = {{0, true}, {2, true} /* the fill ends before the text */, {10, false}, {20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    SceneTree tree;
    Element& root = add_root(tree, "screen");
    Element& s = bar(root, c.value, green);
    label(s, "20/20", white, 30);
    if (c.legible) {
      EXPECT_THAT(check(tree), IsEmpty());
    } else {
      EXPECT_THAT(check(tree), ElementsAre(AllOf(HasSubstr("screen/bar/label"), HasSubstr("over #00FF00 (screen/bar)"))));
    }
  }
  // Navy text reads on the full bar, but not on its empty track.
  for (const float value : {0.f, 20.f}) {
    SceneTree tree;
    Element& root = add_root(tree, "screen");
    label(bar(root, value, green), "20/20", navy, 30);
    EXPECT_EQ(check(tree).size(), value == 0 ? 1u : 0u) << value;
  }
}

TEST(DesignCheck, HalfSeeThroughPanelsBlendWithWhatIsUnderThem) {
  SceneTree tree;
  Element& root = add_root(tree, "screen");
  root.style().fill = Color{0, 0, 0, 1};
  Element& veil = add(root, "veil", ElementKind::panel, 100, 100, 600, 100);
  veil.style().fill = Color{1, 1, 1, 1};
  // Fill alpha 1 times tint alpha 0.5 leaves half white over black, which is #808080. White on
  // that is just under 4:1, short of the 4.5:1 that 20 px text needs.
  veil.set_tint({1, 1, 1, 0.5f});  // blended as drawn: half white over black
  label(veil, "OK", white, 30);
  EXPECT_THAT(check(tree), ElementsAre(HasSubstr("over #808080 (screen/veil)")));
}

TEST(DesignCheck, ALockedButtonIsReadDimmed) {
  for (const bool pressable : {true, false}) {
    SceneTree tree;
    Element& root = add_root(tree, "screen");
    Element& buy = add(root, "buy", ElementKind::button, 100, 100, 400, 100);
    buy.style().fill = Color{0.2f, 0.2f, 0.2f, 1};
    buy.set_text("BUY");
    buy.style().font_size = 30;
    // The colours are the same in both rounds, so the report in the second comes from the dimming
    // alone.
    buy.set_interactable(pressable);
    EXPECT_EQ(check(tree).size(), pressable ? 0u : 1u) << pressable;
  }
}

// Without the hook the check gives up on the text. It does not read through the picture to the
// green plate, where white would be reported at 1.37:1.
TEST(DesignCheck, TextOverAPictureIsReadOnlyWhenThePictureIsKnown) {
  SceneTree tree;
  Element& root = add_root(tree, "screen");
  Element& plate = add(root, "plate", ElementKind::panel, 100, 100, 600, 100);
  plate.style().fill = green;
  Element& art = add(plate, "art", ElementKind::image, 0, 0, 600, 100);
  art.set_picture("upgrade/green");
  label(art, "UPGRADE", white, 30);
  EXPECT_THAT(check(tree), IsEmpty()) << "unknown art is not judged";

  DesignCheck white_art;
  // These expectations run inside the check, at the points it asks about, so a point outside the
  // placed picture fails the test.
  white_art.picture_colour = [](std::string_view picture, const arena::Rect& placed, arena::Vec2 point) {
    EXPECT_EQ(picture, "upgrade/green");
    EXPECT_TRUE(placed.contains(point));
    return std::optional<Color>(white);
  };
  EXPECT_THAT(check(tree, white_art), ElementsAre(HasSubstr("over #FFFFFF (screen/plate/art)")));
  DesignCheck clear_art;
  clear_art.picture_colour = [](std::string_view, const arena::Rect&, arena::Vec2) {
    return std::optional<Color>(Color{1, 1, 1, 0});
  };
  EXPECT_THAT(check(tree, clear_art), ElementsAre(HasSubstr("over #00FF00 (screen/plate)"))) << "seen through";
}

TEST(DesignCheck, NoTextIsDrawnBelowFourteenPixels) {
  // Drawn size is font size * scale * 2/3, so 18 units under a 1.6 scale are 19.2 px. "Warden
  // Hobb" has 11 letters and is 5.5 times its size wide: a box of 100 allows at most 18.2 units,
  // or 12.1 px, already under the limit. Shrinking settles a little below that bound.
  struct Case {
    const char* what;
    const char* text;
    float size, width, scale;
    const char* problem;  // nullptr: none
  } const cases[] = {
      {"21 units are 14 px", "Kerra", 21, 600, 1, nullptr},
      {"20 units are 13.3 px", "Kerra", 20, 600, 1, "is drawn at 13.3 px, below 14 px at 1280x720"},
      {"a parent's scale counts", "Kerra", 18, 600, 1.6f, nullptr},
      {"shrunk into its box, still legible", "Warden Hobb", 30, 130, 1, nullptr},  // to 23.4 units
      {"shrunk further", "Warden Hobb", 30, 100, 1, "is drawn at 11.5 px, below 14 px"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneTree tree;
    Element& root = add_root(tree, "screen");
    Element& group = add(root, "group", ElementKind::panel, 100, 100, 600, 100);
    group.set_local_scale({c.scale, c.scale, 1});
    Element& name = add(group, "name", ElementKind::text, 0, 0, c.width, 60);
    name.set_text(c.text);
    name.style().font_size = c.size;
    if (c.problem == nullptr) {
      EXPECT_THAT(check(tree), IsEmpty());
    } else {
      EXPECT_THAT(check(tree), ElementsAre(AllOf(HasSubstr("screen/group/name: the text"), HasSubstr(c.problem))));
    }
  }
}

// The hook swaps the words before they are measured; the tree keeps "BOX". The German is 18
// characters, 270 units at size 30, so a box of 150 allows at most 150 / 9 = 16.7 units, about 11
// px.
TEST(DesignCheck, EachLanguageTableIsReadThroughTheTextHook) {
  SceneTree tree;
  Element& root = add_root(tree, "screen");
  Element& plate = add(root, "plate", ElementKind::panel, 100, 100, 150, 60);
  plate.style().fill = navy;
  label(plate, "BOX", white, 30);
  EXPECT_THAT(check(tree), IsEmpty());
  DesignCheck german;
  german.text_of = [](const Element& e) { return e.text() == "BOX" ? std::string("SCHATZKISTE ÖFFNEN") : e.text(); };
  EXPECT_THAT(check(tree, german), ElementsAre(HasSubstr("screen/plate/label: the text \"SCHATZKISTE ÖFFNEN\" is drawn at")));
}

// In another language, a shown text that reads as its English is reported, unless the
// language may write it so; a typed field and a text with no English to compare are not.
TEST(DesignCheck, ATextLeftInEnglishIsReported) {
  SceneTree tree;
  Element& root = add_root(tree, "screen");
  Element& plate = add(root, "plate", ElementKind::panel, 100, 100, 600, 300);
  plate.style().fill = navy;
  Element& back = add(plate, "back", ElementKind::text, 0, 0, 600, 100);
  Element& versus = add(plate, "versus", ElementKind::text, 0, 100, 600, 100);
  Element& field = add(plate, "field", ElementKind::input, 0, 200, 600, 100);
  for (Element* e : {&back, &versus, &field}) {
    e->set_text_color(white);
    e->style().font_size = 30;
  }
  back.set_text("BACK");
  versus.set_text("VS");
  // Matches its English entry on purpose: what a player typed is no missed translation.
  field.set_text("Skirmer");
  const std::map<std::string, std::string> english{
      {"screen/plate/back", "BACK"}, {"screen/plate/versus", "VS"}, {"screen/plate/field", "Skirmer"}};
  DesignCheck russian;
  // nullopt means there is no English to compare with. The map is captured by reference, so it
  // must outlive this hook.
  russian.english_of = [&](const Element& e) -> std::optional<std::string> {
    const auto it = english.find(e.path());
    if (it == english.end()) return std::nullopt;
    return it->second;
  };
  russian.may_stay_english = [](const Element&, std::string_view text) { return text == "VS"; };
  EXPECT_THAT(check(tree, russian), ElementsAre("screen/plate/back: the text \"BACK\" is left in English"));
  back.set_text("НАЗАД");
  EXPECT_THAT(check(tree, russian), IsEmpty());
  // Without the hook nothing is compared: the design's own language.
  back.set_text("BACK");
  EXPECT_THAT(check(tree), IsEmpty());
}

TEST(DesignCheck, HiddenAndEmptyTextsAreNotRead) {
  SceneTree tree;
  Element& root = add_root(tree, "screen");
  Element& plate = add(root, "plate", ElementKind::panel, 100, 100, 600, 100);
  plate.style().fill = green;
  label(plate, "PLAY", white, 30).set_active(false);
  label(plate, "", white, 30);
  label(plate, "SEEN", white, 30);
  // With the plate opaque, SEEN would be white on green and be reported, so the empty result also
  // shows that a fill at alpha 0 is passed over.
  plate.set_tint({1, 1, 1, 0});  // a see-through plate: the text lies on the canvas
  EXPECT_THAT(check(tree), IsEmpty());
  // The bare canvas is dark: dark text on it is caught too.
  SceneTree bare;
  Element& r = add_root(bare, "screen");
  Element& t = add(r, "t", ElementKind::text, 100, 100, 600, 100);
  t.set_text("HELLO");
  t.set_text_color(navy);
  t.style().font_size = 30;
  EXPECT_THAT(check(bare), ElementsAre(HasSubstr("(the bare canvas)")));
}

// A text with an outline is compared with the rim, not the bar, so a case gives the same answer at
// all three values. White on the empty track passes without a rim, yet fails at about 1.6:1 with
// the light grey one.
TEST(DesignCheck, AnOutlinedTextIsReadAgainstItsOutline) {
  struct Case {
    const char* what;
    Color text, rim;
    bool legible;
  } const cases[] = {
      {"white rimmed in navy reads on any bar", white, navy, true},
      {"gold rimmed in navy", {1, 0.82f, 0.25f, 1}, navy, true},
      {"white rimmed in light grey does not", white, {0.8f, 0.8f, 0.8f, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const float value : {0.f, 10.f, 20.f}) {
      SceneTree tree;
      Element& root = add_root(tree, "screen");
      label(bar(root, value, green), "20/20", c.text, 30).style().text_outline = c.rim;
      if (c.legible) {
        EXPECT_THAT(check(tree), IsEmpty()) << value;
      } else {
        EXPECT_THAT(check(tree), ElementsAre(HasSubstr("(its outline)"))) << value;
      }
    }
  }
}

// The shadow is nearly the plate's navy, so it fails on contrast if it is read at all. It is let
// off only when the text drawn over it has the same words; "12" under "120" is read as a text of
// its own.
TEST(DesignCheck, ADropShadowIsNotReadButItsTextIs) {
  for (const bool same_words : {true, false}) {
    SceneTree tree;
    Element& root = add_root(tree, "screen");
    Element& plate = add(root, "plate", ElementKind::panel, 100, 100, 600, 100);
    plate.style().fill = navy;
    Element& shadow = add(plate, "shadow", ElementKind::text, 4, 4, 600, 100);
    shadow.set_text(same_words ? "120" : "12");
    shadow.set_text_color({0.05f, 0.06f, 0.12f, 1});
    shadow.style().font_size = 60;
    add(plate, "count", ElementKind::text, 0, 0, 600, 100).set_text("120");
    plate.child("count")->style().font_size = 60;
    EXPECT_EQ(check(tree).size(), same_words ? 0u : 1u) << same_words;
  }
}

// A card whose label a cover lies over, as a bought offer or a day's box taken: the
// cover must hide the label, or the two read together.
TEST(DesignCheck, ACoverMustHideTheTextUnderIt) {
  // A report needs three things at once: the cover lies over the label, has words of its own, and
  // has a middling alpha. At 0.82 the label keeps 18% of its strength and mixes with the cover's
  // words; at 0.97 it keeps 3% and counts as hidden; at 0.2 it still reads.
  struct Case {
    const char* what;
    float cover_alpha;  // 0: no cover shown
    bool over_label;    // the cover lies over the label, not beside it
    bool reported;
  };
  const Case cases[] = {
      {"no cover", 0, true, false},
      {"an opaque cover", 1, true, false},
      {"a cover the label shows through", 0.82f, true, true},
      {"a cover nearly hiding it", 0.97f, true, false},
      {"a light tint it reads through", 0.2f, true, false},
      {"a see-through cover beside the label", 0.5f, false, false},
      {"a darkening with no words of its own", 0.82f, true, false},
  };
  for (const Case& c : cases) {
    SceneTree tree;
    Element& root = add_root(tree, "shop");
    root.style().fill = navy;
    Element& card = add(root, "card", ElementKind::button, 100, 100, 400, 300);
    card.style().fill = Color{0.16f, 0.19f, 0.32f, 1};
    add(card, "label", ElementKind::text, 0, 200, 400, 100).set_text("+300 COINS");
    card.child("label")->style().font_size = 40;
    // Added after the card, so it is drawn over it. The card spans 100 to 500 across: a cover at x
    // = 100 lies on it, and one at 600 misses it.
    Element& cover = add(root, "cover", ElementKind::panel, c.over_label ? 100 : 600, 100, 400, 300);
    cover.style().fill = Color{0.03f, 0.04f, 0.08f, c.cover_alpha};
    cover.set_active(c.cover_alpha > 0);
    // The case without words is picked by how its description begins, so rewording that entry
    // changes what it tests.
    add(cover, "words", ElementKind::text, 0, 50, 400, 100).set_text(std::string_view(c.what).starts_with("a darkening") ? "" : "SOLD OUT");
    cover.child("words")->style().font_size = 40;
    const auto problems = check(tree);
    if (c.reported) {
      EXPECT_THAT(problems, ElementsAre(AllOf(HasSubstr("shop/card/label"), HasSubstr("still reads under shop/cover"))))
          << c.what;
    } else {
      EXPECT_THAT(problems, IsEmpty()) << c.what;
    }
  }
}

// A plate laid over part of a text (a badge grown over the number beside it) cuts it: the
// player reads what is left. One over the whole text hides it, which is no harm.
TEST(DesignCheck, APlateOverPartOfATextCutsIt) {
  // The plate starts at x = 50. A width of 100 ends at 150 and covers half of the ink, 600 covers
  // all of it, and 0 leaves the plate hidden. It spans 90 to 170 down, past both edges of the text
  // box, so only the width decides.
  for (const float plate_width : {0.f, 100.f, 600.f}) {
    SceneTree tree;
    Element& root = add_root(tree, "list");
    root.style().fill = navy;
    Element& count = add(root, "count", ElementKind::text, 100, 100, 400, 60);
    count.set_text("49600");
    count.style().font_size = 40;
    count.style().align = arena::TextAlign::left;  // its ink: 100 to 200 across
    Element& plate = add(root, "shield", ElementKind::image, 50, 90, plate_width, 80);
    plate.style().fill = Color{0.2f, 0.5f, 0.98f, 1};
    plate.set_active(plate_width > 0);
    const auto problems = check(tree);
    if (plate_width == 100) {
      EXPECT_THAT(problems, ElementsAre(HasSubstr("list/count: the text \"49600\" is cut by list/shield"))) << plate_width;
    } else {
      EXPECT_THAT(problems, IsEmpty()) << plate_width;
    }
  }
}

// A dialog's modal veil dims the whole screen behind it on purpose, where a cover over
// one card would be reported; the dialog's own card hides what it lies on.
TEST(DesignCheck, AModalVeilBehindADialogIsNoCover) {
  // The title ends at y = 120 and the dialog starts at 300, so only the veil lies over the title.
  // At alpha 0.8 and with words inside, it would count as a half-hiding cover; the modal flag is
  // the one difference between the rounds.
  for (const bool modal : {true, false}) {
    SceneTree tree;
    Element& root = add_root(tree, "list");
    root.style().fill = navy;
    add(root, "title", ElementKind::text, 100, 40, 600, 80).set_text("CHARACTERS");
    root.child("title")->style().font_size = 50;
    Element& veil = add(root, "card", ElementKind::panel, 0, 0, 1920, 1080);
    veil.style().fill = Color{0.02f, 0.03f, 0.06f, 0.8f};
    veil.style().modal = modal;
    Element& dialog = add(veil, "dialog", ElementKind::panel, 600, 300, 700, 400);
    dialog.style().fill = Color{0.16f, 0.19f, 0.32f, 1};
    add(dialog, "words", ElementKind::text, 0, 0, 700, 100).set_text("LOCKED CHARACTER");
    dialog.child("words")->style().font_size = 40;
    EXPECT_EQ(check(tree).size(), modal ? 0u : 1u) << modal;
  }
}

}  // namespace
