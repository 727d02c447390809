// The ledger card of every account of a large book, built without a window
// (RunReport, kind 3, the book year's one period), against one plain pass
// over the voucher file in blocks (bench::PlainPass, the trial balance's
// floor) measured right before each iteration; the median of the
// iterations' ratios is checked.
//
// The generated book (bench::GenerateBook, 200,000 vouchers, about 600,000
// lines over 60 accounts) gives 60 cards and about 8,000 pages. The limit,
// 37 plain passes, is the build's own figure before any change to the
// card's reading (each indexed line then read by itself, two records a
// read): four runs of this benchmark alone on that build (5 iterations
// each, on the 8-core machine shared with another build, load about 10)
// gave median ratios of 36.7, 35.1, 33.4 and 36.7 (about 1.18 s against
// 0.035 s); the limit is the highest rounded up, so that the card is never
// slower than it was. Since the card's reads no longer count the file again
// for each line (fileset_detail::ReadCountedRecords), the same runs give
// about 29 to 30 (about 1.04 s). The report's text is printed with its size
// and a digest, so that a change of the card's reading can be checked to
// give the same bytes (8,028 pages, 713,524 lines, 96,525,306 bytes, digest
// 4c044858daf3d526 for the default book).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "books/reporting/reportbuild.h"
#include "books/reporting/reportrun.h"
#include "records/ledgeraccountrec.h"
#include "store/adminsettingsload.h"
#include "store/fileset.h"
#include "store/scopedfileset.h"
#include "store/session.h"
#include "text/textroutines.h"
#include "support.h"

int BenchBookVouchers();  // trialbalance_bench.cpp: --book-vouchers

namespace {

using namespace bench;

constexpr double kLimit = 37;

struct CardBook : ReportBook {
  CardBook() : ReportBook("ledgercard", BenchBookVouchers(), "accounttemplate.rtf") {
    Use();
    LoadBookSettings();
  }
};

// The 64-bit FNV-1a digest of the report's text.
std::uint64_t Digest(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

void BM_LedgerCardOfAllAccountsAgainstOnePlainPass(benchmark::State& state) {
  CardBook book;
  books::reporting::ReportRunRequest rq;
  rq.kind = '3';
  rq.settings = store::AdminSettings;
  rq.periodText = rq.settings.BookYearStart().substr(0, 4) + "-01/01";
  rq.today = "20250101";
  {
    store::ScopedFileSet set("GLA");
    for (const auto& a : store::ReadAll<records::LedgerAccountRec>(store::FileCode::GLA, store::kSmallFileLimit))
      rq.cardAccounts.push_back({text::TrimTrailingBlanks(a.AccountNumber()), text::TrimTrailingBlanks(a.Caption())});
  }
  const std::string vouchers = book.dir + "/book.vlk";
  PlainPass(vouchers);  // the page cache
  std::vector<double> ratios;
  double plain = 0, cards = 0;
  int pages = 0;
  std::size_t lines = 0, bytes = 0;
  std::uint64_t digest = 0;
  for (auto _ : state) {
    plain = PlainPass(vouchers).seconds;
    const Clock::time_point a = Clock::now();
    const books::reporting::ReportRunResult run = books::reporting::RunReport(rq);
    cards = Seconds(a, Clock::now());
    if (!run.report) {
      state.SkipWithError(("the ledger card was refused: " + run.error).c_str());
      return;
    }
    state.SetIterationTime(cards);
    ratios.push_back(cards / plain);
    state.PauseTiming();
    const std::string text = books::reporting::ReportRtf(*run.report);
    pages = run.report->pages;
    lines = run.report->output.size();
    bytes = text.size();
    digest = Digest(text);
    state.ResumeTiming();
  }
  const double median = Median(ratios);
  const bool within = median <= kLimit;
  state.counters["plain_s"] = plain;
  state.counters["cards_s"] = cards;
  state.counters["ratio"] = median;
  std::fprintf(stderr,
               "LedgerCard: %zu accounts of %d vouchers, %d pages, %zu lines, text %zu bytes (digest %016llx); "
               "cards %.3f s, plain pass %.3f s, median ratio %.2f (limit %.0f): %s\n",
               rq.cardAccounts.size(), BenchBookVouchers(), pages, lines, bytes,
               static_cast<unsigned long long>(digest), cards, plain, median, kLimit, Verdict(within));
  if (!within) state.SkipWithError("the ledger card is over its limit of plain passes");
}
BENCHMARK(BM_LedgerCardOfAllAccountsAgainstOnePlainPass)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
