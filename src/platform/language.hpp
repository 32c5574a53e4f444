// The system language of the device.
#pragma once

#include <string_view>

namespace arena {

enum class SystemLanguage {
  English, Russian, Ukrainian, German, French, Italian, Polish, Portuguese, Spanish, Turkish, Dutch,
  Belarusian, Chinese, Japanese, Korean, Other
};

class Language {
 public:
  virtual ~Language() = default;
  virtual SystemLanguage system_language() const = 0;
};

// "Russian" for SystemLanguage::Russian, and back; unknown names give Other.
std::string_view language_name(SystemLanguage language);
SystemLanguage language_from_name(std::string_view name);

}  // namespace arena
