/*
 * Replaces or creates one file as a whole: the target is examined with lstat and refused if
 * unsuitable, then the caller's callback fills a temporary file in the same folder, which is
 * renamed over the target. The steps after the callback run only while ok still holds, except
 * close, so the descriptor is released on either path. On failure the temporary name is removed
 * and the reason gets a common prefix.
 */
#include "desktop/safe_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace arena::desktop {

namespace {

// Compares device and inode rather than names, so a hard link or another spelling of the path
// still matches; a name with no file behind it matches nothing.
bool same_file(const struct stat& a, const std::string& other) {
  struct stat b {};
  return ::stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool write_new_or_regular(const std::string& path, const std::vector<std::string>& never,
                          const std::function<bool(int fd, std::string& error)>& write, std::string& error) {
  const std::string cannot = "cannot write " + path + ": ";
  struct stat st {};
  const bool exists = ::lstat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) {
    error = cannot + std::strerror(errno);
    return false;
  }
  if (exists) {
    if (S_ISLNK(st.st_mode)) {
      error = cannot + "it is a symbolic link; only a new file or a regular file is written";
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      error = cannot + "it is not a regular file";
      return false;
    }
    // Root may write anything: a file without a write bit is read-only to it as well.
    if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) {
      error = cannot + "it is read-only";
      return false;
    }
    for (const std::string& kept : never)
      if (same_file(st, kept)) {
        error = cannot + "it is the profile";
        return false;
      }
  }
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());  // O_CREAT | O_EXCL: never through a planted link
  if (fd < 0) {
    error = cannot + std::strerror(errno);
    return false;
  }
  bool ok = write(fd, error);
  // mkstemp creates the file with mode 0600, so a replaced file gets its old permission bits back
  // here.
  if (ok && ::fchmod(fd, exists ? (st.st_mode & 07777) : 0644) != 0) {
    ok = false;
    error = std::strerror(errno);
  }
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = std::strerror(errno);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = std::strerror(errno);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    error = cannot + error;
  }
  return ok;
}

}  // namespace arena::desktop
