#include "features/Quests.hpp"

#include "boxes/box_opening.hpp"

namespace arena {

void Quests::start() {
  open_skirmers = &Box_Opening->open_skirmers;
  auto random = ctx_.platform.random.make();
  if (open_skirmers->size() < quest_count) return;
  // The draw works on a copy, so the list box opening draws from keeps every owned character.
  std::vector<std::string> candidates = *open_skirmers;
  for (std::size_t n = 0; n < quest_count; ++n) {
    // questSkirmres has no slots: with nowhere to store the first id the draw ends before it.
    if (n >= questSkirmres.size()) return;
    const auto at = random->range(0, static_cast<std::int32_t>(candidates.size()) - 1);
    questSkirmres[n] = candidates[static_cast<std::size_t>(at)];
    candidates.erase(candidates.begin() + at);
  }
}

}  // namespace arena
