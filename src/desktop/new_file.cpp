/*
 * Writes a file under a temporary name and moves it into place once its content is on disk. Any
 * error after the temporary file is made removes it and leaves the target as it was.
 */
#include "desktop/new_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace arena::desktop {

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    // A signal may interrupt the write before any byte is taken; it is then tried again.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

std::string write_new_file(const std::string& path, unsigned mode,
                           const std::function<std::string(int fd, const std::string& temp)>& fill) {
  if (path.empty()) return "no file given";
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return "will not write over " + path + ": it is not a plain file (a link, a folder or a device)";
  const std::filesystem::path target(path);
  std::string temp;
  int fd = -1;
  for (int n = 0; n < 100 && fd < 0; ++n) {
    // In the target's own folder, because rename cannot cross file systems. For "a.json" and pid
    // 42 the first try is ".a.json.part42-0".
    temp = (target.parent_path() /
            ("." + target.filename().string() + ".part" + std::to_string(::getpid()) + "-" + std::to_string(n)))
               .string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0 && errno != EEXIST) return "cannot write " + path + ": " + std::strerror(errno);
  }
  if (fd < 0) return "cannot write " + path + ": no free name beside it";
  std::string error = fill(fd, temp);
  // fsync comes first, so the name never moves to content that failed to reach the disk.
  if (error.empty() && (::fsync(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0))
    error = "cannot write " + path + ": " + std::strerror(errno);
  ::close(fd);
  if (!error.empty()) ::unlink(temp.c_str());
  return error;
}

}  // namespace arena::desktop
