// Rich text on screen and paper: the peer of the rich-text view (a
// qtfront::ParagraphView holding the paragraphs of the program's RTF reader,
// ui/rtfreader.h), and the Qt services for printing (QPrinter and
// QPrintDialog; a print to file gives a PDF) and the clipboard (plain text,
// HTML and RTF).
//
// Text is laid out in logical pixels of 96 per inch: fonts in points,
// indents, spacing and tab stops converted from twips
// (qt/paragraphlayout.h). A print lays out the paragraphs of one page at a
// time, from the document already read: in the printable width less the
// job's margins, scaled down, never up, until the page's whole height fits,
// so that one report page is one sheet.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qt/paragraphlayout.h"
#include "ui/clipboard.h"
#include "ui/printing.h"
#include "ui/rtfreader.h"

class QWidget;

namespace ui {
class Component;
}

namespace qtfront {

class FormWindow;
class Peer;

// The peer of a ui::RichEdit (null for another kind).
std::unique_ptr<Peer> MakeRichTextPeer(FormWindow& window, ui::Component& component, QWidget* parent);

class QtPrintService : public ui::PrintService {
 public:
  // When set, jobs go to this PDF file without a dialog (UTF-8 path; a
  // "%1" in it becomes the job's number, from 1).
  std::string outputFile;
  bool Print(const ui::PrintJob& job) override;

 private:
  int jobs_ = 0;
};

class QtClipboardService : public ui::ClipboardService {
 public:
  void Set(const ui::ClipboardContent& content) override;
};

}  // namespace qtfront
