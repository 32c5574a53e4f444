// Writing a file the player names, as a shot does: only a new file or a regular file the
// player may write is replaced, never a link, a device, a pipe, a read-only file or the
// profile, and never through a link planted where the temporary file goes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/safe_file.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using arena::desktop::write_new_or_regular;
using arena::testing::read_file;
using arena::testing::TempDir;
using arena::testing::write_file;

// Stands in for a picture encoder: the callback gets an open descriptor and puts three bytes on
// it. It answers true only when all three were taken, so a short write or a -1 counts as a failed
// write, not as a finished file.
bool write_png_like(const std::string& path, const std::vector<std::string>& never, std::string& error) {
  return write_new_or_regular(path, never, [](int fd, std::string&) {
    return ::write(fd, "PNG", 3) == 3;
  }, error);
}

// Sorted because a directory iterator gives its entries in no set order, and the callers compare
// the list with a literal or with an earlier list. Names starting with a dot are listed too, so a
// hidden temporary file left behind would show.
std::vector<std::string> names_in(const TempDir& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir.path())) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(SafeFile, ANewFileOrAWritableRegularFileIsWritten) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(write_png_like(dir.file("new.png"), {}, error)) << error;
  EXPECT_EQ(read_file(dir.file("new.png")), "PNG");
  write_file(dir.file("old.png"), "an older shot");
  ::chmod(dir.file("old.png").c_str(), 0640);
  // The old text is 13 bytes and the new one 3, so bytes left over from the old file would show in
  // the next check.
  ASSERT_TRUE(write_png_like(dir.file("old.png"), {}, error)) << error;
  EXPECT_EQ(read_file(dir.file("old.png")), "PNG");
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("old.png").c_str(), &st), 0);
  // The mask drops the file type bits that stat puts in the same field and keeps the permissions.
  // 0640 differs from both 0600 and the common 0644, so a replacement that came with either of
  // those modes would be noticed.
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file keeps its mode";
  EXPECT_EQ(names_in(dir), (std::vector<std::string>{"new.png", "old.png"})) << "no temporary file is left";
}

TEST(SafeFile, WhatIsNoWritableRegularFileIsLeftAlone) {
  TempDir dir;
  write_file(dir.file("target"), "kept");
  write_file(dir.file("read-only.png"), "kept");
  ::chmod(dir.file("read-only.png").c_str(), 0444);
  // The link leads to a regular file with nothing else against it, so the link itself has to be
  // the reason for the refusal.
  fs::create_symlink(dir.file("target"), dir.file("link.png"));
  // Nobody reads from this pipe. A plain blocking open for writing would wait here for a reader,
  // so the refusal has to come without one.
  ASSERT_EQ(::mkfifo(dir.file("pipe.png").c_str(), 0600), 0);
  fs::create_directory(dir.file("folder.png"));
  write_file(dir.file("profile.sqlite3"), "the profile");
  write_file(dir.file("profile.sqlite3-wal"), "its log");
  // This name is not in the never list, but it is the same file as the profile. Comparing paths as
  // text would let it through; the refusal expected below needs the files themselves compared.
  fs::create_hard_link(dir.file("profile.sqlite3"), dir.file("another name.png"));
  const std::vector<std::string> never{dir.file("profile.sqlite3"), dir.file("profile.sqlite3-wal")};
  struct Case {
    const char* name;
    const char* why;
  };
  const Case cases[] = {
      {"link.png", "it is a symbolic link; only a new file or a regular file is written"},  {"pipe.png", "it is not a regular file"},
      {"folder.png", "it is not a regular file"}, {"read-only.png", "it is read-only"},
      {"profile.sqlite3", "it is the profile"},   {"profile.sqlite3-wal", "it is the profile"},
      {"another name.png", "it is the profile"},
  };
  // Taken after the whole setup, so the comparison after the loop shows both a name that vanished
  // and a temporary file that stayed.
  const auto before = names_in(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(write_png_like(dir.file(c.name), never, error));
    EXPECT_EQ(error, "cannot write " + dir.file(c.name) + ": " + c.why);
  }
  EXPECT_EQ(names_in(dir), before);
  EXPECT_EQ(read_file(dir.file("target")), "kept");
  EXPECT_EQ(read_file(dir.file("read-only.png")), "kept");
  EXPECT_EQ(read_file(dir.file("profile.sqlite3")), "the profile");
  EXPECT_EQ(read_file(dir.file("profile.sqlite3-wal")), "its log");
}

TEST(SafeFile, ALinkPlantedAtTheOldTemporaryNameIsNotWrittenThrough) {
  TempDir dir;
  write_file(dir.file("target"), "kept");
  // The link sits at the target's name plus ".tmp". A writer that opened that name and followed it
  // would turn "kept" into "PNG" in the other file.
  fs::create_symlink(dir.file("target"), dir.file("shot.png.tmp"));
  std::string error;
  ASSERT_TRUE(write_png_like(dir.file("shot.png"), {}, error)) << error;
  EXPECT_EQ(read_file(dir.file("shot.png")), "PNG");
  EXPECT_EQ(read_file(dir.file("target")), "kept");
  EXPECT_TRUE(fs::is_symlink(dir.file("shot.png.tmp")));
}

TEST(SafeFile, AWriteThatFailsReplacesNothing) {
  TempDir dir;
  write_file(dir.file("old.png"), "an older shot");
  std::string error;
  // The callback fails before writing a byte and gives its own reason, which has to come out after
  // the path in the caller's message.
  EXPECT_FALSE(write_new_or_regular(dir.file("old.png"), {}, [](int, std::string& why) {
    why = "the encoder gave up";
    return false;
  }, error));
  EXPECT_EQ(error, "cannot write " + dir.file("old.png") + ": the encoder gave up");
  EXPECT_EQ(read_file(dir.file("old.png")), "an older shot");
  EXPECT_EQ(names_in(dir), (std::vector<std::string>{"old.png"}));
}

}  // namespace
