// One paragraph of the program's RTF reader (ui/rtfreader.h) laid out with
// Qt, line by line, as a QTextDocument lays out its block, but alone: the
// report view and the printer lay out only the paragraphs they draw.
//
// The rules are a QTextDocument's with no document margin (what the view
// showed before it laid out paragraphs itself): the space between two
// paragraphs is the larger of the first one's space after and the second
// one's space before; the first paragraph's space before and the last one's
// space after count for nothing. A line is as high as its tallest font
// (ascent and descent rounded up, leading included). Indents, spacing and tab
// stops come in twips and are drawn in logical pixels (96 per inch); tab
// stops count from the line's start (the left indent). An empty paragraph is
// one line of its size in the font of its first run. Without wrapping a line
// runs on past the width it is given; alignment (right, centre, justify) is
// taken within that width.
//
// An estimate of a paragraph's height needs no layout: its lines (one more
// than its line breaks) times its tallest font's line. It is exact for a
// paragraph of one font size that does not wrap, which is every line of a
// report.
#pragma once

#include <QFont>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>

class QPainter;
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/rtfreader.h"

namespace qtfront {

// Twips as logical pixels.
inline double TwipsToPixels(int twips) { return twips * 96.0 / 1440.0; }

// The Qt formats and font heights of paragraphs: a report repeats a few
// formats over hundreds of thousands of paragraphs, and making a
// QTextCharFormat or measuring a font costs more than placing its text.
// Fonts are resolved against `base` (the view's font).
class ParagraphFormats {
 public:
  explicit ParagraphFormats(QFont base);
  const QFont& Base() const { return base_; }
  const QTextCharFormat& Chars(const ui::RtfCharFormat& f);
  // The font of `f` alone (resolved against the base).
  const QFont& Font(const ui::RtfCharFormat& f);
  // The format of an empty paragraph: its size in its first run's font.
  const QTextCharFormat& EmptyChars(const ui::RtfParagraph& p);
  // A line of `f` alone, in logical pixels.
  double LineHeight(const ui::RtfCharFormat& f);
  // Alignment and tab stops, wrapping at word boundaries or not at all.
  QTextOption Option(const ui::RtfParagraph& p, bool wrap) const;

 private:
  struct Entry {
    ui::RtfCharFormat format;
    QTextCharFormat qt;
    QFont font;
    double lineHeight = -1;
  };
  static constexpr std::size_t kKept = 32;
  Entry& Find(const ui::RtfCharFormat& f);
  QFont base_;
  std::vector<Entry> chars_;
  std::size_t next_ = 0;  // the entry replaced when the cache is full
};

// The space above paragraph `p` when `previous` comes before it (null: `p`
// is the first).
double SpaceAbove(const ui::RtfParagraph* previous, const ui::RtfParagraph& p);

// The height of a paragraph's lines, estimated without a layout.
double EstimatedHeight(const ui::RtfParagraph& p, ParagraphFormats& formats);
// The width a paragraph asks for at least without a layout: its indent and
// its last tab stop.
double EstimatedWidth(const ui::RtfParagraph& p);

// The paragraph's text as laid out: runs joined, each "\n" a line separator.
QString ParagraphText(const ui::RtfParagraph& p);

struct LaidOutParagraph {
  std::unique_ptr<QTextLayout> layout;  // lines placed from the paragraph's top, x from 0
  double height = 0;                    // of the lines
  double width = 0;                     // the right end of the widest line, right indent included
};

// Lays out `p` in `width` logical pixels.
LaidOutParagraph LayOutParagraph(const ui::RtfParagraph& p, ParagraphFormats& formats, double width, bool wrap);

// A printed page: its paragraphs laid out one below the other in `width`
// without wrapping, from the page's top.
struct LaidOutPage {
  std::vector<LaidOutParagraph> paragraphs;
  std::vector<double> tops;  // of each paragraph's first line
  double width = 0;          // the width given, or the widest line's when wider
  double height = 0;
  void Draw(QPainter& painter) const;
};
LaidOutPage LayOutPage(std::span<const ui::RtfParagraph> page, ParagraphFormats& formats, double width);

}  // namespace qtfront
