// The lines of a built report (`ReportOutput`): its RTF lines, CP1252,
// held compactly, because a report over a large book has millions of them.
//
// Rules:
// - The lines' bytes lie one after another in blocks of about 1 MiB (a
//   longer line has a block of its own); each line costs its bytes and four
//   bytes of index, not a string of its own. A line never spans two blocks.
// - Lines are only added at the end (push_back); a line read back is a
//   std::string_view into its block, valid for as long as the lines are
//   neither cleared nor destroyed (adding lines never moves the bytes of
//   the lines before; a copy of the lines has bytes of its own).
// - Reading is as on a vector: size(), operator[], front(), back(), and
//   random-access iterators over the views; two ReportLines are equal when
//   they hold the same lines.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace books::reporting {

class ReportLines {
 public:
  // The bytes of a block: the lines are copied into blocks of this size.
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

  class Iterator {
   public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::input_iterator_tag;  // a view is given by value
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;

    Iterator() = default;
    Iterator(const ReportLines* lines, std::size_t at) : lines_(lines), at_(at) {}
    std::string_view operator*() const { return (*lines_)[at_]; }
    std::string_view operator[](difference_type n) const { return *(*this + n); }
    Iterator& operator++() { return ++at_, *this; }
    Iterator operator++(int) {
      Iterator was = *this;
      ++at_;
      return was;
    }
    Iterator& operator--() { return --at_, *this; }
    Iterator operator--(int) {
      Iterator was = *this;
      --at_;
      return was;
    }
    Iterator& operator+=(difference_type n) { return at_ = static_cast<std::size_t>(Signed() + n), *this; }
    Iterator& operator-=(difference_type n) { return *this += -n; }
    friend Iterator operator+(Iterator i, difference_type n) { return i += n; }
    friend Iterator operator+(difference_type n, Iterator i) { return i += n; }
    friend Iterator operator-(Iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.Signed() - b.Signed(); }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }
    friend std::strong_ordering operator<=>(const Iterator& a, const Iterator& b) { return a.at_ <=> b.at_; }

   private:
    difference_type Signed() const { return static_cast<difference_type>(at_); }
    const ReportLines* lines_ = nullptr;
    std::size_t at_ = 0;
  };
  using value_type = std::string_view;
  using size_type = std::size_t;
  using const_iterator = Iterator;
  using iterator = Iterator;

  ReportLines() = default;
  ReportLines(std::initializer_list<std::string_view> lines);
  explicit ReportLines(const std::vector<std::string>& lines);
  ReportLines(const ReportLines&) = default;
  ReportLines& operator=(const ReportLines&) = default;
  // A moved-from ReportLines is empty.
  ReportLines(ReportLines&& other) noexcept;
  ReportLines& operator=(ReportLines&& other) noexcept;

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const;
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }
  Iterator cbegin() const { return begin(); }
  Iterator cend() const { return end(); }
  std::reverse_iterator<Iterator> rbegin() const { return std::reverse_iterator<Iterator>(end()); }
  std::reverse_iterator<Iterator> rend() const { return std::reverse_iterator<Iterator>(begin()); }

  void push_back(std::string_view line);
  void emplace_back(std::string_view line) { push_back(line); }
  void clear();

  // The bytes of all lines (no line ends).
  std::size_t TextBytes() const { return textBytes_; }

  friend bool operator==(const ReportLines& a, const ReportLines& b);

 private:
  struct Block {
    std::string bytes;  // reserved whole when made; lines are appended
    std::size_t firstLine = 0;
  };
  std::vector<Block> blocks_;
  std::vector<std::uint32_t> ends_;  // each line's end within its block
  std::size_t textBytes_ = 0;
};

}  // namespace books::reporting
