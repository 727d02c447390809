// The partner store on a real temporary customer file of 100,000 partners
// (162 MB), numbered from 1000.
//
// The first page of a broad search (every partner matches) must come under
// 50 ms. The searches that read the whole file (the last page of the broad
// search, a search without a match) read forwards in blocks and are
// measured against one sequential read of the file; each must stay within
// 3 times that read. Select (the lookup by number) reads record 0 and the
// record at the index and is reported; so is the numbering of a new
// partner, which reads the file once to find the highest number.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "books/partners/partnerstore.h"
#include "records/partnerrec.h"
#include "store/fileset.h"
#include "support.h"
#include "text/systemsettings.h"

namespace {

constexpr int kRecords = 100000;
constexpr std::size_t kSize = records::PartnerRec::kSize;
constexpr std::size_t kBytes = kRecords * kSize;
constexpr std::int32_t kBase = 1000;

using books::partners::PartnerKind;
using namespace bench;

// A temporary folder holding the customer file, the data-file set pointed
// at it.
struct PartnerFolder : DataFolder {
  std::string path;
  PartnerFolder() : DataFolder("pbench") {
    path = dir + "/customer.vlk";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    constexpr int kChunk = 4096;
    std::vector<records::PartnerRec> recs(kChunk);
    for (int first = 0; first < kRecords; first += kChunk) {
      const int n = std::min(kChunk, kRecords - first);
      for (int i = 0; i < n; ++i) {
        records::PartnerRec& r = recs[static_cast<std::size_t>(i)];
        const int number = kBase + first + i;
        r.SetOurNumber(number);
        r.SetName("Partner Trading Company " + std::to_string(number));
        r.SetAddress("Main Street " + std::to_string(number % 500));
        r.SetTown("Utrecht");
        r.SetBankAccountNumber("NL00BANK" + std::to_string(1000000000 + number));
        r.SetRelationshipType("CUS");
        r.SetPartnerGroup("1300");
        r.SetSalesCostGroup1("8000");
      }
      WriteAll(fd, reinterpret_cast<const char*>(recs.data()), static_cast<std::size_t>(n) * kSize,
               static_cast<off_t>(static_cast<std::size_t>(first) * kSize));
    }
    if (::fsync(fd) != 0) std::abort();
    ::close(fd);
    Use();
  }
};

void BM_PartnerSearchAgainstOneSequentialRead(benchmark::State& state) {
  PartnerFolder folder;
  const int fd = ::open(folder.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  SequentialRead sequential(fd, kBytes);
  sequential();
  const books::partners::PartnerCriteria broad{"", "", "trading", ""};
  const books::partners::PartnerCriteria none{"", "", "no such partner", ""};
  const int lastPage = (kRecords - 1) / books::partners::kPartnerPageRows;
  double read = 0, first = 0, last = 0, miss = 0, select = 0, numbering = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    sequential();
    const auto t1 = Clock::now();
    const auto p0 = books::partners::SearchPartners(PartnerKind::Customer, broad, 0);
    const auto t2 = Clock::now();
    const auto pn = books::partners::SearchPartners(PartnerKind::Customer, broad, lastPage);
    const auto t3 = Clock::now();
    const auto nm = books::partners::SearchPartners(PartnerKind::Customer, none, 0);
    const auto t4 = Clock::now();
    const auto found = books::partners::FindPartnerByNumber(PartnerKind::Customer, kBase + kRecords - 7);
    const auto t5 = Clock::now();
    const auto next = books::partners::NextPartnerNumber(PartnerKind::Customer);
    const auto t6 = Clock::now();
    if (!p0.Ok() || p0.value->rows.size() != 100 || !p0.value->more || !pn.Ok() || pn.value->rows.size() != 100 ||
        pn.value->more || nm.outcome != books::partners::PartnerOutcome::NotFound || !found.Ok() ||
        found.value->index != kRecords - 7 || !next.Ok() || next.value->next != kBase + kRecords)
      std::abort();
    state.SetIterationTime(Seconds(t1, t6));
    read += Seconds(t0, t1);
    first += Seconds(t1, t2);
    last += Seconds(t2, t3);
    miss += Seconds(t3, t4);
    select += Seconds(t4, t5);
    numbering += Seconds(t5, t6);
  }
  ::close(fd);
  const double n = static_cast<double>(state.iterations());
  state.counters["sequential_read_ms"] = 1000 * read / n;
  state.counters["first_page_ms"] = 1000 * first / n;
  state.counters["last_page_ms"] = 1000 * last / n;
  state.counters["no_match_ms"] = 1000 * miss / n;
  state.counters["select_ms"] = 1000 * select / n;
  state.counters["next_number_ms"] = 1000 * numbering / n;
  const double worst = std::max(last, miss) / read;
  const bool within = worst <= 3 && 1000 * first / n < 50;
  std::fprintf(stderr,
               "one sequential read %.1f ms; first page of a broad search %.2f ms (limit 50), last page %.1f ms, "
               "no match %.1f ms, worst / read %.2f (limit 3); select %.3f ms; next number %.1f ms: %s\n",
               1000 * read / n, 1000 * first / n, 1000 * last / n, 1000 * miss / n, worst, 1000 * select / n,
               1000 * numbering / n, Verdict(within));
  if (!within) state.SkipWithError("a search is over its limit");
}
BENCHMARK(BM_PartnerSearchAgainstOneSequentialRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
