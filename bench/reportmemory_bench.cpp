// The peak memory of the journal report built without a window (RunReport,
// kind 4, every journal, the book year's one period) on the generated book.
//
// The peak is a process's own, so the report is built in a fresh process:
// the benchmark program runs itself again with `--report-memory-child DIR`
// (a fork and an exec), which builds the report on the book in DIR and
// writes its figures to standard output, its peak among them: the high-water
// mark of its own memory since the exec (VmHWM of /proc/self/status). The
// child's ru_maxrss from wait4, printed beside it, is no such figure: Linux
// carries into it the resident size the process had before the exec, which
// is the parent's at the fork (after the benchmarks run before this one,
// more than the journal of the default book needs). Limit: the peak stays within the built report's text (the
// bytes of its lines) plus 256 MB, whatever the book's size; the child's
// own start (the program and its libraries) counts against the 256 MB.
// Measure the 2,000,000-voucher book with `--book-vouchers 2000000`.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "books/reporting/reportbuild.h"
#include "books/reporting/reportrun.h"
#include "store/adminsettingsload.h"
#include "store/fileset.h"
#include "store/session.h"
#include "text/systemsettings.h"
#include "support.h"

int BenchBookVouchers();  // trialbalance_bench.cpp: --book-vouchers

namespace {

using namespace bench;

constexpr double kAllowanceMb = 256;

struct JournalBook : ReportBook {
  JournalBook() : ReportBook("reportmemory", BenchBookVouchers(), "journaltemplate.rtf") {}
};

// What the child reports.
struct ChildFigures {
  int pages = 0;
  std::size_t lines = 0;
  std::size_t textBytes = 0;
  double seconds = 0;
  double startMb = 0;             // the child's resident memory before the run
  double peakMb = 0;              // its peak since the exec (VmHWM)
  double maxRssMb = 0;            // its ru_maxrss from wait4
  unsigned long long digest = 0;  // of the report's text
};

// A memory figure of this process from /proc/self/status, in MB: "VmRSS:"
// its resident memory now, "VmHWM:" its peak since the exec.
double StatusMb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with(field)) return std::atof(line.c_str() + field.size()) / 1024.0;
  return 0;
}

// Runs this program again as the child on `dir`; nullopt when it failed.
std::optional<ChildFigures> RunChild(const std::string& dir) {
  int out[2];
  if (::pipe(out) != 0) std::abort();
  const pid_t pid = ::fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    char self[] = "/proc/self/exe";
    char flag[] = "--report-memory-child";
    std::string folder = dir;
    char* argv[] = {self, flag, folder.data(), nullptr};
    ::execv(self, argv);
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  ChildFigures f;
  unsigned long long bytes = 0, lines = 0;
  if (std::sscanf(text.c_str(), "%d %llu %llu %lf %lf %lf %llx", &f.pages, &lines, &bytes, &f.seconds, &f.startMb,
                  &f.peakMb, &f.digest) != 7)
    return std::nullopt;
  f.lines = static_cast<std::size_t>(lines);
  f.textBytes = static_cast<std::size_t>(bytes);
  f.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return f;
}

void BM_JournalReportPeakMemoryInAProcessOfItsOwn(benchmark::State& state) {
  JournalBook book;
  ChildFigures f;
  for (auto _ : state) {
    const std::optional<ChildFigures> run = RunChild(book.dir);
    if (!run) {
      state.SkipWithError("the child that builds the journal failed");
      return;
    }
    f = *run;
    state.SetIterationTime(f.seconds);
  }
  const double textMb = static_cast<double>(f.textBytes) / (1024.0 * 1024.0);
  const double over = f.peakMb - textMb;
  const bool within = over <= kAllowanceMb;
  state.counters["text_mb"] = textMb;
  state.counters["peak_mb"] = f.peakMb;
  state.counters["peak_less_text_mb"] = over;
  std::fprintf(stderr,
               "JournalReportMemory: %d vouchers, %d pages, %zu lines (digest %016llx); built in %.2f s; text %.1f MB, "
               "peak %.1f MB (%.1f MB at the start; ru_maxrss %.1f MB), peak - text %.1f MB (limit %.0f MB): %s\n",
               BenchBookVouchers(), f.pages, f.lines, f.digest, f.seconds, textMb, f.peakMb, f.startMb, f.maxRssMb,
               over, kAllowanceMb, Verdict(within));
  if (!within) state.SkipWithError("the journal report's peak is over its text plus 256 MB");
}
BENCHMARK(BM_JournalReportPeakMemoryInAProcessOfItsOwn)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The child: builds the journal on the book in `dir` and writes "pages
// lines text-bytes seconds start-MB peak-MB digest" to standard output; 0
// when built.
int ReportMemoryChild(const std::string& dir) {
  store::ResetFileSetState(dir + "/");
  text::SystemSettings.CurrentUser = "BENCH";
  LoadBookSettings();
  books::reporting::ReportRunRequest rq;
  rq.kind = '4';
  rq.settings = store::AdminSettings;
  rq.periodText = rq.settings.BookYearStart().substr(0, 4) + "-01/01";
  rq.journal = "*.*";
  rq.today = "20250101";
  const double start = StatusMb("VmRSS:");
  const Clock::time_point a = Clock::now();
  const books::reporting::ReportRunResult run = books::reporting::RunReport(rq);
  const double seconds = Seconds(a, Clock::now());
  if (!run.report) return 1;
  // The text's size and its 64-bit FNV-1a digest (the lines with CR LF
  // after each, as the view gets them), made without another copy.
  std::size_t bytes = 0;
  std::uint64_t digest = 1469598103934665603ull;
  const auto add = [&digest](std::string_view part) {
    for (const char c : part) digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  };
  for (const std::string_view line : run.report->output) {
    bytes += line.size();
    add(line);
    add("\r\n");
  }
  std::printf("%d %zu %zu %.3f %.1f %.1f %016llx\n", run.report->pages, run.report->output.size(), bytes, seconds,
              start, StatusMb("VmHWM:"), static_cast<unsigned long long>(digest));
  std::fflush(stdout);
  store::ResetFileSetState("");
  return 0;
}
