// Local reminders on the desktop, scheduled with the user's service manager.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/notifications.hpp"

namespace arena::desktop {

// Each reminder is a transient timer of the user's systemd (`systemd-run --user --on-calendar=...`)
// whose service raises a desktop notification (`notify-send`) at the fire time, so it fires whether
// or not the game is running. Timers are named by the reminder's id; cancelling stops every timer
// of the game by name pattern. Programs are started with an argument vector, never through a shell.
// Where no service manager answers (no systemd, no user session) the reminders are silently absent.
//
// The commands run in order on a worker thread, so the game's start never waits for the service
// manager; held, they wait until released (the program releases them once its first frame is on
// screen). The destructor waits for none of them: what has not run yet goes to a process of its
// own, which runs it in order after the game has gone.
class DesktopNotifications final : public Notifications {
 public:
  struct Programs {
    std::string run = "systemd-run";     // creates the timers
    std::string control = "systemctl";   // stops them
    std::string notifier = "notify-send";  // what a timer's service runs
  };
  struct Scheduled {
    LocalNotification notification;
    std::string channel;
    int id = 0;
  };

  static constexpr std::string_view unit_prefix = "crate-opener-arena-reminder-";
  static constexpr std::chrono::milliseconds command_limit{5000};

  DesktopNotifications();
  explicit DesktopNotifications(Programs programs);
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;
  ~DesktopNotifications() override;  // hands what is left to a detached process, then stops the worker
  void end();  // the same, now; what is asked after it is never run

  void hold();     // commands asked from now on wait for release()
  void release();

  void register_channel(const NotificationChannel& channel) override;  // kept here; a known id is replaced
  void cancel_all() override;  // stops every timer of the game; shown notifications stay on the desktop
  void send(const LocalNotification& notification, const std::string& channel_id, int id) override;  // same id replaces

  // The argument vectors handed to the service manager.
  static std::vector<std::string> schedule_command(const Programs& programs, const LocalNotification& notification,
                                                   int id);
  static std::vector<std::string> cancel_command(const Programs& programs);
  static std::vector<std::string> cancel_one_command(const Programs& programs, int id);

  void wait_until_idle();              // blocks until every asked command has ended
  std::string last_error() const;      // the latest failure, "" if none
  int commands_run() const;            // commands started and ended, successful or not

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  const std::vector<Scheduled>& scheduled() const { return scheduled_; }  // asked for since the last cancel

 private:
  void enqueue(std::vector<std::string> argv);
  void work();
  void run_one(std::vector<std::string>& argv);
  static void run_detached(const std::deque<std::vector<std::string>>& commands, pid_t after);

  Programs programs_;
  std::vector<NotificationChannel> channels_;
  std::vector<Scheduled> scheduled_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<std::string>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  bool held_ = false;
  pid_t running_ = 0;  // the command the worker waits for
  std::string last_error_;
  int commands_run_ = 0;
  std::thread worker_;
};

}  // namespace arena::desktop
