// Starting another program without a shell: the argument vector goes to it as it is,
// with default signal handling and nothing blocked, whatever the game has set.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace arena::desktop {

// Starts argv[0] (looked up on PATH) with argv; `quiet` gives it /dev/null for its
// standard input, output and error. The child's pid, or -1 with `error` set.
pid_t spawn_program(const std::vector<std::string>& argv, bool quiet, std::string& error);
// For a process that outlives the game: the program at `path` as it is, quiet, in a session of its
// own, and given no open file of the game but those three.
pid_t spawn_detached(const std::string& path, const std::vector<std::string>& argv, std::string& error);

}  // namespace arena::desktop
