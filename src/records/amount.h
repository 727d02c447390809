// An amount of money as the records hold it: the stored double, nothing
// more, so a record's bytes are the same whether it is read as a double or
// as an Amount.
//
// Rules: an Amount is made from a double only on purpose (`Amount{v}`), and
// its double comes out only through `Stored()`. It has no comparison
// operators: two amounts are compared by the amount rule (text/amount.h:
// ToCents, SameAmount, SameUnits), never by `==`, `<` or `>`, which do not
// compile. The zero and sign tests are named calls and keep the meaning of
// the plain double tests they stand for: `IsZero()` is `stored == 0.0` (so
// -0.0 is zero, a tiny value such as 1e-300 is not, nor is NaN) and
// `Sign()` is +1 above 0.0, -1 below it, 0 otherwise (NaN included). Sums
// and differences of two amounts are the sums and differences of their
// doubles, bit for bit.
#pragma once

namespace records {

class Amount {
 public:
  constexpr Amount() = default;
  constexpr explicit Amount(double stored) : stored_(stored) {}

  // The stored double, for sums in plain doubles and for the codec.
  constexpr double Stored() const { return stored_; }
  constexpr bool IsZero() const { return stored_ == 0.0; }
  constexpr int Sign() const { return stored_ > 0.0 ? 1 : (stored_ < 0.0 ? -1 : 0); }

  friend constexpr Amount operator+(Amount a, Amount b) { return Amount{a.stored_ + b.stored_}; }
  friend constexpr Amount operator-(Amount a, Amount b) { return Amount{a.stored_ - b.stored_}; }
  friend constexpr Amount operator-(Amount a) { return Amount{-a.stored_}; }
  constexpr Amount& operator+=(Amount b) {
    stored_ += b.stored_;
    return *this;
  }
  constexpr Amount& operator-=(Amount b) {
    stored_ -= b.stored_;
    return *this;
  }

  // Compared only through the amount rule.
  friend bool operator==(Amount, Amount) = delete;
  friend bool operator<(Amount, Amount) = delete;
  friend bool operator>(Amount, Amount) = delete;
  friend bool operator<=(Amount, Amount) = delete;
  friend bool operator>=(Amount, Amount) = delete;

 private:
  double stored_ = 0.0;
};

}  // namespace records
