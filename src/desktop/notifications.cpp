#include "desktop/notifications.hpp"
#include "desktop/spawn.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

DesktopNotifications::~DesktopNotifications() { end(); }

void DesktopNotifications::end() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
  // Nothing left behind: a quick quit keeps its reminders, and never waits for them.
  if (!queue_.empty()) run_detached(queue_, running_);
  queue_.clear();
  // The command left running is reaped whenever it ends, should the program outlive it.
  if (running_ > 0)
    std::thread([pid = running_] {
      int status = 0;
      while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
      }
    }).detach();
}

void DesktopNotifications::hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void DesktopNotifications::release() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  changed_.notify_all();
}

namespace {

constexpr const char* runner_flag = "--arena-reminder-runner";

// The runner: this same program started again with the flag, the pid to wait for, then each
// command as its length and its words. It runs before main(), so nothing of the game is built.
void run_reminders(int argc, char** argv, char**) {
  if (argc < 3 || std::strcmp(argv[1], runner_flag) != 0) return;
  const pid_t after = static_cast<pid_t>(std::strtol(argv[2], nullptr, 10));
  // The command the worker left running goes first, as it would have.
  const timespec pause{0, 2000000};
  while (after > 0 && kill(after, 0) == 0) nanosleep(&pause, nullptr);
  for (int i = 3; i < argc;) {
    const long n = std::strtol(argv[i++], nullptr, 10);
    if (n <= 0 || n > argc - i) _exit(2);
    std::vector<std::string> command(argv + i, argv + i + n);
    i += static_cast<int>(n);
    std::string error;
    const pid_t pid = spawn_program(command, true, error);
    int status = 0;
    while (pid > 0 && waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
  }
  _exit(0);
}

// glibc hands argc and argv to these as to main.
[[gnu::used, gnu::section(".init_array")]] void (*const run_reminders_first)(int, char**, char**) = &run_reminders;

}  // namespace

void DesktopNotifications::run_detached(const std::deque<std::vector<std::string>>& commands, pid_t after) {
  // Not a fork of the whole game: its own program, small until it execs, in a session of its own.
  std::vector<std::string> words{"/proc/self/exe", runner_flag, std::to_string(after)};
  for (const auto& c : commands) {
    words.push_back(std::to_string(c.size()));
    words.insert(words.end(), c.begin(), c.end());
  }
  std::string error;
  const pid_t pid = spawn_detached("/proc/self/exe", words, error);
  // Nobody waits for it; should the program outlive it, it is reaped when it ends.
  if (pid > 0)
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
      }
    }).detach();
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
    changed_.wait(lock, [this] { return stopping_ || (!held_ && !queue_.empty()); });
    if (stopping_) return;  // what is left goes to the destructor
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
  {
    std::lock_guard lock(mutex_);
    running_ = pid;
  }
  if (pid > 0) {
    const auto give_up = std::chrono::steady_clock::now() + command_limit;
    int status = 0;
    pid_t r = 0;
    for (;;) {
      r = waitpid(pid, &status, WNOHANG);
      if (r == -1 && errno == EINTR) continue;
      if (r != 0) break;
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;  // the game is going: the runner after it waits for this one
      }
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
  std::lock_guard lock(mutex_);
  running_ = 0;
  if (!error.empty()) last_error_ = std::move(error);
}

}  // namespace arena::desktop
