// Pictures painted once and kept on disk between starts: painting the menu's pictures in
// code was half of a start. A file is named by a hash of everything that makes its pixels
// (the picture's name and size, the program's build, the caption font) and holds that whole
// key, so a change never shows an old picture; a file that is short, damaged or not a plain
// file is ignored and painted again.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arena::desktop {

class PictureCache {
 public:
  // `folder` is made when the first picture is written; `version` is what, beyond a
  // picture's own key, changes its pixels.
  PictureCache(std::string folder, std::string version);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The game's folder under $XDG_CACHE_HOME, or ~/.cache without it; "" when neither is known.
  static std::string default_folder();
  // What makes this program's pictures besides their names: its build and the caption font's file.
  static std::string version_of(const std::string& font_file);

  // The RGBA32 pixels of `key`, `width` x `height`, into `pixels` (`pitch` bytes a row), and
  // whether every one is opaque. False when there is no good file for it (what was read is then garbage).
  bool read(const std::string& key, int width, int height, void* pixels, int pitch, bool& opaque);
  // A picture kept open to be read a few rows at a time: a window-size backdrop need not
  // stay in memory whole. Checked whole when opened; the open file stays what was checked.
  struct Rows {
    int file = -1;               // -1: none
    long long at = 0;            // where its first row starts
    int width = 0, height = 0;
    bool opaque = false;
  };
  Rows open_rows(const std::string& key, int width, int height);
  // Rows [y, y + n) of an opened picture into `pixels` (`pitch` bytes a row). False when the file fails.
  static bool read_rows(const Rows& r, int y, int n, void* pixels, int pitch);
  static void close_rows(Rows& r);

  // A picture whose size is not known before it is read (a line of text), whole.
  struct Whole {
    int width = 0, height = 0;
    bool opaque = false;
    std::vector<std::uint8_t> pixels;  // rows of width * 4 bytes
  };
  std::optional<Whole> read_whole(const std::string& key);

  // Keeps a surface of 4 bytes a pixel (RGBA32, or the format its key says) under `key`: written beside its name and renamed over it. False when not written.
  bool write(const std::string& key, const SDL_Surface& s, bool opaque);
  // Keeps an opaque picture whose RGBA32 rows `make(y, out)` writes one at a time (width * 4
  // bytes each), none of it held whole: false, with nothing kept, when a pixel is not opaque.
  using RowMaker = std::function<void(int y, std::uint8_t* out)>;
  bool write_opaque(const std::string& key, int width, int height, const RowMaker& make);
  // Bytes kept under `key` as they were written, or none (absent, damaged, not a plain file).
  std::optional<std::string> read_bytes(const std::string& key);
  bool write_bytes(const std::string& key, std::string_view bytes);
  // This program's build alone, for what does not depend on the font.
  static std::string build_version();

  // Removes the files written longest ago until the folder holds at most `bytes`.
  void prune(std::size_t bytes);

  const std::string& folder() const { return folder_; }
  std::string file_name(const std::string& key) const;  // the file `key` lives in, inside the folder

  // Since this cache was made.
  int hits() const { return hits_; }
  int misses() const { return misses_; }
  int written() const { return written_; }

 private:
  int open_folder(bool make);
  bool write_rows(const std::string& key, int width, int height, bool opaque, bool check, const RowMaker& make);
  int open_checked(const std::string& key, int width, int height, bool& opaque, void* pixels, int pitch);  // the folder, opened without following a link; -1 when it is not there

  std::string folder_, version_;
  int dir_ = -1;
  int hits_ = 0, misses_ = 0, written_ = 0;
};

}  // namespace arena::desktop
