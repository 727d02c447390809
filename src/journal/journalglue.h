// What the journal form's pages may ask of the form: the calls a page makes
// beyond its own components. Every page (templatepage.h, invoicepage.h,
// partnerlistpage.h, paymentpage.h, bankimportpage.h) holds this glue and
// the window (journalwindow.h: the actions, the menus, the invoice kind and
// cash account above the tabs, the tab control), never the whole form and
// never another page; `Tboeking` implements the glue.
//
// Where a call needs another page (the payment page asking whether an
// import runs, the import page showing the payments without voucher), the
// form passes it on, so the pages stay apart.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "books/journal/documentrules.h"
#include "books/journal/documentstore.h"
#include "books/journal/templatestore.h"
#include "books/journal/voucher.h"
#include "books/journal/voucherstore.h"
#include "books/partners/partnerstore.h"
#include "records/amount.h"
#include "records/partnerrec.h"
#include "store/scopedfileset.h"
#include "ui/form.h"

namespace journal {

class JournalGlue {
 public:
  JournalGlue() = default;
  JournalGlue(const JournalGlue&) = delete;
  JournalGlue& operator=(const JournalGlue&) = delete;

  // ---- the status bar and the tabs
  virtual ui::StatusBar& Status() = 0;
  virtual void SelectTab(int tab) = 0;
  // While suppressed, a change of tab shows no panel (the caller selects
  // the tab it wants after).
  virtual bool TabSwitchSuppressed() const = 0;
  virtual void SuppressTabSwitch(bool suppressed) = 0;

  // ---- the voucher tab, for the template page
  // A template of the screen's lines under `name`; the template list's
  // choice; the list read again; after a delete, the list read again and a
  // new voucher; the status of a template not found; the template button on
  // the voucher tab.
  virtual books::journal::VoucherTemplate ScreenTemplate(const std::string& name) const = 0;
  virtual std::string ChosenTemplateName() const = 0;
  virtual void LoadTemplateList() = 0;
  virtual void TemplateDeleted() = 0;
  virtual void ShowTemplateNotFound() = 0;
  virtual void ShowTemplateButton(bool shown) = 0;

  // ---- amounts and dates of the document pages
  virtual std::string AmountText(double value) const = 0;
  std::string AmountText(records::Amount value) const { return AmountText(value.Stored()); }
  virtual void SetAmountText(ui::Edit& e, const std::string& text) = 0;
  // Reads an amount field; nullopt, with `what` named in the status bar,
  // when it holds no amount.
  virtual std::optional<double> AmountOf(const ui::Edit& e, const std::string& what) = 0;
  virtual double TryParseAmountOr0(const std::string& text) const = 0;
  // A document amount field: filtered while typed, wholly selected on
  // entry, the caret at the start on a click.
  virtual void BindDocumentAmountField(ui::Edit& e) = 0;
  // Sets a picker's date, lowering its minimum to it when the date lies
  // before (a document booked in a closed period).
  virtual void ShowDate(ui::DatePicker& picker, const std::string& ymd) const = 0;
  virtual const std::string& LowestOpenDateYmd() const = 0;

  // ---- the voucher a document proposes or has
  // Empties the screen without asking and starts a new voucher.
  virtual void NewVoucher() = 0;
  // A voucher proposed from a document: the screen cleared, dated `ymd`.
  virtual void StartProposal(const std::string& ymd) = 0;
  // Fills one line as a proposal does: the caption of exactly that
  // account (empty when the GL lacks it), the amount on its side.
  virtual void SetEntryLine(int line, const std::string& account, const std::string& text, double amount,
                            char side) = 0;
  // Line `line` (0-based) of a proposal shown, not edited; or only its text.
  virtual void ShowLineOnly(int line) = 0;
  virtual void ShowLineTextOnly(int line) = 0;
  // The head of a voucher proposed from a document: the voucher number
  // `number`, the document's entry number and memo, the link and partner,
  // Add mode, the document header with `date`, the date and number fixed.
  virtual void ShowProposalHead(const books::journal::VoucherLink& link, const books::journal::VoucherPartner& partner,
                                const std::string& number, const std::string& entryNumber, const std::string& memo,
                                const std::string& date, bool invoice) = 0;
  // The voucher tab with the proposal's totals, Save focused.
  virtual void GoToProposal() = 0;
  // Runs `store` (an invoice or payment store) with "All Journals" ticked,
  // as the voucher it finds may be in any journal: the status bar cleared
  // first, the tick put back after.
  virtual void StoreWithAllJournals(const std::function<void()>& store) = 0;
  // Shows a booked document's own voucher, as FindVoucherOf gave it, on the
  // voucher tab. False when it is not there; a failed file set is reported
  // and counts as shown.
  virtual bool ShowDocumentVoucher(const books::journal::StoreResult& found) = 0;
  // True when an invoice's (`invoice`) or payment's store, change or
  // delete was done; else says why: a failed file set reported, a refusal
  // in the status bar.
  virtual bool DocumentDone(books::journal::DocumentOutcome outcome, const store::FileSetFailure& failure,
                            bool invoice) = 0;

  // ---- partners
  // Runs a search for `requester`: one match fills its fields, several go
  // to the partner list, none shows the store's text.
  virtual void SearchPartnerFor(books::journal::PartnerRequester requester, books::partners::PartnerKind kind,
                                const std::string& text) = 0;
  // The partner search of the payment tab and the payment-list filter.
  virtual void SpeedButton11Click() = 0;
  // The caption of partner kind `kind` (0 customer, 1 supplier) as the
  // invoice kind list shows it.
  virtual std::string PartnerKindText(int kind) const = 0;
  // The chosen partner goes to the tab that asked, and only there.
  virtual void TakePartner(books::journal::PartnerRequester requester, const records::PartnerRec& partner) = 0;

  // ---- between the payment and the bank import pages
  virtual bool ImportRunning() const = 0;
  virtual bool EndInterruptedImport() = 0;
  // The journal a save stores now (empty when journals are not split).
  virtual const std::string& StoredJournal() const = 0;
  virtual void ShowPaymentButtons() = 0;
  // The payments without voucher, on the payment list.
  virtual void Button28Click() = 0;

 protected:
  ~JournalGlue() = default;
};

}  // namespace journal
