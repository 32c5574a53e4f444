// The desktop's stand-in adverts: loads that take a moment and need the network, a
// rewarded video whose reward fires only at the end of its countdown, and an
// interstitial that can be closed after two seconds.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "desktop/renderer.hpp"
#include "desktop/stand_in_ads.hpp"
#include "harness.hpp"
#include "l10n/language_tables.hpp"
#include "platform/design_check.hpp"
#include "platform/layout.hpp"
#include "platform/headless/fakes.hpp"

namespace {

using arena::desktop::DesktopAnalytics;
using arena::desktop::StandInAds;

constexpr double frame = 1.0 / 60.0;

struct Advert {
  arena::FakeNetwork network;
  arena::SceneTree tree;  // the game's, in the program
  StandInAds ads{network};
  int rewards = 0;
  Advert() {
    ads.attach(tree);
    ads.on_rewarded([this] { ++rewards; });
  }
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += frame) ads.tick(frame);
  }
  const std::string& text(std::string_view path) { return tree.at("advert/" + std::string(path)).text(); }
  bool shown() { return tree.root("advert")->active(); }
};

TEST(StandInAds, AVideoIsAvailableAMomentAfterStartAndOnlyOnline) {
  Advert a;
  EXPECT_FALSE(a.ads.rewarded_available()) << "nothing before the service starts";
  a.ads.initialise("1a2b3c4d");
  EXPECT_EQ(a.ads.app_key(), "1a2b3c4d");
  a.run(StandInAds::load_seconds - 0.1);
  EXPECT_FALSE(a.ads.rewarded_available());
  a.run(0.1);
  EXPECT_TRUE(a.ads.rewarded_available());
  a.network.up = false;
  EXPECT_FALSE(a.ads.rewarded_available());
  a.network.up = true;
  EXPECT_TRUE(a.ads.rewarded_available());
}

TEST(StandInAds, ALoadThatEndsOfflineFailsAndTheVideoIsTriedAgain) {
  Advert a;
  a.network.up = false;
  a.ads.initialise("1a2b3c4d");
  a.run(3);
  a.network.up = true;
  EXPECT_FALSE(a.ads.rewarded_available()) << "nothing was loaded while offline";
  a.run(StandInAds::load_seconds + 0.05);
  EXPECT_TRUE(a.ads.rewarded_available());

  a.network.up = false;
  a.ads.load_interstitial();
  a.run(StandInAds::load_seconds + 0.05);
  a.network.up = true;
  EXPECT_FALSE(a.ads.interstitial_ready()) << "a failed interstitial waits for the next load request";
  a.ads.load_interstitial();
  a.run(StandInAds::load_seconds + 0.05);
  EXPECT_TRUE(a.ads.interstitial_ready());
  EXPECT_EQ(a.ads.interstitial_loads(), 2);
}

TEST(StandInAds, ARewardedVideoCountsDownAndRewardsOnlyAtItsEnd) {
  Advert a;
  a.ads.initialise("k");
  a.run(StandInAds::load_seconds + 0.05);
  a.ads.show_rewarded();
  ASSERT_TRUE(a.ads.showing());
  EXPECT_TRUE(a.shown());
  EXPECT_FALSE(a.ads.rewarded_available()) << "one video at a time";
  EXPECT_EQ(a.text("screen/countdown"), "5");
  a.run(1.5);
  EXPECT_EQ(a.text("screen/countdown"), "4");
  EXPECT_NEAR(a.tree.at("advert/progress").value(), 1.5 / StandInAds::video_seconds, 0.02);
  a.run(StandInAds::video_seconds - 1.5 - 0.1);
  EXPECT_EQ(a.text("screen/countdown"), "1");
  EXPECT_EQ(a.rewards, 0) << "nothing before the end";
  EXPECT_TRUE(a.ads.showing());
  a.run(0.1);
  EXPECT_EQ(a.rewards, 1);
  EXPECT_FALSE(a.ads.showing());
  EXPECT_FALSE(a.shown());
  a.run(5);
  EXPECT_EQ(a.rewards, 1) << "one reward per video";
  EXPECT_TRUE(a.ads.rewarded_available()) << "the next video has loaded";
}

