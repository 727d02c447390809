// A full copy of an administration whose voucher file holds 200,000 lines
// (392 bytes each), on real temporary files, into an empty administration:
// the source's files read under its set, each target file written through a
// temporary file, synced and renamed. In the same run, beside each
// iteration, the limit it is measured against: a plain copy of the same
// files' bytes, one read and one write per file, each file then synced.
//
// The limit reads "3 plain copies plus the syncs the copy may make", as the
// stores' limits do (README, "Run the benchmarks"): the copy's syncs are
// timed while it runs (bench::SyncTimer), the copy may make 26 of them and
// fails when it makes more, and the median of the iterations' (copy - its
// syncs) / (plain copy without its syncs) must stay within 3. The limit was
// "copy within 3 plain copies with their syncs": but the copy makes 26 syncs
// (a file and a folder sync for each of its 11 files, the marker's two, two
// when the marker goes) where the plain copy makes 4, so the ratio followed
// the disk's sync latency rather than the copy's work, and it reached 3.00
// on a loaded machine with the copy unchanged (copy 361 ms against 162 ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "books/administration/admincopy.h"
#include "records/releaseflagrec.h"
#include "store/dataconversion.h"
#include "store/fileset.h"
#include "support.h"

namespace {

constexpr int kLines = 200000;

// The syncs a full copy may make: for each of the 11 files its temporary
// file and the folder after the rename, the marker's file and folder, and
// the folder twice when the marker goes.
constexpr int kCopySyncs = 11 * 2 + 2 + 2;

using namespace bench;

std::string ReadWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  std::string bytes(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)), '\0');
  if (!bytes.empty()) ReadAll(fd, bytes.data(), bytes.size(), 0);
  ::close(fd);
  return bytes;
}

void BM_CopyAdministration(benchmark::State& state) {
  DataFolder folder("bench-copy");
  folder.Use();
  const std::string from = folder.dir + "/FROM/";
  const std::string to = folder.dir + "/TO/";
  const std::string plain_ = folder.dir + "/PLAIN/";
  for (const std::string& d : {from, to, plain_}) std::filesystem::create_directories(d);
  std::vector<records::ReleaseFlagRec> flags(11);
  for (std::size_t i = 0; i < 11; ++i) flags[i].SetConversionCode(store::kConversionCodes[i]);
  WriteSynced(from + "releaseflag.vlk", reinterpret_cast<const char*>(flags.data()), flags.size() * 4);
  std::string vouchers(static_cast<std::size_t>(kLines) * 392, '\0');
  for (int i = 0; i < kLines; ++i)
    std::snprintf(vouchers.data() + static_cast<std::size_t>(i) * 392, 20, "%c2024%04d", 8, i % 10000);
  WriteSynced(from + "book.vlk", vouchers.data(), vouchers.size());
  const std::string accounts(400 * 376, 'a');
  WriteSynced(from + "ledger.vlk", accounts.data(), accounts.size());
  const std::string settings(1386, 's');
  WriteSynced(from + "adminset.vlk", settings.data(), settings.size());

  SyncTimer timer;
  double copy = 0, copySyncs = 0, reference = 0, referenceSyncs = 0;
  int count = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    state.PauseTiming();
    // Both write new files, as into an empty administration.
    for (const std::string& d : {to, plain_}) {
      std::filesystem::remove_all(d);
      std::filesystem::create_directories(d);
    }
    state.ResumeTiming();
    timer.Reset();
    const auto t0 = Clock::now();
    const books::administration::CopyOutcome outcome =
        books::administration::CopyAdministration({from, to, books::administration::CopyKind::Full, "", "", ""}, {});
    const auto t1 = Clock::now();
    state.PauseTiming();
    if (outcome.result != books::administration::CopyOutcome::Done || outcome.copied.size() != 11) {
      state.SkipWithError("the copy did not run");
      break;
    }
    state.SetIterationTime(Seconds(t0, t1));
    const double synced = timer.SecondsOfFirst(kCopySyncs);
    copy += Seconds(t0, t1);
    copySyncs += synced;
    count = std::max(count, timer.Count());

    // The limit: each file read and written once, then synced (timed apart).
    double plain = 0, plainSyncs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
      const std::string name = entry.path().filename().string();
      if (name.front() == '.') continue;
      const auto r0 = Clock::now();
      const std::string bytes = ReadWhole(from + name);
      const int fd = ::open((plain_ + name).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0) std::abort();
      WriteAll(fd, bytes.data(), bytes.size(), 0);
      const auto r1 = Clock::now();
      if (::fsync(fd) != 0) std::abort();
      const auto r2 = Clock::now();
      ::close(fd);
      plain += Seconds(r0, r1);
      plainSyncs += Seconds(r1, r2);
    }
    reference += plain;
    referenceSyncs += plainSyncs;
    ratios.push_back((Seconds(t0, t1) - synced) / plain);
    state.ResumeTiming();
  }

  const double n = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  const double median = Median(ratios);
  state.counters["copy_ms"] = 1000 * copy / n;
  state.counters["copy_syncs_ms"] = 1000 * copySyncs / n;
  state.counters["plain_copy_ms"] = 1000 * reference / n;
  state.counters["median_copy_less_syncs_per_plain_copy"] = median;
  const bool syncsWithin = count <= kCopySyncs;
  const bool within = median <= 3 && syncsWithin;
  std::fprintf(stderr,
               "copy %.1f ms, its %d syncs (at most %d) %.1f ms; plain copy %.1f ms and its syncs %.1f ms; "
               "(copy - syncs) / plain copy, median %.2f (limit: 3 plain copies plus %d syncs): %s\n",
               1000 * copy / n, count, kCopySyncs, 1000 * copySyncs / n, 1000 * reference / n,
               1000 * referenceSyncs / n, median, kCopySyncs, Verdict(within));
  if (!syncsWithin)
    state.SkipWithError("the copy makes more syncs than it may");
  else if (!within)
    state.SkipWithError("the copy is over 3 plain copies of its files plus its syncs");
}
BENCHMARK(BM_CopyAdministration)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
