// The records a report reads by index from an open file: every index gives
// its record, walked forwards, backwards or jumping, across block edges;
// a forward walk costs one read per block, a jump to the record before the
// one given last costs none; and the reports laid out from the files read in
// blocks hold every line of their period once; a file cut after the rows
// were made raises end-of-file.
#include "books/reporting/recordrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "books/reporting/reportrun.h"
#include "platform/errors.h"
#include "platform/oserror.h"
#include "records/journalvoucherrec.h"
#include "store/scopedfileset.h"
#include "support/fakefs.h"
#include "support/records.h"
#include "support/reportbook.h"

namespace {

using books::reporting::RecordRows;
using records::JournalVoucherRec;

constexpr std::size_t kBlock = RecordRows<JournalVoucherRec>::kForwardBlock;

struct RecordRowsTest : ::testing::Test {
  support::FakeDataStore store;
  void SetUp() override {
    store.fs.AddFolder("/d/ACME");
    store::SetDataRoot("/d/");
    store::SetCurrentAdministrationFolder("ACME");
  }
  // A voucher file of `count` records, each numbered by its index, with a
  // part record at its end.
  void MakeFile(std::size_t count) {
    std::vector<JournalVoucherRec> recs(count);
    for (std::size_t i = 0; i < count; ++i) recs[i].SetPartnerNumber(static_cast<std::int32_t>(i));
    store.fs.SetFile("/d/ACME/book.vlk", support::Bytes(recs) + "part");
  }
};

TEST_F(RecordRowsTest, EveryIndexGivesItsRecordInAnyOrder) {
  const std::size_t n = 2 * kBlock + 7;
  MakeFile(n);
  store::ScopedFileSet set("JVO;");
  ASSERT_TRUE(set.Ok());
  struct Case {
    const char* name;
    std::size_t block;
    std::vector<std::size_t> order;
  };
  std::vector<std::size_t> forward, backward;
  for (std::size_t i = 0; i < n; ++i) forward.push_back(i), backward.push_back(n - 1 - i);
  const Case cases[] = {
      {"forward, large blocks", kBlock, forward},
      {"backward, large blocks", kBlock, backward},
      {"forward, small blocks", 2, forward},
      {"jumps over block edges", 2, {0, kBlock, kBlock - 1, n - 1, 1, n - 2, kBlock + 1, kBlock, 0}},
      {"jumps, large blocks", kBlock, {n - 1, 0, kBlock, kBlock - 1, 2 * kBlock, 5}},
  };
  for (const Case& c : cases) {
    const auto rows = RecordRows<JournalVoucherRec>::File(store::FileCode::JVO, c.block);
    ASSERT_EQ(rows.size(), n) << c.name;
    bool right = true;
    for (std::size_t i : c.order) right = right && rows[i].PartnerNumber() == static_cast<std::int32_t>(i);
    EXPECT_TRUE(right) << c.name;
  }
}

TEST_F(RecordRowsTest, AForwardWalkReadsEachBlockOnceAndTheRecordBeforeComesWithIt) {
  const std::size_t n = 3 * kBlock;
  MakeFile(n);
  store::ScopedFileSet set("JVO;");
  ASSERT_TRUE(set.Ok());
  // A forward walk: a block from record 0, then from the record before each
  // block's end: four reads; a fifth would fail.
  store.fs.InjectError("/d/ACME/book.vlk", support::FakeFileSystem::Op::Read, 5, -1, 4);
  const auto rows = RecordRows<JournalVoucherRec>::File(store::FileCode::JVO);
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += rows[i].PartnerNumber();
  EXPECT_EQ(sum, static_cast<std::int64_t>(n) * (n - 1) / 2);
  store.fs.ClearErrors();
  // Small blocks: a record and the one before it in one read.
  const auto small = rows.WithBlock(2);
  store.fs.InjectError("/d/ACME/book.vlk", support::FakeFileSystem::Op::Read, 5, -1, 2);
  EXPECT_EQ(small[kBlock].PartnerNumber(), static_cast<std::int32_t>(kBlock));
  EXPECT_EQ(small[kBlock - 1].PartnerNumber(), static_cast<std::int32_t>(kBlock - 1));
  EXPECT_EQ(small[n - 1].PartnerNumber(), static_cast<std::int32_t>(n - 1));
  EXPECT_THROW(small[0], platform::IoError);
}

TEST_F(RecordRowsTest, AFileCutAfterTheRowsWereMadeRaisesEndOfFile) {
  MakeFile(10);
  store::ScopedFileSet set("JVO;");
  ASSERT_TRUE(set.Ok());
  const auto rows = RecordRows<JournalVoucherRec>::File(store::FileCode::JVO, 2);
  EXPECT_EQ(rows[9].PartnerNumber(), 9);
  std::vector<JournalVoucherRec> recs(6);
  store.fs.SetFile("/d/ACME/book.vlk", support::Bytes(recs));
  EXPECT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[5].PartnerNumber(), 0);  // within the file as it is now
  try {
    (void)rows[8];
    ADD_FAILURE() << "a record past the cut was read";
  } catch (const platform::IoError& e) {
    EXPECT_EQ(e.Code(), platform::kEndOfFile);
    EXPECT_NE(std::string(e.what()).find("book.vlk"), std::string::npos) << e.what();
  }
}

