// Fixed, recording stand-ins for the platform services, for tests and the simulator.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ads.hpp"
#include "platform/analytics.hpp"
#include "platform/audio.hpp"
#include "platform/date.hpp"
#include "platform/debug_log.hpp"
#include "platform/language.hpp"
#include "platform/links.hpp"
#include "platform/network.hpp"
#include "platform/notifications.hpp"
#include "platform/preferences.hpp"
#include "platform/window.hpp"

namespace arena {

// Time stands still until a test changes value; now and after_midnight both work from that field,
// so they move together.
class FixedDate final : public Date {
 public:
  LocalDateTime value{2026, 12, 23, 12, 0, 0};
  LocalDateTime now() const override { return value; }
  LocalDateTime after_midnight(int days, int hours) const override;
};

class FixedLanguage final : public Language {
 public:
  SystemLanguage value = SystemLanguage::English;
  SystemLanguage system_language() const override { return value; }
};

class FakeNetwork final : public Network {
 public:
  bool up = true;
  // Mutable because reachable is const yet counts its calls.
  mutable int checks = 0;
  bool reachable() const override {
    ++checks;
    return up;
  }
};

class RecordingLinks final : public Links {
 public:
  // Holds copies, since the text behind a string_view may be gone after the call.
  std::vector<std::string> opened;
  void open(std::string_view url) override { opened.emplace_back(url); }
};

// Adverts on demand: a test decides what is available and fires the reward.
class FakeAds final : public AdService {
 public:
  std::string app_key;
  int initialised = 0;
  std::vector<bool> consents;
  bool rewarded = false;        // a rewarded video is available
  bool interstitial = false;    // an interstitial is ready
  int rewarded_shown = 0, interstitials_shown = 0, interstitial_loads = 0;
  // Registrations add up: a second callback doesn't replace the first, and fire_reward runs them
  // in the order they came.
  std::vector<std::function<void()>> reward_callbacks;

  void initialise(std::string_view key) override {
    app_key = key;
    ++initialised;
  }
  void set_consent(bool consent) override { consents.push_back(consent); }
  void on_rewarded(std::function<void()> cb) override { reward_callbacks.push_back(std::move(cb)); }
  bool rewarded_available() const override { return rewarded; }
  // Only counts. The reward isn't given here and rewarded stays as it was, so a test finishes the
  // video by calling fire_reward.
  void show_rewarded() override { ++rewarded_shown; }
  bool interstitial_ready() const override { return interstitial; }
  // Asking for a load doesn't make an advert ready; the test sets interstitial for that.
  void load_interstitial() override { ++interstitial_loads; }
  void show_interstitial() override {
    ++interstitials_shown;
    // Showing uses up the ready advert, so interstitial_ready is false until the test sets the
    // flag again.
    interstitial = false;
  }
  void fire_reward() {
    for (auto& cb : reward_callbacks) cb();
  }
};

class FakeAnalytics final : public Analytics {
 public:
  // Callbacks wait here until complete is called, so a test can look at the state while the check
  // is still open.
  std::vector<std::function<void()>> pending;
  std::vector<bool> switches;
  void check_dependencies(std::function<void()> done) override { pending.push_back(std::move(done)); }
  void set_collection(bool on) override { switches.push_back(on); }
  void complete() {
    // Moved out before running, so a callback that asks for another check adds to the emptied
    // pending list, not to the vector being looped over. The new one waits for the next complete.
    auto p = std::move(pending);
    pending.clear();
    for (auto& d : p) d();
  }
};

class RecordingDebugLog final : public DebugLog {
 public:
  std::vector<std::string> lines;
  void write(std::string_view line) override { lines.emplace_back(line); }
};

class RecordingNotifications final : public Notifications {
 public:
  struct Sent {
    LocalNotification notification;
    std::string channel;
    int id;
  };
  std::vector<NotificationChannel> channels;
  std::vector<Sent> scheduled;  // what is scheduled now
  int cancels = 0;
  void register_channel(const NotificationChannel& c) override { channels.push_back(c); }
  // Empties what is scheduled but keeps the registered channels; the count goes up even when there
  // was nothing to cancel.
  void cancel_all() override {
    ++cancels;
    scheduled.clear();
  }
  // A repeated id adds a second entry and replaces nothing, so a test can see duplicates.
  void send(const LocalNotification& n, const std::string& channel, int id) override {
    scheduled.push_back({n, channel, id});
  }
};

// What would be heard: every sound in the order played, and the loop now playing.
class RecordingAudio final : public Audio {
 public:
  std::vector<Sound> played;
  Music loop = Music::none;
  Volumes volumes;
  void play(Sound s) override { played.push_back(s); }
  void music(Music m) override { loop = m; }
  void set_volumes(const Volumes& v) override { volumes = v; }
  // Each comparison adds 1 or 0, so a sound that was never played gives 0.
  long count(Sound s) const {
    long n = 0;
    for (Sound p : played) n += p == s;
    return n;
  }
};

// Settings kept in memory, so a test can restart the game on them.
class MemoryPreferences final : public PreferenceStore {
 public:
  Preferences kept;
  int saves = 0;
  Preferences load() const override { return kept; }
  void save(const Preferences& p) override {
    kept = p;
    ++saves;
  }
};

class RecordingWindow final : public Window {
 public:
  bool has_fullscreen = true;
  std::vector<bool> switches;  // every switch asked for
  int quits = 0;
  bool is_fullscreen = false;
  bool can_be_fullscreen() const override { return has_fullscreen; }
  bool fullscreen() const override { return is_fullscreen; }
  // Records the request even when the state stays the same or has_fullscreen is false, so switches
  // can be longer than the list of real changes.
  void set_fullscreen(bool on) override {
    switches.push_back(on);
    is_fullscreen = on;
  }
  // Only counts, so the test carries on after the game has asked to quit.
  void quit() override { ++quits; }
};

}  // namespace arena
