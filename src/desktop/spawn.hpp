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

}  // namespace arena::desktop
