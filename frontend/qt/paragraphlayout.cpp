#include "qt/paragraphlayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qtfront {

namespace {

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QTextCharFormat CharFormat(const ui::RtfCharFormat& f) {
  QTextCharFormat cf;
  if (!f.font.empty()) cf.setFontFamilies({FromUtf8(f.font)});
  cf.setFontPointSize(std::max(1, f.sizeHalfPoints) / 2.0);
  cf.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
  cf.setFontItalic(f.italic);
  cf.setFontUnderline(f.underline);
  cf.setFontStrikeOut(f.strike);
  if (f.color) cf.setForeground(QColor(f.color->r, f.color->g, f.color->b));
  if (f.background) cf.setBackground(QColor(f.background->r, f.background->g, f.background->b));
  return cf;
}

ui::RtfCharFormat EmptyFormat(const ui::RtfParagraph& p) {
  ui::RtfCharFormat f;
  f.sizeHalfPoints = p.sizeHalfPoints;
  if (!p.runs.empty()) f.font = p.runs.front().format.font;
  return f;
}

bool IsEmpty(const ui::RtfParagraph& p) {
  return std::all_of(p.runs.begin(), p.runs.end(), [](const ui::RtfRun& r) { return r.text.empty(); });
}

}  // namespace

ParagraphFormats::ParagraphFormats(QFont base) : base_(std::move(base)) { chars_.reserve(kKept); }

ParagraphFormats::Entry& ParagraphFormats::Find(const ui::RtfCharFormat& f) {
  for (Entry& e : chars_)
    if (e.format == f) return e;
  // A report has a handful of formats; a long text with many is served
  // all the same, the oldest entry making room.
  Entry fresh{f, CharFormat(f), QFont(), -1};
  fresh.qt.setFont(fresh.qt.font().resolve(base_));
  fresh.font = fresh.qt.font();
  if (chars_.size() < kKept) {
    chars_.push_back(std::move(fresh));
    return chars_.back();
  }
  Entry& e = chars_[next_];
  next_ = (next_ + 1) % kKept;
  e = std::move(fresh);
  return e;
}

const QTextCharFormat& ParagraphFormats::Chars(const ui::RtfCharFormat& f) { return Find(f).qt; }

const QFont& ParagraphFormats::Font(const ui::RtfCharFormat& f) { return Find(f).font; }

const QTextCharFormat& ParagraphFormats::EmptyChars(const ui::RtfParagraph& p) { return Find(EmptyFormat(p)).qt; }

double ParagraphFormats::LineHeight(const ui::RtfCharFormat& f) {
  Entry& e = Find(f);
  if (e.lineHeight < 0) {
    const QFontMetricsF m(e.qt.font());
    e.lineHeight = std::ceil(m.ascent() + m.descent()) + std::max(0.0, m.leading());
  }
  return e.lineHeight;
}

QTextOption ParagraphFormats::Option(const ui::RtfParagraph& p, bool wrap) const {
  QTextOption o;
  switch (p.align) {
    case ui::RtfAlign::Left:
      o.setAlignment(Qt::AlignLeft);
      break;
    case ui::RtfAlign::Center:
      o.setAlignment(Qt::AlignHCenter);
      break;
    case ui::RtfAlign::Right:
      o.setAlignment(Qt::AlignRight);
      break;
    case ui::RtfAlign::Justify:
      o.setAlignment(Qt::AlignJustify);
      break;
  }
  o.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  QList<QTextOption::Tab> tabs;
  for (const ui::RtfTabStop& t : p.tabs) {
    QTextOption::TabType type = QTextOption::LeftTab;
    QChar delimiter;
    if (t.kind == ui::RtfTabStop::Right) type = QTextOption::RightTab;
    if (t.kind == ui::RtfTabStop::Center) type = QTextOption::CenterTab;
    if (t.kind == ui::RtfTabStop::Decimal) {
      type = QTextOption::DelimiterTab;
      delimiter = QLatin1Char('.');
    }
    tabs.append(QTextOption::Tab(TwipsToPixels(t.position), type, delimiter));
  }
  o.setTabs(tabs);
  return o;
}

