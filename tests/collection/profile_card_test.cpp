// The main menu's PROFILE tile opens the player's card: nickname, chosen character and
// its trophies, the total, characters owned and the consent given, with a way back and
// the consent form one press away (which, from there, has its own way back).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "collection_session.hpp"

namespace {

using namespace arena::testing;

// Follows the card from a seeded profile to the labels it shows, then along the ways in and out of
// it. The store is filled before the boot, the card is opened by its tile or by a direct call, and
// its labels are compared with what was stored. The later tests open the consent form from three
// places, the card, the settings and a first start, and check where leaving it leads. Where the
// form opens, a frame is run before it is looked for.
constexpr std::string_view profile_tile = "main_scene/side_buttons/profile_button";
constexpr std::string_view card = "profile_card";
constexpr std::string_view form = "nickname_scene";
constexpr std::string_view form_back = "nickname_scene/card/back_button";
constexpr std::string_view name_field = "nickname_scene/card/name_input";

// Turns a child path such as "consent/value" into "profile_card/card/consent/value". The views are
// copied into strings because joining a string and a string_view with + is not generally
// available.
std::string on_card(std::string_view child) { return std::string(card) + "/card/" + std::string(child); }

// Call it before boot, as the tests here do. The numbers are picked to tell the labels apart: the
// chosen character has 120 cups, and 120 plus Kerra's 30 plus Dask's 0 makes the separately stored
// total of 150.
void a_player(Harness& h) {
  h.store.set_text("nickname", "Mira");
  h.store.set_int("agree", 2);
  own(h, "Yarro", 3, 0, 120);
  own(h, "Dask", 1, 0, 0);
  h.store.set_int("Kerracups", 30);
  h.store.set_int("cups", 150);
  h.store.set_text("choosen_skirmer", "Yarro");
}

TEST(ProfileCard, ShowsTheProfilesValues) {
  Harness h;
  a_player(h);
  h.boot();
  ASSERT_TRUE(h.press(profile_tile));
  ASSERT_TRUE(h.shown(card));
  EXPECT_FALSE(h.shown(form)) << "the card, not the consent form";
  EXPECT_EQ(h.at(on_card("nickname")).text(), "Mira");
  EXPECT_EQ(h.at(on_card("character/name")).text(), "Yarro");
  // Compared with the menu's own picture rather than a fixed name, so the card and the menu have
  // to agree.
  EXPECT_EQ(h.at(on_card("character/portrait")).picture(), h.at(in_corner("Skirmer/choosen_skirmer_img")).picture());
  EXPECT_EQ(h.at(on_card("character/cups/value")).text(), "120");
  EXPECT_EQ(h.at(on_card("total/value")).text(), "150");
  // Yarro and Dask are granted above; the third is Kerra, which counts as owned without being
  // granted.
  EXPECT_EQ(h.at(on_card("owned/value")).text(), "3/46");
  EXPECT_EQ(h.at(on_card("consent/value")).text(), "ACCEPTED");
}

TEST(ProfileCard, ShowsEachConsentState) {
  struct Case {
    // Empty means the key is never written, which differs from storing a value that is not
    // consent.
    std::optional<std::int32_t> agree;
    const char* shown;
  };
  // Any stored value but 2 hands the ad service no consent: it reads as declined.
  const Case cases[] = {{std::nullopt, "NOT ASKED YET"}, {1, "DECLINED"}, {2, "ACCEPTED"}, {7, "DECLINED"}};
  std::map<std::string, arena::Color> colours;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Harness h;
    if (c.agree) h.store.set_int("agree", *c.agree);
    // Opened by a direct call, so the case does not depend on the tile being reachable when the
    // first start's consent form is due.
    h.boot().ProfileCard.open();
    EXPECT_EQ(h.at(on_card("consent/value")).text(), c.shown);
    // DECLINED comes up twice, for 1 and for 7, and the later colour replaces the earlier one. The
    // checks after the loop therefore compare three entries.
    colours[c.shown] = h.at(on_card("consent/value")).text_color();
  }
  EXPECT_NE(colours["ACCEPTED"], colours["DECLINED"]) << "told apart at a glance";
  EXPECT_NE(colours["ACCEPTED"], colours["NOT ASKED YET"]);
}

