/*
 * Checks the desktop date, language, network and link-opening classes, mostly through tables of
 * cases that replace what the classes would read from the machine. Dates get a fixed instant and a
 * TZ rule, languages get locale variables, the network gets route tables in a temp folder plus a
 * made-up interface list, and links get a shell script that writes down its arguments. The order
 * inside a case matters: the environment or files are prepared first, then the object is built and
 * asked. Two tests use the real clock and the real interfaces, so they assert what holds on
 * whatever machine runs them.
 */
#include "desktop/os.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "env_var.hpp"
#include "temp_dir.hpp"
#include <net/if.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using arena::LocalDateTime;
using arena::SystemLanguage;
using namespace arena::desktop;

using arena::testing::EnvVar;

using arena::testing::TempDir;
using arena::testing::write_file;

// Fixed-width text lets a date be compared with a literal in the tables and shows both dates when
// a test fails: year 2026, month 2, day 1, hour 18 gives "2026-02-01 18:00:00".
std::string text(const LocalDateTime& t) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

// "2026-01-31 10:00" read as UTC.
std::time_t utc(const char* when) {
  // Zeroing matters because the text carries no seconds; tm_sec keeps this 0.
  std::tm tm{};
  std::istringstream in(when);
  // Each char swallows one separator. Without dash1 the month of "2026-01-31" would be read as -1.
  // The blank before the hour needs no variable, since >> skips white space, so blank_colon takes
  // the ':' of the time.
  char dash1, dash2, blank_colon;
  in >> tm.tm_year >> dash1 >> tm.tm_mon >> dash2 >> tm.tm_mday >> tm.tm_hour >> blank_colon >> tm.tm_min;
  // struct tm counts years from 1900 and months from 0, so 2026-01 is stored as 126 and 0.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  // timegm ignores TZ, where mktime would apply it. The tests call this after setting TZ, and the
  // instant must be the same under each zone.
  return ::timegm(&tm);
}

// ---- date ----

constexpr const char* berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// In a POSIX rule the number counts hours west of UTC: EST5 is five hours behind, so 03:00 UTC is
// 22:00 the evening before, while CET-1 is one hour ahead.
constexpr const char* new_york = "EST5EDT,M3.2.0,M11.1.0";

// The result is a wall-clock reading, not elapsed seconds added to midnight. On the Berlin spring
// case, 42 times 3600 seconds after local midnight of March 28 would read 19:00 on the 29th,
// because that night loses an hour; 18:00 is expected. In October the same sum would read 17:00.
TEST(DesktopDate, AfterMidnightCountsOnTheLocalWallClock) {
  struct Case {
    const char* tz;
    const char* instant_utc;
    int days, hours;
    const char* expected_local;
  };
  // Days are counted from the local date. At 03:00 UTC on January 1 New York is still on December
  // 31, so one day on is January 1, not January 2. Hours may run past 24: 42 is one day and 18
  // hours.
  const Case cases[] = {
      {"UTC", "2026-01-31 10:00", 1, 18, "2026-02-01 18:00:00"},   // month end
      {"UTC", "2026-12-31 23:59", 1, 18, "2027-01-01 18:00:00"},   // year end
      {"UTC", "2026-12-31 23:59", 14, 18, "2027-01-14 18:00:00"},
      {"UTC", "2028-02-28 08:00", 1, 18, "2028-02-29 18:00:00"},   // leap day
      {"UTC", "2026-05-10 12:00", 0, 42, "2026-05-11 18:00:00"},   // hours past a day
      {"UTC", "2026-05-10 12:00", 0, 0, "2026-05-10 00:00:00"},
      {berlin, "2026-03-28 11:00", 1, 18, "2026-03-29 18:00:00"},  // clocks go forward that night
      {berlin, "2026-03-28 11:00", 0, 42, "2026-03-29 18:00:00"},
      {berlin, "2026-10-24 10:00", 1, 18, "2026-10-25 18:00:00"},  // clocks go back that night
      {new_york, "2026-01-01 03:00", 1, 18, "2026-01-01 18:00:00"},  // still Dec 31 locally
      {new_york, "2026-01-01 03:00", 0, 0, "2025-12-31 00:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + c.instant_utc + " +" + std::to_string(c.days) + "d " +
                 std::to_string(c.hours) + "h");
    // Set before the date is asked for, because the expected local time depends on this zone.
    EnvVar tz("TZ", c.tz);
    const std::time_t instant = utc(c.instant_utc);
    // The lambda stands in for the system clock and holds its own copy of the instant, so each
    // question gets the same time.
    SystemDate date([instant] { return instant; });
    EXPECT_EQ(text(date.after_midnight(c.days, c.hours)), c.expected_local);
  }
}

