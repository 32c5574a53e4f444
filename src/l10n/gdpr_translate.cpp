/*
 * Finds the consent text's element when bound, then at start gives it the system language's text,
 * unless that text is empty or the element is null.
 */
#include "l10n/gdpr_translate.hpp"

#include "engine/find.hpp"
#include "l10n/language_tables.hpp"

namespace arena {

void gdpr_translate::bind() { text = find_named(ctx_.tree, "gdpr_text"); }

void gdpr_translate::start() {
  sys_leng = ctx_.platform.language.system_language();
  const std::string_view own = consent_text(sys_leng);
  if (!own.empty() && text != nullptr) text->set_text(std::string(own));
}

}  // namespace arena
