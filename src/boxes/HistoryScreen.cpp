/*
 * Shows the stored box records ten to a page, with totals worked out over all of them. open() and
 * the two paging calls only move page_ and then call refresh(), which reads the history again and
 * rewrites the whole screen. Nothing from the records is kept between calls, so the page number is
 * the one piece of state to keep in range. bind() must come before open().
 */
#include "boxes/HistoryScreen.hpp"

#include <algorithm>

#include "core/roster.hpp"

namespace arena {

void HistoryScreen::bind() {
  root_ = &element("history_scene");
  words_.bind(root_->at("words"));
  totals_ = &root_->at("totals");
  kinds_ = &root_->at("kinds");
  empty_ = &root_->at("empty");
  page_text_ = &root_->at("page");
  newer_ = &root_->at("newer");
  older_ = &root_->at("older");
  // Row names count from 1, the array from 0. The braces fill Row by position, in the order of its
  // fields.
  for (int i = 0; i < rows; ++i) {
    Element& r = root_->at("list/row_" + std::to_string(i + 1));
    rows_[static_cast<std::size_t>(i)] = {&r, &r.at("when"), &r.at("number"), &r.at("kind"), &r.at("source"), &r.at("gave")};
  }
}

void HistoryScreen::register_operations(Registry& registry) {
  registry.add("HistoryScreen.newer", [this](const OperationArg&) { newer(); });
  registry.add("HistoryScreen.older", [this](const OperationArg&) { older(); });
  registry.add("HistoryScreen.back", [this](const OperationArg&) { back(); });
}

// Leaves hiding `from` to the caller, as OddsScreen::open_history() does; back() switches it on
// again.
void HistoryScreen::open(Element& from) {
  from_ = &from;
  page_ = 0;
  root_->set_active(true);
  refresh();
}

void HistoryScreen::newer() {
  if (page_ == 0) return;
  --page_;
  refresh();
}

void HistoryScreen::older() {
  const auto n = static_cast<int>(ctx_.platform.history.records().size());
  // Stops when the pages so far cover all records: with 20 records page 1 is the last, with 21
  // page 2 can still be reached.
  if ((page_ + 1) * rows >= n) return;
  ++page_;
  refresh();
}

void HistoryScreen::back() {
  root_->set_active(false);
  if (from_ != nullptr) from_->set_active(true);
}

// Sorts the items into coins, character points and one extra, then joins them in that order
// whatever order they were stored in. A count of -1 marks a new character, so it must be tested
// before counts are summed. Two characters with 10 and 15 points read as 25 points for 2.
std::string HistoryScreen::gave(const BoxRecord& r) const {
  std::string out;
  std::int64_t points = 0;
  int given = 0;
  std::string extra;
  for (const auto& item : r.items) {
    if (item.name == "coins") {
      out = words_("coins", {{"n", std::to_string(item.count)}});
    } else if (item.name == "gems") {
      extra = words_("gems", {{"n", std::to_string(item.count)}});
    } else if (item.count == -1) {
      extra = words_("new", {{"name", shown_name(item.name)}});
    } else {
      points += item.count;
      ++given;
    }
  }
  if (given > 0) out += "  ·  " + words_("points", {{"n", std::to_string(points)}, {"k", std::to_string(given)}});
  if (!extra.empty()) out += "  ·  " + extra;
  return out;
}

void HistoryScreen::refresh() {
  const auto& records = ctx_.platform.history.records();
  const auto n = static_cast<int>(records.size());
  // Keeps the page valid if the history is shorter than before. 21 records allow pages 0 to 2;
  // with none, (0 - 1) / 10 truncates to 0.
  page_ = std::clamp(page_, 0, std::max(0, (n - 1) / rows));

  // Totals: every box, then the new characters by rarity, the rarest last.
  std::array<int, 6> found{};
  std::array<int, 5> of_kind{};
  for (const auto& r : records) {
    // A kind outside 0 to 4 is left out of the counts by kind, though the box still counts in the
    // total.
    if (r.kind >= 0 && r.kind < static_cast<int>(of_kind.size())) ++of_kind[static_cast<std::size_t>(r.kind)];
    for (const auto& item : r.items) {
      if (item.count != -1) continue;
      const auto i = find_index(item.name);
      // An id the roster does not know gets -1, which the range check below drops.
      const int code = i ? roster()[static_cast<std::size_t>(*i)].rarity : -1;
      if (code >= 0 && code < static_cast<int>(found.size())) ++found[static_cast<std::size_t>(code)];
    }
  }
  std::string totals = words_("boxes", {{"n", std::to_string(n)}});
  // Goes from the highest rarity code down to 0 and leaves out rarities with no finds.
  for (int code = static_cast<int>(found.size()) - 1; code >= 0; --code) {
    if (found[static_cast<std::size_t>(code)] == 0) continue;
    totals += ", " + words_("found", {{"n", std::to_string(found[static_cast<std::size_t>(code)])},
                                      {"rarity", words_("rarity_" + std::to_string(code))}});
  }
  totals_->set_text(totals);
  std::string kinds;
  for (std::size_t k = 0; k < of_kind.size(); ++k) {
    if (of_kind[k] == 0) continue;
    if (!kinds.empty()) kinds += "  ·  ";
    kinds += words_("kind_count", {{"kind", words_("kind_" + std::to_string(k))}, {"n", std::to_string(of_kind[k])}});
  }
  kinds_->set_text(kinds);
  empty_->set_active(n == 0);

  for (int i = 0; i < rows; ++i) {
    const Row& row = rows_[static_cast<std::size_t>(i)];
    // Counts back from the end of the list. With 23 records on page 2, row 0 takes index 2 and row
    // 2 takes index 0; row 3 gets -1 and is hidden.
    const int at = n - 1 - (page_ * rows + i);  // newest first
    row.root->set_active(at >= 0);
    if (at < 0) continue;
    const BoxRecord& r = records[static_cast<std::size_t>(at)];
    row.when->set_text(time_to_text(r.when));
    row.number->set_text(words_("number", {{"n", std::to_string(r.box_number)}}));
    // An unknown kind or source shows a question mark, so no word is looked up under a key made
    // from a bad value.
    row.kind->set_text(r.kind >= 0 && r.kind < 5 ? words_("kind_" + std::to_string(r.kind)) : std::string("?"));
    const bool known = std::find(std::begin(box_sources), std::end(box_sources), r.source) != std::end(box_sources);
    row.source->set_text(known ? words_("source_" + r.source) : std::string("?"));
    row.gave->set_text(gave(r));
  }
  // Numbers for the reader start at 1: page 2 of 23 records gives 21 to 23, an empty history 0.
  const int first = n == 0 ? 0 : page_ * rows + 1;
  const int last = std::min(n, (page_ + 1) * rows);
  page_text_->set_active(n > 0);
  page_text_->set_text(words_("page", {{"from", std::to_string(first)}, {"to", std::to_string(last)}, {"n", std::to_string(n)}}));
  // The same limits that newer() and older() check, so a button is live just when its press would
  // move the page.
  newer_->set_interactable(page_ > 0);
  older_->set_interactable(last < n);
}

}  // namespace arena
