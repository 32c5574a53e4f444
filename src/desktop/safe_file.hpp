// Writing a file the player named (a shot of the screen) without replacing what it must
// not: a device, a link, a folder, a file the player may not write, or the profile.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace arena::desktop {

// Writes `path` through a temporary file beside it, created exclusively (a link planted
// at its name is never followed), then moved over `path`. `path` must be new or a regular
// file the player may write, and none of the files `never` names (the profile and its
// journals, whatever name leads to them). `write` fills the open temporary file and says
// why it could not. False with `error` when nothing was replaced.
bool write_new_or_regular(const std::string& path, const std::vector<std::string>& never,
                          const std::function<bool(int fd, std::string& error)>& write, std::string& error);

}  // namespace arena::desktop
