// The player's language for the texts the game itself writes on screens at run time
// (a message, a word handed to a controller, the stand-in advert): what an English text
// of the game reads as once a language's words are installed. Until then, and in a
// language without words of its own, every text reads as written.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace arena {

class Words {
 public:
  // The words of one language: the text an English one reads as, nullopt where it has none.
  using Lookup = std::function<std::optional<std::string>(std::string_view english)>;

  void install(Lookup lookup, bool turkish_capitals = false) {
    lookup_ = std::move(lookup);
    turkish_capitals_ = turkish_capitals;
  }
  bool installed() const { return static_cast<bool>(lookup_); }

  // `english` in the player's language, or `english` itself.
  std::string operator()(std::string_view english) const;
  // An English text with "{}" holes, in the player's language, the holes filled in order.
  std::string format(std::string_view english, std::span<const std::string_view> fill) const;
  // A name or word in capitals, as the language writes them (Turkish i as İ).
  std::string capitals(std::string_view text) const;
  std::string format(std::string_view english, std::initializer_list<std::string_view> fill) const {
    return format(english, std::span<const std::string_view>(fill.begin(), fill.size()));
  }

 private:
  Lookup lookup_;
  bool turkish_capitals_ = false;
};

// `utf8` in capitals: Latin, its accented letters and Cyrillic; Turkish ı and i as I and İ.
std::string capitals(std::string_view utf8, bool turkish);

// A word's template with each "{key}" replaced by its value, every time it stands there.
std::string fill_in(std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values);

}  // namespace arena
