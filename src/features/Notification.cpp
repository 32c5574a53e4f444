/*
 * Registers the channel at start, then either clears all notifications or replaces them with a
 * fresh series, depending on the reminders preference.
 */
#include "features/Notification.hpp"

namespace arena {

bool Notification::russian_texts(SystemLanguage language) {
  return language == SystemLanguage::Russian || language == SystemLanguage::Ukrainian;
}

void Notification::start() {
  ctx_.platform.notifications.register_channel({std::string(channel_id), "Default Channel", "Generic notifications", 4});
  if (!ctx_.preferences.reminders) {
    ctx_.platform.notifications.cancel_all();  // turned off in the settings: none left from before
    return;
  }
  SetNotification();
}

void Notification::SetNotification() {
  Notifications& service = ctx_.platform.notifications;
  // Has to come before the sends, or it would wipe the new series as well.
  service.cancel_all();
  const bool russian = russian_texts(ctx_.platform.language.system_language());
  for (const Reminder& r : series) {
    // The language picks the flag as well as the wording, so one reminder can carry different
    // messages.
    const bool box = russian ? r.box_in_russian : r.box_in_english;
    const Message& m = russian ? (box ? box_russian : award_russian) : (box ? box_english : award_english);
    const LocalDateTime fire = ctx_.platform.date.after_midnight(r.days_after_today, fire_hour);
    service.send({std::string(m.title), std::string(m.text), fire}, std::string(channel_id), r.id);
  }
}

}  // namespace arena
