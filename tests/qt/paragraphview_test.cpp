// The view that lays out only the paragraphs it shows (qt/paragraphview.h),
// on the real widget, offscreen: its lines stand where a QTextDocument of
// the same paragraphs puts them, it scrolls by keys, wheel and scroll bar,
// a corrected height keeps the top paragraph on screen, it selects and
// copies through the model, and the printer prints from the paragraphs read,
// one sheet per page.
#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>
#include <functional>
#include <string>
#include <vector>

#include "documentof.h"
#include "qt/paragraphlayout.h"
#include "qt/paragraphview.h"
#include "qt/richtext.h"
#include "qtfixture.h"
#include "ui/clipboard.h"
#include "ui/printing.h"
#include "ui/richedit.h"
#include "ui/rtfreader.h"

namespace qttest {
namespace {

// What a report and a help text use: fonts and sizes, bold, colours,
// tab stops of every kind, indents, spacing, alignment, line breaks, an
// empty paragraph of a large size, a page marker.
const char* const kSample =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red200\\green0\\blue0;}"
    "\\pard\\qc\\fs32\\b Journal 2024\\b0\\par"
    "\\pard\\fs20\\sb120\\sa60\\tx1500\\tqr\\tx4000\\tqdec\\tx5500\\tqc\\tx7000 1000\\tab Bank\\tab "
    "1,200.00\\tab 15.5\\tab mid\\par"
    "\\pard\\fs20\\sb40\\tx1500\\tqr\\tx4000\\tqdec\\tx5500 1010\\tab {\\cf1 Cash}\\tab 35.00\\tab 1234.567\\par"
    "\\pard\\li400\\fi-200\\ri300\\fs20 indented {\\f1 mono} text\\line second line {\\fs28 big}\\par"
    "\\pard\\fs36\\par"
    "\\pard\\qr\\fs20 right aligned\\par"
    "\\pard\\sa200\\qc\\fs18 .   .  . . . ...new page 1 ... . . .  .   .\\par"
    "\\pard\\qj\\fs20 justified words that run on and on and on so that with word wrap they take more than "
    "one line of the view, and then some more words to be sure of it\\par"
    "\\pard\\fs20 last\\par}";

// A standalone view of `rtf`'s paragraphs at a given size.
struct ShownView {
  ui::RtfDocument doc;
  qtfront::ParagraphView view;
  ShownView(const std::string& rtf, QSize size) : doc(ui::ReadRtf(rtf)) {
    view.resize(size);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.SetParagraphs(&doc.paragraphs);
    view.viewport()->repaint();
  }
  int Last() const { return view.ParagraphCount() - 1; }
};

class ParagraphViewQt : public QtFrontTest {};

TEST_F(ParagraphViewQt, LinesStandWhereTheDocumentOfTheSameParagraphsPutsThem) {
  for (const bool wrap : {false, true}) {
    SCOPED_TRACE(wrap ? "word wrap" : "no wrap");
    ShownView shown(kSample, QSize(420, 300));
    qtfront::ParagraphView& view = shown.view;
    view.SetWordWrap(wrap);
    QTextDocument doc;
    doc.setDefaultFont(view.font());
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    doc.setDefaultTextOption(option);
    FillDocument(doc, shown.doc.paragraphs);
    doc.setTextWidth(view.viewport()->width());
    ASSERT_EQ(view.ParagraphCount(), doc.blockCount());
    for (int i = 0; i < view.ParagraphCount(); ++i) view.Layout(i);
    for (int i = 0; i < view.ParagraphCount(); ++i) {
      SCOPED_TRACE("paragraph " + std::to_string(i));
      const QTextBlock block = doc.findBlockByNumber(i);
      EXPECT_NEAR(view.ParagraphTop(i), doc.documentLayout()->blockBoundingRect(block).top(), 0.01);
      EXPECT_TRUE(view.HeightKnown(i));
      const QTextLayout& mine = view.Layout(i);
      const QTextLayout& theirs = *block.layout();
      ASSERT_EQ(mine.text(), block.text());
      ASSERT_EQ(mine.lineCount(), theirs.lineCount());
      for (int l = 0; l < mine.lineCount(); ++l) {
        const QTextLine a = mine.lineAt(l);
        const QTextLine b = theirs.lineAt(l);
        EXPECT_NEAR(a.y(), b.y(), 0.01) << "line " << l;
        EXPECT_NEAR(a.height(), b.height(), 0.01) << "line " << l;
        EXPECT_EQ(a.textStart(), b.textStart()) << "line " << l;
        // Every character's place: fonts, tab stops, indents, alignment.
        for (int at = a.textStart(); at <= a.textStart() + a.textLength(); ++at)
          EXPECT_NEAR(a.cursorToX(at), b.cursorToX(at), 0.01) << "line " << l << " at " << at;
      }
    }
    EXPECT_NEAR(view.TextHeight(), doc.size().height(), 0.01);
  }
}

std::string Lines(int count) {
  std::string rtf = "{\\rtf1\\ansi\\fs20 ";
  for (int i = 0; i < count; ++i) rtf += "Line " + std::to_string(i) + "\\tab amount\\par ";
  return rtf + "}";
}

TEST_F(ParagraphViewQt, ItScrollsByKeysAsAReadOnlyTextDoes) {
  ShownView shown(Lines(300), QSize(400, 200));
  qtfront::ParagraphView& view = shown.view;
  view.setFocus();
  QScrollBar* bar = view.verticalScrollBar();
  const int page = bar->pageStep();
  ASSERT_GT(page, 0);
  ASSERT_GT(bar->maximum(), 10 * page);
  // The first paragraph shown whole: where a page key puts the caret from
  // the top line.
  auto firstWhole = [&] {
    const int top = view.TopParagraph();
    return view.ParagraphTop(top) < bar->value() ? top + 1 : top;
  };
  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<int()> value;      // the scroll bar's value after the key
    std::function<int()> paragraph;  // the caret's paragraph after it
  };
  const Case cases[] = {
      {"PageDown", Qt::Key_PageDown, {}, [&] { return page; }, firstWhole},
      {"PageDown again", Qt::Key_PageDown, {}, [&] { return 2 * page; }, firstWhole},
      {"PageUp", Qt::Key_PageUp, {}, [&] { return page; }, firstWhole},
      {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, [&] { return bar->maximum(); }, [&] { return shown.Last(); }},
      {"Up at the end", Qt::Key_Up, {}, [&] { return bar->maximum(); }, [&] { return shown.Last() - 1; }},
      {"PageDown at the end", Qt::Key_PageDown, {}, [&] { return bar->maximum(); }, [&] { return shown.Last(); }},
      {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, [] { return 0; }, [] { return 0; }},
      {"Down", Qt::Key_Down, {}, [] { return 0; }, [] { return 1; }},
      {"Space", Qt::Key_Space, {}, [&] { return page; }, [&] { return view.PositionAt(QPoint(4, 20)).paragraph; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTest::keyClick(&view, c.key, c.modifiers);
    view.viewport()->repaint();
    EXPECT_EQ(bar->value(), c.value());
    EXPECT_EQ(view.Caret().paragraph, c.paragraph());
    // The caret's line shows whole.
    const double top = view.ParagraphTop(view.Caret().paragraph) - bar->value();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + view.Layout(view.Caret().paragraph).lineAt(0).height(), view.viewport()->height());
  }
  // At the end the last paragraph shows whole.
  QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
  view.viewport()->repaint();
  EXPECT_LE(view.TextHeight() - bar->value(), view.viewport()->height());
  EXPECT_GT(view.ParagraphTop(shown.Last()) - bar->value(), 0);
}

TEST_F(ParagraphViewQt, TheWheelAndTheScrollBarMoveTheText) {
  ShownView shown(Lines(300), QSize(400, 200));
  qtfront::ParagraphView& view = shown.view;
  QScrollBar* bar = view.verticalScrollBar();
  const QPoint middle = view.viewport()->rect().center();
  QWheelEvent down(middle, view.viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &down);
  EXPECT_EQ(bar->value(), QApplication::wheelScrollLines() * bar->singleStep());
  bar->setValue(static_cast<int>(view.ParagraphTop(120)));
  view.viewport()->repaint();
  EXPECT_EQ(view.TopParagraph(), 120);
  EXPECT_EQ(view.PositionAt(QPoint(4, 4)).paragraph, 120);
}

// Paragraphs of two sizes with a line break: the estimate (two lines of the
// larger size) is too high until the paragraph is laid out.
std::string MixedLines(int count) {
  std::string rtf = "{\\rtf1\\ansi ";
  for (int i = 0; i < count; ++i) rtf += "\\fs20 small " + std::to_string(i) + "\\line {\\fs40 big}\\par ";
  return rtf + "}";
}

TEST_F(ParagraphViewQt, AHeightCorrectedAboveTheTopKeepsTheTopParagraphInPlace) {
  ShownView shown(MixedLines(300), QSize(400, 200));
  qtfront::ParagraphView& view = shown.view;
  view.ScrollToParagraph(200);
  view.viewport()->repaint();
  ASSERT_EQ(view.TopParagraph(), 200);
  EXPECT_TRUE(view.HeightKnown(200)) << "laid out when shown";
  ASSERT_FALSE(view.HeightKnown(150));
  const double onScreen = view.ParagraphTop(200) - view.verticalScrollBar()->value();
  const double estimated = view.ParagraphTop(151) - view.ParagraphTop(150);
  view.Layout(150);
  EXPECT_TRUE(view.HeightKnown(150));
  EXPECT_LT(view.ParagraphTop(151) - view.ParagraphTop(150), estimated) << "the estimate was corrected";
  EXPECT_EQ(view.TopParagraph(), 200);
  EXPECT_NEAR(view.ParagraphTop(200) - view.verticalScrollBar()->value(), onScreen, 1.0);
  // Scrolling up lays out the paragraphs that come into view; the one at
  // the top stays where it was.
  view.setFocus();
  for (int i = 0; i < 3; ++i) QTest::keyClick(&view, Qt::Key_Up);
  view.viewport()->repaint();
  EXPECT_TRUE(view.HeightKnown(199));
  EXPECT_EQ(view.Caret().paragraph, 198);
  EXPECT_EQ(view.PositionAt(QPoint(4, 1)).paragraph, 198);
}

TEST_F(ParagraphViewQt, TheEstimateOfOneSizeLinesIsExact) {
  ShownView shown(Lines(300), QSize(400, 200));
  qtfront::ParagraphView& view = shown.view;
  const double estimated = view.TextHeight();
  for (int i = 0; i < view.ParagraphCount(); ++i) view.Layout(i);
  EXPECT_DOUBLE_EQ(view.TextHeight(), estimated) << "the scroll bar is right from the start";
}

TEST_F(ParagraphViewQt, TheUserSelectsByMouseAndKeysAndCopiesThroughTheModel) {
  ViewForm form;
  const std::string rtf = "{\\rtf1\\ansi\\fs20 alpha beta\\par gamma delta\\par epsilon\\par}";
  form.RichEdit1.LoadRtf(rtf);
  ShowWindow(form);
  auto* view = WidgetOf<qtfront::ParagraphView>(form, "RichEdit1");
  ASSERT_NE(view, nullptr);
  view->viewport()->repaint();
  auto at = [&](int paragraph, int offset) {
    const QTextLine line = view->Layout(paragraph).lineAt(0);
    const int y = static_cast<int>(view->ParagraphTop(paragraph) + line.height() / 2);
    return QPoint(static_cast<int>(line.cursorToX(offset)) + 1, y);
  };
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at(0, 6));
  QTest::mouseMove(view->viewport(), at(1, 5));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at(1, 5));
  EXPECT_EQ(form.RichEdit1.SelectedText(), "beta\ngamma");
  EXPECT_FALSE(form.RichEdit1.AllSelected());
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  ASSERT_FALSE(ui::HeadlessClipboard().copied.empty());
  EXPECT_EQ(ui::HeadlessClipboard().copied.back().text, "beta\ngamma");
  EXPECT_TRUE(ui::HeadlessClipboard().copied.back().rtf.empty());

  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
  const int below = view->Layout(2).lineAt(0).xToCursor(view->Layout(1).lineAt(0).cursorToX(5));
  EXPECT_EQ(form.RichEdit1.SelectedText(), "beta\ngamma delta\n" + std::string("epsilon").substr(0, below));
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at(1, 8));
  EXPECT_EQ(form.RichEdit1.SelectedText(), "delta");
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(form.RichEdit1.AllSelected());
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ui::HeadlessClipboard().copied.back().rtf, rtf) << "all of it: with the RTF it came from";
  // A click drops the selection.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(2, 2));
  EXPECT_EQ(form.RichEdit1.SelectedText(), "");
}