TEST(ProfileCard, ItsWayBackReturnsToTheMainMenuByButtonOrBack) {
  Harness h;
  a_player(h);
  h.boot();
  ASSERT_TRUE(h.press(profile_tile));
  ASSERT_TRUE(h.press(on_card("back")));
  EXPECT_FALSE(h.shown(card));
  EXPECT_TRUE(h.shown("main_scene"));
  ASSERT_TRUE(h.press(profile_tile));
  // The same exit again through the game's back action, which has to close the card and leave the
  // main menu showing.
  h.game().back();
  EXPECT_FALSE(h.shown(card));
  EXPECT_TRUE(h.shown("main_scene"));
}

TEST(ProfileCard, TheConsentFormReachedFromItComesBackToIt) {
  Harness h;
  a_player(h);
  h.boot();
  ASSERT_TRUE(h.press(profile_tile));
  ASSERT_TRUE(h.press(on_card("consent_button")));
  h.frames(1);
  ASSERT_TRUE(h.shown(form));
  ASSERT_TRUE(h.shown(form_back));
  // Changes the field without submitting it, so the checks after BACK can tell a dropped edit from
  // a saved one.
  h.at(name_field).set_text("Zed");
  ASSERT_TRUE(h.press(form_back));
  EXPECT_FALSE(h.shown(form));
  EXPECT_TRUE(h.shown(card)) << "back on the card";
  EXPECT_EQ(h.store.get_text("nickname"), "Mira") << "BACK changes nothing";
  EXPECT_EQ(h.store.get_int("agree"), 2);
  EXPECT_EQ(h.at(name_field).text(), "Mira") << "what was typed is dropped";

  // Back by key, then a choice made: the card shows what the form stored.
  ASSERT_TRUE(h.press(on_card("consent_button")));
  h.frames(1);
  h.game().back();
  EXPECT_FALSE(h.shown(form));
  EXPECT_TRUE(h.shown(card));
  ASSERT_TRUE(h.press(on_card("consent_button")));
  h.at(name_field).set_text("Zed");
  // Declining still stores the typed name. The card was open underneath, so it has to refresh its
  // labels when the form closes rather than just when it is opened.
  ASSERT_TRUE(h.press("nickname_scene/card/not_agree_button"));
  h.frames(1);
  EXPECT_FALSE(h.shown(form));
  EXPECT_TRUE(h.shown(card));
  EXPECT_EQ(h.at(on_card("nickname")).text(), "Zed");
  EXPECT_EQ(h.at(on_card("consent/value")).text(), "DECLINED");
}

// The same form with the same back button, but entered from the settings: it has to return to its
// opener, not to a fixed screen.
TEST(ProfileCard, TheConsentFormOpenedFromTheSettingsComesBackToThem) {
  Harness h;
  a_player(h);
  h.boot();
  ASSERT_TRUE(h.press("main_scene/settings_button"));
  ASSERT_TRUE(h.press("settings_scene/card/profile"));
  h.frames(1);
  ASSERT_TRUE(h.shown(form_back));
  ASSERT_TRUE(h.press(form_back));
  EXPECT_FALSE(h.shown(form));
  EXPECT_TRUE(h.shown("settings_scene"));
}

// Nothing is stored here, so the form comes up by itself after the first frame. Neither its button
// nor the back action may dismiss it; making a choice does.
TEST(ProfileCard, TheFirstStartsConsentFormHasNoWayBack) {
  Harness h;
  h.boot();
  h.frames(1);
  ASSERT_TRUE(h.shown(form));
  EXPECT_FALSE(h.shown(form_back));
  h.game().back();
  EXPECT_TRUE(h.shown(form)) << "the first choice is to be made";
  ASSERT_TRUE(h.press("nickname_scene/card/agree_button"));
  EXPECT_FALSE(h.shown(form));
}

}  // namespace
