// The reader's paragraphs as one QTextDocument, built as the rich-text view
// built its document before it laid out paragraphs itself: the reference the
// view's and the printer's layout (qt/paragraphlayout.h) are held against.
#pragma once

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

#include "qt/paragraphlayout.h"
#include "ui/rtfreader.h"

namespace qttest {

// Replaces the content of `doc` by `paragraphs`: one block each, with no
// document margin, formats as the reader gives them, an empty block as high
// as its size.
inline void FillDocument(QTextDocument& doc, const std::vector<ui::RtfParagraph>& paragraphs) {
  doc.clear();
  doc.setDocumentMargin(0);
  doc.setUndoRedoEnabled(false);
  QTextCursor cur(&doc);
  cur.beginEditBlock();
  qtfront::ParagraphFormats formats(doc.defaultFont());
  bool first = true;
  for (const ui::RtfParagraph& p : paragraphs) {
    QTextBlockFormat block;
    const QTextOption option = formats.Option(p, false);
    block.setAlignment(option.alignment());
    block.setLeftMargin(qtfront::TwipsToPixels(p.leftIndent));
    block.setRightMargin(qtfront::TwipsToPixels(p.rightIndent));
    block.setTextIndent(qtfront::TwipsToPixels(p.firstIndent));
    block.setTopMargin(qtfront::TwipsToPixels(p.spaceBefore));
    block.setBottomMargin(qtfront::TwipsToPixels(p.spaceAfter));
    block.setTabPositions(option.tabs());
    block.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
    const QTextCharFormat blockChars = formats.EmptyChars(p);
    if (first) {
      cur.setBlockFormat(block);
      cur.setBlockCharFormat(blockChars);
    } else {
      cur.insertBlock(block, blockChars);
    }
    first = false;
    for (const ui::RtfRun& r : p.runs) {
      QString text = QString::fromUtf8(r.text.data(), static_cast<qsizetype>(r.text.size()));
      text.replace(QLatin1Char('\n'), QChar::LineSeparator);
      cur.insertText(text, formats.Chars(r.format));
    }
  }
  cur.endEditBlock();
}

}  // namespace qttest