// now() and day_of_month() have to agree on which side of local midnight the instant falls. Berlin
// in July is two hours ahead, so 22:30 UTC on the 15th is 00:30 on the 16th, and the day must be
// 16.
TEST(DesktopDate, NowIsTheLocalDateAndTime) {
  struct Case {
    const char* tz;
    const char* instant_utc;
    const char* expected_local;
    int day_of_month;
  };
  const Case cases[] = {
      {"UTC", "2026-07-15 09:30", "2026-07-15 09:30:00", 15},
      {new_york, "2026-01-01 03:00", "2025-12-31 22:00:00", 31},
      {berlin, "2026-07-15 22:30", "2026-07-16 00:30:00", 16},  // summer time, past midnight
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + c.instant_utc);
    EnvVar tz("TZ", c.tz);
    const std::time_t instant = utc(c.instant_utc);
    SystemDate date([instant] { return instant; });
    EXPECT_EQ(text(date.now()), c.expected_local);
    EXPECT_EQ(date.day_of_month(), c.day_of_month);
  }
}

// Uses the default clock, so the expected value is worked out separately with the C library, once
// before and once after the call. Accepting either keeps the test steady when the date changes in
// between.
TEST(DesktopDate, SystemClockGivesTomorrowAtSixInTheEvening) {
  auto expected = [] {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    // May give a day that does not exist; mktime below carries it over, so January 32 becomes
    // February 1.
    tm.tm_mday += 1;
    tm.tm_hour = 18;
    tm.tm_min = tm.tm_sec = 0;
    // -1 has mktime decide whether summer time holds tomorrow, instead of reusing today's flag.
    tm.tm_isdst = -1;
    std::mktime(&tm);
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 18, 0, 0};
  };
  const auto before = expected();
  const auto got = SystemDate().after_midnight(1, 18);
  const auto after = expected();  // midnight may pass during the call
  EXPECT_TRUE(got == before || got == after) << text(got) << " vs " << text(before);
}

// ---- language ----

TEST(DesktopLanguage, LocaleNamesMapToLanguages) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  };
  // The language is the part before '_', '-', '.' or '@', compared whole and without regard to
  // case: "RU_ru" is Russian, but "rue_UA" and "r" are not. The empty name, C and POSIX mean
  // English, with or without a charset, whereas a language not in the known set gives Other.
  const Case cases[] = {
      {"ru_RU.UTF-8", SystemLanguage::Russian},     {"uk_UA", SystemLanguage::Ukrainian},
      {"de", SystemLanguage::German},               {"pt_BR.UTF-8@euro", SystemLanguage::Portuguese},
      {"C", SystemLanguage::English},               {"POSIX", SystemLanguage::English},
      {"", SystemLanguage::English},                {"C.UTF-8", SystemLanguage::English},
      {"fr_CA.UTF-8", SystemLanguage::French},      {"it_IT@euro", SystemLanguage::Italian},
      {"pl_PL", SystemLanguage::Polish},            {"es_ES.UTF-8", SystemLanguage::Spanish},
      {"tr_TR.UTF-8", SystemLanguage::Turkish},     {"nl_NL", SystemLanguage::Dutch},
      {"be_BY", SystemLanguage::Belarusian},        {"zh_CN.GB18030", SystemLanguage::Chinese},
      {"ja_JP.eucJP", SystemLanguage::Japanese},    {"ko_KR.UTF-8", SystemLanguage::Korean},
      {"en_GB.UTF-8", SystemLanguage::English},     {"en-US", SystemLanguage::English},
      {"RU_ru", SystemLanguage::Russian},           {"sv_SE.UTF-8", SystemLanguage::Other},
      {"rue_UA", SystemLanguage::Other},            {"r", SystemLanguage::Other},
      {"ca_ES@valencia", SystemLanguage::Other},    {"Cyrl", SystemLanguage::Other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnvLanguage::parse_locale(c.locale), c.expected) << '"' << c.locale << '"';
  }
}

