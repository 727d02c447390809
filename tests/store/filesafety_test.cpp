// What lies in a data folder is not trusted to name files: a group journal
// restores only the folder's own data files, and links or other non-regular
// files in place of a data file or of the program's own files (journals,
// temporary files) are refused, never written through. Created data files
// take the settings file's mode; leftovers of an import backup and a copy
// marker go at the next open.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "books/administration/admincopy.h"
#include "platform/errors.h"
#include "platform/filesystem.h"
#include "store/adminsettingsload.h"
#include "store/fileset.h"
#include "support/fakefs.h"
#include "support/reset.h"

namespace {

using store::FileCode;

void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>(v >> (8 * i));
}

// The checksum a group journal carries, as anyone who can write the folder
// can compute it: four multiply-xor lanes over 32-byte blocks.
std::uint64_t JournalChecksum(const std::string& bytes) {
  constexpr std::uint64_t basis = 1469598103934665603ull, prime = 1099511628211ull;
  std::uint64_t lanes[4] = {basis, basis + 1, basis + 2, basis + 3};
  std::size_t at = 0;
  for (; at + 32 <= bytes.size(); at += 32)
    for (int i = 0; i < 4; ++i) {
      std::uint64_t w = 0;
      std::memcpy(&w, bytes.data() + at + 8 * i, 8);
      lanes[i] = (lanes[i] ^ w) * prime;
    }
  std::uint64_t h = basis;
  for (std::uint64_t lane : lanes) h = (h ^ lane) * prime;
  for (; at < bytes.size(); ++at) h = (h ^ static_cast<unsigned char>(bytes[at])) * prime;
  return (h ^ bytes.size()) * prime;
}

// A whole group journal with one section: file `name` put back to `saved`
// (from byte 0, old size its length).
std::string GroupJournal(const std::string& name, const std::string& saved) {
  std::string body;
  PutU64(body, name.size());
  body += name;
  PutU64(body, saved.size());
  PutU64(body, 0);
  PutU64(body, saved.size());
  body += saved;
  std::string counts;
  PutU64(counts, 1);
  PutU64(counts, body.size());
  std::string out = "OMBRLGR1" + counts;
  PutU64(out, JournalChecksum(counts + body));
  return out + body;
}

// A real temporary folder: "<dir>/data/" is the working folder (so the data
// folder too); links point only at files inside <dir>.
class LinkFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ombrelo-safety-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    data = dir + "/data/";
    std::filesystem::create_directories(data);
    support::ResetProgram(data);
    Write(dir + "/target.txt", "keep me");
  }
  void TearDown() override {
    store::ForceCloseFileSet();
    support::ResetProgram("");
    std::filesystem::remove_all(dir);
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Link(const std::string& name) { ASSERT_EQ(::symlink((dir + "/target.txt").c_str(), (data + name).c_str()), 0); }
  // Opens `list`: the text of the failure (a raised error's or the set's), ""
  // when it opened.
  static std::string OpenFails(const std::string& list) {
    int result = -1;
    try {
      store::OpenFileSet(list, result);
    } catch (const platform::IoError& e) {
      EXPECT_EQ(store::FileErrorText, e.what());
      return e.what();
    }
    if (result == 0) {
      store::CloseFileSet();
      return "";
    }
    return store::FileErrorText;
  }

  support::ProgramState state;
  std::string dir, data;
};

