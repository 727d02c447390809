// Sorted insert and delete on a voucher-sized file: one 392-byte record
// inserted at index 0 of a file of 200,000 records and deleted again, on a
// real temporary file. In the same run, the two limits it is measured
// against: one plain block copy of the tail's bytes (one read and one write
// of the whole tail, the physical limit) and moving the tail one record at a
// time.
//
// An insert is crash-safe: it first saves the tail in the file's kept
// rollback journal (read + write of the tail), syncs it, moves the tail (the
// block copy), syncs the file and clears the journal's header (synced). So
// it costs about two block copies plus its syncs. The syncs depend on the
// disk alone: they are measured while the insert runs (SyncTimer), and the
// insert must stay within 3 block copies plus those syncs, of which it may
// make three (kInsertSyncs); an insert that syncs more fails. An
// insert near the end journals and moves only the short tail behind it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <algorithm>
#include <vector>

#include "store/fileset.h"
#include "support.h"

namespace {

constexpr int kRecords = 200000;
constexpr std::size_t kSize = 392;
constexpr std::size_t kTail = kRecords * kSize;

using namespace bench;

// What the iterations measured, added up.
struct Totals {
  double insert = 0, erase = 0, block = 0, syncs = 0, oneByOne = 0, nearEnd = 0;
  int count = 0;  // the most syncs a measured insert made
  // Per iteration: (insert - its syncs) / block copy.
  std::vector<double> ratios;
};

// The book file of kRecords records at `path`, written from `buffer` and
// synced; its descriptor.
int MakeBookFile(const std::string& path, std::vector<char>& buffer) {
  for (std::size_t i = 0; i < kTail; ++i) buffer[i] = static_cast<char>(i * 31 / kSize);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  WriteAll(fd, buffer.data(), kTail, 0);
  if (::fsync(fd) != 0) std::abort();
  return fd;
}

// The tail moved one record at a time, from the last record back; seconds.
double MoveTailRecordByRecord(int fd) {
  const auto r0 = Clock::now();
  char one[kSize];
  for (int i = kRecords - 1; i >= 0; --i) {
    ReadAll(fd, one, kSize, static_cast<off_t>(i) * kSize);
    WriteAll(fd, one, kSize, static_cast<off_t>(i + 1) * kSize);
  }
  const auto r1 = Clock::now();
  return Seconds(r0, r1);
}

// The syncs an insert may make: the journal's, the file's after the move,
// and the cleared journal header's.
constexpr int kInsertSyncs = 3;

// The untimed part of an iteration: the block copy the insert of
// `insertSeconds` is held against, an insert near the end and the
// record-by-record move. Each starts on a file with nothing left to write,
// so that its syncs write its own bytes only.
void MeasureTheLimits(int fd, int side, std::vector<char>& buffer, double insertSeconds, double insertSyncs,
                      Totals& t) {
  const TailCopy tail = CopyTail(fd, side, buffer, kTail, kSize);
  t.block += tail.copy;
  t.syncs += insertSyncs;
  t.ratios.push_back((insertSeconds - insertSyncs) / tail.copy);
  MoveTailBack(fd, buffer, kTail, kSize);
  if (::fsync(fd) != 0) std::abort();

  const std::string record(kSize, 'n');
  const auto e0 = Clock::now();
  store::InsertRecords(store::FileCode::JVO, kRecords - 10, record.data(), 1);
  const auto e1 = Clock::now();
  t.nearEnd += Seconds(e0, e1);
  store::DeleteRecords(store::FileCode::JVO, kRecords - 10, 1);

  t.oneByOne += MoveTailRecordByRecord(fd);
  MoveTailBack(fd, buffer, kTail, kSize);
  if (::fsync(fd) != 0) std::abort();
}

// The counters, the printed summary and the verdict on the limit.
void Report(benchmark::State& state, Totals t) {
  const double insert = t.insert, erase = t.erase, block = t.block, syncs = t.syncs, oneByOne = t.oneByOne,
               nearEnd = t.nearEnd;
  const double n = static_cast<double>(state.iterations());
  state.counters["insert_ms"] = 1000 * insert / n;
  state.counters["delete_ms"] = 1000 * erase / n;
  state.counters["blockcopy_ms"] = 1000 * block / n;
  state.counters["recordwise_ms"] = 1000 * oneByOne / n;
  state.counters["syncs_ms"] = 1000 * syncs / n;
  state.counters["insert_near_end_ms"] = 1000 * nearEnd / n;
  state.counters["insert_per_blockcopy"] = insert / block;
  state.counters["insert_less_syncs_per_blockcopy"] = (insert - syncs) / block;
  state.counters["insert_per_recordwise"] = insert / oneByOne;
  // The limit is checked on the median iteration: on a shared machine one
  // iteration whose new journal pages wait for memory can double the mean.
  // Both are printed.
  const double median = Median(t.ratios);
  state.counters["median_insert_less_syncs_per_blockcopy"] = median;
  const bool syncsWithin = t.count <= kInsertSyncs;
  const bool within = median <= 3 && syncsWithin;
  std::fprintf(stderr,
               "insert %.1f ms, delete %.1f ms, block copy %.1f ms, the insert's %d syncs (at most 3) %.1f ms, "
               "record by record %.1f ms, insert 10 records before the end %.2f ms;\n"
               "insert / block copy %.2f; (insert - syncs) / block copy: mean %.2f, median iteration %.2f "
               "(limit: 3 block copies plus 3 syncs): %s; insert / record by record %.3f\n",
               1000 * insert / n, 1000 * erase / n, 1000 * block / n, t.count, 1000 * syncs / n, 1000 * oneByOne / n,
               1000 * nearEnd / n, insert / block, (insert - syncs) / block, median, Verdict(within),
               insert / oneByOne);
  if (!syncsWithin)
    state.SkipWithError("the insert makes more syncs than it may");
  else if (!within)
    state.SkipWithError("the insert is over 3 block copies plus its syncs");
}

void BM_InsertAndDeleteAtFront(benchmark::State& state) {
  const std::string dir = MakeTempFolder("bench");
  std::vector<char> buffer(kTail + kSize);
  const int fd = MakeBookFile(dir + "/book.vlk", buffer);

  store::StartFolder = dir + "/";
  SyncTimer timer;  // before the set opens, so that the file's syncs are timed too
  int result = -1;
  store::OpenFileSet("JVO", result);
  if (result != 0) {
    state.SkipWithError(store::FileErrorText.c_str());
    return;
  }
  const std::string record(kSize, 'n');
  // Warm up: the page cache and the move buffer.
  store::InsertRecords(store::FileCode::JVO, 0, record.data(), 1);
  store::DeleteRecords(store::FileCode::JVO, 0, 1);

  const std::string sidePath = dir + "/side";
  const int side = ::open(sidePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (side < 0) std::abort();
  Totals totals;
  for (auto _ : state) {
    timer.Reset();
    const auto t0 = Clock::now();
    store::InsertRecords(store::FileCode::JVO, 0, record.data(), 1);
    const auto t1 = Clock::now();
    const double insertSyncs = timer.SecondsOfFirst(kInsertSyncs);
    totals.count = std::max(totals.count, timer.Count());
    store::DeleteRecords(store::FileCode::JVO, 0, 1);
    const auto t2 = Clock::now();
    state.SetIterationTime(Seconds(t0, t1));
    totals.insert += Seconds(t0, t1);
    totals.erase += Seconds(t1, t2);

    state.PauseTiming();
    MeasureTheLimits(fd, side, buffer, Seconds(t0, t1), insertSyncs, totals);
    state.ResumeTiming();
  }
  store::CloseFileSet();
  ::close(fd);
  ::close(side);
  std::filesystem::remove_all(dir);
  Report(state, totals);
}
BENCHMARK(BM_InsertAndDeleteAtFront)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