// An empty variable counts as unset and the search moves on, but "C" is a value and ends it:
// LC_ALL=C gives English even with Russian in both other variables.
TEST(DesktopLanguage, FirstNonEmptyOfLcAllLcMessagesLangWins) {
  struct Case {
    const char *lc_all, *lc_messages, *lang;  // nullptr: unset
    SystemLanguage expected;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8", SystemLanguage::German},
      {"", "ru_RU.UTF-8", "fr_FR.UTF-8", SystemLanguage::Russian},
      {nullptr, "ru_RU.UTF-8", "fr_FR.UTF-8", SystemLanguage::Russian},
      {nullptr, nullptr, "uk_UA.UTF-8", SystemLanguage::Ukrainian},
      {"", "", "pl_PL", SystemLanguage::Polish},
      {"C", "ru_RU.UTF-8", "ru_RU.UTF-8", SystemLanguage::English},
      {nullptr, nullptr, nullptr, SystemLanguage::English},
      {"", "", "", SystemLanguage::English},
      {nullptr, nullptr, "sv_SE", SystemLanguage::Other},
  };
  for (const auto& c : cases) {
    // A null pointer must not reach std::string or +, so unset variables are named in words.
    SCOPED_TRACE(std::string(c.lc_all ? c.lc_all : "(unset)") + " / " + (c.lc_messages ? c.lc_messages : "(unset)") +
                 " / " + (c.lang ? c.lang : "(unset)"));
    // LANGUAGE is unset here because a list inherited from the shell running the tests would come
    // before these three variables.
    EnvVar all("LC_ALL", c.lc_all), messages("LC_MESSAGES", c.lc_messages), lang("LANG", c.lang),
        list("LANGUAGE", nullptr);
    EXPECT_EQ(EnvLanguage::from_environment(), c.expected);
    // A default-built object has no chosen language, so it must answer the same as the static
    // reading.
    EXPECT_EQ(EnvLanguage().system_language(), c.expected);
  }
}

// The list is tried from left to right, skipping empty items and unknown languages: in
// "sv:fi_FI:pt_BR:de" the first two are unknown, so Portuguese wins and German is not reached. The
// locale is looked at first, though: when it is C, POSIX or not set at all, the list has no say
// and the answer is English.
TEST(DesktopLanguage, LanguageListComesBeforeTheLocaleUnlessTheLocaleIsC) {
  struct Case {
    const char *language, *lc_all, *lang;  // nullptr: unset
    SystemLanguage expected;
  };
  const Case cases[] = {
      {"ru", nullptr, "de_DE.UTF-8", SystemLanguage::Russian},
      {"sv:fi_FI:pt_BR:de", nullptr, "tr_TR.UTF-8", SystemLanguage::Portuguese},  // the first one known
      {"sv:fi", nullptr, "tr_TR.UTF-8", SystemLanguage::Turkish},                // none known: the locale
      {"", nullptr, "tr_TR.UTF-8", SystemLanguage::Turkish},
      {":uk::", "de_DE.UTF-8", "tr_TR.UTF-8", SystemLanguage::Ukrainian},
      {"ru", "C", "de_DE.UTF-8", SystemLanguage::English},                      // C asks for no translation
      {"ru", nullptr, "POSIX", SystemLanguage::English},
      {"ru", nullptr, "C.UTF-8", SystemLanguage::English},
      {"ru", nullptr, nullptr, SystemLanguage::English},
      {"ZH_cn", nullptr, "en_GB.UTF-8", SystemLanguage::Chinese},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " / " + (c.lc_all ? c.lc_all : "(unset)") + " / " + (c.lang ? c.lang : "(unset)"));
    // LC_MESSAGES ranks above LANG, so an inherited value would replace the locale a case sets up.
    EnvVar list("LANGUAGE", c.language), all("LC_ALL", c.lc_all), messages("LC_MESSAGES", nullptr), lang("LANG", c.lang);
    EXPECT_EQ(EnvLanguage::from_environment(), c.expected);
  }
}