TEST(StandInAds, ClosingAVideoEarlyGrantsNothing) {
  for (const bool by_key : {false, true}) {
    SCOPED_TRACE(by_key);
    Advert a;
    a.ads.initialise("k");
    a.run(StandInAds::load_seconds + 0.05);
    a.ads.show_rewarded();
    a.run(StandInAds::video_seconds - 0.2);
    if (by_key) {
      EXPECT_TRUE(a.ads.close());
    } else {
      EXPECT_TRUE(a.ads.press(*a.ads.close_button()));
    }
    EXPECT_FALSE(a.ads.showing());
    a.run(10);
    EXPECT_EQ(a.rewards, 0);
  }
}

TEST(StandInAds, AnInterstitialClosesOnlyAfterTwoSeconds) {
  Advert a;
  a.ads.initialise("k");
  EXPECT_FALSE(a.ads.interstitial_ready()) << "only a load request readies one";
  a.ads.load_interstitial();
  a.ads.load_interstitial();  // while one is under way
  a.run(StandInAds::load_seconds + 0.05);
  ASSERT_TRUE(a.ads.interstitial_ready());
  a.ads.show_interstitial();
  ASSERT_TRUE(a.ads.showing());
  EXPECT_FALSE(a.ads.interstitial_ready()) << "used up";
  EXPECT_EQ(a.text("screen/countdown"), "2");
  a.run(StandInAds::interstitial_lock_seconds - 0.1);
  EXPECT_EQ(a.text("close/label"), "WAIT 1");
  EXPECT_FALSE(a.ads.close());
  EXPECT_TRUE(a.ads.press(*a.ads.close_button())) << "the overlay takes the tap even when it cannot close";
  EXPECT_TRUE(a.ads.showing());
  a.run(0.1);
  EXPECT_EQ(a.text("close/label"), "CLOSE");
  a.run(30);
  EXPECT_TRUE(a.ads.showing()) << "it waits for the player";
  EXPECT_TRUE(a.ads.press(*a.ads.close_button()));
  EXPECT_FALSE(a.ads.showing());
  EXPECT_EQ(a.rewards, 0) << "interstitials reward nothing";
}

// The play button's interstitial falls on the moment the battle checks for videos: a loaded
// video must stay offered under it, and it cannot be shown over it.
TEST(StandInAds, ALoadedVideoStaysAvailableWhileAnInterstitialShows) {
  Advert a;
  a.ads.initialise("k");
  a.ads.load_interstitial();
  a.run(StandInAds::load_seconds + 0.05);
  ASSERT_TRUE(a.ads.rewarded_available());
  a.ads.show_interstitial();
  ASSERT_TRUE(a.ads.showing());
  EXPECT_TRUE(a.ads.rewarded_available());
  a.ads.show_rewarded();
  EXPECT_EQ(a.text("kind"), "Full-screen advert") << "no video over the advert on show";
  a.run(StandInAds::interstitial_lock_seconds + 0.05);
  ASSERT_TRUE(a.ads.close());
  EXPECT_TRUE(a.ads.rewarded_available());
  a.ads.show_rewarded();
  EXPECT_EQ(a.text("kind"), "Rewarded video");
  EXPECT_FALSE(a.ads.rewarded_available()) << "one video at a time";
}

TEST(StandInAds, ShowingWhatIsNotAvailableDoesNothing) {
  Advert a;
  a.ads.show_rewarded();
  a.ads.show_interstitial();
  EXPECT_FALSE(a.ads.showing());
  arena::Element stranger("stranger", arena::ElementKind::button);
  EXPECT_FALSE(a.ads.press(stranger)) << "a game button is not the overlay's";
  a.run(10);
  EXPECT_EQ(a.rewards, 0);
}

TEST(StandInAds, NothingIsOfferedUntilTheOverlayIsInATree) {
  arena::FakeNetwork network;
  StandInAds ads(network);
  ads.initialise("k");
  ads.load_interstitial();
  for (int i = 0; i < 120; ++i) ads.tick(frame);
  EXPECT_FALSE(ads.rewarded_available());
  EXPECT_FALSE(ads.interstitial_ready());
  ads.show_rewarded();
  EXPECT_FALSE(ads.showing());

  arena::SceneTree tree;
  ads.attach(tree);
  EXPECT_TRUE(ads.rewarded_available()) << "loaded meanwhile, and now it can be shown";
  const arena::Element& root = *tree.root("advert");
  EXPECT_FALSE(root.active());
  EXPECT_TRUE(root.style().modal) << "the game under it takes no taps";
  EXPECT_EQ(root.layer(), StandInAds::overlay_layer);
  EXPECT_EQ(ads.close_button()->tag(), "back") << "the back key closes it";
}

