// Every screen of the game opened the way its button opens it, with its sequences run,
// and what the two tracks offer claimed once: for tests and fuzz targets that feed the
// game damaged profiles and must reach everything a profile value can touch.
#pragma once

#include "harness.hpp"

namespace arena::testing {

// What a press on `button` calls, wherever its track is scrolled.
inline void call_bound(Harness& h, Element& button) {
  const Binding& b = button.binding();
  OperationArg arg;
  if (b.arg == Binding::Arg::self) arg = &button;
  if (b.arg == Binding::Arg::number) arg = b.number;
  if (b.arg == Binding::Arg::text) arg = b.text;
  h.game().registry().call(b.operation, arg);
  h.frames(2);
}

// The first of `slots` that takes a press now, pressed.
template <typename Slots>
void claim_first(Harness& h, const Slots& slots) {
  for (Element* slot : slots)
    if (slot != nullptr && slot->enabled() && slot->interactable()) return call_bound(h, *slot);
}

// False when an operation a screen's button calls is missing.
inline bool visit_every_screen(Harness& h) {
  Game& g = h.game();
  bool all = true;
  auto call = [&](const char* op, OperationArg arg = {}) {
    all = g.registry().call(op, arg) && all;
    h.frames(2);  // a sequence's step after a wait of 0, as a details screen's
  };
  call("TrothyRoad.goTrothyRoad");
  claim_first(h, g.TrothyRoad.Rewards);
  call("TrothyRoad.goTrothyRoad");
  call("TrothyRoad.back");
  call("SkirmPass.GoToSkirmPass");
  claim_first(h, g.SkirmPass.botReward);
  claim_first(h, g.SkirmPass.topReward);
  call("SkirmPass.ActivateSkirmPass");
  call("SkirmPass.GoBack");
  call("Shop.GoShopScene");
  call("Shop.BackMainMenu");
  call("skirmers.skirmers_button_clicked");
  call("skirmers.skirmer_clicked", chosen_character(h.store));
  call("skirmers.upgrade");
  call("skirmers.back_one_step");
  call("skirmers.back_to_main_menu");
  call("Leaderboard.go_to_leaderboards");
  call("Leaderboard.back");
  call("play.Go_play_scene");
  h.run_for(0.8);  // the waiting screen's half second, then the battles
  call("play.back_to_main_scene");
  return all;
}

}  // namespace arena::testing
