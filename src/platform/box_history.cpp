/*
 * Turns a box's items and opening time into text and back, and checks whole records. Both readers
 * give nullopt at the first thing wrong, never a partial result, while record_problem gives the
 * first reason it finds. The limits on names and slots are applied on reading and in
 * record_problem, not in items_to_text, which writes whatever it is given.
 */
#include "platform/box_history.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace arena {

namespace {
class Forget final : public BoxHistory {
 public:
  void append(BoxRecord) override {}
  const std::vector<BoxRecord>& records() const override { return empty_; }

 private:
  std::vector<BoxRecord> empty_;
};

constexpr std::size_t slots_max = 11;
}  // namespace

BoxHistory& BoxHistory::none() {
  static Forget forget;
  return forget;
}

std::string items_to_text(const std::vector<BoxItem>& items) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& item : items) out.push_back({item.name, item.count});
  // Replace, not throw, should a name ever hold bytes that are not UTF-8.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<BoxItem>> items_from_text(std::string_view text) {
  const auto parsed = nlohmann::json::parse(text, nullptr, false);
  // With exceptions off, malformed JSON comes back as a discarded value instead of a throw.
  if (parsed.is_discarded() || !parsed.is_array() || parsed.size() > slots_max) return std::nullopt;
  std::vector<BoxItem> items;
  for (const auto& pair : parsed) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_number_integer())
      return std::nullopt;
    const auto& name = pair[0].get_ref<const std::string&>();
    const auto count = pair[1].get<std::int64_t>();
    // The range is tested in 64 bits, before the narrowing below: 2147483648 is refused, not
    // wrapped to a negative count.
    if (name.empty() || name.size() > box_item_name_max || count < INT32_MIN || count > INT32_MAX) return std::nullopt;
    items.push_back({name, static_cast<std::int32_t>(count)});
  }
  return items;
}

std::string time_to_text(const LocalDateTime& t) {
  char out[40];
  // Years 0 to 9999 give exactly 19 characters, the one length time_from_text takes.
  std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return out;
}

std::optional<LocalDateTime> time_from_text(std::string_view text) {
  if (text.size() != 19) return std::nullopt;
  LocalDateTime t;
  char tail = 0;
  const std::string s(text);
  // Six conversions must succeed and the seventh must not: "2026-12-25 7:45:00x" has the right
  // length, but its "x" fills tail and makes the count 7.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                  &tail) != 6)
    return std::nullopt;
  // Second 60 passes, which leaves room for a leap second.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 60 ||
      t.hour < 0 || t.minute < 0 || t.second < 0 || t.year < 0)
    return std::nullopt;
  return t;
}

std::string record_problem(const BoxRecord& r) {
  if (r.kind < 0 || r.kind >= box_kinds_recorded) return "an unknown kind of box " + std::to_string(r.kind);
  if (std::find(std::begin(box_sources), std::end(box_sources), r.source) == std::end(box_sources))
    return "an unknown place a box came from";
  // Both ends are allowed: 0/1 and 1/1 pass.
  if (r.chance_den <= 0 || r.chance_num < 0 || r.chance_num > r.chance_den) return "a chance that is not one";
  if (r.items.size() > slots_max) return "more slots than a box has";
  for (const auto& item : r.items)
    if (item.name.empty() || item.name.size() > box_item_name_max) return "an item without a proper name";
  return {};
}

}  // namespace arena