// A language given to the constructor beats both the list and the locale. With nullopt the
// environment decides, and German shows that LANGUAGE was used before the Russian locale.
TEST(DesktopLanguage, ChosenLanguageWinsOverTheLocale) {
  EnvVar all("LC_ALL", "ru_RU.UTF-8"), messages("LC_MESSAGES", nullptr), lang("LANG", "ru_RU.UTF-8"),
      list("LANGUAGE", "de");
  EXPECT_EQ(EnvLanguage(SystemLanguage::Turkish).system_language(), SystemLanguage::Turkish);
  EXPECT_EQ(EnvLanguage(SystemLanguage::English).system_language(), SystemLanguage::English);
  EXPECT_EQ(EnvLanguage(std::nullopt).system_language(), SystemLanguage::German);
}

// Unlike a locale name, an option must match a code or an English name as a whole, so "ru_RU", "
// ru" and "Russia" are refused. nullopt means not understood, which differs from Other: the word
// "other" is a valid choice.
TEST(DesktopLanguage, CommandLineTakesCodesAndNamesInAnyCase) {
  struct Case {
    const char* option;
    std::optional<SystemLanguage> expected;
  };
  const Case cases[] = {
      {"ru", SystemLanguage::Russian},        {"RU", SystemLanguage::Russian},
      {"Russian", SystemLanguage::Russian},   {"rUsSiAn", SystemLanguage::Russian},
      {"uk", SystemLanguage::Ukrainian},      {"ukrainian", SystemLanguage::Ukrainian},
      {"en", SystemLanguage::English},        {"ENGLISH", SystemLanguage::English},
      {"pt", SystemLanguage::Portuguese},     {"Belarusian", SystemLanguage::Belarusian},
      {"ko", SystemLanguage::Korean},         {"chinese", SystemLanguage::Chinese},
      {"other", SystemLanguage::Other},       {"", std::nullopt},
      {"xx", std::nullopt},                   {"Russia", std::nullopt},
      {"ru_RU", std::nullopt},                {" ru", std::nullopt},
      {"r", std::nullopt},                    {"Russian ", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnvLanguage::parse_language_option(c.option), c.expected) << '"' << c.option << '"';
  }
}

// ---- network ----

TEST(DesktopNetwork, ModeOptionParses) {
  struct Case {
    const char* option;
    std::optional<NetworkMode> expected;
  };
  // Case is ignored but the word must be complete: "of" and "onn" are refused. So is "automatic",
  // although the enumerator is called that; the accepted spelling is "auto".
  const Case cases[] = {
      {"auto", NetworkMode::automatic}, {"AUTO", NetworkMode::automatic}, {"on", NetworkMode::on},
      {"On", NetworkMode::on},          {"off", NetworkMode::off},        {"", std::nullopt},
      {"yes", std::nullopt},            {"of", std::nullopt},             {"onn", std::nullopt},
      {"automatic", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SystemNetwork::parse_network_mode(c.option), c.expected) << '"' << c.option << '"';
  }
}

// The IPv4 table starts with this heading row, which sources() puts in front of the rows of a
// case. Columns are separated by tabs.
const std::string v4_header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// A default route has zeros in both Destination and Mask.
const std::string v4_default_eth0 = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
const std::string v4_default_wlan0 = "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n";
// Differs from the eth0 default above in the Flags column alone, 0002 against 0003, so the lowest
// bit decides this case.
const std::string v4_default_not_up = "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
// Has the lowest flag bit set, so the row must be turned down because its interface is the
// loopback.
const std::string v4_default_lo = "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n";
const std::string v4_subnet = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// The IPv6 table has no heading, and its interface name comes last, after padding. Zeros in the
// destination with the prefix length 00 in the second field make this a default route.
const std::string v6_default_eth0 =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
    "00000400 00000002 00000000 00000003     eth0\n";
// Destination and prefix look just like a default route, so a reader that checks those two alone
// would take a machine without IPv6 for a connected one.
const std::string v6_reject_lo =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "ffffffff 00000001 00000000 00200200       lo\n";
// The prefix length 40 marks a subnet, so this row must not count as a default route.
const std::string v6_subnet =
    "fd000000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "00000100 00000001 00000000 00000001     eth0\n";

