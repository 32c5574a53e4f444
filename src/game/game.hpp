// The assembled game: loads the screens, creates every controller once, binds
// their elements, runs their starts in a fixed order and drives the frames. The
// desktop program and the tests enter through this narrow surface only.
#pragma once

#include <memory>
#include <vector>

#include "battle/play.hpp"
#include "boxes/box_mooving.hpp"
#include "boxes/box_opening.hpp"
#include "boxes/rate_game.hpp"
#include "collection/MainScenePossitions.hpp"
#include "collection/SkirmersUpgradeSkins.hpp"
#include "collection/skirmers.hpp"
#include "features/Leaderboard.hpp"
#include "features/Notification.hpp"
#include "features/Quests.hpp"
#include "features/Shop.hpp"
#include "engine/context.hpp"
#include "engine/registry.hpp"
#include "l10n/Localization.hpp"
#include "l10n/gdpr_translate.hpp"
#include "services/ads.hpp"
#include "services/check_connection.hpp"
#include "tracks/SkirmPass.hpp"
#include "tracks/SkirmPassOptimization.hpp"
#include "tracks/TrophyRoadOptimization.hpp"
#include "tracks/TrothyRoad.hpp"

namespace arena {

class Game {
 public:
  // Loads the screens and the settings from the platform's assets, creates and binds
  // the controllers. Throws ScreenFileError or MissingElement on a broken design.
  explicit Game(const Platform& platform);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();

  void start();                        // every controller's start, once, before the first input
  bool press(Element& button);         // a tap on a button; false when it cannot be pressed
  void frame(double dt);               // one frame of `dt` seconds

  SceneTree& tree() { return tree_; }
  FrameClock& clock() { return clock_; }
  const Registry& registry() const { return registry_; }
  const Settings& settings() const { return settings_; }
  bool started() const { return started_; }

 private:
  SceneTree tree_;
  FrameClock clock_;
  Settings settings_;
  Registry registry_;
  Context ctx_;
  bool started_ = false;

 public:
  // Every controller, created together and living for the whole run.
  arena::Localization Localization{ctx_};
  arena::gdpr_translate gdpr_translate{ctx_};
  arena::SkirmersUpgradeSkins SkirmersUpgradeSkins{ctx_};
  arena::MainScenePossitions MainScenePossitions{ctx_};
  arena::box_opening box_opening{ctx_};
  arena::box_mooving box_mooving{ctx_};
  arena::rate_game rate_game{ctx_};
  arena::skirmers skirmers{ctx_};
  arena::play play{ctx_};
  arena::TrothyRoad TrothyRoad{ctx_};
  arena::SkirmPass SkirmPass{ctx_};
  arena::TrophyRoadOptimization TrophyRoadOptimization{ctx_};
  arena::SkirmPassOptimization SkirmPassOptimization{ctx_};
  arena::Shop Shop{ctx_};
  arena::Leaderboard Leaderboard{ctx_};
  arena::Notification Notification{ctx_};
  arena::Quests Quests{ctx_};
  arena::ads ads{ctx_};
  arena::check_connection check_connection{ctx_};

 private:
  // The order of the starts: the words first, the skin catalog before the collection.
  std::vector<Controller*> controllers() ;
  void wire();
};

}  // namespace arena
