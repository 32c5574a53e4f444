/*
 * Answers the platform's questions from the operating system: the local time, the system language,
 * whether a network is reachable, and the opening of links. Times are worked out on each call from
 * an injected clock, and the language from the environment unless one was chosen, while
 * reachability is kept for a while after each probe of the route tables. Opening a link starts a
 * child process and remembers it; later calls collect its exit status, and a failure found then
 * waits as one message until the caller takes it.
 */
#include "desktop/os.hpp"
#include "desktop/spawn.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <utility>


namespace arena::desktop {

namespace {

// Folds only ASCII letters, so the result does not depend on the process's locale and the bytes of
// UTF-8 text pass through unchanged.
std::string lowercase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes January (1)
// of 2024.
LocalDateTime from_tm(const std::tm& tm) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

// ---- date ----

std::time_t SystemDate::system_time() { return std::time(nullptr); }

SystemDate::SystemDate(TimeSource time) : time_(std::move(time)) {}

LocalDateTime SystemDate::now() const {
  const std::time_t t = time_();
  tzset();  // localtime_r need not notice a changed TZ by itself
  std::tm tm{};
  // An instant that has no local form gives a default LocalDateTime rather than an error.
  if (!localtime_r(&t, &tm)) return {};
  return from_tm(tm);
}

LocalDateTime SystemDate::after_midnight(int days, int hours) const {
  const std::time_t t = time_();
  tzset();
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return {};
  // Taken before the fields below change, because the fallback counts from today's date.
  const LocalDateTime today = from_tm(tm);
  // Wall-clock arithmetic: mktime rolls the fields over month and year ends and picks the DST offset.
  tm.tm_mday += days;
  // May be above 23: 30 hours with 0 days comes out of mktime as 06:00 tomorrow.
  tm.tm_hour = hours;
  tm.tm_min = 0;
  tm.tm_sec = 0;
  // Minus one lets mktime find out whether summer time holds on the target day; today's flag would
  // move the hour by one across a change.
  tm.tm_isdst = -1;
  // A result of -1 is also the valid second before the epoch, so only errno, cleared first, tells
  // a failure from it.
  errno = 0;
  if (mktime(&tm) == static_cast<std::time_t>(-1) && errno != 0) {
    // Plain calendar arithmetic without the time zone: 30 hours add one whole day and leave hour
    // 6.
    LocalDateTime r = add_days({today.year, today.month, today.day, 0, 0, 0}, days + hours / 24);
    r.hour = hours % 24;
    return r;
  }
  // mktime has normalised the fields in place, so they can be read back directly.
  return from_tm(tm);
}

// ---- language ----

namespace {

// The codes are lower case and compared exactly, so callers fold case first. The array's size is
// spelled out, and a new row needs it raised too.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 15> language_codes{{
    {"en", SystemLanguage::English},    {"ru", SystemLanguage::Russian},    {"uk", SystemLanguage::Ukrainian},
    {"de", SystemLanguage::German},     {"fr", SystemLanguage::French},     {"it", SystemLanguage::Italian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese}, {"es", SystemLanguage::Spanish},
    {"tr", SystemLanguage::Turkish},    {"nl", SystemLanguage::Dutch},      {"be", SystemLanguage::Belarusian},
    {"zh", SystemLanguage::Chinese},    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
}};

std::optional<SystemLanguage> language_for_code(std::string_view code) {
  for (const auto& [c, l] : language_codes)
    if (c == code) return l;
  return std::nullopt;
}

}  // namespace

EnvLanguage::EnvLanguage(std::optional<SystemLanguage> chosen) : chosen_(chosen) {}

SystemLanguage EnvLanguage::system_language() const { return chosen_ ? *chosen_ : from_environment(); }

SystemLanguage EnvLanguage::parse_locale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; some systems write en-US
  const std::string code = lowercase(locale.substr(0, locale.find_first_of("_.@-")));
  // Cutting at the first separator turns "C.UTF-8" into "c", and a locale that is only ".UTF-8"
  // into an empty code; both mean English.
  if (code.empty() || code == "c" || code == "posix") return SystemLanguage::English;
  return language_for_code(code).value_or(SystemLanguage::Other);
}

