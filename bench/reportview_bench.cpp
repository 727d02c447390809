// The journal report of a large book: built without a window (RunReport),
// then shown as the report view shows it (read, filled apart, handed to a
// text view that paints its first page), and printed to a PDF from the
// document shown, in the same run.
//
// The generated book (bench::GenerateBook, 200,000 vouchers, about 600,000
// lines) gives a journal of about 8,000 pages. Limits: the view's whole way
// from Generate to the first page painted stays within 3 times the report
// built without a window; the print of every page stays within 40 times it.
// The peak memory of the process is printed after each run (for the
// 2,000,000-voucher book, `--book-vouchers 2000000`, the report built
// without a window peaks at its text plus at most 256 MB).
#ifdef OMBRELO_BENCH_QT

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "books/reporting/reportbuild.h"
#include "books/reporting/reportrun.h"
#include "books/reporting/reporttemplate.h"
#include "qt/richtext.h"
#include "store/adminsettingsload.h"
#include "store/session.h"
#include "support.h"
#include "ui/rtfreader.h"

int BenchBookVouchers();  // trialbalance_bench.cpp: --book-vouchers

namespace {

using namespace bench;

QApplication& App() {
  static int argc = 1;
  static char name[] = "ombrelo_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: at exit its devices would be torn down after the
  // platform they belong to, and the program would crash on leaving.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

struct JournalBook : DataFolder {
  JournalBook() : DataFolder("reportview") {
    GenerateBook(dir, BenchBookVouchers());
    std::ifstream in(std::string(OMBRELO_BENCH_REPORT_TEMPLATES) + "/journaltemplate.rtf", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    WriteSynced(dir + "/journaltemplate.rtf", bytes.data(), bytes.size());
    Use();
    if (!store::LoadAdminSettings().Ok()) throw std::runtime_error("the generated book's settings did not load");
  }
};

books::reporting::ReportRunRequest JournalRequest() {
  books::reporting::ReportRunRequest rq;
  rq.kind = '4';
  rq.settings = store::AdminSettings;
  rq.periodText = rq.settings.BookYearStart().substr(0, 4) + "-01/01";
  rq.journal = "*.*";
  rq.today = "20250101";
  return rq;
}

void BM_JournalReportHeadlessAndInTheView(benchmark::State& state) {
  QApplication& app = App();
  JournalBook book;
  const books::reporting::ReportRunRequest rq = JournalRequest();
  std::vector<double> ratios;
  double headless = 0, view = 0, print = 0;
  int pages = 0;
  std::size_t paragraphs = 0;
  for (auto _ : state) {
    const Clock::time_point a = Clock::now();
    books::reporting::ReportRunResult run = books::reporting::RunReport(rq);
    headless = Seconds(a, Clock::now());
    if (!run.report) {
      state.SkipWithError(("the journal was refused: " + run.error).c_str());
      return;
    }
    pages = run.report->pages;
    const double peak = PeakMegabytes();
    // The view's way: the report's RTF read, filled apart, handed to the
    // view, first page painted.
    const Clock::time_point b = Clock::now();
    const std::string rtf = books::reporting::ReportRtf(*run.report);
    const Clock::time_point bj = Clock::now();
    const ui::RtfDocument doc = ui::ReadRtf(rtf);
    const double join = Seconds(b, bj);
    paragraphs = doc.paragraphs.size();
    const Clock::time_point b0 = Clock::now();
    QTextEdit edit;
    edit.setReadOnly(true);
    edit.setLineWrapMode(QTextEdit::NoWrap);
    edit.resize(1000, 700);
    auto* filled = new QTextDocument(&edit);
    const Clock::time_point b1 = Clock::now();
    qtfront::FillDocument(*filled, doc.paragraphs, [&app](int) { app.processEvents(); });
    const Clock::time_point b2 = Clock::now();
    edit.setDocument(filled);
    const Clock::time_point b3 = Clock::now();
    std::fprintf(stderr, "JournalReportView: text %.2f s, read %.2f s, widget %.2f s, fill %.2f s, hand over %.2f s\n",
                 join, Seconds(bj, b0), Seconds(b0, b1), Seconds(b1, b2), Seconds(b2, b3));
    edit.show();
    edit.repaint();
    app.processEvents();
    view = Seconds(b, Clock::now()) + headless;
    ratios.push_back(view / headless);
    // Print to PDF from the document shown.
    qtfront::QtPrintService printer;
    printer.outputFile = book.dir + "/journal-%1.pdf";
    ui::PrintJob job;
    job.title = "Journal";
    job.shown = &doc;
    int counted = 0;
    job.pageStarted = [&counted](int, int) { ++counted; };
    const Clock::time_point c = Clock::now();
    printer.Print(job);
    print = Seconds(c, Clock::now());
    state.SetIterationTime(view);
    std::fprintf(stderr,
                 "JournalReport: %d pages, %zu paragraphs; headless %.2f s (peak %.0f MB), view %.2f s, "
                 "print %.2f s (%d pages counted); peak now %.0f MB\n",
                 pages, paragraphs, headless, peak, view, print, counted, PeakMegabytes());
  }
  const double median = Median(ratios);
  const bool viewWithin = median <= 3.0;
  const bool printWithin = print <= 40.0 * headless;
  state.counters["headless_s"] = headless;
  state.counters["view_s"] = view;
  state.counters["print_s"] = print;
  state.counters["ratio"] = median;
  state.counters["peak_mb"] = PeakMegabytes();
  std::fprintf(stderr, "JournalReport: view %.2f headless (limit 3): %s; print %.1f headless (limit 40): %s\n", median,
               Verdict(viewWithin), print / headless, Verdict(printWithin));
  if (!viewWithin)
    state.SkipWithError("the report view is over 3 headless builds");
  else if (!printWithin)
    state.SkipWithError("the print is over 40 headless builds");
}
BENCHMARK(BM_JournalReportHeadlessAndInTheView)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
