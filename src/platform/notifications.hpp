// Local notifications scheduled with the system.
#pragma once

#include <string>

#include "platform/date.hpp"

namespace arena {

struct NotificationChannel {
  std::string id, name, description;
  int importance = 0;  // every other option stays off
};

struct LocalNotification {
  std::string title, text;
  LocalDateTime fire_time;
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void register_channel(const NotificationChannel& channel) = 0;
  virtual void cancel_all() = 0;  // scheduled and shown
  virtual void send(const LocalNotification& notification, const std::string& channel_id, int id) = 0;
};

}  // namespace arena
