// What every controller is handed: the platform services, the clock, the scene
// tree and the settings. The only door from the game to the outside.
#pragma once

#include <string>

#include "engine/counters.hpp"
#include "engine/flights.hpp"
#include "engine/hints.hpp"
#include "engine/price_tags.hpp"
#include "engine/settings.hpp"
#include "engine/words.hpp"
#include "platform/ads.hpp"
#include "platform/analytics.hpp"
#include "platform/audio.hpp"
#include "platform/assets.hpp"
#include "platform/box_history.hpp"
#include "platform/clock.hpp"
#include "platform/date.hpp"
#include "platform/debug_log.hpp"
#include "platform/language.hpp"
#include "platform/links.hpp"
#include "platform/network.hpp"
#include "platform/notifications.hpp"
#include "platform/preferences.hpp"
#include "platform/random.hpp"
#include "platform/store.hpp"
#include "platform/ui.hpp"
#include "platform/window.hpp"

namespace arena {

struct Platform {
  Store& store;
  RandomFactory& random;
  Date& date;
  Language& language;
  Network& network;
  Links& links;
  AdService& ad_service;
  Analytics& analytics;
  Notifications& notifications;
  const Assets& assets;
  DebugLog& debug = DebugLog::none();  // the platform's debug output; silent unless given
  BoxHistory& history = BoxHistory::none();  // the boxes opened, saved with the profile
  Audio& audio = Audio::none();        // effects and the menu loop; silent unless given
  PreferenceStore& preferences = PreferenceStore::none();  // the player's settings, apart from the profile
  Window& window = Window::none();
};

struct Context {
  Platform platform;
  FrameClock& clock;
  SceneTree& tree;
  const Settings& settings;
  PriceTags prices{};  // the prices on buttons, following coins and gems each frame
  Words words{};       // the player's language for texts written at run time, once Localization starts
  bool refused = false;  // the press being handled was turned down by its operation
  Preferences preferences{};  // the player's settings as read at start and changed since
  Hints hints{};        // a refused press says why, near its button
  Counters counters{};  // the numbers screens show from the profile, read as each screen comes in front
  Flights flights{};    // coins and gems fly from where they were won to their counter

  Store& store() const { return platform.store; }
  // A required element of the loaded screens; throws MissingElement naming the path.
  Element& element(std::string_view path) const { return tree.at(path); }
};

}  // namespace arena
