// The journal report of a large book: built without a window (RunReport),
// then generated in the report form as the desktop program shows it (the
// TRapport1 form with the Qt backend, on the offscreen platform: Generate
// builds the report, the view reads it and estimates its paragraphs, the
// first page is painted and the view scrolls), and printed to a PDF from the
// paragraphs the view read, in the same run.
//
// The generated book (bench::GenerateBook, 200,000 vouchers, about 600,000
// lines; `--book-vouchers` gives another size) gives a journal of about 8,000
// pages: all journals, the book year's one period. Limits: the form's whole
// way from Generate to the first page painted stays within 3 times the
// report built without a window; the print of every page stays within 40
// times it. The peak memory of this process, window and print included, is
// printed after each run; the bound on the report built without a window is
// measured in a process of its own (reportmemory_bench.cpp).
#ifdef OMBRELO_BENCH_QT

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QScrollBar>
#include <QWidget>
#include <cstdio>
#include <string>

#include "books/reporting/reportbuild.h"
#include "books/reporting/reportrun.h"
#include "books/reporting/reporttemplate.h"
#include "qt/paragraphview.h"
#include "qt/qtbackend.h"
#include "qt/richtext.h"
#include "reports/Rapport1unit.h"
#include "store/adminsettingsload.h"
#include "store/session.h"
#include "support.h"
#include "ui/application.h"
#include "ui/printing.h"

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

struct JournalBook : ReportBook {
  JournalBook() : ReportBook("reportview", BenchBookVouchers(), "journaltemplate.rtf") {
    Use();
    LoadBookSettings();
  }
};

std::string JournalPeriod() { return store::AdminSettings.BookYearStart().substr(0, 4) + "-01/01"; }

books::reporting::ReportRunRequest JournalRequest() {
  books::reporting::ReportRunRequest rq;
  rq.kind = '4';
  rq.settings = store::AdminSettings;
  rq.periodText = JournalPeriod();
  rq.journal = "*.*";
  rq.today = "20250101";
  return rq;
}

// Notes the first paint of the view once it holds the report.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(const qtfront::ParagraphView& view) : view_(view) {}
  bool painted = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && view_.ParagraphCount() > 0) painted = true;
    return false;
  }

 private:
  const qtfront::ParagraphView& view_;
};

void BM_JournalReportHeadlessAndInTheView(benchmark::State& state) {
  QApplication& app = App();
  JournalBook book;
  const books::reporting::ReportRunRequest rq = JournalRequest();
  std::vector<double> ratios;
  double headless = 0, view = 0, print = 0;
  int pages = 0, paragraphs = 0;
  std::string printed;
  for (auto _ : state) {
    const Clock::time_point a = Clock::now();
    books::reporting::ReportRunResult run = books::reporting::RunReport(rq);
    headless = Seconds(a, Clock::now());
    if (!run.report) {
      state.SkipWithError(("the journal was refused: " + run.error).c_str());
      return;
    }
    pages = run.report->pages;
    run = {};
    const double peak = PeakMegabytes();

    // The report form in its window, the journal of all journals in the
    // book year's period chosen.
    qtfront::QtBackend qt;
    reports::ReportAdminSettings = store::AdminSettings;
    reports::TRapport1 form;
    form.FormActivate();
    form.ComboBox4.SetItemIndex(3);
    form.ComboBox4Select();
    form.ComboBox1.SetText(JournalPeriod());
    form.ComboBox2.SetText("*.*");
    qtfront::RenderForm(form);
    QWidget* window = qtfront::FindWidget(form, form.Name());
    window->show();
    app.processEvents();
    auto* shown = qobject_cast<qtfront::ParagraphView*>(qtfront::FindWidget(form, "RichEdit1"));
    if (!shown) {
      state.SkipWithError("the report form has no paragraph view");
      return;
    }
    FirstPaint watch(*shown);
    shown->viewport()->installEventFilter(&watch);
    // Generate, up to the first page painted (the end of the long work
    // paints the window, so it may come before the click returns).
    const Clock::time_point b = Clock::now();
    form.Button1.UserClick();
    const Clock::time_point b1 = Clock::now();
    while (!watch.painted && Seconds(b1, Clock::now()) < 60) app.processEvents();
    view = Seconds(b, Clock::now());
    shown->viewport()->removeEventFilter(&watch);
    paragraphs = shown->ParagraphCount();
    const bool scrollable = watch.painted && shown->verticalScrollBar()->maximum() > 0 &&
                            paragraphs == static_cast<int>(form.RichEdit1.Document().paragraphs.size());
    if (!scrollable) {
      state.SkipWithError("the journal did not show in the view");
      return;
    }
    ratios.push_back(view / headless);
    std::fprintf(stderr, "JournalReportView: generate %.2f s, first paint %.2f s later\n", Seconds(b, b1),
                 Seconds(b1, Clock::now()));

    // Print to PDF from the paragraphs the view read.
    qtfront::QtPrintService printer;
    printer.outputFile = book.dir + "/journal-%1.pdf";
    ui::SetPrintService(&printer);
    const Clock::time_point c = Clock::now();
    form.Button2.UserClick();
    print = Seconds(c, Clock::now());
    ui::SetPrintService(nullptr);
    printed = form.StatusBar1.PanelText(0);
    state.SetIterationTime(view);
    std::fprintf(stderr,
                 "JournalReport: %d pages, %d paragraphs; headless %.2f s (peak %.0f MB), view %.2f s, "
                 "print %.2f s (status bar: \"%s\"); peak now %.0f MB\n",
                 pages, paragraphs, headless, peak, view, print, printed.c_str(), PeakMegabytes());
    window->close();
  }
  const double median = Median(ratios);
  const bool viewWithin = median <= 3.0;
  const bool printWithin = print <= 40.0 * headless;
  const std::string lastPage = "Page " + std::to_string(pages) + " of " + std::to_string(pages);
  state.counters["headless_s"] = headless;
  state.counters["view_s"] = view;
  state.counters["print_s"] = print;
  state.counters["ratio"] = median;
  state.counters["print_ratio"] = print / headless;
  state.counters["peak_mb"] = PeakMegabytes();
  std::fprintf(stderr, "JournalReport: view %.2f headless (limit 3): %s; print %.1f headless (limit 40): %s\n", median,
               Verdict(viewWithin), print / headless, Verdict(printWithin));
  if (!viewWithin)
    state.SkipWithError("the report view is over 3 headless builds");
  else if (!printWithin)
    state.SkipWithError("the print is over 40 headless builds");
  else if (printed != lastPage)
    state.SkipWithError(("the print ended on \"" + printed + "\", not \"" + lastPage + "\"").c_str());
}
BENCHMARK(BM_JournalReportHeadlessAndInTheView)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