TEST_F(LinkFolder, AGroupJournalNamingNoDataFileOfTheFolderRestoresNothing) {
  const std::string book(392 * 2, 'b');
  const char* names[] = {"../x", "/abs", ".", "sub/book.vlk", "notes.txt"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    Write(data + "book.vlk", book);
    Write(data + "payment.vlk", "");
    std::filesystem::create_directories(data + "sub");
    // Whatever the name reaches, inside this test's folder.
    for (const std::string& victim : {dir + "/x", data + "abs", data + "sub/book.vlk", data + "notes.txt"})
      Write(victim, "victim");
    const std::string journal = GroupJournal(name, "OVERWRITTEN");
    Write(data + ".ombrelo-group-rollback", journal);
    const std::string expected = std::string("damaged file .ombrelo-group-rollback: section 1 names \"") + name +
                                 "\", which is no data file of this folder; nothing was changed";
    // Every open of a file of the folder refuses, again and again.
    EXPECT_EQ(OpenFails("JVO"), expected);
    EXPECT_EQ(OpenFails("PAY"), expected);
    // Also the open of a file that is not there yet, which is not made.
    EXPECT_EQ(OpenFails("INV"), expected);
    EXPECT_FALSE(std::filesystem::exists(data + "invsum.vlk"));
    for (const std::string& victim : {dir + "/x", data + "abs", data + "sub/book.vlk", data + "notes.txt"})
      EXPECT_EQ(Read(victim), "victim") << victim;
    EXPECT_EQ(Read(data + "book.vlk"), book);
    EXPECT_EQ(Read(data + ".ombrelo-group-rollback"), journal);
  }
  // A data file's own name is restored as before.
  Write(data + ".ombrelo-group-rollback", GroupJournal("book.vlk", std::string(392, 'o')));
  EXPECT_EQ(OpenFails("JVO"), "");
  EXPECT_EQ(Read(data + "book.vlk"), std::string(392, 'o'));
}

