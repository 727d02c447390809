// records::Amount: the stored double kept bit for bit through a record, and
// its zero and sign tests with the meaning of the plain double tests they
// replace (which decide, for one, which voucher lines are written).
#include "records/amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "records/freezerec.h"
#include "records/invoicerec.h"
#include "records/journalvoucherrec.h"
#include "records/ledgeraccountrec.h"
#include "records/paymentrec.h"

namespace {

std::uint64_t Bits(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, 8);
  return bits;
}

const double kValues[] = {
    0.0,
    -0.0,
    1e-300,
    -1e-300,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    0.1 + 0.2,
    -2.675,
    1e17,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
};

TEST(AmountType, ZeroAndSignAreThePlainDoubleTests) {
  for (const double v : kValues) {
    SCOPED_TRACE(testing::Message() << v << (std::signbit(v) ? " (sign bit)" : ""));
    const records::Amount a{v};
    EXPECT_EQ(a.IsZero(), v == 0.0);
    EXPECT_EQ(a.Sign(), v > 0.0 ? 1 : (v < 0.0 ? -1 : 0));
  }
  EXPECT_TRUE(records::Amount{}.IsZero());
}

TEST(AmountType, EveryAmountFieldKeepsTheStoredBits) {
  for (const double v : kValues) {
    SCOPED_TRACE(testing::Message() << v);
    const records::Amount a{v};
    records::InvoiceRec inv;
    inv.SetInvoiceAmount(a);
    inv.SetPaidAmount(a);
    inv.SetPrepaidAmount(a);
    records::PaymentRec pay;
    pay.SetAmount(a);
    records::JournalVoucherRec line;
    line.SetDebitAmount(a);
    line.SetCreditAmount(a);
    records::LedgerAccountRec account;
    account.SetStartAmount(a);
    account.SetSecondAmount(a);
    records::FreezeAccountRow row;
    row.SetYearOpeningBalance(a);
    row.SetOpeningOwnSide(a);
    row.SetOpeningOtherSide(a);
    row.SetClosingOwnSide(a);
    row.SetClosingOtherSide(a);
    for (const records::Amount read :
         {inv.InvoiceAmount(), inv.PaidAmount(), inv.PrepaidAmount(), pay.Amount(), line.DebitAmount(),
          line.CreditAmount(), account.StartAmount(), account.SecondAmount(), row.YearOpeningBalance(),
          row.OpeningOwnSide(), row.OpeningOtherSide(), row.ClosingOwnSide(), row.ClosingOtherSide()})
      EXPECT_EQ(Bits(read.Stored()), Bits(v));
    EXPECT_EQ(Bits(inv.Get<records::InvoiceRec::kPaidAmount>()), Bits(v));
    EXPECT_EQ(Bits(line.Get<records::JournalVoucherRec::kCreditAmount>()), Bits(v));
  }
}

TEST(AmountType, SumsAreTheSumsOfTheDoubles) {
  const double a = 100.10, b = 200.70;
  EXPECT_EQ(Bits((records::Amount{a} + records::Amount{b}).Stored()), Bits(a + b));
  EXPECT_EQ(Bits((records::Amount{a} - records::Amount{b}).Stored()), Bits(a - b));
  EXPECT_EQ(Bits((-records::Amount{0.0}).Stored()), Bits(-0.0));
  records::Amount sum{0.10};
  sum += records::Amount{0.70};
  EXPECT_EQ(Bits(sum.Stored()), Bits(0.10 + 0.70));
  sum -= records::Amount{0.70};
  EXPECT_EQ(Bits(sum.Stored()), Bits(0.10 + 0.70 - 0.70));
}

}  // namespace
