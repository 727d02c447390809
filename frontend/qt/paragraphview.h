// The view of a rich-text document read by the program's RTF reader: it
// holds the reader's paragraphs (by address, no copy) and lays out only the
// paragraphs it shows, so a report of hundreds of thousands of paragraphs is
// shown as soon as their heights are estimated.
//
// Every paragraph has a height: estimated when the paragraphs come
// (qt/paragraphlayout.h: its lines times its tallest font's line, plus the
// space above it), exact once it has been laid out. The vertical scroll bar
// counts pixels of the heights as known; when a paint lays out paragraphs
// whose estimate was wrong, the heights are corrected and the paragraph at
// the top of the view stays where it was on screen. Layouts are kept for
// the paragraphs near the view and made again when the width changes
// (with word wrap a paragraph's height then is an estimate again).
//
// The user scrolls by wheel, scroll bars and keys: arrows move the caret by
// character and line, PageUp/PageDown and Space by a page, Home/End to the
// line's ends, Ctrl+Home/End to the document's; Shift with any of them, a
// mouse drag or a shift-click selects, a double click selects a word,
// Ctrl+A selects everything. Ctrl+C and the context menu's Copy ask the
// owner to copy (`copyRequested`); `selectionChanged` comes when the user
// has changed the selection (at the end of a drag, not at each move). The
// view takes no Tab focus, as a read-only text field.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "qt/paragraphlayout.h"
#include "ui/rtfreader.h"

class QTextLayout;

namespace qtfront {

class ParagraphView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // A place in the text: a paragraph and a position in its laid-out text
  // (UTF-16, line breaks as one character).
  struct Position {
    int paragraph = 0;
    int offset = 0;
    auto operator<=>(const Position&) const = default;
  };

  explicit ParagraphView(QWidget* parent = nullptr);
  ~ParagraphView() override;

  // Shows `paragraphs`, which must stay as they are until the next call or
  // the view's end (null: none). `placed(n, all)` hears how many have their
  // height, after every hundredth part (at most every 4096) and at the end;
  // may be empty. The view then shows the first paragraph at its top.
  void SetParagraphs(const std::vector<ui::RtfParagraph>* paragraphs,
                     const std::function<void(int placed, int all)>& placed = {});
  int ParagraphCount() const { return static_cast<int>(heights_.size()); }
  void SetWordWrap(bool wrap);
  bool WordWrap() const { return wrap_; }

  // The top of paragraph `index` (its first line, below the space above
  // it) in pixels from the top of the whole text, by the heights known now.
  double ParagraphTop(int index) const;
  double TextHeight() const;
  // Whether the paragraph's height is its laid-out one.
  bool HeightKnown(int index) const { return known_[static_cast<std::size_t>(index)] != 0; }
  // The paragraph at the top edge of the view.
  int TopParagraph() const;
  // Puts paragraph `index` at the top of the view (as far as the text
  // reaches) and the caret at its start; kept until the user scrolls, also
  // when the view gets its size later.
  void ScrollToParagraph(int index);
  // The paragraph laid out at the view's width (laid out now if it is not);
  // valid until the next paint or resize, which may drop layouts far from
  // the view.
  const QTextLayout& Layout(int index);

  Position Caret() const { return caret_; }
  void SelectAll();
  bool HasSelection() const { return anchor_ != caret_; }
  bool AllSelected() const;
  // The selected text, paragraphs and line breaks as "\n".
  QString SelectedText() const;
  // The position under a point of the viewport.
  Position PositionAt(QPoint point);

  std::function<void()> selectionChanged;
  std::function<void()> copyRequested;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Heights with their running sums (a Fenwick tree): the top of a
  // paragraph and the paragraph at a height in O(log n), a corrected
  // height in O(log n).
  void Estimate(const std::function<void(int, int)>& placed);
  void BuildSums();
  void AddHeight(int index, double delta);
  double SumBefore(int index) const;  // the heights of the paragraphs before `index`
  int ParagraphAtY(double y) const;   // the paragraph whose slot holds y
  double SpaceAboveOf(int index) const;

  // Lays out the paragraphs the view shows and corrects their heights,
  // keeping the top paragraph in place.
  void LayOutShown();
  LaidOutParagraph& Laid(int index);
  void DropFarLayouts();
  void UpdateScrollBars();
  void ScrollQuietly(int value);
  double Width() const;

  void MoveCaret(Position to, bool extend);
  void EnsureCaretVisible();
  Position LineMove(Position from, int lines);
  Position PageMove(Position from, int direction);
  Position CharMove(Position from, int direction);
  Position LineEdge(Position from, bool end);
  Position DocumentEnd() const;
  void Notify();

  const std::vector<ui::RtfParagraph>* paragraphs_ = nullptr;
  std::unique_ptr<ParagraphFormats> formats_;
  std::vector<double> heights_;  // space above and lines, per paragraph
  std::vector<double> sums_;     // the Fenwick tree of heights_
  std::vector<unsigned char> known_;
  std::unordered_map<int, LaidOutParagraph> laid_;
  double laidWidth_ = -1;  // the width the kept layouts have
  double widest_ = 0;      // the widest paragraph known
  bool wrap_ = false;
  int target_ = -1;         // the paragraph kept at the top, -1: none
  bool scrolling_ = false;  // the view itself moves the scroll bar
  Position anchor_, caret_;
  Position notified_[2];  // the selection the owner last heard of
  double caretX_ = -1;    // the x kept through moves up and down
  bool dragging_ = false;
};

}  // namespace qtfront
