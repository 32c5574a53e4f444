// Files the player names (a backup, the simulator's table and chart): written to a new
// name beside them that only we made, then renamed over the name, so a link planted
// there or a device is never written through and a reader never sees half a file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace arena::desktop {

// `fill` writes the content through `fd` or by the name `temp`, and returns "" or why it could not.
// Refuses a name that is there and is not a plain file. Empty on success, else why not.
std::string write_new_file(const std::string& path, unsigned mode,
                           const std::function<std::string(int fd, const std::string& temp)>& fill);
// All of `bytes` to `fd`; false with errno set when the disk refuses.
bool write_all(int fd, std::string_view bytes);

}  // namespace arena::desktop
