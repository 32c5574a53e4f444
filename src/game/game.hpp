// The assembled game: loads the screens, creates every controller once, binds
// their elements, runs their starts in a fixed order and drives the frames. The
// desktop program and the tests enter through this narrow surface only: start,
// the player's input in design units, a frame, and what there is to draw.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/play.hpp"
#include "boxes/box_mooving.hpp"
#include "boxes/HistoryScreen.hpp"
#include "boxes/OddsScreen.hpp"
#include "boxes/box_opening.hpp"
#include "boxes/rate_game.hpp"
#include "collection/MainScenePossitions.hpp"
#include "collection/ProfileCard.hpp"
#include "collection/SkirmersUpgradeSkins.hpp"
#include "collection/skirmers.hpp"
#include "features/Leaderboard.hpp"
#include "features/Notification.hpp"
#include "features/Quests.hpp"
#include "features/SettingsMenu.hpp"
#include "features/Shop.hpp"
#include "engine/badges.hpp"
#include "engine/confirm.hpp"
#include "engine/context.hpp"
#include "engine/input.hpp"
#include "engine/messages.hpp"
#include "engine/playable.hpp"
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

class Game : public Playable {
 public:
  // Loads the screens and the settings from the platform's assets, creates and binds
  // the controllers. Throws ScreenFileError or MissingElement on a broken design.
  explicit Game(const Platform& platform);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game() override;

  void start();                        // every controller's start, once, before the first input
  bool press(Element& button) override;  // a tap on a button; false when it cannot be pressed
  void frame(double dt) override;        // one frame of `dt` seconds

  // The player's input, in design units (1920 x 1080); see engine/input.hpp.
  void pointer_down(Vec2 p) { input_->pointer_down(p); }
  void pointer_move(Vec2 p) { input_->pointer_move(p); }
  void pointer_up(Vec2 p) { input_->pointer_up(p); }
  void wheel(Vec2 p, float notches) { input_->wheel(p, notches); }
  void back() { input_->back(); }
  void text(std::string_view utf8) { input_->text(utf8); }
  void key(Key k) { input_->key(k); }
  // What to draw: the tree laid out now, the button held down, the field typed into.
  const Layout& layout() { return input_->lay_out(); }
  const Element* pressed() const { return input_->pressed(); }
  const Element* focused() const { return input_->focused(); }
  const Element* key_focus() const { return input_->key_focus(); }
  bool wants_text() const { return input_->wants_text(); }
  Input& input() override { return *input_; }

  // A message to the player over everything, until its OK (engine/messages.hpp).
  void show_message(std::string title, std::string text) { messages.show(std::move(title), std::move(text)); }

  SceneTree& tree() override { return tree_; }
  FrameClock& clock() { return clock_; }
  const Registry& registry() const { return registry_; }
  const Settings& settings() const { return settings_; }
  // The player's language for texts the program writes itself (engine/words.hpp).
  const Words& words() const { return ctx_.words; }
  // The coins and gems flying to their counters (engine/flights.hpp).
  const Flights& flights() const { return ctx_.flights; }
  bool started() const { return started_; }

 private:
  SceneTree tree_;
  FrameClock clock_;
  Settings settings_;
  Registry registry_;
  Context ctx_;
  std::unique_ptr<Input> input_;  // made once the screens are loaded
  Badges badges_;  // rank and place plates widen with their number
  bool started_ = false;
  Music music_ = Music::none;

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
  arena::SettingsMenu SettingsMenu{ctx_};
  arena::ads ads{ctx_};
  arena::check_connection check_connection{ctx_};
  arena::Messages messages{ctx_};
  arena::OddsScreen OddsScreen{ctx_};
  arena::HistoryScreen HistoryScreen{ctx_};
  arena::Confirm Confirm{ctx_};
  arena::ProfileCard ProfileCard{ctx_};

 private:
  // The order of the starts: the words first, the skin catalog before the collection.
  std::vector<Controller*> controllers() ;
  void wire();
  void follow_music();  // the menu loop behind the menus, none over a box or a battle
};

}  // namespace arena
