#include "desktop/spawn.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>

#include <system_error>

extern char** environ;

namespace arena::desktop {

namespace {

// `detached`: `file` is taken as it is, not looked up; no file of the game but the three standard
// ones goes with the child, and it runs in a session of its own.
pid_t start(const std::string& file, const std::vector<std::string>& argv, bool quiet, bool detached,
            std::string& error) {
  if (argv.empty() || argv[0].empty() || file.empty()) {
    error = "no program to start";
    return -1;
  }
  std::vector<std::string> copy = argv;
  std::vector<char*> args;
  for (auto& a : copy) args.push_back(a.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (quiet)
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  if (detached) posix_spawn_file_actions_addclosefrom_np(&files, 3);  // the profile's lock above all
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                     (detached ? POSIX_SPAWN_SETSID : 0)));
  pid_t pid = 0;
  const int rc = detached ? posix_spawn(&pid, file.c_str(), &files, &attr, args.data(), environ)
                          : posix_spawnp(&pid, file.c_str(), &files, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    error = "cannot start " + argv[0] + ": " + std::system_category().message(rc);
    return -1;
  }
  return pid;
}

}  // namespace

pid_t spawn_program(const std::vector<std::string>& argv, bool quiet, std::string& error) {
  return start(argv.empty() ? std::string() : argv[0], argv, quiet, false, error);
}

pid_t spawn_detached(const std::string& path, const std::vector<std::string>& argv, std::string& error) {
  return start(path, argv, true, true, error);
}

}  // namespace arena::desktop