TEST(StandInAds, ConsentIsKept) {
  Advert a;
  EXPECT_EQ(a.ads.consent(), std::nullopt);
  a.ads.set_consent(false);
  EXPECT_EQ(a.ads.consent(), std::optional<bool>(false));
}

// The overlay in a whole game, attached before the game starts as the program does it.
struct AdvertInGame {
  arena::testing::Harness h;  // for its platform parts
  StandInAds ads{h.network};
  std::unique_ptr<arena::Game> game;
  explicit AdvertInGame(arena::SystemLanguage language) {
    h.language.value = language;
    const arena::Platform platform{h.store,     h.scripted,      h.date,    h.language, h.network, h.links,
                                   ads,         h.analytics,     h.notifications, h.shipped, h.debug};
    game = std::make_unique<arena::Game>(platform);
    ads.attach(game->tree(), &game->words());
    game->start();
  }
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += frame) ads.tick(frame);
  }
  std::map<std::string, std::string> texts() const {
    std::map<std::string, std::string> out;
    std::vector<const arena::Element*> todo{ads.overlay()};
    while (!todo.empty()) {
      const arena::Element* e = todo.back();
      todo.pop_back();
      out.emplace(e->path(), e->text());
      for (const auto& c : e->children()) todo.push_back(c.get());
    }
    return out;
  }
};

// In English and in every language with a table: nothing off the canvas or overflowing,
// and nothing left in English, in each state of the overlay.
TEST(StandInAds, TheOverlayFitsAndSpeaksThePlayersLanguageInEveryState) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  {
    std::string error;
    const auto files = arena::desktop::find_fonts(error);
    ASSERT_TRUE(files) << error;
    const arena::desktop::Fonts fonts(*files);
    std::vector<arena::SystemLanguage> languages{arena::SystemLanguage::English};
    for (const arena::LanguageTable* t : arena::all_tables()) languages.push_back(arena::language_from_name(t->name));
    for (const arena::SystemLanguage language : languages) {
      SCOPED_TRACE(std::string(arena::language_name(language)));
      const arena::LanguageTable* table = arena::table_for(language);
      AdvertInGame english(arena::SystemLanguage::English), a(language);
      auto read = [&](const char* when) {
        arena::DesignCheck check;
        check.measure = &fonts;
        const auto english_texts = english.texts();
        if (table != nullptr) {
          check.english_of = [&](const arena::Element& e) -> std::optional<std::string> {
            const auto it = english_texts.find(e.path());
            if (it == english_texts.end()) return std::nullopt;  // the game's own screens are read elsewhere
            return it->second;
          };
          check.may_stay_english = [&](const arena::Element& e, std::string_view text) {
            return arena::may_stay_english(*table, e.name(), text);
          };
        }
        for (const auto& problem : arena::check_layout(a.game->tree(), &fonts))
          if (problem.starts_with("advert")) ADD_FAILURE() << when << ": " << problem;
        for (const auto& problem : arena::check_design(a.game->tree(), check))
          if (problem.starts_with("advert")) ADD_FAILURE() << when << ": " << problem;
      };
      for (AdvertInGame* each : {&english, &a}) {
        each->ads.load_interstitial();
        each->run(StandInAds::load_seconds + 0.05);
        each->ads.show_interstitial();
        ASSERT_TRUE(each->ads.showing());
      }
      read("interstitial, locked");
      for (AdvertInGame* each : {&english, &a}) each->run(StandInAds::interstitial_lock_seconds);
      read("interstitial, closable");
      for (AdvertInGame* each : {&english, &a}) {
        ASSERT_TRUE(each->ads.close());
        each->run(StandInAds::load_seconds + 0.05);
        each->ads.show_rewarded();
        ASSERT_TRUE(each->ads.showing());
      }
      read("rewarded video");
      if (language == arena::SystemLanguage::Russian) {
        EXPECT_EQ(a.ads.overlay()->at("kind").text(), "Видео с наградой");
        EXPECT_EQ(a.ads.overlay()->at("badge/label").text(), "РЕКЛАМА");
      }
    }
  }
  TTF_Quit();
}

TEST(DesktopStandIns, AnalyticsAnswerAtOnceAndKeepTheSwitch) {
  DesktopAnalytics analytics;
  int done = 0;
  analytics.check_dependencies([&done] { ++done; });
  EXPECT_EQ(done, 1);
  analytics.set_collection(true);
  EXPECT_TRUE(analytics.collecting());
  analytics.set_collection(false);
  EXPECT_FALSE(analytics.collecting());
}

}  // namespace
