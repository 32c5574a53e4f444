/*
 * Keeps pictures and byte strings as files in one folder, so that a later run can read them back.
 * A file holds a mark, the key's length, the version and key, a header, the content and a
 * checksum, and its name is a hash of version and key, so a new version misses the old files.
 * Readers compare the full key and the sum before they accept anything, and count a hit or a miss.
 * Writers fill a temporary file and rename it into place, so a reader meets a finished file or
 * none. Files are reached through one directory descriptor, opened on first use; old ones stay
 * until prune deletes them.
 */
#include "desktop/picture_cache.hpp"

#include <dirent.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "desktop/new_file.hpp"

namespace arena::desktop {

namespace fs = std::filesystem;

namespace {

// The mark is compared by itself and is not part of the checksum, which starts just after it.
constexpr char magic[8] = {'C', 'O', 'A', 'P', 'I', 'C', 1, '\n'};
constexpr const char* suffix = ".pic";

// A checksum of a file's content, eight bytes at a time: the backdrop is megabytes, read at every start.
std::uint64_t checksum(const void* data, std::size_t n, std::uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  // The rotation and second multiplication make the result depend on the order of the words, not
  // only on their values.
  auto step = [](std::uint64_t a, std::uint64_t w) {
    a ^= w * 0x9E3779B97F4A7C15ull;
    return ((a << 31) | (a >> 33)) * 0xC2B2AE3D27D4EB4Full;
  };
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    // Copied because the data need not be aligned. Words are taken in the machine's byte order,
    // like the numbers in the file.
    std::memcpy(&w, p + i, 8);
    h = step(h, w);
  }
  // For 11 bytes, i stops at 8, the low byte holds 3, and the three bytes go to bits 8, 16 and 24.
  // A tail has at most 7 bytes, so it fits above the length.
  std::uint64_t last = n - i;  // a short tail, its length mixed in
  for (std::size_t k = 0; i < n; ++i, ++k) last |= static_cast<std::uint64_t>(p[i]) << (8 * (k + 1));
  // This closing step runs on every call, even with no tail. Two rows summed in one call therefore
  // differ from two calls chained through h, and readers must cut the data just where the writer
  // did.
  return step(h, last);
}

// Used for file names only. Two keys with the same hash share a name, but the full key stored in
// the file tells them apart.
std::uint64_t name_hash(std::string_view s) {  // FNV-1a
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

// Goes on after short reads and interruptions. False means an error or an early end of file, with
// the buffer perhaps partly filled.
bool read_all(int fd, void* to, std::size_t n) {
  auto* p = static_cast<char*>(to);
  while (n > 0) {
    const ssize_t got = ::read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}


// Copied to and from the file as raw memory, so a change to the fields changes the file's layout.
// The last field is 0 or 1 for a picture and 2 for a byte string.
struct Header {
  std::uint32_t width = 0, height = 0, opaque = 0;
};

// With a 50-byte key, a 2 by 3 picture takes 8 + 4 + 50 + 12 + 24 + 8 = 106 bytes. Here key_bytes
// covers the version, the newline and the key. The sides are widened before they are multiplied,
// so the product does not overflow int.
std::size_t file_size(std::size_t key_bytes, int w, int h) {
  return sizeof magic + 4 + key_bytes + sizeof(Header) + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 + 8;
}

// The program's build id (the linker's note), in hex; empty when it has none.
std::string build_id() {
  std::string id;
  // The callback's result steers the walk: 0 goes on to the next loaded object, 1 ends it.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) -> int {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') return 0;  // the program itself comes first, unnamed
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_NOTE) continue;
          // Addresses in the program headers are relative to where the program was loaded, so that
          // base is added.
          const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
          const unsigned char* end = p + ph.p_memsz;
          while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            const unsigned char* name = p + sizeof note;
            // Name and description are each padded to a multiple of 4 bytes: a size of 5 takes up
            // 8, a size of 4 stays 4.
            const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
            // A note that would run past its segment ends the walk of that segment before any of
            // its content is read.
            if (desc + note.n_descsz > end) break;
            // The 4 bytes are "GNU" with its closing zero.
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
              auto& s = *static_cast<std::string*>(out);
              static const char* hex = "0123456789abcdef";
              for (std::uint32_t k = 0; k < note.n_descsz; ++k) {
                s += hex[desc[k] >> 4];
                s += hex[desc[k] & 15];
              }
              return 1;
            }
            p = desc + ((note.n_descsz + 3) & ~3u);
          }
        }
        // The program has no build id, so the search stops with an empty string instead of taking
        // a library's.
        return 1;
      },
      &id);
  return id;
}

