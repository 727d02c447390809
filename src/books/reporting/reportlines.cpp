#include "books/reporting/reportlines.h"

#include <algorithm>
#include <utility>

namespace books::reporting {

ReportLines::ReportLines(std::initializer_list<std::string_view> lines) {
  for (const std::string_view line : lines) push_back(line);
}

ReportLines::ReportLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) push_back(line);
}

ReportLines::ReportLines(ReportLines&& other) noexcept
    : blocks_(std::move(other.blocks_)), ends_(std::move(other.ends_)), textBytes_(std::exchange(other.textBytes_, 0)) {
  other.clear();
}

ReportLines& ReportLines::operator=(ReportLines&& other) noexcept {
  if (this != &other) {
    blocks_ = std::move(other.blocks_);
    ends_ = std::move(other.ends_);
    textBytes_ = std::exchange(other.textBytes_, 0);
    other.clear();
  }
  return *this;
}

std::string_view ReportLines::operator[](std::size_t i) const {
  // The last block whose first line is at or before i.
  const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), i,
                                      [](std::size_t line, const Block& b) { return line < b.firstLine; });
  const Block& b = *(after - 1);
  const std::size_t start = i == b.firstLine ? 0 : ends_[i - 1];
  return std::string_view(b.bytes.data() + start, ends_[i] - start);
}

void ReportLines::push_back(std::string_view line) {
  if (blocks_.empty() || blocks_.back().bytes.capacity() - blocks_.back().bytes.size() < line.size()) {
    Block b;
    b.bytes.reserve(std::max(kBlockBytes, line.size()));
    b.firstLine = ends_.size();
    blocks_.push_back(std::move(b));
  }
  std::string& bytes = blocks_.back().bytes;
  bytes.append(line);
  ends_.push_back(static_cast<std::uint32_t>(bytes.size()));
  textBytes_ += line.size();
}

void ReportLines::clear() {
  blocks_.clear();
  ends_.clear();
  textBytes_ = 0;
}

bool operator==(const ReportLines& a, const ReportLines& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace books::reporting
