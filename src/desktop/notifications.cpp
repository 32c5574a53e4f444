#include "desktop/notifications.hpp"
#include "desktop/spawn.hpp"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>


namespace arena::desktop {

namespace {

std::string calendar_time(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

std::string unit_name(int id) { return std::string(DesktopNotifications::unit_prefix) + std::to_string(id); }

}  // namespace

DesktopNotifications::DesktopNotifications() : DesktopNotifications(Programs{}) {}

DesktopNotifications::DesktopNotifications(Programs programs)
    : programs_(std::move(programs)), worker_([this] { work(); }) {}

DesktopNotifications::~DesktopNotifications() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void DesktopNotifications::register_channel(const NotificationChannel& channel) {
  auto same = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (same != channels_.end())
    *same = channel;
  else
    channels_.push_back(channel);
}

std::vector<std::string> DesktopNotifications::cancel_command(const Programs& programs) {
  // systemctl matches the pattern against its loaded units itself.
  return {programs.control, "--user", "--quiet", "stop", std::string(unit_prefix) + "*.timer"};
}

std::vector<std::string> DesktopNotifications::cancel_one_command(const Programs& programs, int id) {
  return {programs.control, "--user", "--quiet", "stop", unit_name(id) + ".timer"};
}

std::vector<std::string> DesktopNotifications::schedule_command(const Programs& programs,
                                                                const LocalNotification& notification, int id) {
  return {programs.run,
          "--user",
          "--quiet",
          "--collect",
          "--unit=" + unit_name(id),
          "--description=Crate Opener Arena reminder " + std::to_string(id),
          "--on-calendar=" + calendar_time(notification.fire_time),
          // An elapsed timer goes away, so its name is free for the next series.
          "--timer-property=RemainAfterElapse=no",
          "--timer-property=AccuracySec=1s",
          "--",
          programs.notifier,
          "--app-name=Crate Opener Arena",
          "--",
          notification.title,
          notification.text};
}

void DesktopNotifications::cancel_all() {
  scheduled_.clear();
  enqueue(cancel_command(programs_));
}

void DesktopNotifications::send(const LocalNotification& notification, const std::string& channel_id, int id) {
  // A timer of the same name cannot be made twice; one left by an earlier run is gone after cancel_all.
  const auto same = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const Scheduled& s) { return s.id == id; });
  if (same != scheduled_.end()) {
    scheduled_.erase(same);
    enqueue(cancel_one_command(programs_, id));
  }
  scheduled_.push_back({notification, channel_id, id});
  enqueue(schedule_command(programs_, notification, id));
}

void DesktopNotifications::enqueue(std::vector<std::string> argv) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(argv));
  }
  changed_.notify_all();
}

void DesktopNotifications::wait_until_idle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::string DesktopNotifications::last_error() const {
  std::lock_guard lock(mutex_);
  return last_error_;
}

int DesktopNotifications::commands_run() const {
  std::lock_guard lock(mutex_);
  return commands_run_;
}

void DesktopNotifications::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and everything asked has run
    std::vector<std::string> argv = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    run_one(argv);
    lock.lock();
    busy_ = false;
    ++commands_run_;
    changed_.notify_all();
  }
}

void DesktopNotifications::run_one(std::vector<std::string>& argv) {
  std::string error;
  const pid_t pid = spawn_program(argv, true, error);
  if (pid > 0) {
    const auto give_up = std::chrono::steady_clock::now() + command_limit;
    int status = 0;
    pid_t r = 0;
    for (;;) {
      r = waitpid(pid, &status, WNOHANG);
      if (r == -1 && errno == EINTR) continue;
      if (r != 0) break;
      if (std::chrono::steady_clock::now() >= give_up) {
        kill(pid, SIGKILL);
        do r = waitpid(pid, &status, 0);
        while (r == -1 && errno == EINTR);
        error = argv[0] + " did not answer within " + std::to_string(command_limit.count()) + " ms";
        r = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (r == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
      error = argv[0] + " exited with status " + std::to_string(WEXITSTATUS(status));
    else if (r == pid && WIFSIGNALED(status))
      error = argv[0] + " was ended by signal " + std::to_string(WTERMSIG(status));
  }
  if (!error.empty()) {
    std::lock_guard lock(mutex_);
    last_error_ = std::move(error);
  }
}

}  // namespace arena::desktop