// A file's identity as far as its content goes: where, how long, when last changed.
std::string stamp_of(const char* path) {
  struct stat st {};
  // A missing file has a stamp of its own, so the version changes when the file appears.
  if (::stat(path, &st) != 0) return std::string(path) + " (none)";
  return std::string(path) + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
}

// The whole file `name` (in `dir`) when it is a plain file of at most `most` bytes that starts with the
// cache's mark and the whole key `full`, with the header after them; the rest is for the caller to check.
std::optional<std::string> file_of(int dir, const std::string& name, const std::string& full, std::size_t most, Header& hd) {
  // O_NONBLOCK keeps the open from hanging on a named pipe, which the S_ISREG test then turns
  // away; O_NOFOLLOW refuses a link.
  const int fd = dir < 0 ? -1 : ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  const std::size_t prefix = sizeof magic + 4 + full.size() + sizeof(Header);
  std::optional<std::string> out;
  // The lower bound keeps the copies below inside the buffer, and `most` limits how much memory a
  // file can claim.
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) >= prefix + 8 &&
      static_cast<std::size_t>(st.st_size) <= most) {
    std::string all(static_cast<std::size_t>(st.st_size), '\0');
    std::uint32_t key_bytes = 0;
    if (read_all(fd, all.data(), all.size())) {
      std::memcpy(&key_bytes, all.data() + sizeof magic, 4);
      // The place is worked out from the expected key's length, not the file's, so `hd` means
      // something only when a file is returned.
      std::memcpy(&hd, all.data() + prefix - sizeof hd, sizeof hd);
      if (std::memcmp(all.data(), magic, sizeof magic) == 0 && key_bytes == full.size() &&
          std::memcmp(all.data() + sizeof magic + 4, full.data(), full.size()) == 0)
        out = std::move(all);
    }
  }
  if (fd >= 0) ::close(fd);
  return out;
}

}  // namespace

PictureCache::PictureCache(std::string folder, std::string version) : folder_(std::move(folder)), version_(std::move(version)) {}

PictureCache::~PictureCache() {
  if (dir_ >= 0) ::close(dir_);
}

std::string PictureCache::default_folder() {
  const fs::path tail = fs::path("crate-opener-arena") / "pictures";
  // A relative XDG_CACHE_HOME is passed over. With no usable variable the folder is empty, and
  // then open_folder gives -1: reads miss and writes return false.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg == '/') return (fs::path(xdg) / tail).string();
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return (fs::path(home) / ".cache" / tail).string();
  return {};
}

std::string PictureCache::build_version() {
  // Without a build id, the program file's own length and time stand for its build.
  std::string id = build_id();
  // stat follows this link, so the size and time are those of the program file.
  if (id.empty()) id = stamp_of("/proc/self/exe");
  return "1 " + id;
}

// A new build or a changed font file gives another version, and with it other file names.
std::string PictureCache::version_of(const std::string& font_file) { return build_version() + " " + stamp_of(font_file.c_str()); }

std::string PictureCache::file_name(const std::string& key) const {
  static const char* hex = "0123456789abcdef";
  std::uint64_t h = name_hash(version_ + '\n' + key);
  std::string name(16, '0');
  // Fills the digits from the right, so a hash of 0x2f ends in "2f" after fourteen zeros.
  for (int i = 15; i >= 0; --i, h >>= 4) name[static_cast<std::size_t>(i)] = hex[h & 15];
  return name + suffix;
}