TEST_F(LinkFolder, LinksInPlaceOfJournalsAndDataFilesAreRefusedNotWrittenThrough) {
  Write(data + "book.vlk", std::string(392 * 3, 'b'));
  Write(data + "adminset.vlk", std::string(1386, 's'));
  const struct {
    const char* what;
    const char* link;
    std::string journal;  // a group journal written beside, when not empty
    const char* list;
    std::string expected;
  } cases[] = {
      {"kept journal", "book.vlk.ombrelo-rollback", "", "JVO",
       "damaged file book.vlk.ombrelo-rollback: it is not a regular file; nothing was changed"},
      {"group journal", ".ombrelo-group-rollback", "", "JVO",
       "damaged file .ombrelo-group-rollback: it is not a regular file; nothing was changed"},
      {"payment file", "payment.vlk", "", "PAY",
       "IO errorcode: pay1040 " + std::string() + "%DATA%payment.vlk is not a regular file"},
      {"payment file named by a whole group journal", "payment.vlk", GroupJournal("payment.vlk", "OVER"), "JVO",
       "damaged file .ombrelo-group-rollback: section 1 names \"payment.vlk\", which is not a regular file; nothing "
       "was changed"},
      {"settings file", "adminset.vlk.moved", "", "ADS",
       "IO errorcode: ads1040 %DATA%adminset.vlk is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string link = c.link;
    if (link == "adminset.vlk.moved") {
      std::filesystem::rename(data + "adminset.vlk", data + "adminset.vlk.moved");
      link = "adminset.vlk";
    }
    Link(link);
    if (!c.journal.empty()) Write(data + ".ombrelo-group-rollback", c.journal);
    std::string expected = c.expected;
    if (const auto at = expected.find("%DATA%"); at != std::string::npos) expected.replace(at, 6, data);
    EXPECT_EQ(OpenFails(c.list), expected);
    EXPECT_EQ(Read(dir + "/target.txt"), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(data + link));
    if (!c.journal.empty()) {
      EXPECT_EQ(Read(data + ".ombrelo-group-rollback"), c.journal);
    }
    std::filesystem::remove(data + link);
    std::filesystem::remove(data + ".ombrelo-group-rollback");
    if (link == "adminset.vlk") std::filesystem::rename(data + "adminset.vlk.moved", data + "adminset.vlk");
  }
}

// Links planted while the set is open: the change refuses the journal's
// link, and a rewrite replaces a link at its temporary name by its own file.
TEST_F(LinkFolder, ProgramsOwnNamesAreNeverFollowedDuringAChange) {
  Write(data + "book.vlk", std::string(392 * 3, 'b'));
  int result = -1;
  store::OpenFileSet("JVO", result);
  ASSERT_EQ(result, 0) << store::FileErrorText;
  std::filesystem::remove(data + "book.vlk.ombrelo-rollback");
  Link("book.vlk.ombrelo-rollback");
  const std::string rec(392, 'n');
  EXPECT_THROW(store::InsertRecords(FileCode::JVO, 0, rec.data(), 1), platform::IoError);
  EXPECT_EQ(Read(dir + "/target.txt"), "keep me");
  std::filesystem::remove(data + "book.vlk.ombrelo-rollback");
  Link("book.vlk.ombrelo-tmp");
  store::RewriteFile(FileCode::JVO, rec.data(), 1);
  store::CloseFileSet();
  EXPECT_EQ(Read(dir + "/target.txt"), "keep me");
  EXPECT_EQ(Read(data + "book.vlk"), rec);
  EXPECT_FALSE(std::filesystem::is_symlink(data + "book.vlk"));
}

class FileSafetyFake : public ::testing::Test {
 protected:
  void TearDown() override { store::ForceCloseFileSet(); }
  support::FakeDataStore store;
  support::FakeFileSystem& fs = store.fs;
};

TEST_F(FileSafetyFake, ACreatedDataFileTakesTheModeOfTheSettingsFile) {
  int result = -1;
  store::OpenFileSet("JVO", result);
  ASSERT_EQ(result, 0) << store::FileErrorText;
  store::CloseFileSet();
  EXPECT_EQ(fs.ModeOf("/w/book.vlk"), 0644u);  // no settings file: as the file system gives
  fs.SetFile("/w/adminset.vlk", std::string(1386, 's'));
  fs.SetMode("/w/adminset.vlk", 0660);
  store::OpenFileSet("PAY", result);
  ASSERT_EQ(result, 0) << store::FileErrorText;
  store::CloseFileSet();
  EXPECT_EQ(fs.ModeOf("/w/payment.vlk"), 0660u);
}

TEST_F(FileSafetyFake, LeftoversOfAnImportBackupAndACopyMarkerGoAtTheNextOpen) {
  fs.SetFile("/w/book.vlk", std::string(392, 'b'));
  fs.SetFile("/w/book.vlk.before-import", "old");
  fs.SetFile("/w/book.vlk.before-import.ombrelo-tmp", "half");
  fs.SetFile("/w/copy.ombrelo-unfinished", "Copy from /a/\r\n");
  fs.SetFile("/w/copy.ombrelo-unfinished.ombrelo-tmp", "half");
  int result = -1;
  store::OpenFileSet("JVO", result);
  ASSERT_EQ(result, 0) << store::FileErrorText;
  EXPECT_FALSE(fs.HasFile("/w/book.vlk.before-import.ombrelo-tmp"));
  EXPECT_TRUE(fs.HasFile("/w/book.vlk.before-import"));
  EXPECT_TRUE(books::administration::CarriesUnfinishedCopy("/w/"));
  store::CloseFileSet();
  EXPECT_FALSE(fs.HasFile("/w/copy.ombrelo-unfinished.ombrelo-tmp"));
  EXPECT_TRUE(fs.HasFile("/w/copy.ombrelo-unfinished"));
}

// Only an empty settings file is a new administration; bytes short of one
// record are refused and kept as they are.
TEST_F(FileSafetyFake, ASettingsFileShorterThanOneRecordIsRefusedAndKept) {
  const struct {
    std::size_t size;
    bool refused;
  } cases[] = {{0, false}, {1, true}, {1385, true}, {1387, false}, {2772, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    std::string bytes(c.size, '\0');
    for (std::size_t i = 0; i < c.size; ++i) bytes[i] = static_cast<char>('0' + i % 10);
    fs.SetFile("/w/adminset.vlk", bytes);
    const store::SettingsLoad load = store::LoadAdminSettings();
    const store::FileSetFailure& failure = load.failure;
    if (c.refused) {
      ASSERT_TRUE(load.FileFailed());
      EXPECT_EQ(failure.result, 3);
      EXPECT_EQ(failure.text.substr(0, failure.text.find('\r')),
                "damaged file adminset.vlk: it holds " + std::to_string(c.size) +
                    " bytes, less than one record; nothing was changed");
      EXPECT_NE(failure.text.find("Put back a copy"), std::string::npos);
    } else {
      EXPECT_TRUE(load.Ok());
    }
    if (c.size == 0) {
      EXPECT_EQ(fs.File("/w/adminset.vlk").size(), 1386u);  // the defaults, saved
    } else {
      EXPECT_TRUE(fs.File("/w/adminset.vlk") == bytes);
    }
  }
}

}  // namespace
