/*
 * Exports a profile to a backup file and imports one back. Export commits the store, builds the
 * whole text in memory and only then creates the file. Import goes in a strict order: read, parse,
 * keep a copy of the current profile, replace. Each step returns on failure, so the store's
 * content is not replaced unless the file parsed and the copy was made.
 */
#include "desktop/profile_backup.hpp"

#include "desktop/new_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace arena::desktop {

namespace {

// Closes the descriptor on every return path of the import; a failed open leaves -1, which is
// skipped.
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
  const std::string text = backup_text({store.entries(), store.records()});
  return write_new_file(file, 0600, [&](int fd, const std::string&) {
    return write_all(fd, text) ? std::string() : "cannot write " + file + ": " + std::strerror(errno);
  });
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
  // The open descriptor is checked, not the name, so the file tested is the one read even if the
  // name is pointed elsewhere meanwhile.
  if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result.error = "cannot import " + file + ": it is not a plain file";
    return result;
  }
  // Checked before the buffer is allocated from this size; a file of exactly 64 MiB (67108864
  // bytes) still passes.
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
  // A file that shrank or failed midway leaves `got` short, and the unread zero bytes are cut off
  // before parsing.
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
  // If this fails, kept_aside stays set beside the error, so the caller can see both.
  if (!store.replace_all(std::move(content->entries), std::move(content->boxes), why))
    result.error = "the profile was left as it was: it could not be replaced: " + why;
  return result;
}

}  // namespace arena::desktop