// Keeps the route files in one temp folder for the life of the fixture; the sources hold paths
// into it, so the fixture has to outlive the network that reads them.
struct RouteFixture {
  TempDir dir;
  // nullopt and an empty string differ: with nullopt the file does not exist, while "" gives an
  // IPv4 table with a heading alone and an IPv6 file of zero bytes.
  NetworkSources sources(const std::optional<std::string>& v4, const std::optional<std::string>& v6,
                         std::vector<std::string> up) const {
    NetworkSources s;
    s.ipv4_routes = (dir / "route").string();
    s.ipv6_routes = (dir / "ipv6_route").string();
    std::error_code ec;
    // A fixture serves many cases in turn. Without the removal, a case that wants a missing table
    // would read the one left by the case before it.
    fs::remove(s.ipv4_routes, ec);
    fs::remove(s.ipv6_routes, ec);
    if (v4) write_file(s.ipv4_routes, v4_header + *v4);
    if (v6) write_file(s.ipv6_routes, *v6);
    // The list is captured by copy, because the parameter is gone once this function returns.
    s.interfaces = [up] { return up; };
    return s;
  }
};

// One table is enough, but the default route must be up, must not use the loopback, and must go
// through an interface on the up list. A default through wlan0 with just eth0 up gives false. The
// loopback cases list "lo" as up, so its absence from the list cannot be what turns them down.
TEST(DesktopNetwork, AutomaticModeNeedsADefaultRouteThroughAnUpInterface) {
  struct Case {
    const char* name;
    std::optional<std::string> v4, v6;  // nullopt: the file is missing
    std::vector<std::string> up;
    bool expected;
  };
  const Case cases[] = {
      {"ipv4 default", v4_subnet + v4_default_eth0, v6_subnet, {"eth0"}, true},
      {"ipv6 default only", v4_subnet, v6_subnet + v6_default_eth0, {"eth0"}, true},
      {"ipv6 default, no ipv4 table", std::nullopt, v6_default_eth0, {"eth0"}, true},
      {"second interface carries it", v4_default_wlan0, v6_subnet, {"eth0", "wlan0"}, true},
      {"subnets only", v4_subnet, v6_subnet, {"eth0"}, false},
      {"loopback reject default only", v4_subnet, v6_reject_lo + v6_subnet, {"eth0", "lo"}, false},
      {"ipv4 default on loopback", v4_default_lo, v6_subnet, {"eth0", "lo"}, false},
      {"default route not up", v4_default_not_up, v6_subnet, {"eth0"}, false},
      {"default through a down interface", v4_default_wlan0, v6_subnet, {"eth0"}, false},
      {"no interface up", v4_default_eth0, v6_default_eth0, {}, false},
      {"no route tables", std::nullopt, std::nullopt, {"eth0"}, false},
      {"empty tables", "", "", {"eth0"}, false},
  };
  RouteFixture fixture;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, because an answer is kept for a second and would carry over into
    // the next case.
    SystemNetwork network(NetworkMode::automatic, fixture.sources(c.v4, c.v6, c.up));
    EXPECT_EQ(network.reachable(), c.expected);
  }
}

// on answers true with no tables and no interfaces, and off answers false on a connected system.
// The third network proves that the system given to off really is reachable, so the false comes
// from the mode.
TEST(DesktopNetwork, OnAndOffIgnoreTheSystem) {
  RouteFixture fixture;
  SystemNetwork on(NetworkMode::on, fixture.sources(std::nullopt, std::nullopt, {}));
  EXPECT_TRUE(on.reachable());
  SystemNetwork off(NetworkMode::off, fixture.sources(v4_default_eth0, v6_default_eth0, {"eth0"}));
  EXPECT_FALSE(off.reachable());
  SystemNetwork automatic(NetworkMode::automatic, fixture.sources(v4_default_eth0, v6_default_eth0, {"eth0"}));
  EXPECT_TRUE(automatic.reachable());  // the same system as off, read
}

