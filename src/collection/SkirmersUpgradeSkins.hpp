// The skin catalog: every character's skin pictures, skin 0 being its default look.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/roster.hpp"
#include "engine/controller.hpp"

namespace arena {

// One ordered list of skin pictures per roster character. `Skins` stays empty until
// start, which must run before the collection controller's start reads it.
class SkirmersUpgradeSkins : public Controller {
 public:
  explicit SkirmersUpgradeSkins(Context& ctx);

  void start() override;  // fills `Skins` with all 46 characters

  // The skin pictures of a character; empty for an id the catalog does not hold.
  const std::vector<std::string>& pictures(std::string_view id) const;
  // Skin `index` of a character, or "" when it has no such skin.
  std::string picture(std::string_view id, std::int32_t index) const;

  // The lists by roster index, as the screens' content supplies them. The two
  // season-pass skins end their lists: Yarro's skin 6 and Orra's skin 1.
  std::array<std::vector<std::string>, roster_size> lists;

  std::map<std::string, std::vector<std::string>, std::less<>> Skins;
};

}  // namespace arena
