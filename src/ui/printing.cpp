#include "ui/printing.h"

#include "ui/clipboard.h"

namespace ui {

namespace {
PrintService* installedPrinter = nullptr;
ClipboardService* installedClipboard = nullptr;
}  // namespace

bool RecordingPrinter::Print(const PrintJob& job) {
  ++dialogsShown;
  bool go = true;
  if (!answers.empty()) {
    go = answers.front();
    answers.pop_front();
  }
  if (!go) return false;
  PrintJob kept = job;
  if (job.shown) kept.document = *job.shown;
  kept.shown = nullptr;
  kept.pageStarted = nullptr;
  if (job.pageStarted) {
    const int pages = static_cast<int>(kept.Pages().size());
    for (int page = 1; page <= pages; ++page) job.pageStarted(page, pages);
  }
  printed.push_back(std::move(kept));
  return true;
}

RecordingPrinter& HeadlessPrinter() {
  static RecordingPrinter printer;
  return printer;
}

PrintService& Printer() { return installedPrinter ? *installedPrinter : HeadlessPrinter(); }
void SetPrintService(PrintService* service) { installedPrinter = service; }

RecordingClipboard& HeadlessClipboard() {
  static RecordingClipboard clipboard;
  return clipboard;
}

ClipboardService& Clipboard() { return installedClipboard ? *installedClipboard : HeadlessClipboard(); }
void SetClipboardService(ClipboardService* service) { installedClipboard = service; }

void ResetPrintingState() {
  installedPrinter = nullptr;
  installedClipboard = nullptr;
  HeadlessPrinter() = RecordingPrinter{};
  HeadlessClipboard() = RecordingClipboard{};
}

}  // namespace ui