TEST(DesktopNetwork, AnswerIsKeptForASecond) {
  RouteFixture fixture;
  using clock = std::chrono::steady_clock;
  // Time moves only when the test adds to this variable, so the limits can be checked to the
  // millisecond without sleeping.
  auto now = clock::time_point{} + std::chrono::hours(1);
  int probes = 0;
  NetworkSources s = fixture.sources(v4_default_eth0, std::nullopt, {"eth0"});
  // Captured by reference, so that later additions to now reach the network's clock.
  s.clock = [&now] { return now; };
  // Counting the calls shows whether an answer came from a new look at the system or from the kept
  // one.
  s.interfaces = [&probes] {
    ++probes;
    return std::vector<std::string>{"eth0"};
  };
  SystemNetwork network(NetworkMode::automatic, s);

  EXPECT_TRUE(network.reachable());
  write_file(s.ipv4_routes, v4_header + v4_subnet);  // the route goes away
  // The looks come at 0, 200, 900 and 1000 ms. The first three share one probe even though the
  // route is already gone. Asking at 900 ms does not extend the period, which runs from the first
  // look, so the change shows at 1000 ms.
  now += std::chrono::milliseconds(200);
  EXPECT_TRUE(network.reachable());
  now += std::chrono::milliseconds(700);
  EXPECT_TRUE(network.reachable());
  EXPECT_EQ(probes, 1);
  now += std::chrono::milliseconds(100);  // one second since the first look
  EXPECT_FALSE(network.reachable());
  write_file(s.ipv4_routes, v4_header + v4_default_eth0);
  // A negative answer is kept just as long: 999 ms after the second look it is still false, and
  // one more millisecond brings the new route to light.
  now += std::chrono::milliseconds(999);
  EXPECT_FALSE(network.reachable());
  now += std::chrono::milliseconds(1);
  EXPECT_TRUE(network.reachable());
}

// Runs on the real machine, so it does not ask for a count; a machine with no interface up passes
// with an empty list.
TEST(DesktopNetwork, UpInterfacesLeaveOutLoopbackAndNameRealDevices) {
  const auto names = up_interfaces();
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_NE(names[i], "lo");
    // if_nametoindex returns 0 for a name the system does not know.
    EXPECT_NE(::if_nametoindex(names[i].c_str()), 0u) << names[i];
    // Comparing each pair catches a device listed twice, as could happen with one entry per
    // address.
    for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
  }
}

// ---- links ----

// A fake opener: each run writes its argument count and each argument in <> to a file of its own
// (runs overlap, so a shared file would interleave them).
struct FakeOpener {
  // Members are initialised in this order, and the two paths below are built from dir, so it must
  // stay first.
  TempDir dir;
  fs::path runs = dir / "runs";
  fs::path script = dir / "opener";

  explicit FakeOpener(int exit_code = 0) {
    fs::create_directory(runs);
    write_file(script, "#!/bin/sh\n{ printf '%s' \"$#\"; for a in \"$@\"; do printf '<%s>' \"$a\"; done; } > '" +
                           runs.string() + "/'$$\nexit " + std::to_string(exit_code) + "\n");
    ::chmod(script.c_str(), 0755);
  }
  // One entry per run, sorted.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& run : fs::directory_iterator(runs)) {
      std::ifstream in(run.path());
      out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A directory iterator has no fixed order and the runs may finish in any order, so callers
    // compare sorted lists.
    std::sort(out.begin(), out.end());
    return out;
  }
};

// The address must reach the program byte for byte, as one argument, with no shell reading it on
// the way. Blanks, quotes, substitutions, an upper-case scheme and bytes outside ASCII are
// covered.
TEST(DesktopLinks, UrlArrivesAsOneVerbatimArgument) {
  FakeOpener opener;
  // Shell syntax whose only effect, were a shell to read it, is a marker file in the temp dir.
  const std::string marker = (opener.dir / "marker").string();
  const std::vector<std::string> urls = {
      "https://play.google.com/store/apps/details?id=com.example.game",
      "market://details?id=com.example.game",
      "HTTP://Example.test/Upper",
      "https://example.test/a b  c",
      "https://example.test/?q=\"quoted\"&r='single'",
      "https://example.test/;touch " + marker + ";",
      "https://example.test/$(touch " + marker + ")/${HOME}",
      "https://example.test/`touch " + marker + "`|true",
      "https://example.test/'&touch " + marker + "&'",
      "https://example.test/\xd0\xbf\xd1\x80\xd0\xb8",
  };
  SpawnLinks links(opener.script.string());
  // The openers are started without waiting in between, so several may run at once; the files they
  // write are complete after wait_for_children().
  for (const auto& url : urls) links.open(url);
  links.wait_for_children();

  EXPECT_EQ(links.running(), 0u);
  EXPECT_EQ(links.last_error(), "");
  std::vector<std::string> expected;
  for (const auto& url : urls) expected.push_back("1<" + url + ">");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(opener.lines(), expected);
  EXPECT_FALSE(fs::exists(marker));
}

