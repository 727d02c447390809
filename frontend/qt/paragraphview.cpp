#include "qt/paragraphview.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace qtfront {

namespace {

// Layouts kept beyond this many are dropped when they are far from the view.
constexpr std::size_t kKeptLayouts = 2048;

QTextLine LineAtY(const QTextLayout& layout, double y) {
  const int count = layout.lineCount();
  for (int i = 0; i < count; ++i) {
    const QTextLine line = layout.lineAt(i);
    if (y < line.y() + line.height()) return line;
  }
  return layout.lineAt(count - 1);
}

}  // namespace

ParagraphView::ParagraphView(QWidget* parent)
    : QAbstractScrollArea(parent), formats_(std::make_unique<ParagraphFormats>(font())) {
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  viewport()->setCursor(Qt::IBeamCursor);
  // Read-only text: the mouse gives it the focus, Tab passes it by.
  setFocusPolicy(Qt::ClickFocus);
  verticalScrollBar()->setSingleStep(20);
  horizontalScrollBar()->setSingleStep(20);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (!scrolling_) target_ = -1;
  });
}

ParagraphView::~ParagraphView() = default;

void ParagraphView::SetParagraphs(const std::vector<ui::RtfParagraph>* paragraphs,
                                  const std::function<void(int placed, int all)>& placed) {
  paragraphs_ = paragraphs;
  laid_.clear();
  anchor_ = caret_ = {};
  notified_[0] = notified_[1] = {};
  caretX_ = -1;
  dragging_ = false;
  target_ = -1;
  Estimate(placed);
  UpdateScrollBars();
  ScrollQuietly(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
}

void ParagraphView::Estimate(const std::function<void(int, int)>& placed) {
  const std::size_t n = paragraphs_ ? paragraphs_->size() : 0;
  heights_.assign(n, 0.0);
  known_.assign(n, 0);
  widest_ = 0;
  const int all = static_cast<int>(n);
  // The owner hears of every hundredth part (at most each 4096
  // paragraphs), so that a progress bar moves for a short text as for a
  // long one.
  const std::size_t step = std::clamp<std::size_t>(n / 100, 1, 4096);
  const ui::RtfParagraph* previous = nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    const ui::RtfParagraph& p = (*paragraphs_)[i];
    heights_[i] = SpaceAbove(previous, p) + EstimatedHeight(p, *formats_);
    widest_ = std::max(widest_, EstimatedWidth(p));
    previous = &p;
    if (placed && (i + 1) % step == 0) placed(static_cast<int>(i + 1), all);
  }
  BuildSums();
  if (placed) placed(all, all);
}

void ParagraphView::BuildSums() {
  const std::size_t n = heights_.size();
  sums_.assign(n + 1, 0.0);
  for (std::size_t i = 1; i <= n; ++i) {
    sums_[i] += heights_[i - 1];
    const std::size_t up = i + (i & (~i + 1));
    if (up <= n) sums_[up] += sums_[i];
  }
}

void ParagraphView::AddHeight(int index, double delta) {
  heights_[static_cast<std::size_t>(index)] += delta;
  const std::size_t n = heights_.size();
  for (std::size_t i = static_cast<std::size_t>(index) + 1; i <= n; i += i & (~i + 1)) sums_[i] += delta;
}

double ParagraphView::SumBefore(int index) const {
  double s = 0;
  for (std::size_t i = static_cast<std::size_t>(std::max(0, index)); i > 0; i -= i & (~i + 1)) s += sums_[i];
  return s;
}

int ParagraphView::ParagraphAtY(double y) const {
  const std::size_t n = heights_.size();
  if (n == 0) return 0;
  std::size_t at = 0;
  std::size_t step = 1;
  while (step * 2 <= n) step *= 2;
  for (; step > 0; step /= 2) {
    if (at + step <= n && sums_[at + step] <= y) {
      at += step;
      y -= sums_[at];
    }
  }
  return static_cast<int>(std::min(at, n - 1));
}

double ParagraphView::SpaceAboveOf(int index) const {
  const auto i = static_cast<std::size_t>(index);
  return SpaceAbove(i > 0 ? &(*paragraphs_)[i - 1] : nullptr, (*paragraphs_)[i]);
}

