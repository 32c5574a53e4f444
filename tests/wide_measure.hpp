// A deliberately wide estimate of a bold sans font, for checking that texts fit their
// boxes without a real font: capitals, digits, hyphens and non-ASCII letters at 0.72 em.
#pragma once

#include <cctype>
#include <string_view>

#include "platform/layout.hpp"

namespace arena::testing {

class WideMeasure final : public TextMeasure {
 public:
  float width(std::string_view line, float size, bool bold) const override {
    float w = 0;
    for (const unsigned char c : line) {
      if ((c & 0xC0) == 0x80) continue;  // a continuation byte: counted with its lead
      const float em = c == ' ' ? 0.35f : std::isupper(c) || std::isdigit(c) || c >= 0x80 || c == '-' ? 0.72f : 0.6f;
      w += em * size * (bold ? 1.f : 0.92f);
    }
    return w;
  }
  float line_height(float size, bool) const override { return 1.17f * size; }
};

}  // namespace arena::testing
