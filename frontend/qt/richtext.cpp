#include "qt/richtext.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <span>

#include "platform/cp1252.h"
#include "qt/paragraphview.h"
#include "qt/peers.h"
#include "qt/qtbackend.h"
#include "ui/longwork.h"
#include "ui/richedit.h"

namespace qtfront {

namespace {

class RichEditPeer : public Peer {
 public:
  RichEditPeer(FormWindow& w, ui::RichEdit& r, QWidget* parent) : Peer(w, r, new ParagraphView(parent)) {
    view()->selectionChanged = [this] {
      const bool all = view()->AllSelected();
      std::string text = all ? model().Document().PlainText() : view()->SelectedText().toStdString();
      User([this, &text, all] { model().UserSelect(text, all); });
    };
    view()->copyRequested = [this] {
      if (comp_) model().CopyToClipboard();
    };
  }

 protected:
  void SyncState() override {
    ui::RichEdit& m = model();
    view()->SetWordWrap(m.WordWrap());
    bool scroll = m.ScrollRequests() != scrolled_;
    if (m.DocumentRevision() != shown_) {
      shown_ = m.DocumentRevision();
      ShowDocument(m);
      scroll = true;
    }
    if (m.AllSelected() && !view()->AllSelected()) view()->SelectAll();
    if (scroll) {
      scrolled_ = m.ScrollRequests();
      view()->ScrollToParagraph(m.TopParagraph());
    }
  }

 private:
  // The view holds the model's paragraphs and estimates their heights (a
  // long document inside a long-work scope: the window repaints, input
  // waits, and the model hears how far it got); it lays out only what it
  // shows.
  void ShowDocument(ui::RichEdit& m) {
    ui::LongWork work;
    view()->SetParagraphs(&m.Document().paragraphs, [&m](int placed, int all) {
      m.FrontEndPlaced(placed, all);
      ui::LongWorkTick();
    });
  }

  // The view holds the model's paragraphs by address: they go with it.
  void ComponentDestroyed() override {
    view()->SetParagraphs(nullptr);
    Peer::ComponentDestroyed();
  }

  ParagraphView* view() const { return static_cast<ParagraphView*>(widget_); }
  ui::RichEdit& model() const { return static_cast<ui::RichEdit&>(*comp_); }
  int shown_ = -1;
  int scrolled_ = 0;
};

}  // namespace

std::unique_ptr<Peer> MakeRichTextPeer(FormWindow& w, ui::Component& c, QWidget* parent) {
  if (c.GetKind() == ui::Kind::RichEdit)
    return std::make_unique<RichEditPeer>(w, static_cast<ui::RichEdit&>(c), parent);
  return nullptr;
}

bool QtPrintService::Print(const ui::PrintJob& job) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(job.orientation == ui::PageOrientation::Landscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
  printer.setDocName(QString::fromStdString(platform::cp1252::ToUtf8(job.title)));
  ++jobs_;
  if (!outputFile.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(outputFile).arg(jobs_));
  } else {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    DialogCursor arrow;
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  // The job's margins are measured from the paper's edges, so that the
  // templates' tab stops (in twips from the left margin) fit the line.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const double dpi = printer.resolution();
  const double px = dpi / 1440.0;
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const QRectF box(job.marginLeft * px, job.marginTop * px, paper.width() - (job.marginLeft + job.marginRight) * px,
                   paper.height() - (job.marginTop + job.marginBottom) * px);
  const double toDevice = dpi / 96.0;  // logical pixels to device pixels
  ui::LongWork work;
  // Each page's paragraphs are laid out when it is printed, from the
  // document read before; nothing else is laid out.
  const std::vector<std::span<const ui::RtfParagraph>> pages = job.PageSpans();
  const int count = static_cast<int>(pages.size());
  ParagraphFormats formats{QFont()};
  const double width = box.width() / toDevice;
  for (int at = 0; at < count; ++at) {
    if (job.pageStarted) job.pageStarted(at + 1, count);
    ui::LongWorkTick();
    if (at > 0) printer.newPage();
    const LaidOutPage page = LayOutPage(pages[static_cast<std::size_t>(at)], formats, width);
    const double fit =
        std::min({1.0, width / page.width, page.height > 0 ? (box.height() / toDevice) / page.height : 1.0});
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(toDevice * fit, toDevice * fit);
    page.Draw(painter);
    painter.restore();
  }
  return painter.end();
}

void QtClipboardService::Set(const ui::ClipboardContent& content) {
  auto* data = new QMimeData;
  data->setText(QString::fromUtf8(content.text.data(), static_cast<qsizetype>(content.text.size())));
  if (!content.html.empty()) data->setHtml(QString::fromStdString(content.html));
  if (!content.rtf.empty()) {
    const QByteArray rtf(content.rtf.data(), static_cast<qsizetype>(content.rtf.size()));
    data->setData(QStringLiteral("text/rtf"), rtf);
    data->setData(QStringLiteral("application/rtf"), rtf);
  }
  QApplication::clipboard()->setMimeData(data);
}

}  // namespace qtfront
