// The desktop's answers to the platform kinds the operating system supplies: date, language, network,
// links. The stand-ins for what a desktop lacks live beside it: ads and analytics in stand_in_ads.hpp,
// the reminders in notifications.hpp, both included here for the program that builds the platform.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date.hpp"
#include "platform/debug_log.hpp"
#include "platform/language.hpp"
#include "platform/links.hpp"
#include "platform/network.hpp"
#include "desktop/notifications.hpp"
#include "desktop/stand_in_ads.hpp"

namespace arena::desktop {

// Local date and time in the system's time zone (TZ or /etc/localtime). The time source is injectable
// so that tests can pin the instant.
class SystemDate final : public Date {
 public:
  using TimeSource = std::function<std::time_t()>;
  static std::time_t system_time();                                    // seconds since the epoch, now

  explicit SystemDate(TimeSource time = system_time);
  LocalDateTime now() const override;                                  // the local wall clock
  // Today's local midnight plus days and hours, on the wall clock: 18:00 stays 18:00 across a DST change.
  LocalDateTime after_midnight(int days, int hours) const override;

 private:
  TimeSource time_;
};

// The system language from the POSIX locale variables, or the player's choice on the command line.
class EnvLanguage final : public Language {
 public:
  explicit EnvLanguage(std::optional<SystemLanguage> chosen = std::nullopt);  // chosen wins over the locale
  SystemLanguage system_language() const override;

  // "ru_RU.UTF-8", "pt_BR.UTF-8@euro", "de" by their language code; "C", "POSIX" and "" are English,
  // unknown codes Other.
  static SystemLanguage parse_locale(std::string_view locale);
  // The locale is the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty. Unless it is
  // C or POSIX (or none), the first language of LANGUAGE's colon-separated list that the game knows
  // wins over it; else the locale's language.
  static SystemLanguage from_environment();
  // A `--lang` value: a code ("ru") or a name ("Russian"), either case; nullopt when it is neither.
  static std::optional<SystemLanguage> parse_language_option(std::string_view option);

 private:
  std::optional<SystemLanguage> chosen_;
};

enum class NetworkMode { automatic, on, off };

// Names of the non-loopback interfaces that are up and running with an IPv4 or IPv6 address.
std::vector<std::string> up_interfaces();

// Where SystemNetwork looks; tests replace them with fixtures.
struct NetworkSources {
  std::string ipv4_routes = "/proc/net/route";
  std::string ipv6_routes = "/proc/net/ipv6_route";
  std::function<std::vector<std::string>()> interfaces = up_interfaces;
  std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;
};

// Reachability as the system sees it: in automatic mode the network is reachable when a default
// route (IPv4 or IPv6) leaves through an interface that is up with an address. The answer is kept
// for a second, since the connectivity gate asks every 0.2 s while offline.
class SystemNetwork final : public Network {
 public:
  static constexpr std::chrono::milliseconds cache_for{1000};

  explicit SystemNetwork(NetworkMode mode = NetworkMode::automatic, NetworkSources sources = {});
  bool reachable() const override;                                     // on: always; off: never
  NetworkMode mode() const { return mode_; }

  // A `--network` value: "auto", "on" or "off", either case; nullopt otherwise.
  static std::optional<NetworkMode> parse_network_mode(std::string_view option);
  // Devices that carry a usable default route in these route tables (missing files add none).
  static std::vector<std::string> default_route_devices(const std::string& ipv4_routes,
                                                        const std::string& ipv6_routes);

 private:
  bool probe() const;

  NetworkMode mode_;
  NetworkSources sources_;
  mutable std::optional<std::chrono::steady_clock::time_point> checked_at_;
  mutable bool cached_ = false;
};

// Opens links with the desktop's opener (xdg-open), started with an argument vector and never through
// a shell. Only http, https and market addresses go out: anything else could be a file or, starting
// with '-', an option of the opener. Finished openers are reaped at each open, so the game never waits.
class SpawnLinks final : public Links {
 public:
  explicit SpawnLinks(std::string opener = "xdg-open");
  SpawnLinks(const SpawnLinks&) = delete;
  SpawnLinks& operator=(const SpawnLinks&) = delete;
  ~SpawnLinks() override;                                              // reaps what has finished

  void open(std::string_view url) override;                            // refused links are ignored
  static bool acceptable(std::string_view url);                        // http(s)/market, no control bytes
  const std::string& last_error() const { return last_error_; }        // the latest failure, "" if none
  std::size_t running() const { return children_.size(); }             // openers not yet reaped
  void wait_for_children();                                            // blocks until every opener ends
  // Reaps what has finished, and tells the player's side once about the latest link that could not be
  // opened since the last call (a refused one, an opener that could not start or that failed), with
  // its address; nullopt when none.
  std::optional<std::string> take_failure();

 private:
  struct Child {
    pid_t pid;
    std::string url;
  };
  void reap(bool block);
  void failed(const std::string& why, std::string_view url);

  std::string opener_;
  std::vector<Child> children_;
  std::string last_error_;
  std::optional<std::string> unreported_;
};

// The debug output on standard error, only when the developer asks for it with ARENA_DEBUG_LOG=1;
// a player's terminal stays quiet.
class StderrDebugLog final : public DebugLog {
 public:
  explicit StderrDebugLog(bool on, std::ostream* out = nullptr);     // null: standard error
  void write(std::string_view line) override;
  bool on() const { return on_; }
  static bool asked_for(const char* value);                          // ARENA_DEBUG_LOG's value: set and not "0"

 private:
  bool on_;
  std::ostream* out_;
};

}  // namespace arena::desktop