// Only writers pass `make`, so reading never creates the folder. A failed open is not remembered
// and the next call tries again.
int PictureCache::open_folder(bool make) {
  if (dir_ >= 0 || folder_.empty()) return dir_;
  if (make) {
    std::error_code ec;
    // The error is dropped because the open below shows whether the folder is there.
    fs::create_directories(folder_, ec);
  }
  // The folder itself is never a link: what it holds is read back as pictures.
  dir_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  return dir_;
}

// The file of `key`, checked whole, left open after its last pixel; -1 when there is no good one.
// With `pixels`, its rows land there; without, they are read through a buffer and dropped.
int PictureCache::open_checked(const std::string& key, int width, int height, bool& opaque, void* pixels, int pitch) {
  const std::string full = version_ + '\n' + key;
  const int dir = open_folder(false);
  int fd = dir < 0 ? -1 : ::openat(dir, file_name(key).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  // The exact size for the asked picture is required before anything is read, which turns away a
  // file cut short. The sides are tested first, so a negative one never reaches file_size.
  bool good = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && width > 0 && height > 0 &&
              static_cast<std::size_t>(st.st_size) == file_size(full.size(), width, height);
  if (good) {
    std::vector<char> head(sizeof magic + 4 + full.size() + sizeof(Header));
    Header hd;
    std::uint32_t key_bytes = 0;
    good = read_all(fd, head.data(), head.size());
    if (good) {
      std::memcpy(&key_bytes, head.data() + sizeof magic, 4);
      std::memcpy(&hd, head.data() + sizeof magic + 4 + full.size(), sizeof hd);
    }
    // The limit on `opaque` keeps a stored byte string from passing as a picture.
    good = good && std::memcmp(head.data(), magic, sizeof magic) == 0 && key_bytes == full.size() &&
           std::memcmp(head.data() + sizeof magic + 4, full.data(), full.size()) == 0 &&
           hd.width == static_cast<std::uint32_t>(width) && hd.height == static_cast<std::uint32_t>(height) && hd.opaque <= 1;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Starts with the key's length, the key and the header, so damage there shows in the sum as
    // well.
    std::uint64_t sum = checksum(head.data() + sizeof magic, head.size() - sizeof magic, 0);
    if (pixels != nullptr) {
      // Rows are stored here before the sum at the end is known, so after a failure the caller's
      // pixels may already be overwritten.
      auto* out = static_cast<unsigned char*>(pixels);
      if (good && static_cast<std::size_t>(pitch) == row) good = read_all(fd, out, row * static_cast<std::size_t>(height));
      for (int y = 0; good && y < height; ++y) {  // the sum goes row by row, however the rows came
        unsigned char* r = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
        // With padded rows each one is read alone, and the gap up to the next row is left
        // untouched.
        if (static_cast<std::size_t>(pitch) != row) good = read_all(fd, r, row);
        if (good) sum = checksum(r, row, sum);
      }
    } else {
      // About 64 KiB at a time: a width of 1000 gives rows of 4000 bytes and 16 rows a batch. A
      // row longer than that makes the division 0, so at least one is taken.
      const int batch = std::max(1, static_cast<int>((std::size_t{1} << 16) / row));
      std::vector<unsigned char> buffer(row * static_cast<std::size_t>(std::min(batch, height)));
      for (int y = 0; good && y < height; y += batch) {
        const int n = std::min(batch, height - y);
        good = read_all(fd, buffer.data(), row * static_cast<std::size_t>(n));
        // Summed row by row although the batch came in one read, to match how write_rows built the
        // sum.
        for (int k = 0; good && k < n; ++k) sum = checksum(buffer.data() + row * static_cast<std::size_t>(k), row, sum);
      }
    }
    std::uint64_t kept = 0;
    good = good && read_all(fd, &kept, sizeof kept) && kept == sum;
    // Set from the header even when the sum is wrong, so it counts only if a file is returned.
    opaque = hd.opaque == 1;
  }
  ++(good ? hits_ : misses_);
  if (!good && fd >= 0) {
    ::close(fd);
    fd = -1;
  }
  // The caller owns the descriptor and has to close it.
  return fd;
}

bool PictureCache::read(const std::string& key, int width, int height, void* pixels, int pitch, bool& opaque) {
  const int fd = open_checked(key, width, height, opaque, pixels, pitch);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::optional<PictureCache::Whole> PictureCache::read_whole(const std::string& key) {
  // The caller does not know the picture's size, so it comes from the header, and the file may be
  // at most 64 MiB.
  Header hd;
  const auto all = file_of(open_folder(false), file_name(key), version_ + '\n' + key, std::size_t{64} << 20, hd);
  const std::size_t prefix = sizeof magic + 4 + version_.size() + 1 + key.size() + sizeof(Header);
  std::optional<Whole> out;
  // The limits on the sides are tested before they are cast and multiplied; the size worked out
  // from them must then equal the file's.
  if (all && hd.opaque <= 1 && hd.width > 0 && hd.height > 0 && hd.width <= 16384 && hd.height <= 16384 &&
      all->size() == file_size(prefix - sizeof magic - 4 - sizeof(Header), static_cast<int>(hd.width), static_cast<int>(hd.height))) {
    const std::size_t row = std::size_t{hd.width} * 4;
    std::uint64_t sum = checksum(all->data() + sizeof magic, prefix - sizeof magic, 0);
    for (std::uint32_t y = 0; y < hd.height; ++y) sum = checksum(all->data() + prefix + row * y, row, sum);
    std::uint64_t kept = 0;
    std::memcpy(&kept, all->data() + all->size() - 8, 8);
    if (kept == sum) {
      out = Whole{static_cast<int>(hd.width), static_cast<int>(hd.height), hd.opaque == 1, {}};
      // The pixels come out packed, width times 4 bytes a row, without the prefix before them and
      // the sum after them.
      out->pixels.assign(all->begin() + static_cast<std::ptrdiff_t>(prefix), all->end() - 8);
    }
  }
  ++(out ? hits_ : misses_);
  return out;
}

PictureCache::Rows PictureCache::open_rows(const std::string& key, int width, int height) {
  Rows r;
  // The whole file is checked once here. The descriptor stays open and keeps showing that same
  // file even if a later write replaces the name.
  r.file = open_checked(key, width, height, r.opaque, nullptr, 0);
  if (r.file < 0) return r;
  // Where the first pixel lies: the 106-byte file of a 2 by 3 picture with a 50-byte key gives 106
  // - 8 - 24 = 74, the same as 8 + 4 + 50 + 12.
  r.at = static_cast<long long>(file_size(version_.size() + 1 + key.size(), width, height)) -
         8 - static_cast<long long>(width) * height * 4;
  r.width = width;
  r.height = height;
  return r;
}

// Reads rows y to y + n - 1 without another checksum, and false can leave some of them filled. No
// rows at all is a success.
bool PictureCache::read_rows(const Rows& r, int y, int n, void* pixels, int pitch) {
  if (r.file < 0 || y < 0 || n < 0 || y + n > r.height) return false;
  const std::size_t row = static_cast<std::size_t>(r.width) * 4;
  auto* out = static_cast<char*>(pixels);
  for (int k = 0; k < n;) {
    // Whole rows in one read where the rows lie packed.
    const int rows = static_cast<std::size_t>(pitch) == row ? n - k : 1;
    std::size_t left = row * static_cast<std::size_t>(rows);
    char* to = out + static_cast<std::size_t>(k) * static_cast<std::size_t>(pitch);
    auto from = static_cast<off_t>(r.at + static_cast<long long>(y + k) * static_cast<long long>(row));
    while (left > 0) {
      // pread takes its own offset and leaves the file's position alone, so rows can be asked for
      // in any order.
      const ssize_t got = ::pread(r.file, to, left, from);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      to += got;
      from += got;
      left -= static_cast<std::size_t>(got);
    }
    k += rows;
  }
  return true;
}

void PictureCache::close_rows(Rows& r) {
  if (r.file >= 0) ::close(r.file);
  // Resetting it makes a second close do nothing.
  r = Rows{};
}

bool PictureCache::write(const std::string& key, const SDL_Surface& s, bool opaque) {
  if (s.format == nullptr || s.format->BytesPerPixel != 4 || s.w <= 0 || s.h <= 0) return false;
  const std::size_t row = static_cast<std::size_t>(s.w) * 4;
  return write_rows(key, s.w, s.h, opaque, false, [&](int y, std::uint8_t* out) {
    // Copies only the pixels of a row, since the surface's pitch may include padding that has no
    // place in the file.
    std::memcpy(out, static_cast<const unsigned char*>(s.pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(s.pitch), row);
  });
}

bool PictureCache::write_opaque(const std::string& key, int width, int height, const RowMaker& make) {
  return width > 0 && height > 0 && write_rows(key, width, height, true, true, make);
}

bool PictureCache::write_rows(const std::string& key, int width, int height, bool opaque, bool check, const RowMaker& make) {
  const int dir = open_folder(true);
  if (dir < 0) return false;
  const std::string name = file_name(key);
  static int serial = 0;
  // The process id and the counter keep the temporary names of two processes, or of two writes in
  // one, apart.
  const std::string temp = name + "." + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".tmp";
  // A new name of our own, never one planted there.
  const int fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string full = version_ + '\n' + key;
  std::vector<char> head(sizeof magic + 4 + full.size() + sizeof(Header));
  const auto key_bytes = static_cast<std::uint32_t>(full.size());
  const Header hd{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), opaque ? 1u : 0u};
  std::memcpy(head.data(), magic, sizeof magic);
  std::memcpy(head.data() + sizeof magic, &key_bytes, 4);
  std::memcpy(head.data() + sizeof magic + 4, full.data(), full.size());
  std::memcpy(head.data() + sizeof magic + 4 + full.size(), &hd, sizeof hd);
  std::uint64_t sum = checksum(head.data() + sizeof magic, head.size() - sizeof magic, 0);
  bool ok = write_all(fd, {head.data(), head.size()});
  // Rows are made and written a batch at a time: a window-size backdrop is never held whole.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  const int batch = std::max(1, static_cast<int>((std::size_t{1} << 16) / row));
  std::vector<std::uint8_t> rows(row * static_cast<std::size_t>(std::min(batch, height)));
  for (int y = 0; ok && y < height; y += batch) {
    const int n = std::min(batch, height - y);
    for (int k = 0; k < n; ++k) {
      std::uint8_t* r = rows.data() + row * static_cast<std::size_t>(k);
      make(y + k, r);
      // Every fourth byte, from the fourth on, must be 255. One that is not stops the writing, and
      // the temporary file is removed below.
      for (std::size_t x = 3; check && ok && x < row; x += 4) ok = r[x] == 255;
      sum = checksum(r, row, sum);
    }
    ok = ok && write_all(fd, {reinterpret_cast<const char*>(rows.data()), row * static_cast<std::size_t>(n)});
  }
  ok = ok && write_all(fd, {reinterpret_cast<const char*>(&sum), sizeof sum});
  // The close stands first so that it runs even after a failure, and an error it reports counts as
  // a failed write.
  ok = ::close(fd) == 0 && ok;
  // A link or anything else at the name is replaced, never written through.
  if (ok) ok = ::renameat(dir, temp.c_str(), dir, name.c_str()) == 0;
  if (!ok) ::unlinkat(dir, temp.c_str(), 0);
  if (ok) ++written_;
  return ok;
}

// Bytes are kept as a picture of no rows: the length where the width goes, a mark where the
// opaque flag goes, so neither is ever read as the other.
constexpr std::uint32_t bytes_mark = 2;

std::optional<std::string> PictureCache::read_bytes(const std::string& key) {
  Header hd;
  auto all = file_of(open_folder(false), file_name(key), version_ + '\n' + key, ~std::size_t{0}, hd);
  const std::size_t prefix = sizeof magic + 4 + version_.size() + 1 + key.size() + sizeof(Header);
  std::optional<std::string> out;
  // file_of has made sure of at least prefix + 8 bytes, so the subtraction cannot wrap.
  if (all && hd.opaque == bytes_mark && hd.height == 0 && hd.width == all->size() - prefix - 8) {
    std::uint64_t kept = 0;
    std::memcpy(&kept, all->data() + all->size() - 8, 8);
    // Key, header and bytes are summed in a single call, as write_bytes does, unlike the
    // row-by-row sum of a picture.
    if (checksum(all->data() + sizeof magic, all->size() - sizeof magic - 8, 0) == kept) {
      // In place: the screens kept are most of a megabyte, and a copy is as many new pages.
      all->resize(prefix + hd.width);
      // The front goes after the tail, because prefix + width counts from the start of the file.
      all->erase(0, prefix);
      out = std::move(all);
    }
  }
  ++(out ? hits_ : misses_);
  return out;
}

bool PictureCache::write_bytes(const std::string& key, std::string_view bytes) {
  // The length has to fit the header's 32-bit width.
  if (bytes.size() > 0xFFFFFFF0u) return false;
  const int dir = open_folder(true);
  if (dir < 0) return false;
  const std::string full = version_ + '\n' + key;
  std::string all(magic, sizeof magic);
  const auto key_bytes = static_cast<std::uint32_t>(full.size());
  const Header hd{static_cast<std::uint32_t>(bytes.size()), 0, bytes_mark};
  all.append(reinterpret_cast<const char*>(&key_bytes), 4);
  all += full;
  all.append(reinterpret_cast<const char*>(&hd), sizeof hd);
  all += bytes;
  const std::uint64_t sum = checksum(all.data() + sizeof magic, all.size() - sizeof magic, 0);
  all.append(reinterpret_cast<const char*>(&sum), 8);
  const std::string name = file_name(key);
  static int serial = 0;
  // The "b" keeps these names apart from those of write_rows, which has a counter of its own and
  // may reach the same number.
  const std::string temp = name + "." + std::to_string(::getpid()) + "-b" + std::to_string(++serial) + ".tmp";
  const int fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = write_all(fd, all);
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::renameat(dir, temp.c_str(), dir, name.c_str()) == 0;
  if (!ok) ::unlinkat(dir, temp.c_str(), 0);
  if (ok) ++written_;
  return ok;
}

void PictureCache::prune(std::size_t bytes) {
  const int dir = open_folder(false);
  if (dir < 0) return;
  // closedir also closes the descriptor it was given, so the listing gets a copy and dir_ stays
  // open. The copy shares its position with dir_, hence the rewind before reading.
  const int listing = ::dup(dir);
  DIR* d = listing < 0 ? nullptr : ::fdopendir(listing);
  if (d == nullptr) {
    if (listing >= 0) ::close(listing);
    return;
  }
  ::rewinddir(d);
  struct File {
    std::string name;
    std::size_t size;
    struct timespec at;
  };
  std::vector<File> files;
  std::size_t total = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view n = e->d_name;
    // Temporary files count too, since a run that ended in the middle of a write leaves one
    // behind. Other files are neither counted nor deleted.
    if (!n.ends_with(suffix) && !n.ends_with(".tmp")) continue;
    struct stat st {};
    if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    files.push_back({std::string(n), static_cast<std::size_t>(st.st_size), st.st_mtim});
    total += files.back().size;
  }
  ::closedir(d);
  // Oldest first by the time of last change; reading a picture does not make it newer.
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) {
    return a.at.tv_sec != b.at.tv_sec ? a.at.tv_sec < b.at.tv_sec : a.at.tv_nsec < b.at.tv_nsec;
  });
  // With files of 40, 30 and 50 bytes from oldest to newest and a limit of 90, the total of 120
  // drops to 80 after the first and the rest stay.
  for (const File& f : files) {
    if (total <= bytes) break;
    // A file that could not be deleted stays in the total, so the next oldest goes in its place.
    if (::unlinkat(dir, f.name.c_str(), 0) == 0) total -= f.size;
  }
}

}  // namespace arena::desktop
