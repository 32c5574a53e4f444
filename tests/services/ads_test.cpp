// The ads controller as a player meets it: the consent screen on a first start, the
// rewards of watched videos, and the full-screen adverts other screens ask for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.hpp"

namespace {

using arena::testing::Harness;

constexpr std::string_view scene = "nickname_scene";
constexpr std::string_view name_field = "nickname_scene/card/name_input";
constexpr std::string_view accept = "nickname_scene/card/agree_button";
constexpr std::string_view decline = "nickname_scene/card/not_agree_button";
constexpr std::string_view add_box = "main_scene/box_buttons/Add box";
constexpr std::string_view menu_coins = "main_scene/coins_panel/main_menu_coins_text";
constexpr std::string_view menu_gems = "main_scene/gems_panel/main_menu_gems_text";
const std::string details = "upgrade_skirmers/picture";

// A profile that has made its consent choice, with a video on offer.
struct Consented : Harness {
  Consented() {
    store.set_int("agree", 2);
    store.set_int("coins", 1000);
    store.set_int("gems", 100);
    scripted.fall_back_to_low(true);  // an advert box's draws are not what these tests are about
    boot();
    ad_service.rewarded = true;
  }
  // A request as the shop or the skins screen makes it.
  void request(std::string type) {
    game().ads.rewardType = std::move(type);
    game().ads.ShowRewardedVideo();
  }
};

TEST(Consent, FirstStartAsksAndPassesNothingUntilAButtonIsPressed) {
  Harness h;
  h.network.up = true;
  auto& g = h.boot();
  EXPECT_TRUE(h.shown(scene));
  EXPECT_EQ(h.ad_service.initialised, 1);
  EXPECT_EQ(h.ad_service.app_key, g.settings().ad_app_key);
  EXPECT_EQ(h.ad_service.reward_callbacks.size(), 1u);
  EXPECT_TRUE(h.ad_service.consents.empty());
  EXPECT_FALSE(h.store.has("agree"));
  h.run_for(2);
  EXPECT_TRUE(h.ad_service.consents.empty()) << "time alone decides nothing";

  ASSERT_TRUE(h.press(accept));  // the name field left empty
  EXPECT_FALSE(h.shown(scene));
  EXPECT_EQ(h.store.get_text("nickname"), "Skirmer");
  EXPECT_EQ(h.store.get_int("agree"), 2);
  EXPECT_EQ(h.ad_service.consents, std::vector<bool>{true});
  EXPECT_EQ(h.ad_service.interstitial_loads, 1) << "the connectivity check preloads an advert";
  // Analytics switches only once its own check has completed.
  EXPECT_TRUE(h.analytics.switches.empty());
  h.analytics.complete();
  EXPECT_EQ(h.analytics.switches, std::vector<bool>{true});
}

TEST(Consent, StoredChoiceIsPassedOnAtStartWithoutTheScreen) {
  struct Case {
    std::int32_t agree;
    bool consent;
  };
  for (const Case c : {Case{2, true}, Case{1, false}, Case{0, false}, Case{7, false}, Case{-2, false}}) {
    SCOPED_TRACE(c.agree);
    Harness h;
    h.store.set_int("agree", c.agree);
    h.store.set_text("nickname", "Vex");
    h.boot();
    EXPECT_FALSE(h.shown(scene));
    EXPECT_EQ(h.ad_service.consents, std::vector<bool>{c.consent});
    EXPECT_TRUE(h.analytics.pending.empty());
    EXPECT_EQ(h.at(name_field).text(), "Vex");
  }
}

TEST(Consent, DeclineThenALaterVisitOverwritesNameAndChoice) {
  Harness h;
  h.boot();
  h.at(name_field).set_text("Lumi");
  ASSERT_TRUE(h.press(decline));
  EXPECT_EQ(h.store.get_int("agree"), 1);
  EXPECT_EQ(h.store.get_text("nickname"), "Lumi");
  EXPECT_EQ(h.ad_service.consents, std::vector<bool>{false});
  h.analytics.complete();
  EXPECT_EQ(h.analytics.switches, std::vector<bool>{false});

  // Next run: the screen stays away, and opened from the profile it starts from the stored name.
  h.boot();
  EXPECT_FALSE(h.shown(scene));
  h.at(scene).set_active(true);  // as the profile button opens it
  EXPECT_EQ(h.at(name_field).text(), "Lumi");
  h.at(name_field).set_text("Lumi the Bold");
  ASSERT_TRUE(h.press(accept));
  EXPECT_FALSE(h.shown(scene));
  EXPECT_EQ(h.store.get_int("agree"), 2);
  EXPECT_EQ(h.store.get_text("nickname"), "Lumi the Bold");
  EXPECT_EQ(h.ad_service.consents, (std::vector<bool>{false, false, true}));
}

TEST(Consent, NameFieldKeepsTwentyCharactersAndRefusesControlAndFormatCharacters) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {
      {"", "Skirmer"},
      {"Ann", "Ann"},
      {"  ", "  "},
      {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
      {"abcdefghijklmnopqrstu", "abcdefghijklmnopqrst"},
      {"Ann\nBob\tCy\r", "AnnBobCy"},
      {"\x01\x1f\x7f", "Skirmer"},
      {"Zo\xC2\x85\xC2\x9F" "e", "Zoe"},                                        // C1 controls
      {"Ёжик в тумане и ещё немного", "Ёжик в тумане и ещё "},                  // 20 code points, 37 bytes
      {"\xF0\x9F\x8E\x81 Crate", "\xF0\x9F\x8E\x81 Crate"},                    // four bytes, one character
      {"a\xFF" "b\xC0\xAF" "c\xED\xA0\x80" "d\xE2\x82", "abcd"},               // stray, overlong, surrogate, cut
      {"Rob'); DROP TABLE profile;--", "Rob'); DROP TABLE pr"},
      // Invisible format characters: each end of every range, and just outside them.
      {"\u202Eevil\u202A\u202C\u202D", "evil"},                            // bidi embeddings, overrides
      {"a\u2066b\u2069c\u2067\u2068", "abc"},                               // isolates
      {"x\u200By\u200Fz\u200C\u200D\u200E", "xyz"},                        // zero-width, marks
      {"\uFEFFBom", "Bom"},
      {"\u200A\u2010\u2029\u202F\u2065\u206A\uFEFE\uFEFF", "\u200A\u2010\u2029\u202F\u2065\u206A\uFEFE"},
      {"\u202E\u2066\u200B\uFEFF", "Skirmer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Harness h;
    h.boot();
    h.at(name_field).set_text(c.typed);
    ASSERT_TRUE(h.press(accept));
    EXPECT_EQ(h.store.get_text("nickname"), c.stored);
  }
  // Typing stops at the same length on the desktop.
  Harness h;
  h.boot();
  EXPECT_EQ(h.at(name_field).style().max_length, arena::ads::nickname_length);
}

TEST(Rewards, EachKindGrantsItsOwnReward) {
  Consented h;
  auto& g = h.game();
  arena::Element shop_coins("coins", arena::ElementKind::text), shop_gems("gems", arena::ElementKind::text);
  g.Shop.coins = &shop_coins;
  g.Shop.gems = &shop_gems;

  h.request("coins");
  EXPECT_EQ(h.ad_service.rewarded_shown, 1);
  h.ad_service.fire_reward();
  EXPECT_EQ(h.store.get_int("coins"), 1300);
  EXPECT_EQ(shop_coins.text(), "1300");
  EXPECT_EQ(h.at(menu_coins).text(), "1300");
  EXPECT_EQ(g.ads.rewardType, "");

  h.request("gems");
  h.ad_service.fire_reward();
  EXPECT_EQ(h.store.get_int("gems"), 130);
  EXPECT_EQ(shop_gems.text(), "130");
  EXPECT_EQ(h.at(menu_gems).text(), "130");
  EXPECT_EQ(h.store.get_int("coins"), 1300);
  EXPECT_FALSE(h.shown("box_scene"));

  // Unknown kinds, the wrong case included, and "" open the advert box.
  for (const char* kind : {"", "Coins", "skins"}) {
    SCOPED_TRACE(kind);
    Consented b;
    b.request(kind);
    b.ad_service.fire_reward();
    EXPECT_TRUE(b.shown("box_scene"));
    EXPECT_EQ(b.store.get_int("box"), 3);
    EXPECT_EQ(b.store.get_int("coins") >= 1000, true);
    EXPECT_EQ(b.store.get_int("gems"), 100);
  }
}

TEST(Rewards, ASkinRewardUnlocksTheSkinOnShow) {
  Consented h;
  ASSERT_TRUE(h.press("main_scene/skirmers_button"));
  ASSERT_TRUE(h.press("skirmer_scene/list/containter/owned/Kerra"));
  h.frames(1);
  ASSERT_TRUE(h.press(details + "/right"));
  ASSERT_TRUE(h.press(details + "/right"));  // skin 2, locked and offered for a video
  ASSERT_TRUE(h.shown(details + "/SkinsWatchVideo"));
  ASSERT_LT(h.at(details + "/skirmer_upgrade_image").tint().a, 1.f);

  auto profile = h.store.entries();
  ASSERT_TRUE(h.press(details + "/SkinsWatchVideo"));
  EXPECT_EQ(h.ad_service.rewarded_shown, 1);
  EXPECT_FALSE(h.store.has("Kerra2")) << "only the reward unlocks it";
  h.ad_service.fire_reward();
  EXPECT_EQ(h.store.get_int("Kerra2"), 1);
  profile["Kerra2"] = h.store.entries().at("Kerra2");
  EXPECT_EQ(h.store.entries(), profile) << "the skin key alone is written";
  EXPECT_TRUE(h.shown(details + "/SelectButton"));
  EXPECT_FALSE(h.shown(details + "/SkinsWatchVideo"));
  EXPECT_EQ(h.at(details + "/skirmer_upgrade_image").tint(), (arena::Color{1, 1, 1, 1}));
  EXPECT_FALSE(h.shown("box_scene"));
}

TEST(Rewards, TheVideoBoxPlaysAVideoAndItsRewardOpensTheAdvertBox) {
  Consented h;
  h.game().ads.rewardType = "gems";  // left by a screen that never asked for its video
  ASSERT_TRUE(h.press(add_box));
  EXPECT_EQ(h.ad_service.rewarded_shown, 1);
  EXPECT_FALSE(h.shown("box_scene")) << "nothing before the video has earned its reward";
  h.ad_service.fire_reward();
  EXPECT_TRUE(h.shown("box_scene"));
  EXPECT_EQ(h.store.get_int("gems"), 100);
}

TEST(Rewards, ARequestThatFindsNoVideoLeavesNothingPending) {
  // A coins request with no video, then the video box: the box, not coins.
  {
    Consented h;
    h.ad_service.rewarded = false;
    h.request("coins");
    EXPECT_EQ(h.ad_service.rewarded_shown, 0);
    EXPECT_EQ(h.game().ads.rewardType, "");
    EXPECT_FALSE(h.game().ads.pending().has_value());
    h.ad_service.fire_reward();  // a stray event with nothing asked for
    EXPECT_FALSE(h.shown("box_scene"));
    EXPECT_EQ(h.store.get_int("coins"), 1000);

    h.ad_service.rewarded = true;
    ASSERT_TRUE(h.press(add_box));
    h.ad_service.fire_reward();
    EXPECT_TRUE(h.shown("box_scene"));
    EXPECT_EQ(h.store.get_int("coins") >= 1000, true);
    EXPECT_LT(h.store.get_int("coins"), 1300) << "no coins reward besides the box's own coins";
  }
  // A skin request on Kerra whose video went away, then a coins video: coins, no skin.
  {
    Consented h;
    ASSERT_TRUE(h.press("main_scene/skirmers_button"));
    ASSERT_TRUE(h.press("skirmer_scene/list/containter/owned/Kerra"));
    h.frames(1);
    ASSERT_TRUE(h.press(details + "/right"));
    h.ad_service.rewarded = false;  // since the check that lit the offer
    ASSERT_TRUE(h.press(details + "/SkinsWatchVideo"));
    EXPECT_EQ(h.ad_service.rewarded_shown, 0);
    h.ad_service.rewarded = true;
    h.request("coins");
    h.ad_service.fire_reward();
    EXPECT_EQ(h.store.get_int("coins"), 1300);
    EXPECT_FALSE(h.store.has("Kerra1"));
    EXPECT_TRUE(h.shown(details + "/SkinsWatchVideo"));
  }
}

TEST(Rewards, AReportedTwiceRewardIsGrantedOnce) {
  Consented h;
  h.request("coins");
  h.ad_service.fire_reward();
  h.ad_service.fire_reward();
  EXPECT_EQ(h.store.get_int("coins"), 1300);
  EXPECT_FALSE(h.shown("box_scene")) << "the second event opens no free advert box";

  // Nor does a duplicate of the advert box's own reward open a second box after it.
  ASSERT_TRUE(h.press(add_box));
  h.ad_service.fire_reward();
  ASSERT_TRUE(h.shown("box_scene"));
  const std::int32_t coins = h.store.get_int("coins");
  h.ad_service.fire_reward();
  EXPECT_EQ(h.store.get_int("coins"), coins);
  EXPECT_EQ(h.ad_service.rewarded_shown, 2);
}

TEST(Adverts, VideoButtonsFollowAvailability) {
  Consented h;
  auto& g = h.game();
  arena::Element skins_offer("skinsRewardedAds", arena::ElementKind::button);
  g.ads.skinsRewardedAds = &skins_offer;
  for (const bool available : {false, true, false}) {
    SCOPED_TRACE(available);
    h.ad_service.rewarded = available;
    EXPECT_EQ(g.ads.isRewardedAdsReadyShop(), available);
    g.ads.Check_Rewarded_Video(0.5f);
    EXPECT_EQ(h.at(add_box).interactable(), available);
    EXPECT_EQ(skins_offer.interactable(), available);
  }
  EXPECT_FALSE(h.press(add_box)) << "the dimmed video box cannot be pressed";
}

// A video that loads after the last check (or goes after it) shows on every request button
// by the next frame: the video box, the skins offer and the shop's two offers.
TEST(Adverts, VideoButtonsFollowAvailabilityBetweenChecks) {
  Consented h;
  auto& g = h.game();
  h.ad_service.rewarded = false;
  h.frames(1);
  h.scripted.push({0, 10});
  ASSERT_TRUE(h.press("main_scene/side_buttons/shop_button"));
  for (const bool available : {true, false, true}) {
    SCOPED_TRACE(available);
    h.ad_service.rewarded = available;
    h.frames(1);
    EXPECT_EQ(h.at(add_box).interactable(), available);
    ASSERT_NE(g.ads.skinsRewardedAds, nullptr);
    EXPECT_EQ(g.ads.skinsRewardedAds->interactable(), available);
    for (const char* offer : {"ShopScene/coinsButton", "ShopScene/gemsButton"})
      EXPECT_EQ(h.at(offer).interactable(), available) << offer;
    for (const char* cover : {"ShopScene/coinsShadow", "ShopScene/gemsShadow"})
      EXPECT_EQ(h.shown(cover), !available) << cover;
  }
  ASSERT_TRUE(h.press("ShopScene/coinsButton")) << "the offer that opened after the visit began takes the press";
  EXPECT_EQ(h.ad_service.rewarded_shown, 1);
}

TEST(Adverts, FullScreenAdvertShowsWhenReadyElseLoadsOne) {
  Consented h;
  auto& g = h.game();
  h.ad_service.interstitial = false;
  g.ads.Show_video();
  EXPECT_EQ(h.ad_service.interstitials_shown, 0);
  EXPECT_EQ(h.ad_service.interstitial_loads, 1);
  g.ads.check_intarstitial();
  EXPECT_EQ(h.ad_service.interstitial_loads, 2);

  h.ad_service.interstitial = true;
  g.ads.check_intarstitial();
  EXPECT_EQ(h.ad_service.interstitial_loads, 2) << "a ready advert is not loaded again";
  g.ads.Show_video();
  EXPECT_EQ(h.ad_service.interstitials_shown, 1);
  EXPECT_EQ(h.ad_service.interstitial_loads, 2);
}

}  // namespace

namespace {

// A restart on the same profile: the reward reaches the running game, once, and never the closed one.
TEST(Rewards, AfterARestartOnlyTheRunningGameIsRewarded) {
  Consented h;
  h.boot();
  h.ad_service.rewarded = true;
  h.request("coins");
  h.ad_service.fire_reward();
  EXPECT_EQ(h.store.get_int("coins"), 1300);
  EXPECT_EQ(h.ad_service.reward_callbacks.size(), 1u);
}

}  // namespace
