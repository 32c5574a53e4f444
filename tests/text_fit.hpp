// Checking that the texts shown on screen fit their boxes without a real font: a
// deliberately wide estimate of a bold sans font, and the problems it finds.
#pragma once

#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/layout.hpp"

namespace arena::testing {

// Capitals, digits, hyphens and non-ASCII letters at 0.72 em, others at 0.6.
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

// What lies off the canvas, and every shown text under a root that `in_scope` takes
// that does not fit its box; `may_shrink` says which texts may use their box's shrinking.
inline std::vector<std::string> text_fit_problems(const SceneTree& tree,
                                                  const std::function<bool(const std::string& path)>& in_scope,
                                                  const std::function<bool(const Element&)>& may_shrink) {
  const WideMeasure measure;
  std::vector<std::string> out = check_layout(tree);
  const Layout layout(tree);
  for (const auto& p : layout.placed()) {
    const Element& e = *p.element;
    const std::string path = e.path();
    if (!p.shown || e.kind() != ElementKind::text || e.text().empty() || !in_scope(path)) continue;
    const auto& s = e.style();
    const auto fitted = fit_text(e.text(), e.size(), s.font_size, s.bold, s.wrap, s.shrink && may_shrink(e), measure);
    if (!fitted.fits) out.push_back(path + ": \"" + e.text() + "\" does not fit at size " + std::to_string(s.font_size));
  }
  return out;
}

}  // namespace arena::testing