double ParagraphView::ParagraphTop(int index) const { return SumBefore(index) + SpaceAboveOf(index); }

double ParagraphView::TextHeight() const { return SumBefore(ParagraphCount()); }

int ParagraphView::TopParagraph() const { return ParagraphAtY(verticalScrollBar()->value()); }

double ParagraphView::Width() const { return viewport()->width(); }

void ParagraphView::SetWordWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  laid_.clear();
  std::fill(known_.begin(), known_.end(), 0);
  UpdateScrollBars();
  viewport()->update();
}

LaidOutParagraph& ParagraphView::Laid(int index) {
  if (laidWidth_ != Width()) {
    laid_.clear();
    if (wrap_) std::fill(known_.begin(), known_.end(), 0);
    laidWidth_ = Width();
  }
  auto found = laid_.find(index);
  if (found != laid_.end()) return found->second;
  const int value = verticalScrollBar()->value();
  const int top = ParagraphAtY(value);
  LaidOutParagraph& laid = laid_[index] =
      LayOutParagraph((*paragraphs_)[static_cast<std::size_t>(index)], *formats_, Width(), wrap_);
  known_[static_cast<std::size_t>(index)] = 1;
  const double height = SpaceAboveOf(index) + laid.height;
  const double delta = height - heights_[static_cast<std::size_t>(index)];
  const bool wider = !wrap_ && laid.width > widest_;
  if (wider) widest_ = laid.width;
  if (delta != 0 || wider) {
    if (delta != 0) AddHeight(index, delta);
    UpdateScrollBars();
    // A paragraph above the top one changed: the top one stays on screen
    // where it was.
    if (index < top && delta != 0) ScrollQuietly(static_cast<int>(std::lround(value + delta)));
  }
  return laid;
}

const QTextLayout& ParagraphView::Layout(int index) { return *Laid(index).layout; }

void ParagraphView::DropFarLayouts() {
  if (laid_.size() <= kKeptLayouts) return;
  const int top = TopParagraph();
  for (auto it = laid_.begin(); it != laid_.end();) {
    if (it->first < top - 256 || it->first > top + 1024)
      it = laid_.erase(it);
    else
      ++it;
  }
}

void ParagraphView::LayOutShown() {
  const int n = ParagraphCount();
  if (n == 0) return;
  DropFarLayouts();
  // A correction can change the scroll range and so the paragraphs shown:
  // until nothing changes (each paragraph is laid out once).
  for (int round = 0; round < 16; ++round) {
    const int value = verticalScrollBar()->value();
    const int top = ParagraphAtY(value);
    const double offset = value - SumBefore(top);
    const double bottom = value + viewport()->height();
    bool changed = false;
    for (int i = top; i < n && SumBefore(i) < bottom; ++i) {
      if (laid_.count(i) && laidWidth_ == Width()) continue;
      const double before = heights_[static_cast<std::size_t>(i)];
      Laid(i);
      changed = changed || heights_[static_cast<std::size_t>(i)] != before;
    }
    if (!changed) break;
    ScrollQuietly(static_cast<int>(std::lround(SumBefore(top) + offset)));
  }
}

void ParagraphView::UpdateScrollBars() {
  const bool was = scrolling_;
  scrolling_ = true;
  const QSize size = viewport()->size();
  QScrollBar* v = verticalScrollBar();
  v->setRange(0, std::max(0, static_cast<int>(std::ceil(TextHeight())) - size.height()));
  v->setPageStep(size.height());
  QScrollBar* h = horizontalScrollBar();
  h->setRange(0, wrap_ ? 0 : std::max(0, static_cast<int>(std::ceil(widest_)) - size.width()));
  h->setPageStep(size.width());
  scrolling_ = was;
  if (target_ >= 0 && target_ < ParagraphCount()) ScrollQuietly(static_cast<int>(std::lround(ParagraphTop(target_))));
}

void ParagraphView::ScrollQuietly(int value) {
  const bool was = scrolling_;
  scrolling_ = true;
  verticalScrollBar()->setValue(value);
  scrolling_ = was;
}

