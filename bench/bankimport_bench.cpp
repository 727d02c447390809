// The bank import on real temporary files.
//
// Open, Go and Next of a statement of 10,000 lines and 15 columns must each
// take under 200 ms, and the split (Go) must stay within 3 times a plain
// pass that reads the file and cuts every line at the separator, measured
// in the same run.
//
// Run Import into books of 200,000 voucher lines dated through 2024, the
// statement dated in the middle of the book so that every voucher goes in
// before half the file: the run of 200 rows (half of them paying an open
// invoice) must stay within 3 times its physical floor, measured beside each
// iteration: one sequential read of the stores it reads plus one synced
// write of the bytes its rows need (the records it adds and the voucher
// records dated after the rows, which it moves); the median of the
// iterations' ratios is checked.
//
// Run Import of a statement of 50,000 lines on the generated book of
// 200,000 vouchers (bench::GenerateBook, about 600,000 lines), half of the
// rows paying an open invoice, dated through July, once in date order and
// once newest first: each must stay within 3 times one sequential read of
// the stores the run reads plus the writing the rows need (their bytes, and
// the voucher records dated after the first row, which a file kept in date
// order must move to make room: written once to a file and synced), both
// measured beside each iteration (the write right before and right after
// it, their mean); the median of the iterations' ratios is checked.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "books/journal/bankimport.h"
#include "books/journal/bankimportrun.h"
#include "books/journal/paymentstore.h"
#include "books/journal/voucherstore.h"
#include "records/importprofilerec.h"
#include "records/invoicerec.h"
#include "records/journalvoucherrec.h"
#include "records/ledgeraccountrec.h"
#include "records/partnerrec.h"
#include "records/paymentrec.h"
#include "text/systemsettings.h"
#include "text/textroutines.h"
#include "support.h"

namespace {

using namespace bench;

constexpr int kLines = 10000;
constexpr int kColumns = 15;

template <class R>
void Write(const std::string& path, const std::vector<R>& recs) {
  WriteSynced(path, reinterpret_cast<const char*>(recs.data()), recs.size() * R::kSize);
}

std::string Account(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "NL%02d BANK %04d %04d", i % 97, i / 10000, i % 10000);
  return text;
}

// Column 0 date, 1 own account, 2 counterparty, 3 name, 4 D/C, 5 amount,
// 6 a qualified narrative holding the separator, the rest short texts.
std::string Statement(int lines) {
  std::string text = "\xEF\xBB\xBF";
  for (int i = 0; i < lines; ++i) {
    char line[512];
    int n = std::snprintf(line, sizeof line,
                          "%02d-01-2024;NL01 BANK 0123 4567 89;%s;Name %d;%s;%d.%03d,%02d;\"Text %d; more\"",
                          1 + i % 28, Account(i).c_str(), i, i % 2 ? "D" : "C", 1 + i % 9, i % 1000, i % 100, i);
    text.append(line, static_cast<std::size_t>(n));
    for (int c = 7; c < kColumns; ++c) text += ";field " + std::to_string(c);
    text += "\r\n";
  }
  return text;
}

records::ImportProfileRec Profile() {
  records::ImportProfileRec p;
  p.SetProfileNumber(1);
  p.SetDateColumn(0);
  p.SetDateFormat("dd-mm-yyyy");
  p.SetOwnAccountColumn(1);
  p.SetCounterpartyAccountColumn(2);
  p.SetAscriptionColumn(3);
  p.SetDebitCreditColumn(4);
  p.SetDebitString("D");
  p.SetAmountColumn(5);
  p.SetNarrativeColumn(1, 6);
  for (int k = 2; k <= 6; ++k) p.SetNarrativeColumn(k, -1);
  return p;
}

