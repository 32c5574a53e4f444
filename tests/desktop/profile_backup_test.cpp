// Backup and restore: a profile comes back equal key for key and box for box, a
// damaged, edited or foreign file changes nothing, and the file the player names is
// written without writing through a link or over something that is not a file.
#include "desktop/profile_backup.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using arena::BoxRecord;
using arena::SqliteStore;
using arena::desktop::Backup;
using arena::testing::read_file;
using arena::testing::TempDir;
using arena::testing::write_file;

std::unique_ptr<SqliteStore> open(const std::string& path) {
  auto opened = SqliteStore::open(path);
  EXPECT_EQ(opened.error, "");
  return std::move(opened.store);
}

BoxRecord box(std::int32_t number, std::string source = "menu") {
  return {{2026, 12, 25, 6, 30, number % 60}, 1, std::move(source), number, {{"coins", 40}, {"Oz Mandro", 9}, {"Dr.K", -1}}, 1, 20};
}

// A profile no player would make: extreme numbers, texts that look like SQL, JSON and escapes,
// bytes that are not UTF-8 in keys and values, and keys the game does not know.
void fill_hostile(SqliteStore& s) {
  s.set_int("coins", std::numeric_limits<std::int32_t>::max());
  s.set_int("gems", std::numeric_limits<std::int32_t>::min());
  s.set_int("Kerralvl", 1000);
  s.set_int("Oz Mandrocups", -5);
  s.set_text("nickname", "Robert'); DROP TABLE profile;--\n\t\"\\u0000{}");
  s.set_text("choosen_skirmer", std::string("Ker\0ra", 6));
  s.set_text(std::string("\xff\xfe key"), std::string("\xc3\x28 not utf-8 \x80"));
  s.set_text("emoji \xf0\x9f\x8e\x81", "\xe2\x9c\x93 fine");
  s.set_int("a key the game never wrote", 7);
  s.set_text("hex", "{\"hex\": \"41\"}");
  s.append(box(1));
  s.append(box(2, "video"));
  ASSERT_TRUE(s.commit());
}

class ProfileBackup : public ::testing::Test {
 protected:
  TempDir dir;
  std::string profile = dir.file("profile.sqlite3");
  std::string other = dir.file("other.sqlite3");
  std::string file = dir.file("backup.json");
};

TEST_F(ProfileBackup, ExportThenImportRestoresEveryKeyAndBox) {
  auto source = open(profile);
  ASSERT_NE(source, nullptr);
  fill_hostile(*source);
  ASSERT_EQ(arena::desktop::export_profile(*source, file), "");

  auto target = open(other);
  ASSERT_NE(target, nullptr);
  target->set_int("coins", 5);
  target->set_int("only here", 1);
  target->append(box(1, "road"));
  ASSERT_TRUE(target->commit());
  const auto result = arena::desktop::import_profile(*target, file);
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(target->entries(), source->entries());
  EXPECT_EQ(target->records(), source->records());
  target.reset();

  // On disk too, and the profile as it was is kept whole beside it.
  auto reopened = open(other);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->entries(), source->entries());
  EXPECT_EQ(reopened->records(), source->records());
  EXPECT_EQ(SqliteStore::digest(reopened->entries()), SqliteStore::digest(source->entries()));
  ASSERT_NE(result.kept_aside, "");
  EXPECT_EQ(fs::path(result.kept_aside).parent_path(), dir.path());
  auto before = open(result.kept_aside);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->get_int("coins"), 5);
  EXPECT_EQ(before->get_int("only here"), 1);
  ASSERT_EQ(before->records().size(), 1u);
  EXPECT_EQ(before->records()[0].source, "road");
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  return at == std::string::npos ? "" : text.replace(at, from.size(), to);
}