// A printed page is drawn from its paragraphs as the document of the same
// paragraphs drew it, pixel for pixel.
TEST_F(ParagraphViewQt, APageDrawsAsTheDocumentOfItsParagraphsDrew) {
  const ui::RtfDocument read = ui::ReadRtf(kSample);
  const double width = 640;
  auto picture = [](const std::function<void(QPainter&)>& draw) {
    QImage image(700, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1.5, 1.5);  // as a printer's resolution scales a page
    draw(painter);
    return image;
  };
  qtfront::ParagraphFormats formats{QFont()};
  const qtfront::LaidOutPage page = qtfront::LayOutPage(read.paragraphs, formats, width);
  QTextDocument doc;
  QTextOption noWrap;
  noWrap.setWrapMode(QTextOption::NoWrap);
  doc.setDefaultTextOption(noWrap);
  FillDocument(doc, read.paragraphs);
  doc.setTextWidth(width);
  EXPECT_NEAR(page.height, doc.size().height(), 0.01);
  EXPECT_NEAR(page.width, std::max(width, doc.idealWidth()), 0.01);
  const QImage mine = picture([&](QPainter& p) { page.Draw(p); });
  const QImage theirs = picture([&](QPainter& p) { doc.drawContents(&p); });
  EXPECT_TRUE(mine == theirs) << "the page looks as the document did";
}

