// The profile as the game reads it: the fuzz bytes fill a profile (mostly with the game's own keys,
// holding any value of either type), the game boots on it, opens a box to its end, shows the
// character list, then opens every other screen and claims what the tracks offer. Whatever a
// hand-edited or damaged profile holds must not crash it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile.hpp"
#include "core/roster.hpp"
#include "harness.hpp"
#include "visit_screens.hpp"
#include "platform/files/folder_assets.hpp"
#include "platform/headless/memory_assets.hpp"

namespace {

// Reads the fuzz bytes front to back; past the end every read is 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::int32_t number() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(byte()) << (8 * i);
    return static_cast<std::int32_t>(v);
  }
  std::string text(std::size_t limit) {
    std::string out;
    for (std::size_t n = byte() % limit; n > 0 && !done(); --n) out += static_cast<char>(byte());
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr std::string_view profile_keys[] = {
    arena::keys::coins, arena::keys::gems, arena::keys::box, arena::keys::choosen_skirmer, arena::keys::cups,
    arena::keys::time, arena::keys::nickname, arena::keys::agree, arena::keys::day, arena::keys::next_road_level,
    "passPoints", "passLvl", "topLvlMustBeUnlocked", "botLvlMustBeUnlocked", "pass", "botIsOpen", "nextTopLvl",
    "minPassLvlForOpen"};

std::string key_from(Bytes& in) {
  const std::uint8_t b = in.byte();
  if (b < 64) return std::string(profile_keys[b % std::size(profile_keys)]);
  if (b < 128) {
    const std::string id(arena::roster()[in.byte() % arena::roster_size].id);
    switch (b % 4) {
      case 0: return arena::keys::points(id);
      case 1: return arena::keys::level(id);
      case 2: return arena::keys::trophies(id);
      default: return arena::keys::skin(id, in.byte() % 12);
    }
  }
  return in.text(32);
}

void fill(arena::MemoryStore& store, Bytes& in) {
  while (!in.done()) {
    const std::string key = key_from(in);
    const std::uint8_t how = in.byte();
    switch (how % 4) {
      case 0: store.set_int(key, in.number()); break;
      case 1: store.set_int(key, static_cast<std::int32_t>(in.byte()) - 64); break;  // near the tables' ranges
      case 2: store.set_text(key, arena::roster()[in.byte() % arena::roster_size].id); break;
      default: store.set_text(key, in.text(48)); break;
    }
  }
}

const arena::Assets& shipped() {
  static const arena::MemoryAssets assets{arena::FolderAssets(ARENA_ASSETS_DIR)};
  return assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  arena::testing::Harness h(in.byte());
  h.assets = &shipped();
  fill(h.store, in);

  auto& game = h.boot();
  // A box from the main menu to its close, each tap once the surface takes it. Frames of a tenth of
  // a second: the waits run as they would, in fewer frames.
  arena::Element& tap_panel = h.at("box_scene/tap_panel");
  for (const char* button : {"main_scene/box_buttons/Free box", "main_scene/box_buttons/Mega box"}) {
    h.at("RewardScene").set_active(false);
    if (!h.press(button)) continue;
    if (game.Confirm.asking()) h.press("confirm/card/yes");  // the mega box asks before its gems go
    for (int taps = 0; taps < 16 && h.shown("box_scene"); ++taps) {
      for (int frame = 0; frame < 80 && !arena::can_press(tap_panel); ++frame) game.frame(0.1);
      if (!game.press(tap_panel)) break;
    }
  }
  h.at("RewardScene").set_active(false);
  h.at("rate_us_scene").set_active(false);
  if (h.press("main_scene/skirmers_button")) {
    h.run_for(0.2);
    h.press("skirmer_scene/back_button");
  }
  // The road, the pass, the shop, the details, the leaderboard and a play, each claim offered taken.
  arena::testing::visit_every_screen(h);
  // What the list holds must be characters of the roster, each once.
  const auto& owned = game.box_opening.open_skirmers;
  for (std::size_t i = 0; i < owned.size(); ++i) {
    if (!arena::find_index(owned[i])) __builtin_trap();
    for (std::size_t j = 0; j < i; ++j)
      if (owned[j] == owned[i]) __builtin_trap();
  }
  return 0;
}