double SpaceAbove(const ui::RtfParagraph* previous, const ui::RtfParagraph& p) {
  if (!previous) return 0;
  return TwipsToPixels(std::max(previous->spaceAfter, p.spaceBefore));
}

double EstimatedHeight(const ui::RtfParagraph& p, ParagraphFormats& formats) {
  if (IsEmpty(p)) return formats.LineHeight(EmptyFormat(p));
  double line = 0;
  int lines = 1;
  for (const ui::RtfRun& r : p.runs) {
    if (r.text.empty()) continue;
    line = std::max(line, formats.LineHeight(r.format));
    lines += static_cast<int>(std::count(r.text.begin(), r.text.end(), '\n'));
  }
  return line * lines;
}

double EstimatedWidth(const ui::RtfParagraph& p) {
  int last = 0;
  for (const ui::RtfTabStop& t : p.tabs) last = std::max(last, t.position);
  return TwipsToPixels(p.leftIndent + std::max(0, p.firstIndent) + last + p.rightIndent);
}

QString ParagraphText(const ui::RtfParagraph& p) {
  QString text;
  for (const ui::RtfRun& r : p.runs) text += FromUtf8(r.text);
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return text;
}

LaidOutParagraph LayOutParagraph(const ui::RtfParagraph& p, ParagraphFormats& formats, double width, bool wrap) {
  LaidOutParagraph out;
  out.layout = std::make_unique<QTextLayout>();
  QTextLayout& layout = *out.layout;
  // One format for the whole text (every line of a report) is the layout's
  // font, which lays out and draws the same as a format and costs less.
  // Colours come only with formats.
  const ui::RtfCharFormat* only = nullptr;
  bool one = true;
  for (const ui::RtfRun& r : p.runs) {
    if (r.text.empty()) continue;
    if (!only)
      only = &r.format;
    else if (!(r.format == *only))
      one = false;
  }
  one = one && only && !only->color && !only->background;
  QString text;
  QList<QTextLayout::FormatRange> ranges;
  for (const ui::RtfRun& r : p.runs) {
    if (r.text.empty()) continue;
    const int start = static_cast<int>(text.size());
    text += FromUtf8(r.text);
    if (!one) ranges.append({start, static_cast<int>(text.size()) - start, formats.Chars(r.format)});
  }
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  if (!only) {
    layout.setFont(formats.EmptyChars(p).font());
  } else if (one) {
    layout.setFont(formats.Font(*only));
  } else {
    layout.setFont(formats.Base());
    layout.setFormats(ranges);
  }
  layout.setText(text);
  layout.setTextOption(formats.Option(p, wrap));
  layout.setCacheEnabled(true);
  const double left = TwipsToPixels(p.leftIndent);
  const double right = TwipsToPixels(p.rightIndent);
  double y = 0;
  bool first = true;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLeadingIncluded(true);
    const double x = left + (first ? TwipsToPixels(p.firstIndent) : 0.0);
    first = false;
    line.setLineWidth(std::max(0.0, width - x - right));
    line.setPosition(QPointF(x, y));
    y += line.height();
    out.width = std::max(out.width, x + line.naturalTextWidth() + right);
  }
  layout.endLayout();
  out.height = y;
  return out;
}

LaidOutPage LayOutPage(std::span<const ui::RtfParagraph> page, ParagraphFormats& formats, double width) {
  LaidOutPage out;
  out.width = width;
  out.paragraphs.reserve(page.size());
  out.tops.reserve(page.size());
  const ui::RtfParagraph* previous = nullptr;
  for (const ui::RtfParagraph& p : page) {
    out.height += SpaceAbove(previous, p);
    previous = &p;
    out.paragraphs.push_back(LayOutParagraph(p, formats, width, false));
    out.tops.push_back(out.height);
    out.height += out.paragraphs.back().height;
    out.width = std::max(out.width, out.paragraphs.back().width);
  }
  return out;
}

void LaidOutPage::Draw(QPainter& painter) const {
  for (std::size_t i = 0; i < paragraphs.size(); ++i) paragraphs[i].layout->draw(&painter, QPointF(0, tops[i]));
}

}  // namespace qtfront
