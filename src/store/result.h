// `Result<Outcome, T>`: what a store call hands back, in one shape for
// every store. `outcome` names what happened (each store keeps its own
// enum of outcomes, whose first enumerator `Done` is the plain success and
// which has a `FileSetFailed`); `failure` says why the file set did not
// open and is set only with `FileSetFailed`; `value` holds what the call
// read or wrote: a store that answers Done puts one there, so a reader
// that saw Ok() uses it without testing it again; a refusal may still
// carry what was read, when the store says so.
// A routine that asked another store passes that store's failed file set
// up in one line: `STORE_PASS_UP(answer);`. A store whose answer holds more than its
// value keeps those fields in `T`. The store shows nothing: the form that
// asked reports a file failure through `formkit::ReportFileFailure`
// (src/formkit/filesetscope.h) and shows the message the outcome names.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "store/scopedfileset.h"

namespace store {

// A failed file set on its way up: what `PassUp` hands back, which turns
// into the FileSetFailed answer of whatever result the caller returns.
struct PassedFailure {
  FileSetFailure failure;
};

template <class Outcome, class T = std::monostate>
struct [[nodiscard]] Result {
  Outcome outcome = Outcome::Done;
  FileSetFailure failure;  // FileSetFailed only
  std::optional<T> value;  // what was read or written; always there with Done

  // The plain success, for a store that fills in its value (a store
  // without one has its empty value there already).
  Result() { FillEmptyValue(); }
  // The answer `o`; where the store says so, a refusal carries what was
  // read.
  Result(Outcome o, FileSetFailure why = {}, std::optional<T> v = std::nullopt)
      : outcome(o), failure(std::move(why)), value(std::move(v)) {
    FillEmptyValue();
  }
  // A failed file set passed up by a routine that called another store.
  Result(PassedFailure passed) : outcome(Outcome::FileSetFailed), failure(std::move(passed.failure)) {}

  // The plain success, with its value.
  static Result Done(T v) { return Result(Outcome::Done, {}, std::optional<T>(std::move(v))); }
  // The answer of a set that did not open.
  static Result Failed(FileSetFailure why) { return Result(PassedFailure{std::move(why)}); }

  // The plain success; `value` is then there.
  bool Ok() const { return outcome == Outcome::Done; }
  // The file set did not open; `failure` tells why.
  bool FileFailed() const { return outcome == Outcome::FileSetFailed; }

 private:
  // A Done of a store that hands back no value still has one.
  void FillEmptyValue() {
    if constexpr (std::is_same_v<T, std::monostate>)
      if (outcome == Outcome::Done) value.emplace();
  }
};

// The failure of `result` for the caller's own result type.
template <class Outcome, class T>
PassedFailure PassUp(const Result<Outcome, T>& result) {
  return PassedFailure{result.failure};
}

}  // namespace store

// Returns the file-set failure of a store's answer to the caller, as its own
// result type's FileSetFailed: `STORE_PASS_UP(settings);`.
#define STORE_PASS_UP(result)                                  \
  do {                                                         \
    if ((result).FileFailed()) return ::store::PassUp(result); \
  } while (false)