void ParagraphView::ScrollToParagraph(int index) {
  const int n = ParagraphCount();
  if (n == 0) return;
  index = std::clamp(index, 0, n - 1);
  anchor_ = caret_ = {index, 0};
  notified_[0] = notified_[1] = {};
  caretX_ = -1;
  target_ = index;
  ScrollQuietly(static_cast<int>(std::lround(ParagraphTop(index))));
  viewport()->update();
}

void ParagraphView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void ParagraphView::scrollContentsBy(int, int) { viewport()->update(); }

void ParagraphView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() != QEvent::FontChange || font() == formats_->Base()) return;
  formats_ = std::make_unique<ParagraphFormats>(font());
  laid_.clear();
  Estimate({});
  UpdateScrollBars();
  viewport()->update();
}

void ParagraphView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void ParagraphView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void ParagraphView::paintEvent(QPaintEvent* event) {
  const int n = ParagraphCount();
  if (n == 0) return;
  LayOutShown();
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Text));
  const int value = verticalScrollBar()->value();
  const double x = -horizontalScrollBar()->value();
  const double height = viewport()->height();
  const Position from = std::min(anchor_, caret_);
  const Position to = std::max(anchor_, caret_);
  QTextCharFormat selected;
  selected.setBackground(palette().brush(QPalette::Highlight));
  selected.setForeground(palette().brush(QPalette::HighlightedText));
  for (int i = ParagraphAtY(value); i < n && SumBefore(i) - value < height; ++i) {
    QTextLayout& layout = *Laid(i).layout;
    const QPointF at(x, ParagraphTop(i) - value);
    QList<QTextLayout::FormatRange> selections;
    if (from != to && from.paragraph <= i && i <= to.paragraph) {
      const int start = from.paragraph == i ? from.offset : 0;
      const int end = to.paragraph == i ? to.offset : static_cast<int>(layout.text().size());
      if (end > start) selections.append({start, end - start, selected});
    }
    layout.draw(&painter, at, selections, event->rect());
    if (hasFocus() && caret_.paragraph == i) layout.drawCursor(&painter, at, caret_.offset);
  }
}

// Selection and caret

ParagraphView::Position ParagraphView::DocumentEnd() const {
  const int n = ParagraphCount();
  if (n == 0) return {};
  return {n - 1, static_cast<int>(ParagraphText((*paragraphs_)[static_cast<std::size_t>(n - 1)]).size())};
}

void ParagraphView::SelectAll() {
  anchor_ = {};
  caret_ = DocumentEnd();
  // The owner asked for it, so it knows.
  notified_[0] = anchor_;
  notified_[1] = caret_;
  viewport()->update();
}

bool ParagraphView::AllSelected() const {
  return HasSelection() && std::min(anchor_, caret_) == Position{} && std::max(anchor_, caret_) == DocumentEnd();
}

QString ParagraphView::SelectedText() const {
  const Position from = std::min(anchor_, caret_);
  const Position to = std::max(anchor_, caret_);
  if (from == to) return {};
  QString out;
  for (int i = from.paragraph; i <= to.paragraph; ++i) {
    QString text = ParagraphText((*paragraphs_)[static_cast<std::size_t>(i)]);
    const int start = i == from.paragraph ? from.offset : 0;
    const int end = i == to.paragraph ? to.offset : static_cast<int>(text.size());
    if (i > from.paragraph) out += QLatin1Char('\n');
    out += text.mid(start, end - start);
  }
  out.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return out;
}

void ParagraphView::Notify() {
  Position now[2] = {std::min(anchor_, caret_), std::max(anchor_, caret_)};
  if (now[0] == now[1]) now[0] = now[1] = {};
  if (now[0] == notified_[0] && now[1] == notified_[1]) return;
  notified_[0] = now[0];
  notified_[1] = now[1];
  if (selectionChanged) selectionChanged();
}