void BM_StatementOpenGoNext(benchmark::State& state) {
  DataFolder folder("bibench");
  folder.Use();
  const std::string path = folder.dir + "/statement.csv";
  const std::string text = Statement(kLines);
  WriteSynced(path, text.data(), text.size());
  Write(folder.dir + "/payment.vlk", std::vector<records::PaymentRec>{});
  const records::ImportProfileRec profile = Profile();
  std::vector<char> buffer(text.size());
  double worstOpen = 0, worstGo = 0, worstNext = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    // The plain pass: read the file, cut every line at the separator.
    const auto p0 = Clock::now();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    ReadAll(fd, buffer.data(), buffer.size(), 0);
    ::close(fd);
    std::size_t fields = 0;
    std::string_view all(buffer.data(), buffer.size());
    std::vector<std::string> cut;
    while (!all.empty()) {
      const std::size_t end = std::min(all.find('\n'), all.size());
      std::string_view line = all.substr(0, end);
      cut.clear();
      for (std::size_t from = 0;;) {
        const std::size_t at = line.find(';', from);
        cut.emplace_back(line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
      }
      fields += cut.size();
      all.remove_prefix(std::min(all.size(), end + 1));
    }
    benchmark::DoNotOptimize(fields);
    const auto p1 = Clock::now();

    const auto t0 = Clock::now();
    const books::journal::StatementFile file = books::journal::ReadStatementFile(path);
    const std::vector<std::string> lines = books::journal::StatementLines(books::journal::DecodeStatement(file.bytes));
    const auto t1 = Clock::now();
    const auto settings = books::journal::ReadSplitSettings(";", "\"", false);
    const books::journal::SplitResult split = books::journal::SplitStatement(lines, settings.options);
    const auto t2 = Clock::now();
    const books::journal::StatementCheck check =
        books::journal::CheckStatementRows(split.rows, profile, books::journal::StatementRules{"20240101"});
    const auto duplicates = books::journal::ProbableDuplicates(check.rows, {});
    const auto t3 = Clock::now();
    if (file.code != 0 || split.rows.size() != static_cast<std::size_t>(kLines) || split.columnCount != kColumns ||
        check.rows.size() != static_cast<std::size_t>(kLines) || !duplicates.empty())
      std::abort();
    state.SetIterationTime(Seconds(t0, t3));
    worstOpen = std::max(worstOpen, Seconds(t0, t1));
    worstGo = std::max(worstGo, Seconds(t1, t2));
    worstNext = std::max(worstNext, Seconds(t2, t3));
    ratios.push_back(Seconds(t1, t2) / Seconds(p0, p1));
  }
  const double median = Median(ratios);
  state.counters["open_ms"] = 1000 * worstOpen;
  state.counters["go_ms"] = 1000 * worstGo;
  state.counters["next_ms"] = 1000 * worstNext;
  state.counters["median_go_per_plain_pass"] = median;
  const bool within = worstOpen < 0.2 && worstGo < 0.2 && worstNext < 0.2 && median <= 3;
  std::fprintf(stderr,
               "statement of %d lines: open %.1f ms, go %.1f ms, next %.1f ms (limit 200 each); go / plain "
               "pass, median %.2f (limit 3): %s\n",
               kLines, 1000 * worstOpen, 1000 * worstGo, 1000 * worstNext, median, Verdict(within));
  if (!within) state.SkipWithError("a step of the statement is over its limit");
}
BENCHMARK(BM_StatementOpenGoNext)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

constexpr int kVoucherLines = 200000;
constexpr int kRows = 200;