SystemLanguage EnvLanguage::from_environment() {
  std::string_view locale;
  // An empty variable counts as unset: LC_ALL="" with LANG="ru_RU.UTF-8" gives Russian. With none
  // set the view stays empty, which parses as English.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  const SystemLanguage from_locale = parse_locale(locale);
  // As GNU gettext does: LANGUAGE's list of choices comes before the locale, except that a C
  // locale (which asks for no translation at all) wins over it.
  const std::string code = lowercase(locale.substr(0, locale.find_first_of("_.@-")));
  if (code.empty() || code == "c" || code == "posix") return from_locale;
  if (const char* list = std::getenv("LANGUAGE"); list != nullptr) {
    std::string_view rest = list;
    // With "xx:de_AT:fr" the unknown xx is passed over and de_AT, cut to "de", gives German before
    // fr is looked at. Empty entries match no code and are passed over too.
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      const std::string_view entry = rest.substr(0, colon);
      rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
      if (const auto known = language_for_code(lowercase(entry.substr(0, entry.find_first_of("_.@-"))))) return *known;
    }
  }
  return from_locale;
}

std::optional<SystemLanguage> EnvLanguage::parse_language_option(std::string_view option) {
  const std::string wanted = lowercase(option);
  if (auto l = language_for_code(wanted)) return l;
  // Counts the enumeration from 0 up to Other, so a language added after Other would not be found
  // by its name.
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Other); ++i) {
    const auto l = static_cast<SystemLanguage>(i);
    if (lowercase(language_name(l)) == wanted) return l;
  }
  return std::nullopt;
}

// ---- network ----

std::vector<std::string> up_interfaces() {
  std::vector<std::string> names;
  ifaddrs* list = nullptr;
  // A failure gives an empty list, which the automatic network mode takes as offline.
  if (getifaddrs(&list) != 0) return names;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || !a->ifa_name) continue;
    const int family = a->ifa_addr->sa_family;
    // An interface also has entries for other address families; only an IP address counts here.
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = a->ifa_flags;
    if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
    // The system lists one entry per address, so an interface with both IPv4 and IPv6 turns up
    // more than once.
    if (std::find(names.begin(), names.end(), a->ifa_name) == names.end()) names.emplace_back(a->ifa_name);
  }
  freeifaddrs(list);
  return names;
}

SystemNetwork::SystemNetwork(NetworkMode mode, NetworkSources sources)
    : mode_(mode), sources_(std::move(sources)) {}

std::optional<NetworkMode> SystemNetwork::parse_network_mode(std::string_view option) {
  const std::string m = lowercase(option);
  if (m == "auto") return NetworkMode::automatic;
  if (m == "on") return NetworkMode::on;
  if (m == "off") return NetworkMode::off;
  return std::nullopt;
}

std::vector<std::string> SystemNetwork::default_route_devices(const std::string& ipv4_routes,
                                                              const std::string& ipv6_routes) {
  constexpr unsigned long route_up = 0x0001, route_reject = 0x0200;  // RTF_UP, RTF_REJECT
  std::vector<std::string> devices;
  std::string line;

  // Iface Destination Gateway Flags RefCnt Use Metric Mask ..., hex fields, after a header line.
  std::ifstream v4(ipv4_routes);
  std::getline(v4, line);
  while (std::getline(v4, line)) {
    std::istringstream in(line);
    std::string device, destination, gateway, flags, refs, use, metric, mask;
    if (!(in >> device >> destination >> gateway >> flags >> refs >> use >> metric >> mask)) continue;
    const unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
    if (destination == "00000000" && mask == "00000000" && (f & route_up) && !(f & route_reject) && device != "lo")
      devices.push_back(device);
  }

  // destination prefix source prefix next-hop metric refs use flags device, no header.
  std::ifstream v6(ipv6_routes);
  while (std::getline(v6, line)) {
    std::istringstream in(line);
    std::string destination, prefix, source, source_prefix, next_hop, metric, refs, use, flags, device;
    if (!(in >> destination >> prefix >> source >> source_prefix >> next_hop >> metric >> refs >> use >> flags >>
          device))
      continue;
    const unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
    // The same test in IPv6 form: 32 zero digits with a prefix length of 00. The kernel can list a
    // rejecting default route on lo, which must not count.
    if (destination == std::string(32, '0') && prefix == "00" && (f & route_up) && !(f & route_reject) &&
        device != "lo")
      devices.push_back(device);
  }
  return devices;
}

