// The desktop's stand-in adverts: loads that take a moment and need the network, a
// rewarded video whose reward fires only at the end of its countdown, and an
// interstitial that can be closed after two seconds.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "desktop/renderer.hpp"
#include "desktop/stand_in_ads.hpp"
#include "platform/layout.hpp"
#include "platform/headless/fakes.hpp"

namespace {

using arena::desktop::DesktopAnalytics;
using arena::desktop::StandInAds;

// The overlay is driven by hand in steps of one sixtieth of a second, so no test waits on a real
// clock and 0.1 seconds is six ticks.
constexpr double frame = 1.0 / 60.0;

// Starts each test with the overlay already in a tree and rewards being counted, but without
// initialise, which the tests call themselves. The network is declared before the adverts because
// they are constructed from it. The reward callback captures this, so an Advert must stay where it
// was built.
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
    // Adding up 1/60 is inexact, and the total can land a hair below the target. The 1e-9 margin
    // stops that from adding one more tick: run(1.5) gives 90 ticks, not 91. A length that is not
    // a whole number of frames is rounded up to the next one.
    for (double t = 0; t < seconds - 1e-9; t += frame) ads.tick(frame);
  }
  // Paths are given below the overlay's root, so "screen/countdown" looks up
  // "advert/screen/countdown".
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
  // No tick runs between these switches, so the answer follows the network at the moment of
  // asking, and a dropped connection does not throw the loaded video away.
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
  // Nobody asks for the video again here: the retry comes from ticking alone. The extra 0.05
  // seconds is three frames of slack over the load time.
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
  // The failed request counts as well as the one that succeeded.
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
  // The countdown rounds up: with a five-second video, 1.5 seconds played leave 3.5, shown as 4.
  // It therefore still reads 1 with a tenth of a second to go.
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
  // Long enough for the next load, which starts without a request, and for a second reward to show
  // up if the finished video could still grant one.
  a.run(5);
  EXPECT_EQ(a.rewards, 1) << "one reward per video";
  EXPECT_TRUE(a.ads.rewarded_available()) << "the next video has loaded";
}

TEST(StandInAds, ClosingAVideoEarlyGrantsNothing) {
  // The overlay can be closed by a direct close() call or by a press on its button, and neither
  // way may pay out.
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
    // Only 0.2 seconds were left, so a countdown still running behind the hidden overlay would
    // reach its end here and raise the count.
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
  // close() reports whether the advert really closed, while press() reports whether the tap
  // belonged to the overlay. During the lock the two answers differ for the same button.
  EXPECT_FALSE(a.ads.close());
  EXPECT_TRUE(a.ads.press(*a.ads.close_button())) << "the overlay takes the tap even when it cannot close";
  EXPECT_TRUE(a.ads.showing());
  a.run(0.1);
  EXPECT_EQ(a.text("close/label"), "CLOSE");
  // Unlike a rewarded video, which goes away when its countdown ends, an interstitial stays until
  // it is closed.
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
  // This call must be ignored without using up the loaded video, which is offered again as soon as
  // the interstitial closes.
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
  // False tells the caller that the overlay did not take the press.
  EXPECT_FALSE(a.ads.press(stranger)) << "a game button is not the overlay's";
  a.run(10);
  EXPECT_EQ(a.rewards, 0);
}

TEST(StandInAds, NothingIsOfferedUntilTheOverlayIsInATree) {
  // Built by hand because Advert attaches the overlay in its constructor, and this test needs the
  // time before that.
  arena::FakeNetwork network;
  StandInAds ads(network);
  ads.initialise("k");
  ads.load_interstitial();
  // 120 ticks are two seconds, enough for both loads to finish. Loading goes on without a tree;
  // only the offer is held back.
  for (int i = 0; i < 120; ++i) ads.tick(frame);
  EXPECT_FALSE(ads.rewarded_available());
  EXPECT_FALSE(ads.interstitial_ready());
  ads.show_rewarded();
  EXPECT_FALSE(ads.showing());

  arena::SceneTree tree;
  ads.attach(tree);
  // No tick has run since attach, so the video must have been loaded before it.
  EXPECT_TRUE(ads.rewarded_available()) << "loaded meanwhile, and now it can be shown";
  const arena::Element& root = *tree.root("advert");
  EXPECT_FALSE(root.active());
  EXPECT_TRUE(root.style().modal) << "the game under it takes no taps";
  EXPECT_EQ(root.layer(), StandInAds::overlay_layer);
  EXPECT_EQ(ads.close_button()->tag(), "back") << "the back key closes it";
}

TEST(StandInAds, ConsentIsKept) {
  Advert a;
  // An empty value means no choice has been given yet, which must stay distinct from a refusal,
  // stored as false.
  EXPECT_EQ(a.ads.consent(), std::nullopt);
  a.ads.set_consent(false);
  EXPECT_EQ(a.ads.consent(), std::optional<bool>(false));
}

TEST(StandInAds, TheOverlayFitsTheCanvasInEveryState) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  {
    // The inner block makes the fonts go out of scope before TTF_Quit, since SDL_ttf fonts have to
    // be closed while the library is still running.
    std::string error;
    const auto files = arena::desktop::find_fonts(error);
    ASSERT_TRUE(files) << error;
    const arena::desktop::Fonts fonts(*files);
    Advert a;
    a.ads.initialise("k");
    a.ads.load_interstitial();
    a.run(StandInAds::load_seconds + 0.05);
    auto fits = [&](const char* when) {
      // ADD_FAILURE does not end the test, so every layout problem in every state is reported,
      // labelled with the state it came from.
      for (const auto& problem : arena::check_layout(a.tree, &fonts)) ADD_FAILURE() << when << ": " << problem;
    };
    a.ads.show_interstitial();
    // Checked before any tick, so showing the advert must already have filled in its texts.
    fits("interstitial, locked");
    a.run(StandInAds::interstitial_lock_seconds);
    fits("interstitial, closable");
    ASSERT_TRUE(a.ads.close());
    a.run(StandInAds::load_seconds + 0.05);
    a.ads.show_rewarded();
    ASSERT_TRUE(a.ads.showing());
    fits("rewarded video");
  }
  TTF_Quit();
}

TEST(DesktopStandIns, AnalyticsAnswerAtOnceAndKeepTheSwitch) {
  DesktopAnalytics analytics;
  int done = 0;
  analytics.check_dependencies([&done] { ++done; });
  // The callback has to run inside check_dependencies itself, as nothing here ticks or waits for
  // it.
  EXPECT_EQ(done, 1);
  analytics.set_collection(true);
  EXPECT_TRUE(analytics.collecting());
  analytics.set_collection(false);
  EXPECT_FALSE(analytics.collecting());
}

}  // namespace