TEST_F(RecordRowsTest, AListInMemoryIsReadAsItIs) {
  std::vector<JournalVoucherRec> list(3);
  list[2].SetPartnerNumber(42);
  const RecordRows<JournalVoucherRec> rows = &list;
  EXPECT_TRUE(rows);
  EXPECT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows.WithBlock(2)[2].PartnerNumber(), 42);
  EXPECT_FALSE(RecordRows<JournalVoucherRec>());
}

// The report book with its vouchers repeated until the file is three
// blocks long: the journal and the ledger cards laid out by RunReport from
// the file read in blocks hold every line of the period once.
TEST_F(RecordRowsTest, TheJournalAndTheCardsOverBlocksGiveEveryLineOfThePeriodOnce) {
  support::WriteReportBook(store, "/d/ACME/", "/w/");
  for (const auto& [name, bytes] : support::ShippedReportTemplates()) store.fs.SetFile("/d/ACME/" + name, bytes);
  const std::string one = store.fs.File("/d/ACME/book.vlk");
  const std::vector<JournalVoucherRec> lines = support::Records<JournalVoucherRec>(one);
  std::vector<JournalVoucherRec> many;
  while (many.size() < 3 * kBlock)
    for (JournalVoucherRec v : lines) {
      v.SetBookNumber("B" + std::to_string(many.size()));
      many.push_back(v);
    }
  store.fs.SetFile("/d/ACME/book.vlk", support::Bytes(many));

  for (const char kind : {'4', '3'}) {
    books::reporting::ReportRunRequest rq;
    rq.kind = kind;
    rq.periodText = "2024-02/12";
    rq.settings = support::ReportBookSettings();
    rq.today = "20240301";
    if (kind == '3')
      for (const char* a : {"0500", "0900", "1000", "1300", "1600", "4000", "7000", "9900"})
        rq.cardAccounts.push_back({a, std::string("Account ") + a});
    const books::reporting::ReportRunResult run = books::reporting::RunReport(rq);
    ASSERT_TRUE(run.report) << run.error;

    // Every line of February (the open period, from its start on) once,
    // in file order for the journal.
    std::string text;
    for (const std::string_view line : run.report->output) text.append(line).append("\n");
    std::vector<std::size_t> seen;
    for (std::size_t at = text.find(" B"); at != std::string::npos; at = text.find(" B", at + 2)) {
      std::size_t end = at + 2;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      if (end > at + 2) seen.push_back(std::stoul(text.substr(at + 2, end - at - 2)));
    }
    std::vector<std::size_t> february;
    for (std::size_t i = 0; i < many.size(); ++i)
      if (many[i].VoucherDate() >= "20240201") february.push_back(i);
    if (kind == '3') std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, february) << kind;
    EXPECT_GT(run.report->pages, 10) << kind;
  }
}

}  // namespace
