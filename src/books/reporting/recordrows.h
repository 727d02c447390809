// The records a report's line source reads by index: a list in memory (a
// list read before, the tests' lists) or a record file of the open set, read
// in blocks as the source asks for them, so that a report over a large book
// never holds its voucher or invoice file whole.
//
// Rules:
// - A record given by operator[] stays valid until the next call; a caller
//   that keeps one copies it.
// - A file's rows are read in blocks of `block` records: a miss reads the
//   block that starts one record before the one asked for (a source that
//   looks at the record before gets it from the same read). A source that
//   walks the file forwards uses blocks of about 1 MiB; one that jumps
//   between the lines of an index (the ledger card) uses small blocks.
// - The file must stay in the open set for as long as the rows are read;
//   the number of rows is taken when they are made, and a read does not
//   count the file again (a ledger card reads each of its lines apart): a
//   file cut since raises end-of-file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "store/fileset.h"

namespace books::reporting {

template <store::RecordType R>
class RecordRows {
 public:
  // About 1 MiB of records: the block of a forward walk.
  static constexpr std::size_t kForwardBlock = R::kSize >= (1u << 20) ? 1 : (1u << 20) / R::kSize;

  RecordRows() = default;
  // The records of a list in memory (not copied: it must outlive the rows).
  RecordRows(const std::vector<R>* list) : list_(list) {}  // NOLINT: a list stands for its rows
  // The whole records of the open file `c`, read `block` at a time.
  static RecordRows File(store::FileCode c, std::size_t block = kForwardBlock) {
    store::fileset_detail::CheckRecordSize(c, R::kSize);
    RecordRows rows;
    rows.file_ = c;
    rows.count_ = static_cast<std::size_t>(store::fileset_detail::WholeRecords(c));
    rows.block_ = std::max<std::size_t>(2, block);
    return rows;
  }

  // The same rows read `block` at a time (a list stays as it is).
  RecordRows WithBlock(std::size_t block) const {
    RecordRows rows;
    rows.list_ = list_;
    rows.file_ = file_;
    rows.count_ = count_;
    rows.block_ = std::max<std::size_t>(2, block);
    return rows;
  }

  explicit operator bool() const { return list_ != nullptr || file_.has_value(); }
  std::size_t size() const { return list_ ? list_->size() : count_; }
  const R& operator[](std::size_t i) const {
    if (list_) return (*list_)[i];
    if (i < first_ || i >= first_ + buffer_.size()) {
      first_ = i == 0 ? 0 : i - 1;
      const std::size_t k = std::min(block_, count_ - first_);
      buffer_.resize(k);
      store::fileset_detail::ReadCountedRecords(*file_, first_, k, buffer_.data()->data());
    }
    return buffer_[i - first_];
  }

 private:
  const std::vector<R>* list_ = nullptr;
  std::optional<store::FileCode> file_;
  std::size_t count_ = 0;
  std::size_t block_ = 0;
  mutable std::vector<R> buffer_;
  mutable std::size_t first_ = 0;
};

}  // namespace books::reporting