TEST(DesktopLinks, OnlyWebAndStoreLinksGoOut) {
  const char* refused[] = {
      "-x",
      "--help",
      "file:///etc/passwd",
      "FILE:///etc/passwd",
      "javascript:alert(1)",
      "/etc/passwd",
      "",
      "https://",
      "https:/example.test",
      " https://example.test",
      "https://example.test/\n-x",
      "https://example.test/\r",
      "https://example.test/\t",
      "https://example.test/\x7f",
      "ftp://example.test/file",
  };
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    // A new opener and a new SpawnLinks for each address keep runs and errors of an earlier one
    // from hiding a missing refusal.
    FakeOpener opener;
    SpawnLinks links(opener.script.string());
    links.open(url);
    links.wait_for_children();
    EXPECT_EQ(opener.lines(), std::vector<std::string>{});
    EXPECT_NE(links.last_error(), "");
    EXPECT_FALSE(SpawnLinks::acceptable(url));
  }
  // A url with a NUL inside would be cut short by the program's argument list.
  FakeOpener opener;
  SpawnLinks links(opener.script.string());
  links.open(std::string_view("https://a.test/\0-x", 18));
  links.wait_for_children();
  EXPECT_EQ(opener.lines(), std::vector<std::string>{});
}

// Covers three ways to fail: the opener cannot start, it exits with an error, or the address is
// refused. take_failure() hands the message over and clears it, so asking again gives nothing.
TEST(DesktopLinks, OpenerFailuresAreRecordedAndToldOnceWithTheAddress) {
  {
    SpawnLinks links("/nonexistent/arena-opener");
    links.open("https://example.test/missing");
    // A program that cannot be started is known when open() returns, so there is no child to wait
    // for.
    EXPECT_EQ(links.running(), 0u);
    EXPECT_NE(links.last_error().find("cannot start /nonexistent/arena-opener"), std::string::npos)
        << links.last_error();
    const auto told = links.take_failure();
    ASSERT_TRUE(told);
    EXPECT_THAT(*told, testing::HasSubstr("Nothing on this computer opens links"));
    EXPECT_THAT(*told, testing::HasSubstr("xdg-utils"));
    EXPECT_THAT(*told, testing::EndsWith("The address is https://example.test/missing"));
    EXPECT_FALSE(links.take_failure());
  }
  {
    // Here the opener does start and receives its argument; the failure is its exit status, known
    // once the child has been waited for.
    FakeOpener opener(3);
    SpawnLinks links(opener.script.string());
    links.open("https://example.test/");
    links.wait_for_children();
    EXPECT_EQ(opener.lines(), std::vector<std::string>{"1<https://example.test/>"});
    EXPECT_NE(links.last_error().find("exited with status 3"), std::string::npos) << links.last_error();
    const auto told = links.take_failure();
    ASSERT_TRUE(told);
    EXPECT_THAT(*told, testing::HasSubstr("exited with status 3"));
    EXPECT_THAT(*told, testing::EndsWith("https://example.test/"));
    EXPECT_FALSE(links.take_failure());
  }
  {
    // The opener does not exist either, yet the message speaks of the address, so the address is
    // checked before a start is tried.
    SpawnLinks links("/nonexistent/arena-opener");
    links.open("file:///etc/passwd");
    EXPECT_THAT(links.take_failure(), testing::Optional(testing::HasSubstr("not a web address")));
  }
}

TEST(DesktopLinks, AnOpenerThatWorksTellsNothing) {
  FakeOpener opener;
  SpawnLinks links(opener.script.string());
  links.open("https://example.test/");
  links.wait_for_children();
  EXPECT_FALSE(links.take_failure());
  // An exit seen only at the next look, without waiting, is told then.
  FakeOpener failing(4);
  SpawnLinks later(failing.script.string());
  later.open("https://example.test/late");
  std::optional<std::string> told;
  // take_failure() has to notice the finished child by itself. The loop stops at the first message
  // and gives up after 500 rounds of 10 ms, about five seconds, so a slow machine has time and a
  // lost exit still fails the test.
  for (int i = 0; i < 500 && !told; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    told = later.take_failure();
  }
  EXPECT_THAT(told, testing::Optional(testing::HasSubstr("exited with status 4")));
}

}  // namespace
