/*
 * Checks PNG writing by reading the result back with SDL_image and comparing pixels, so the writer
 * is not judged by its own reading. A generated surface goes through write_png, by path or by open
 * descriptor, and both it and the decoded picture are turned into the same RGBA byte order before
 * they are compared. The failure tests expect false together with a reason, for bad paths, bad
 * pictures and descriptors that refuse the bytes. The fixture starts SDL before a test body and
 * stops it afterwards, when the surfaces local to that body are already freed.
 */
#include "desktop/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace {

using arena::desktop::write_png;
using arena::testing::TempDir;

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// Every pixel different from its neighbours, in every channel, alpha from clear to opaque.
Surface pattern(int w, int h, Uint32 format) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  if (!s) return s;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The running pixel number drives the channels, and the casts wrap them at 256. Pixel 0 is
      // red 11, green 0, blue 255, alpha 0; the next one in the row is 48, 91, 242, 60. Swapped
      // channels or shifted rows therefore change the bytes.
      const int i = y * w + x;
      const Uint32 p = SDL_MapRGBA(s->format, static_cast<Uint8>(i * 37 + 11), static_cast<Uint8>(i * 91 + y),
                                   static_cast<Uint8>(255 - i * 13), static_cast<Uint8>(i * 53 + x * 7));
      // Rows are found by pitch, which may be larger than w * 4. The 4 bytes per pixel hold for
      // the formats used here, the one without alpha included.
      std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &p, 4);
    }
  return s;
}

// The picture as a decoder of its own reads it: red, green, blue and alpha bytes, row by row.
std::vector<Uint8> rgba_bytes(SDL_Surface* s) {
  // RGBA32 names a byte order, the same on little and big endian machines, so surfaces of
  // different formats become comparable. A source without alpha comes out opaque.
  Surface rgba(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return {};
  std::vector<Uint8> out;
  for (int y = 0; y < rgba->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    // Copies w * 4 bytes and leaves out any padding at the row's end, whose content is not part of
    // the picture.
    out.insert(out.end(), row, row + rgba->w * 4);
  }
  return out;
}

class PngFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before SDL_Init; the override priority also beats a driver named in the
    // environment, so no display is needed.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    IMG_Init(IMG_INIT_PNG);
  }
  void TearDown() override {
    IMG_Quit();
    SDL_Quit();
  }
  TempDir dir{"arena-png"};
};

TEST_F(PngFile, DecodesToThePixelsWritten) {
  struct Case {
    const char* name;
    int w, h;
    Uint32 format;
    bool by_descriptor;
  };
  const Case cases[] = {
      {"one pixel", 1, 1, SDL_PIXELFORMAT_RGBA32, false},
      {"odd size", 7, 3, SDL_PIXELFORMAT_RGBA32, true},
      {"a window's width", 1280, 4, SDL_PIXELFORMAT_RGBA32, true},
      {"alpha first", 9, 5, SDL_PIXELFORMAT_ARGB8888, false},
      {"blue first", 5, 9, SDL_PIXELFORMAT_BGRA32, true},
      {"no alpha at all", 6, 6, SDL_PIXELFORMAT_RGB888, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Surface in = pattern(c.w, c.h, c.format);
    ASSERT_TRUE(in);
    const std::string file = dir.file(std::string(c.name) + ".png");
    std::string why;
    if (c.by_descriptor) {
      const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      ASSERT_GE(fd, 0);
      EXPECT_TRUE(write_png(in.get(), fd, why)) << why;
      // The descriptor is the caller's: still open after the write.
      EXPECT_NE(::fcntl(fd, F_GETFD), -1);
      ::close(fd);
    } else {
      EXPECT_TRUE(write_png(in.get(), file, why)) << why;
    }
    // Whole: strict readers want the end chunk, which this decoder does without.
    const std::string bytes = arena::testing::read_file(file);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The length is given because the text begins with zero bytes, at which a plain C string would
    // end. The 12 bytes are the length 0, the name IEND and its checksum, 4 each.
    EXPECT_TRUE(bytes.ends_with(std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12)));
    const Surface back(IMG_Load(file.c_str()));
    ASSERT_TRUE(back) << IMG_GetError();
    EXPECT_EQ(back->w, c.w);
    EXPECT_EQ(back->h, c.h);
    EXPECT_EQ(rgba_bytes(back.get()), rgba_bytes(in.get()));
  }
}

TEST_F(PngFile, WritingOverAnOlderFileLeavesNoneOfItBehind) {
  const std::string file = dir.file("shot.png");
  std::string why;
  // From 300 by 200 down to 2 by 2: 240000 bytes of pixels against 16, so a picture still of the
  // first size cannot compare equal.
  const Surface big = pattern(300, 200, SDL_PIXELFORMAT_RGBA32), small = pattern(2, 2, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(write_png(big.get(), file, why)) << why;
  ASSERT_TRUE(write_png(small.get(), file, why)) << why;
  const Surface back(IMG_Load(file.c_str()));
  ASSERT_TRUE(back) << IMG_GetError();
  EXPECT_EQ(rgba_bytes(back.get()), rgba_bytes(small.get()));
}

TEST_F(PngFile, WhatCannotBeWrittenIsReportedNeverASuccess) {
  const Surface good = pattern(4, 4, SDL_PIXELFORMAT_RGBA32);
  const Surface empty(SDL_CreateRGBSurfaceWithFormat(0, 0, 0, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(good);
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    const char* name;
    SDL_Surface* surface;
    std::string path;
  };
  // One thing is wrong per row: the first two pair a good picture with a bad path, the last two a
  // usable path with a bad picture.
  const Case by_path[] = {
      {"a folder that is not there", good.get(), dir.file("missing/shot.png")},
      {"a folder", good.get(), dir.file("folder")},
      {"no picture", nullptr, dir.file("none.png")},
      {"a picture of no pixels", empty.get(), dir.file("empty.png")},
  };
  for (const Case& c : by_path) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop so that a reason left by one case cannot satisfy the check of the
    // next.
    std::string why;
    EXPECT_FALSE(write_png(c.surface, c.path, why));
    EXPECT_FALSE(why.empty());
  }
  // A descriptor open for reading only takes nothing.
  const std::string file = dir.file("read-only.png");
  arena::testing::write_file(file, "x");
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string why;
  EXPECT_FALSE(write_png(good.get(), fd, why));
  EXPECT_FALSE(why.empty());
  ::close(fd);
}

// A small picture waits in the file's buffer until the close: refused there, it is a failure.
TEST_F(PngFile, APictureRefusedAtTheCloseIsAFailure) {
  const Surface good = pattern(4, 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(good);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);  // nobody reads: the buffered bytes are refused when they are sent
  // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process. Ignored,
  // the write fails with an error that write_png can report. The old handler is put back before
  // the checks.
  void (*was)(int) = std::signal(SIGPIPE, SIG_IGN);
  std::string why;
  const bool written = write_png(good.get(), ends[1], why);
  std::signal(SIGPIPE, was);
  ::close(ends[1]);
  EXPECT_FALSE(written);
  // The wording pins the stage: the failure has to be the one reported when the file is finished.
  EXPECT_NE(why.find("cannot finish"), std::string::npos) << why;
}

}  // namespace