// Books of 200,000 voucher lines dated through 2024, 100 suppliers each with
// one open invoice of 100.00, and the 200 rows dated 1 July: even rows pay a
// supplier's invoice, odd rows come from unknown accounts.
struct Books : DataFolder {
  std::vector<records::JournalVoucherRec> vouchers;
  std::vector<records::InvoiceRec> invoices;
  std::vector<records::PartnerRec> suppliers;
  std::vector<books::journal::ImportRow> rows;
  Books() : DataFolder("birun") {
    Use();
    text::SystemSettings.AmountDecimals = 2;
    for (int i = 0; i < kVoucherLines; ++i) {
      records::JournalVoucherRec r;
      char number[16];
      std::snprintf(number, sizeof number, "%07d", i / 2);
      r.SetVoucherDate(text::DateToYmd(text::YmdToDate("20240101") + (i / 2) * 365 / (kVoucherLines / 2)));
      r.SetBookNumber(number);
      r.SetAccountNumber(i % 2 ? "8000" : "1000");
      (i % 2 ? r.SetCreditAmount(records::Amount{10}) : r.SetDebitAmount(records::Amount{10}));
      r.SetPartnerNumber(-1);
      vouchers.push_back(r);
    }
    for (int s = 1; s <= kRows / 2; ++s) {
      records::PartnerRec p;
      p.SetOurNumber(s);
      p.SetRelationshipType("VEN");
      p.SetBankAccountNumber(Account(s));
      p.SetPartnerGroup("1600");
      suppliers.push_back(p);
      records::InvoiceRec inv;
      inv.SetVoucherDate("20240102");
      inv.SetInvoiceDate("20240102");
      inv.SetInvoiceNumber("I" + std::to_string(s));
      inv.SetPartnerType("VEN");
      inv.SetPartnerNumber(s);
      inv.SetInvoiceAmount(records::Amount{100});
      inv.SetVoucherCreated(true);
      invoices.push_back(inv);
    }
    std::vector<records::LedgerAccountRec> accounts;
    for (const char* n : {"1000", "1600", "8000"}) {
      records::LedgerAccountRec a;
      a.SetAccountNumber(n);
      accounts.push_back(a);
    }
    Write(dir + "/supplier.vlk", suppliers);
    Write(dir + "/customer.vlk", std::vector<records::PartnerRec>{});
    Write(dir + "/ledger.vlk", accounts);
    for (int i = 0; i < kRows; ++i) {
      books::journal::ImportRow row;
      row.line = i + 1;
      row.valueDate = "20240701";
      row.amount = i % 2 ? 7 : 100;
      row.direction = books::journal::RowDirection::Debit;
      row.counterparty = i % 2 ? "NL99 UNKNOWN " + std::to_string(i) : Account(1 + i / 2);
      row.narratives[0] = "Row " + std::to_string(i);
      rows.push_back(row);
    }
  }
  void Reset() const {
    Write(dir + "/book.vlk", vouchers);
    Write(dir + "/invsum.vlk", invoices);
    Write(dir + "/payment.vlk", std::vector<records::PaymentRec>{});
  }
};

