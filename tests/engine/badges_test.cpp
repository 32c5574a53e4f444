// A badge widens with its number, from its pivot, and narrows back with it.
#include "engine/badges.hpp"

#include <gtest/gtest.h>

namespace {

using arena::Element;
using arena::ElementKind;

// Builds a scene of a picture, its number and a plain label, and checks the widths Badges gives
// them. Each test binds the tree once, sets the number's text, then calls follow before reading
// sizes. The tree owns the elements, so the raw pointers last only as long as the Shield.
struct Shield {
  arena::SceneTree tree;
  Element* plate = nullptr;  // the picture, which counts the text beside it
  Element* number = nullptr;
  Element* other = nullptr;  // a text beside them that does not grow
  Shield() {
    Element& root = tree.add_root(std::make_unique<Element>("screen", ElementKind::panel));
    Element& badge = root.add_child(std::make_unique<Element>("badge", ElementKind::panel));
    other = &badge.add_child(std::make_unique<Element>("label", ElementKind::text));
    other->set_text("TROPHIES");
    plate = &badge.add_child(std::make_unique<Element>("shield", ElementKind::image));
    number = &badge.add_child(std::make_unique<Element>("rank", ElementKind::text));
    for (Element* e : {plate, number}) {
      e->set_size(80, 80);
      e->style().grow = 30;
    }
    number->set_text("1");
  }
};

TEST(Badges, APlateAndItsNumberWidenByEachDigitPastTheFirst) {
  Shield s;
  arena::Badges badges;
  badges.bind(s.tree);
  // Width is 80 plus 30 per digit past the first: 2009 gives 80 + 3 * 30 = 170. One Shield serves
  // all cases, so 7 after 2009 must shrink back, and empty text must not drop below 80.
  const struct {
    const char* number;
    float width;
  } cases[] = {{"1", 80}, {"12", 110}, {"810", 140}, {"2009", 170}, {"7", 80}, {"", 80}};
  for (const auto& c : cases) {
    s.number->set_text(c.number);
    badges.follow();
    EXPECT_FLOAT_EQ(s.plate->size().x, c.width) << c.number;
    EXPECT_FLOAT_EQ(s.number->size().x, c.width) << c.number;
    EXPECT_FLOAT_EQ(s.plate->size().y, 80) << c.number;
    EXPECT_FLOAT_EQ(s.other->size().x, 100) << "untouched";
  }
}

TEST(Badges, TheNumberDrawnWhileCountingIsTheOneCounted) {
  Shield s;
  arena::Badges badges;
  badges.bind(s.tree);
  s.number->set_text("12");
  // Four digits counting against two in the text: 170 is expected, not 110.
  s.number->set_counting("1012");
  badges.follow();
  EXPECT_FLOAT_EQ(s.plate->size().x, 170);
}

TEST(Badges, AnElementWithoutGrowKeepsItsWidth) {
  Shield s;
  // Only the plate stops growing; the number still reaches 170.
  s.plate->style().grow = 0;
  arena::Badges badges;
  badges.bind(s.tree);
  s.number->set_text("2009");
  badges.follow();
  EXPECT_FLOAT_EQ(s.plate->size().x, 80);
  EXPECT_FLOAT_EQ(s.number->size().x, 170);
}

}  // namespace
