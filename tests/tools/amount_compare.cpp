// Compiled by amount_compare.cmake once per case: only the case "none"
// may compile. Two amounts read from records are compared through the
// amount rule, never with the raw operators, and an Amount is no double.
#include "records/amount.h"
#include "records/invoicerec.h"

bool Case(const records::InvoiceRec& rec) {
  const records::Amount amount = rec.InvoiceAmount(), paid = rec.PaidAmount();
#if defined(CASE_LESS)
  return paid < amount;
#elif defined(CASE_GREATER)
  return paid > amount;
#elif defined(CASE_EQUAL)
  return paid == amount;
#elif defined(CASE_NOT_EQUAL)
  return paid != amount;
#elif defined(CASE_LESS_EQUAL)
  return paid <= amount;
#elif defined(CASE_SPACESHIP)
  return (paid <=> amount) < 0;
#elif defined(CASE_TO_DOUBLE)
  const double raw = paid;
  return raw < 1.0;
#elif defined(CASE_FROM_DOUBLE)
  const records::Amount typed = 1.5;
  return typed.IsZero() && amount.IsZero();
#elif defined(CASE_WITH_DOUBLE)
  return paid < 1.5;
#else
  return paid.Stored() < amount.Stored() || (amount - paid).Sign() > 0;
#endif
}