// One sequential read of the files a run reads (partners, invoices, GL
// accounts, settings where the folder holds them, payments, vouchers).
double ReadStores(const std::string& dir) {
  double seconds = 0;
  for (const char* name :
       {"customer.vlk", "supplier.vlk", "invsum.vlk", "ledger.vlk", "adminset.vlk", "payment.vlk", "book.vlk"}) {
    if (std::string(name) == "adminset.vlk" && !std::filesystem::exists(dir + "/" + name)) continue;
    const int fd = ::open((dir + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    const off_t size = ::lseek(fd, 0, SEEK_END);
    SequentialRead read(fd, static_cast<std::size_t>(size));
    const auto a = Clock::now();
    read();
    seconds += Seconds(a, Clock::now());
    ::close(fd);
  }
  return seconds;
}

// The bytes of the voucher file from its first record dated on or after
// `date` to its end: what a file kept in date order moves to insert there.
std::uintmax_t VoucherTailFrom(const std::string& path, const std::string& date) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  const off_t size = ::lseek(fd, 0, SEEK_END);
  records::JournalVoucherRec rec;
  std::uintmax_t from = static_cast<std::uintmax_t>(size);
  for (off_t at = 0; at + static_cast<off_t>(rec.kSize) <= size; at += static_cast<off_t>(rec.kSize)) {
    if (::pread(fd, rec.data(), rec.kSize, at) != static_cast<ssize_t>(rec.kSize)) std::abort();
    if (rec.VoucherDate() >= date) {
      from = static_cast<std::uintmax_t>(at);
      break;
    }
  }
  ::close(fd);
  return static_cast<std::uintmax_t>(size) - from;
}

// Writing `bytes` (what the run's rows need written) to a new file and
// syncing it.
double WriteRows(const std::string& dir, std::size_t bytes) {
  std::vector<char> data(bytes, 'r');
  const std::string path = dir + "/rows";
  ::sync();  // the disk settled, as the run finds it
  const auto a = Clock::now();
  WriteSynced(path, data.data(), data.size());
  const double seconds = Seconds(a, Clock::now());
  std::filesystem::remove(path);
  return seconds;
}

// The size of the payment and voucher files together.
std::uintmax_t RunFilesSize(const std::string& dir) {
  return std::filesystem::file_size(dir + "/book.vlk") + std::filesystem::file_size(dir + "/payment.vlk");
}

books::journal::ImportJob ImportJobOf(const std::vector<books::journal::ImportRow>& rows) {
  books::journal::ImportJob job;
  job.rows = rows;
  job.prefix = "P2024-";
  job.counter = "0001";
  job.cashAccount = "1000";
  job.lowestOpenDate = "20240101";
  return job;
}

void BM_RunImportAgainstItsFloor(benchmark::State& state) {
  Books books;
  books.Reset();
  // The bytes every run writes: what it adds to the payment and voucher
  // files, and the vouchers dated on or after the rows' date, which it moves.
  const std::uintmax_t tail = VoucherTailFrom(books.dir + "/book.vlk", "20240701");
  std::size_t rowBytes = 0;
  {
    const std::uintmax_t empty = RunFilesSize(books.dir);
    books::journal::ImportJob warm = ImportJobOf(books.rows);  // and the page cache, the kept journals
    if (books::journal::RunImport(warm).outcome != books::journal::RunOutcome::Done) std::abort();
    rowBytes = static_cast<std::size_t>(RunFilesSize(books.dir) - empty + tail);
  }
  std::vector<double> ratios;
  double run = 0, read = 0, write = 0;
  for (auto _ : state) {
    state.PauseTiming();
    books.Reset();
    ReadStores(books.dir);  // the page cache, as the run finds it
    const double r = ReadStores(books.dir);
    books::journal::ImportJob job = ImportJobOf(books.rows);
    ::sync();  // the disk settled, as the reference finds it
    state.ResumeTiming();
    const auto r0 = Clock::now();
    const auto result = books::journal::RunImport(job);
    const auto r1 = Clock::now();
    state.PauseTiming();
    if (result.outcome != books::journal::RunOutcome::Done || job.withVoucher != kRows / 2) std::abort();
    const double w = WriteRows(books.dir, rowBytes);
    state.ResumeTiming();
    state.SetIterationTime(Seconds(r0, r1));
    run += Seconds(r0, r1);
    read += r;
    write += w;
    ratios.push_back(Seconds(r0, r1) / (r + w));
  }
  const double n = static_cast<double>(state.iterations());
  const double median = Median(ratios);
  state.counters["run_ms"] = 1000 * run / n;
  state.counters["read_stores_ms"] = 1000 * read / n;
  state.counters["write_rows_ms"] = 1000 * write / n;
  state.counters["median_run_per_read_and_write"] = median;
  const bool within = median <= 3;
  std::fprintf(stderr,
               "run import of %d rows into %d voucher lines: %.1f ms; one read of its stores %.1f ms, writing the "
               "rows it stored and the %.0f MB of vouchers they move %.1f ms; run / (read + write), median %.2f "
               "(limit 3): %s\n",
               kRows, kVoucherLines, 1000 * run / n, 1000 * read / n, static_cast<double>(tail) / 1e6, 1000 * write / n,
               median, Verdict(within));
  if (!within) state.SkipWithError("the run is over 3 times a read of its stores and the writing its rows need");
}
BENCHMARK(BM_RunImportAgainstItsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr int kStatementRows = 50000;
constexpr int kPartners = 2000;  // suppliers and as many customers

// The generated book with 2,000 suppliers and 2,000 customers, one open
// invoice for each matched row, and the 50,000 rows dated through July:
// even rows pay an invoice (a supplier's by a debit, a customer's by a
// credit), odd rows come from unknown accounts, many on one day.
struct LargeBooks : DataFolder {
  std::vector<books::journal::ImportRow> rows;
  LargeBooks() : DataFolder("bilarge") {
    GenerateBook(dir);
    std::vector<records::PartnerRec> suppliers, customers;
    for (int p = 1; p <= kPartners; ++p)
      for (const bool supplier : {true, false}) {
        records::PartnerRec r;
        r.SetOurNumber(p);
        r.SetRelationshipType(supplier ? "VEN" : "CUS");
        r.SetBankAccountNumber(Account(supplier ? p : 10000 + p));
        r.SetPartnerGroup(BookAccountNumber(supplier ? 20 : 2));
        (supplier ? suppliers : customers).push_back(r);
      }
    std::vector<records::InvoiceRec> invoices;
    for (int i = 0; i < kStatementRows; ++i) {
      books::journal::ImportRow row;
      row.line = i + 1;
      row.valueDate = text::DateToYmd(text::YmdToDate("20240701") + i * 31 / kStatementRows);
      row.narratives[0] = "Row " + std::to_string(i);
      if (i % 2 == 0) {
        const int k = i / 2, p = 1 + k % kPartners;
        const bool supplier = k % 2 == 0;
        row.direction = supplier ? books::journal::RowDirection::Debit : books::journal::RowDirection::Credit;
        row.amount = 100 + k % 7;
        row.counterparty = Account(supplier ? p : 10000 + p);
        records::InvoiceRec inv;
        inv.SetVoucherDate("20240601");
        inv.SetInvoiceDate("20240601");
        inv.SetInvoiceNumber("I" + std::to_string(k));
        inv.SetPartnerType(supplier ? "VEN" : "CUS");
        inv.SetPartnerNumber(p);
        inv.SetInvoiceAmount(records::Amount{row.amount});
        inv.SetVoucherCreated(true);
        invoices.push_back(inv);
      } else {
        row.direction = i % 4 == 1 ? books::journal::RowDirection::Debit : books::journal::RowDirection::Credit;
        row.amount = 7;
        row.counterparty = "NL99 UNKNOWN " + std::to_string(i);
      }
      rows.push_back(row);
    }
    Write(dir + "/supplier.vlk", suppliers);
    Write(dir + "/customer.vlk", customers);
    Write(dir + "/invsum.vlk", invoices);
    Write(dir + "/payment.vlk", std::vector<records::PaymentRec>{});
    std::filesystem::copy_file(dir + "/book.vlk", dir + "/book.vlk.pristine");
    std::filesystem::copy_file(dir + "/invsum.vlk", dir + "/invsum.vlk.pristine");
    Use();
    text::SystemSettings.AmountDecimals = 2;
  }
  // The files the run changes, as generated.
  void Reset() const {
    for (const char* name : {"book.vlk", "invsum.vlk"}) {
      const std::string path = dir + "/" + name;
      std::filesystem::copy_file(path + ".pristine", path, std::filesystem::copy_options::overwrite_existing);
      const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0 || ::fsync(fd) != 0) std::abort();
      ::close(fd);
    }
    Write(dir + "/payment.vlk", std::vector<records::PaymentRec>{});
  }
  std::uintmax_t Size(const char* name) const { return std::filesystem::file_size(dir + "/" + name); }
};

void BM_RunImportOfAFiftyThousandLineStatement(benchmark::State& state) {
  const bool newestFirst = state.range(0) != 0;
  LargeBooks books;
  std::vector<books::journal::ImportRow> rows = books.rows;
  if (newestFirst) std::reverse(rows.begin(), rows.end());
  const auto newJob = [&] {
    books::journal::ImportJob j;
    j.rows = rows;
    j.prefix = "P2024-";
    j.counter = "000001";
    j.cashAccount = BookAccountNumber(1);
    j.lowestOpenDate = "20240101";
    return j;
  };
  books.Reset();
  std::string earliest = rows.front().valueDate;
  for (const auto& row : rows) earliest = std::min(earliest, row.valueDate);
  const std::uintmax_t tail = VoucherTailFrom(books.dir + "/book.vlk", earliest);
  // Warm up, as the other stores' benchmarks do: the page cache, and the
  // kept journal that an earlier change left in the folder. It also gives
  // the bytes every run stores, as every run stores the same rows.
  std::size_t rowBytes = 0;
  {
    const std::uintmax_t empty = books.Size("book.vlk") + books.Size("payment.vlk");
    books::journal::ImportJob warm = newJob();
    if (books::journal::RunImport(warm).outcome != books::journal::RunOutcome::Done) std::abort();
    rowBytes = static_cast<std::size_t>(books.Size("book.vlk") + books.Size("payment.vlk") - empty + tail);
  }
  double run = 0, read = 0, write = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    state.PauseTiming();
    books.Reset();
    const std::uintmax_t before = books.Size("book.vlk") + books.Size("payment.vlk");
    ReadStores(books.dir);  // the page cache, as the run finds it
    const double r = ReadStores(books.dir);
    books::journal::ImportJob job = newJob();
    const double wBefore = WriteRows(books.dir, rowBytes);
    ::sync();  // the disk settled, as the reference finds it
    state.ResumeTiming();
    const auto r0 = Clock::now();
    const auto result = books::journal::RunImport(job);
    const auto r1 = Clock::now();
    state.PauseTiming();
    if (result.outcome != books::journal::RunOutcome::Done || job.stored != kStatementRows ||
        job.withVoucher != kStatementRows / 2)
      std::abort();
    const std::uintmax_t after = books.Size("book.vlk") + books.Size("payment.vlk");
    if (static_cast<std::size_t>(after - before + tail) != rowBytes) std::abort();
    const double w = (wBefore + WriteRows(books.dir, rowBytes)) / 2;
    state.ResumeTiming();
    state.SetIterationTime(Seconds(r0, r1));
    run += Seconds(r0, r1);
    read += r;
    write += w;
    ratios.push_back(Seconds(r0, r1) / (r + w));
  }
  const double n = static_cast<double>(state.iterations());
  // A plain synced write of this size takes either about a fifth of a
  // second or about half of one here, as the disk is busy or not: each run
  // is set against the floor whose write is the mean of the writes measured
  // right before and right after it, and the median of those ratios is
  // checked.
  const double ratio = Median(ratios);
  state.counters["run_s"] = run / n;
  state.counters["read_stores_s"] = read / n;
  state.counters["write_rows_s"] = write / n;
  state.counters["median_run_per_read_and_write"] = ratio;
  const bool within = ratio <= 3;
  std::fprintf(
      stderr,
      "run import of %d rows %s into %d vouchers: %.2f s; one read of its stores %.3f s, writing the rows "
      "it stored and the %.0f MB of vouchers they move %.3f s; run / (read + write), median of %d %.2f (limit 3): "
      "%s\n",
      kStatementRows, newestFirst ? "newest first" : "in date order", kBookVouchers, run / n, read / n,
      static_cast<double>(tail) / 1e6, write / n, static_cast<int>(n), ratio, Verdict(within));
  if (!within) state.SkipWithError("the run is over 3 times a read of its stores and the writing its rows need");
}
BENCHMARK(BM_RunImportOfAFiftyThousandLineStatement)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
