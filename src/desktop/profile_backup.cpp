#include "desktop/profile_backup.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace arena::desktop {

namespace {

namespace fs = std::filesystem;

struct CloseFd {
  int fd;
  ~CloseFd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string export_profile(SqliteStore& store, const std::string& file) {
  if (file.empty()) return "no file given to export to";
  if (!store.commit()) return "the profile could not be saved before the export: " + store.last_error();
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return "will not write over " + file + ": it is not a plain file (a link, a folder or a device)";
  const std::string text = backup_text({store.entries(), store.records()});

  // A new name beside the file, made by us alone (O_EXCL | O_NOFOLLOW), then renamed over the name.
  const fs::path target(file);
  std::string temp;
  int fd = -1;
  for (int n = 0; n < 100 && fd < 0; ++n) {
    temp = (target.parent_path() / ("." + target.filename().string() + ".part" + std::to_string(::getpid()) + "-" +
                                    std::to_string(n)))
               .string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return "cannot write " + file + ": " + std::strerror(errno);
  }
  if (fd < 0) return "cannot write " + file + ": no free name beside it";
  const CloseFd closer{fd};
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t wrote = ::write(fd, p, left);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      const std::string why = std::strerror(errno);
      ::unlink(temp.c_str());
      return "cannot write " + file + ": " + why;
    }
    p += wrote;
    left -= static_cast<std::size_t>(wrote);
  }
  if (::fsync(fd) != 0 || ::rename(temp.c_str(), file.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return "cannot write " + file + ": " + why;
  }
  return {};
}

ImportResult import_profile(SqliteStore& store, const std::string& file) {
  ImportResult result;
  // Read without blocking on a pipe or a device, and no more than a backup can hold.
  const CloseFd fd{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat st {};
  if (fd.fd < 0) {
    result.error = "cannot read " + file + ": " + std::strerror(errno);
    return result;
  }
  if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result.error = "cannot import " + file + ": it is not a plain file";
    return result;
  }
  if (static_cast<std::uint64_t>(st.st_size) > backup_file_max) {
    result.error = "cannot import " + file + ": it is far too large for a profile backup";
    return result;
  }
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);

  std::string why;
  auto content = parse_backup(text, why);
  if (!content) {
    result.error = "the profile was left as it was: " + file + " cannot be imported, since " + why;
    return result;
  }
  result.kept_aside = store.keep_copy_aside("before-import", why);
  if (result.kept_aside.empty()) {
    result.error = "the profile was left as it was: " + why;
    return result;
  }
  if (!store.replace_all(std::move(content->entries), std::move(content->boxes), why))
    result.error = "the profile was left as it was: it could not be replaced: " + why;
  return result;
}

}  // namespace arena::desktop