TEST_F(ProfileBackup, DamagedEditedOrForeignFilesChangeNothing) {
  std::string good;
  {
    auto s = open(dir.file("made.sqlite3"));
    ASSERT_NE(s, nullptr);
    s->set_int("coins", 123);
    s->set_text("nickname", "Ann");
    s->append(box(1));
    ASSERT_TRUE(s->commit());
    ASSERT_EQ(arena::desktop::export_profile(*s, file), "");
    good = read_file(file);
  }
  const auto with_checksum = [](Backup b) { return arena::desktop::backup_text(b); };
  Backup wrong_kind{{{"coins", std::string("lots")}}, {}};
  Backup text_as_int{{{"nickname", 5}}, {}};
  Backup twice{{{"coins", 1}, {"coins", 2}}, {}};
  BoxRecord odd_box = box(1);
  odd_box.kind = 9;
  Backup bad_box{{{"coins", 1}}, {odd_box}};
  struct Case {
    const char* what;
    std::string text;
    const char* said;
  };
  const Case cases[] = {
      {"an edited value", replaced(good, "123", "999999"), "checksum"},
      {"half of it", good.substr(0, good.size() / 2), "not readable JSON"},
      {"its last byte cut", good.substr(0, good.size() - 3), "not readable JSON"},
      {"empty", "", "not readable JSON"},
      {"another program's JSON", "{\"format\": \"something else\", \"keys\": []}", "not a profile backup"},
      {"a newer format", replaced(good, "\"version\": 1", "\"version\": 2"), "newer version"},
      {"a part it does not know", replaced(good, "\"boxes\"", "\"extra\": 1,\n\t\"boxes\""), "unknown part"},
      {"a SQLite file", "SQLite format 3\0\x10\x00", "not readable JSON"},
      {"coins as a text", with_checksum(wrong_kind), "must hold a whole number"},
      {"the nickname as a number", with_checksum(text_as_int), "must hold a text"},
      {"a key twice", with_checksum(twice), "twice"},
      {"a box of no kind", with_checksum(bad_box), "box 1 of its history"},
  };
  auto store = open(profile);
  ASSERT_NE(store, nullptr);
  fill_hostile(*store);
  const auto keys = store->entries();
  const auto boxes = store->records();
  const auto names = [&] {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path())) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.text.empty() && std::string_view(c.what) != "empty") << "the case did not apply";
    write_file(file, c.text);
    const auto listed = names();
    const auto result = arena::desktop::import_profile(*store, file);
    EXPECT_NE(result.error.find(c.said), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("left as it was"), std::string::npos) << result.error;
    EXPECT_EQ(result.kept_aside, "");
    EXPECT_EQ(store->entries(), keys);
    EXPECT_EQ(store->records(), boxes);
    EXPECT_EQ(names(), listed);  // no copy made for a file that is refused
  }
  store.reset();
  auto reopened = open(profile);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->entries(), keys);
}

TEST_F(ProfileBackup, ExportWritesNoLinkThroughAndNothingButAFile) {
  auto store = open(profile);
  ASSERT_NE(store, nullptr);
  store->set_int("coins", 9);
  ASSERT_TRUE(store->commit());

  // A link planted at the name: refused, and what it points at is untouched.
  const std::string victim = dir.file("victim.txt");
  write_file(victim, "keep me");
  fs::create_symlink(victim, file);
  EXPECT_NE(arena::desktop::export_profile(*store, file).find("not a plain file"), std::string::npos);
  EXPECT_EQ(read_file(victim), "keep me");
  fs::remove(file);

  // A pipe and a folder are refused as well; neither blocks.
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_NE(arena::desktop::export_profile(*store, pipe), "");
  EXPECT_NE(arena::desktop::export_profile(*store, dir.file("")), "");
  EXPECT_NE(arena::desktop::import_profile(*store, pipe).error.find("not a plain file"), std::string::npos);

  // An existing backup is replaced by a new file: a hard link to the old one keeps the old bytes.
  write_file(file, "old backup");
  const std::string twin = dir.file("twin.json");
  fs::create_hard_link(file, twin);
  ASSERT_EQ(arena::desktop::export_profile(*store, file), "");
  EXPECT_EQ(read_file(twin), "old backup");
  EXPECT_NE(read_file(file).find("\"coins\""), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Nothing of the writing is left beside it.
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << e.path();
}

}  // namespace