ParagraphView::Position ParagraphView::PositionAt(QPoint point) {
  const int n = ParagraphCount();
  if (n == 0) return {};
  const double y = std::max(0, point.y() + verticalScrollBar()->value());
  if (y >= TextHeight()) return DocumentEnd();
  const int i = ParagraphAtY(y);
  const QTextLayout& layout = *Laid(i).layout;
  // Laying it out may have moved the text; the point is on screen.
  const double local = point.y() + verticalScrollBar()->value() - ParagraphTop(i);
  const QTextLine line = LineAtY(layout, local);
  return {i, line.xToCursor(point.x() + horizontalScrollBar()->value())};
}

ParagraphView::Position ParagraphView::LineMove(Position from, int lines) {
  const int n = ParagraphCount();
  const QTextLayout* layout = Laid(from.paragraph).layout.get();
  const QTextLine line = layout->lineForTextPosition(from.offset);
  if (caretX_ < 0) caretX_ = line.cursorToX(from.offset);
  int paragraph = from.paragraph;
  int number = line.lineNumber() + lines;
  if (number < 0) {
    if (paragraph == 0) return from;
    layout = Laid(--paragraph).layout.get();
    number = layout->lineCount() - 1;
  } else if (number >= layout->lineCount()) {
    if (paragraph == n - 1) return from;
    layout = Laid(++paragraph).layout.get();
    number = 0;
  }
  return {paragraph, layout->lineAt(number).xToCursor(caretX_)};
}

ParagraphView::Position ParagraphView::CharMove(Position from, int direction) {
  const QTextLayout& layout = *Laid(from.paragraph).layout;
  const int length = static_cast<int>(layout.text().size());
  if (direction < 0) {
    if (from.offset > 0) return {from.paragraph, layout.previousCursorPosition(from.offset)};
    if (from.paragraph == 0) return from;
    return {from.paragraph - 1, static_cast<int>(Laid(from.paragraph - 1).layout->text().size())};
  }
  if (from.offset < length) return {from.paragraph, layout.nextCursorPosition(from.offset)};
  if (from.paragraph == ParagraphCount() - 1) return from;
  return {from.paragraph + 1, 0};
}

ParagraphView::Position ParagraphView::LineEdge(Position from, bool end) {
  const QTextLayout& layout = *Laid(from.paragraph).layout;
  const QTextLine line = layout.lineForTextPosition(from.offset);
  if (!end) return {from.paragraph, line.textStart()};
  int at = line.textStart() + line.textLength();
  if (at > line.textStart() && layout.text().at(at - 1) == QChar::LineSeparator) --at;
  return {from.paragraph, at};
}

void ParagraphView::EnsureCaretVisible() {
  const QTextLayout& layout = *Laid(caret_.paragraph).layout;
  const QTextLine line = layout.lineForTextPosition(caret_.offset);
  const double top = ParagraphTop(caret_.paragraph) + line.y();
  const double bottom = top + line.height();
  QScrollBar* v = verticalScrollBar();
  if (top < v->value())
    v->setValue(static_cast<int>(std::floor(top)));
  else if (bottom > v->value() + viewport()->height())
    v->setValue(static_cast<int>(std::ceil(bottom)) - viewport()->height());
  const double x = line.cursorToX(caret_.offset);
  QScrollBar* h = horizontalScrollBar();
  if (x < h->value())
    h->setValue(static_cast<int>(std::floor(x)));
  else if (x + 1 > h->value() + viewport()->width())
    h->setValue(static_cast<int>(std::ceil(x)) + 1 - viewport()->width());
}

void ParagraphView::MoveCaret(Position to, bool extend) {
  caret_ = to;
  if (!extend) anchor_ = to;
  EnsureCaretVisible();
  viewport()->update();
  Notify();
}

