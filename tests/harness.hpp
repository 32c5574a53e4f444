// Boots the whole game headless on the real screen files, with a fresh or prepared
// profile, and plays it like a player through the session driver: press by element
// path, tap and drag at points, let time pass.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/session.hpp"
#include "game/game.hpp"
#include "platform/files/folder_assets.hpp"
#include "platform/headless/fakes.hpp"
#include "platform/headless/memory_store.hpp"
#include "platform/headless/random.hpp"

namespace arena::testing {

using arena::frame_seconds;

class Harness {
 public:
  // Scripted random draws by default, so a test states the draws it relies on;
  // pass a seed for statistics instead.
  Harness();
  explicit Harness(std::uint64_t seed);

  // Profile to prepare before boot().
  MemoryStore store;
  ScriptedRandomFactory scripted;
  SeededRandomFactory seeded{1};
  FixedDate date;
  FixedLanguage language;
  FakeNetwork network;
  RecordingLinks links;
  FakeAds ad_service;
  FakeAnalytics analytics;
  RecordingNotifications notifications;
  RecordingDebugLog debug;
  MemoryBoxHistory history;  // the boxes opened, beside the profile
  RecordingAudio audio;
  MemoryPreferences preferences;  // the settings file's stand-in: kept across boot()
  RecordingWindow window;
  FolderAssets shipped{ARENA_ASSETS_DIR};  // the game's own screens and settings
  const Assets* assets = &shipped;         // what boot() loads; a test may point it elsewhere

  // Loads the screens, creates the controllers and runs their starts. Called again,
  // it closes the running game and starts a new one on the same profile.
  Game& boot();
  Game& game() { return *game_; }
  // The driver the steps below go through; the rest of its steps (tap at a point,
  // drag, type, key, press_op, expect) are there for a test to use directly.
  Session& session() { return *session_; }

  Element& at(std::string_view path) { return game_->tree().at(path); }
  // A tap on the button at `path`, as a player would make it; false when it cannot be pressed.
  bool press(std::string_view path);
  void frames(int n);                       // n frames of 1/60 s
  void run_for(double seconds);             // frames until `seconds` have passed
  // Frames until `path` can be pressed, at most `limit` seconds; false if it never could.
  bool wait_until_pressable(std::string_view path, double limit = 10);
  // Waits until `path` can be pressed, then presses it; false if it never could.
  bool tap(std::string_view path, double limit = 10);
  bool shown(std::string_view path) { return at(path).active_in_tree(); }

 private:
  bool use_seed_ = false;
  std::unique_ptr<Session> session_;
  std::unique_ptr<Game> game_;
};

}  // namespace arena::testing