// The pages of the printed PDF.
int PdfPages(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = file.readAll();
  return static_cast<int>(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

TEST_F(ParagraphViewQt, ThePrinterPrintsEachPageOfTheParagraphsOnOneSheet) {
  struct Case {
    const char* what;
    std::string rtf;
    int pages;
  };
  std::string tall = "{\\rtf1\\ansi\\fs20 ";
  for (int i = 0; i < 200; ++i) tall += "Line " + std::to_string(i) + "\\par ";
  tall += "}";
  const Case cases[] = {
      {"one page", "{\\rtf1 one\\par two\\par}", 1},
      {"markers and a page break",
       "{\\rtf1 a\\par .   .  . . . ...new page 1 ... . . .  .   .\\par b\\par\\page c\\par"
       " .   .  . . . ...new page 2 ... . . .  .   .\\par d\\par}",
       4},
      {"a page taller than the sheet, scaled down", tall, 1},
  };
  QTemporaryDir temp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qtfront::QtPrintService printer;
    printer.outputFile = temp.path().toStdString() + "/print%1.pdf";
    ui::PrintJob job;
    const ui::RtfDocument doc = ui::ReadRtf(c.rtf);
    job.shown = &doc;
    std::vector<std::pair<int, int>> started;
    job.pageStarted = [&](int page, int pages) { started.emplace_back(page, pages); };
    ASSERT_TRUE(printer.Print(job));
    ASSERT_EQ(started.size(), static_cast<std::size_t>(c.pages));
    for (int i = 0; i < c.pages; ++i) EXPECT_EQ(started[static_cast<std::size_t>(i)], std::make_pair(i + 1, c.pages));
    EXPECT_EQ(PdfPages(temp.path() + "/print1.pdf"), c.pages);
  }
}

}  // namespace
}  // namespace qttest