ParagraphView::Position ParagraphView::PageMove(Position from, int direction) {
  // The text moves by a page, the caret with it to the same place on
  // screen; where the text can move no further, the caret goes to its end.
  QScrollBar* v = verticalScrollBar();
  const QTextLine line = Laid(from.paragraph).layout->lineForTextPosition(from.offset);
  const double lineX = line.cursorToX(from.offset);
  const double x = lineX - horizontalScrollBar()->value();
  double y = ParagraphTop(from.paragraph) + line.y() - v->value();
  if (y < 0 || y >= viewport()->height()) y = 0;
  // (the layouts far from the new page may go: nothing of `line` is used
  // after the scroll)
  const int before = v->value();
  v->triggerAction(direction > 0 ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
  if (v->value() == before) return direction > 0 ? DocumentEnd() : Position{};
  LayOutShown();
  const Position to = PositionAt(QPoint(static_cast<int>(x), static_cast<int>(y) + 1));
  // The caret's line shows whole: the one below when this one is cut at the
  // top, the one above when it is cut at the bottom.
  const QTextLine at = Laid(to.paragraph).layout->lineForTextPosition(to.offset);
  const double top = ParagraphTop(to.paragraph) + at.y() - v->value();
  caretX_ = lineX;
  if (top < 0) return LineMove(to, 1);
  if (top + at.height() > viewport()->height()) return LineMove(to, -1);
  return to;
}

void ParagraphView::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    if (copyRequested) copyRequested();
    event->accept();
    return;
  }
  if (event == QKeySequence::SelectAll) {
    anchor_ = {};
    caret_ = DocumentEnd();
    viewport()->update();
    Notify();
    event->accept();
    return;
  }
  if (ParagraphCount() == 0) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool control = event->modifiers() & Qt::ControlModifier;
  const int key = event->key();
  if (key != Qt::Key_Up && key != Qt::Key_Down) caretX_ = -1;
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      MoveCaret(LineMove(caret_, key == Qt::Key_Up ? -1 : 1), shift);
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
      MoveCaret(CharMove(caret_, key == Qt::Key_Left ? -1 : 1), shift);
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      MoveCaret(PageMove(caret_, key == Qt::Key_PageUp ? -1 : 1), shift);
      break;
    case Qt::Key_Space:
      MoveCaret(PageMove(caret_, shift ? -1 : 1), false);
      break;
    case Qt::Key_Home:
      MoveCaret(control ? Position{} : LineEdge(caret_, false), shift);
      break;
    case Qt::Key_End:
      MoveCaret(control ? DocumentEnd() : LineEdge(caret_, true), shift);
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
}

void ParagraphView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || ParagraphCount() == 0) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  const Position at = PositionAt(event->position().toPoint());
  caret_ = at;
  if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = at;
  caretX_ = -1;
  dragging_ = true;
  viewport()->update();
}

void ParagraphView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  QPoint at = event->position().toPoint();
  // Dragged past an edge, the text follows.
  QScrollBar* v = verticalScrollBar();
  if (at.y() < 0) v->setValue(v->value() + std::max(at.y(), -40));
  if (at.y() > viewport()->height()) v->setValue(v->value() + std::min(at.y() - viewport()->height(), 40));
  at.setY(std::clamp(at.y(), 0, std::max(0, viewport()->height() - 1)));
  caret_ = PositionAt(at);
  viewport()->update();
}

void ParagraphView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) {
    QAbstractScrollArea::mouseReleaseEvent(event);
    return;
  }
  dragging_ = false;
  Notify();
}

void ParagraphView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || ParagraphCount() == 0) return;
  const Position at = PositionAt(event->position().toPoint());
  const QString text = Laid(at.paragraph).layout->text();
  QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
  words.setPosition(at.offset);
  const int start = words.isAtBoundary() ? at.offset : static_cast<int>(words.toPreviousBoundary());
  words.setPosition(at.offset);
  const int end = static_cast<int>(words.toNextBoundary());
  anchor_ = {at.paragraph, std::max(0, start)};
  caret_ = {at.paragraph, end < 0 ? static_cast<int>(text.size()) : end};
  dragging_ = false;
  viewport()->update();
  Notify();
}

void ParagraphView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"));
  copy->setEnabled(HasSelection());
  connect(copy, &QAction::triggered, this, [this] {
    if (copyRequested) copyRequested();
  });
  menu.addSeparator();
  QAction* all = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"));
  all->setEnabled(ParagraphCount() > 0);
  connect(all, &QAction::triggered, this, [this] {
    anchor_ = {};
    caret_ = DocumentEnd();
    viewport()->update();
    Notify();
  });
  menu.exec(event->globalPos());
}

}  // namespace qtfront