bool SystemNetwork::probe() const {
  const auto routes = default_route_devices(sources_.ipv4_routes, sources_.ipv6_routes);
  if (routes.empty()) return false;  // spares the interface walk in the common offline case
  const auto up = sources_.interfaces();
  return std::any_of(routes.begin(), routes.end(),
                     [&](const std::string& d) { return std::find(up.begin(), up.end(), d) != up.end(); });
}

bool SystemNetwork::reachable() const {
  if (mode_ == NetworkMode::on) return true;
  if (mode_ == NetworkMode::off) return false;
  const auto now = sources_.clock();
  // The first call always probes. After a probe at 0 ms, calls up to 999 ms get the kept answer
  // and one at 1000 ms probes again. A steady clock keeps changes of the wall clock out of this.
  if (!checked_at_ || now - *checked_at_ >= cache_for) {
    cached_ = probe();
    checked_at_ = now;
  }
  return cached_;
}

// ---- links ----

SpawnLinks::SpawnLinks(std::string opener) : opener_(std::move(opener)) {}

// Does not block, so an opener still at work is left to finish by itself.
SpawnLinks::~SpawnLinks() { reap(false); }

bool SpawnLinks::acceptable(std::string_view url) {
  const auto colon = url.find("://");
  if (colon == std::string_view::npos || colon + 3 == url.size()) return false;
  const std::string scheme = lowercase(url.substr(0, colon));
  if (scheme != "http" && scheme != "https" && scheme != "market") return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, the bytes of UTF-8 text would be negative and count as control bytes
    // without this cast.
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7f;
  });
}

void SpawnLinks::open(std::string_view url) {
  // Comes first so that an earlier opener's failure is recorded before this link's own outcome,
  // which may replace it.
  reap(false);
  if (!acceptable(url)) {
    last_error_ = "refused a link that is not an http, https or market address";
    unreported_ = "This link is not a web address, so it was not opened.";
    return;
  }
  std::string error;
  const pid_t pid = spawn_program({opener_, std::string(url)}, false, error);
  if (pid < 0) {
    last_error_ = error;
    failed("Nothing on this computer opens links (" + error + "; the xdg-utils package has a program for it).", url);
    return;
  }
  // The address is copied because the view may not outlive this call, and a failure found later
  // still has to name it.
  children_.push_back({pid, std::string(url)});
}

void SpawnLinks::wait_for_children() { reap(true); }

std::optional<std::string> SpawnLinks::take_failure() {
  // Lets an opener that has just failed be told about in this same call.
  reap(false);
  return std::exchange(unreported_, std::nullopt);
}

// Holds a single message, so a newer failure replaces one not yet taken; last_error_ stays after
// the message is taken.
void SpawnLinks::failed(const std::string& why, std::string_view url) {
  unreported_ = why + " The address is " + std::string(url);
}

// Drops each child whose end is known and keeps the rest. With block it waits for them one after
// another.
void SpawnLinks::reap(bool block) {
  // Only our own children: waiting for any child would steal other parts' exit statuses.
  std::erase_if(children_, [&](const Child& child) {
    int status = 0;
    pid_t r;
    // A signal can interrupt the wait, which is then started again. Without block, waitpid gives 0
    // for a child still running.
    do r = waitpid(child.pid, &status, block ? 0 : WNOHANG);
    while (r == -1 && errno == EINTR);
    if (r == 0) return false;  // still running
    if (r == -1) return true;  // already reaped elsewhere (SIGCHLD ignored): nothing to wait for
    // A non-zero exit or a signal goes on to failed() below; exit status 0 leaves by the last
    // branch with nothing recorded.
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      last_error_ = opener_ + " exited with status " + std::to_string(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
      last_error_ = opener_ + " was ended by signal " + std::to_string(WTERMSIG(status));
    else
      return true;
    failed("The link could not be opened: " + last_error_ + ".", child.url);
    return true;
  });
}

// ---------------------------------------------------------------- debug output

StderrDebugLog::StderrDebugLog(bool on, std::ostream* out) : on_(on), out_(out) {}

void StderrDebugLog::write(std::string_view line) {
  if (!on_) return;
  // The stream is borrowed and must outlive this log.
  std::ostream& o = out_ != nullptr ? *out_ : std::cerr;
  o << line << '\n';
  // Flushed line by line, so what was written is out even if the program ends abruptly.
  o.flush();
}

// Any other text turns it on, so "1", "00" and "no" all do.
bool StderrDebugLog::asked_for(const char* value) {
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

}  // namespace arena::desktop
