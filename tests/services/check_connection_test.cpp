// The connectivity gate: the connection screen covers the game while the network is
// away and a retry every 0.2 s uncovers it; online, a check only prepares adverts.
#include <gtest/gtest.h>

#include <vector>

#include "harness.hpp"

namespace {

using arena::testing::Harness;

constexpr std::string_view cover = "connection_scene";
constexpr double frame = arena::testing::frame_seconds;

struct Gate : Harness {
  Gate() {
    store.set_int("agree", 2);
    boot();
  }
  arena::check_connection& gate() { return game().check_connection; }
  double now() { return game().clock().now(); }
  // Frames until `until`, noting the frames on which the network was tested (a failed
  // retry tests it twice: once itself, once in the check it calls).
  std::vector<double> tests_until(double until) {
    std::vector<double> at;
    while (now() < until - 1e-9) {
      const int before = network.checks;
      frames(1);
      if (network.checks != before) at.push_back(now());
    }
    return at;
  }
};

TEST(ConnectionGate, OnlineACheckShowsNothingAndPreparesAdverts) {
  Gate h;
  h.ad_service.rewarded = false;
  h.gate().check();
  EXPECT_FALSE(h.shown(cover));
  EXPECT_EQ(h.ad_service.interstitial_loads, 1);
  EXPECT_FALSE(h.at("main_scene/box_buttons/Add box").interactable());
  EXPECT_EQ(h.game().clock().paused_sequences(), 0u) << "no retries online";

  h.ad_service.rewarded = true;
  h.ad_service.interstitial = true;
  h.gate().check();
  EXPECT_EQ(h.ad_service.interstitial_loads, 1);
  EXPECT_TRUE(h.at("main_scene/box_buttons/Add box").interactable());
  EXPECT_EQ(h.ad_service.interstitials_shown, 0) << "a check never shows an advert";
}

TEST(ConnectionGate, OfflineForASecondTheCoverLiftsAtTheFirstRetryAfterTheNetworkReturns) {
  Gate h;
  h.network.up = false;
  h.frames(3);
  const double start = h.now();
  h.gate().check();
  EXPECT_TRUE(h.shown(cover));
  EXPECT_EQ(h.ad_service.interstitial_loads, 0);
  const auto offline = h.tests_until(start + 1.1);
  EXPECT_TRUE(h.shown(cover));
  // One retry every 0.2 s, each waiting for the one before.
  ASSERT_EQ(offline.size(), 5u);
  double last = start;
  for (double t : offline) {
    EXPECT_GE(t - last, 0.2 - 1e-9);
    EXPECT_LE(t - last, 0.2 + frame + 1e-9);
    last = t;
  }
  EXPECT_EQ(h.game().clock().paused_sequences(), 1u);

  h.network.up = true;
  const int before = h.network.checks;
  while (h.network.checks == before) {
    EXPECT_TRUE(h.shown(cover));
    h.frames(1);
  }
  EXPECT_FALSE(h.shown(cover));
  EXPECT_GE(h.now() - last, 0.2 - 1e-9);
  EXPECT_LE(h.now() - last, 0.2 + frame + 1e-9);
  EXPECT_EQ(h.ad_service.interstitial_loads, 0) << "no advert is preloaded on the way back";
  EXPECT_EQ(h.game().clock().paused_sequences(), 0u);
  h.run_for(1);
  EXPECT_EQ(h.network.checks, before + 1) << "the chain has ended";
}

TEST(ConnectionGate, TwoChecksOfflineRunTwoChainsAndTheFirstToFindTheNetworkUncovers) {
  Gate h;
  h.network.up = false;
  const double start = h.now();
  h.gate().check();
  h.tests_until(start + 0.1);
  h.gate().check();
  EXPECT_EQ(h.game().clock().paused_sequences(), 2u);
  const auto tests = h.tests_until(start + 0.45);  // the first chain at 0.2 and 0.4, the second at 0.3
  EXPECT_EQ(tests.size(), 3u);
  EXPECT_TRUE(h.shown(cover));

  h.network.up = true;  // before the second chain's retry at 0.5
  const int before = h.network.checks;
  while (h.network.checks == before) h.frames(1);
  EXPECT_FALSE(h.shown(cover));
  EXPECT_LT(h.now() - start, 0.55);
  EXPECT_EQ(h.game().clock().paused_sequences(), 1u) << "the first chain still has its retry to make";
  h.run_for(0.3);
  EXPECT_EQ(h.game().clock().paused_sequences(), 0u);
  EXPECT_EQ(h.network.checks, before + 2);
  EXPECT_FALSE(h.shown(cover));
}

TEST(ConnectionGate, TheCoverBlocksTheGameBeneathIt) {
  Gate h;
  h.network.up = false;
  h.gate().check();
  const auto& root = h.at(cover);
  EXPECT_TRUE(root.style().modal);
  for (const auto& r : h.game().tree().roots()) {
    // A message to the player, and the warning that saving fails, may stand over it.
    if (r.get() == &root || r->name() == "notice" || r->name() == "save_warning") continue;
    EXPECT_LT(r->layer(), root.layer()) << r->name() << " would be drawn over the cover";
  }
}

TEST(ConnectionGate, TheConsentButtonsCheckTheConnection) {
  Harness h;
  h.network.up = false;
  h.boot();
  ASSERT_TRUE(h.press("nickname_scene/card/agree_button"));
  EXPECT_TRUE(h.shown(cover));
  EXPECT_EQ(h.store.get_int("agree"), 2) << "the choice is kept even offline";
}

TEST(ConnectionGate, ThePrivacyPolicyOpensTheLinkFromTheSettings) {
  Harness h;
  auto& g = h.boot();
  ASSERT_FALSE(g.settings().privacy_policy.empty());
  ASSERT_TRUE(h.press("nickname_scene/card/privacy_policy_button"));
  EXPECT_EQ(h.links.opened, std::vector<std::string>{g.settings().privacy_policy});
  EXPECT_TRUE(h.shown("nickname_scene")) << "reading the policy answers nothing";
}

// While the cover is up a spinner turns beside "Trying again…": the game shows it is retrying.
// Once the network is back and the cover lifts, it stops.
TEST(ConnectionGate, ASpinnerTurnsWhileTheRetriesRun) {
  Gate h;
  const std::string spinner = std::string(cover) + "/card/retry_spinner";
  h.network.up = false;
  h.gate().check();
  ASSERT_TRUE(h.shown(cover));
  EXPECT_TRUE(h.shown(spinner));
  EXPECT_EQ(h.at(spinner).playing(), "spin");
  h.run_for(1.5);
  EXPECT_EQ(h.at(spinner).playing(), "spin") << "it loops for as long as the retries run";
  h.network.up = true;
  h.run_for(0.5);
  ASSERT_FALSE(h.shown(cover));
  EXPECT_EQ(h.at(spinner).playing(), "");
}

}  // namespace

