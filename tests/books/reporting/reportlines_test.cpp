// The lines of a built report held in blocks: every line reads back as it
// was added, wherever it falls against the block edges (a line that would
// cross an edge starts the next block, a line longer than a block has one of
// its own, empty lines anywhere); a line read before more were added still
// reads the same; a copy is equal and independent; a move takes the bytes
// and leaves nothing; the iterators serve the standard algorithms.
#include "books/reporting/reportlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using books::reporting::ReportLines;

constexpr std::size_t kBlock = ReportLines::kBlockBytes;

void ExpectLines(const ReportLines& lines, const std::vector<std::string>& want) {
  ASSERT_EQ(lines.size(), want.size());
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(lines[i], want[i]) << "line " << i;
    bytes += want[i].size();
  }
  EXPECT_EQ(lines.TextBytes(), bytes);
}

TEST(ReportLines, EveryLineReadsBackAsAddedWhereverItFallsAgainstTheBlockEdges) {
  const std::string fill(kBlock - 10, 'a');
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"none", {}},
      {"one empty line", {""}},
      {"short lines", {"{\\rtf1", "\\pard x\\par", "", "}"}},
      {"a line fills its block exactly, the next starts a new one", {fill, std::string(10, 'b'), "c"}},
      {"a line that would cross the edge starts the next block", {fill, std::string(11, 'b'), "c"}},
      {"an empty line at a block's end", {fill, std::string(10, 'b'), "", "d"}},
      {"a line longer than a block has one of its own",
       {"x", std::string(kBlock + 7, 'L'), "y", std::string(2 * kBlock, 'M'), ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportLines lines;
    for (const std::string& line : c.lines) lines.push_back(line);
    ExpectLines(lines, c.lines);
    EXPECT_EQ(lines.empty(), c.lines.empty());
    if (!c.lines.empty()) {
      EXPECT_EQ(lines.front(), c.lines.front());
      EXPECT_EQ(lines.back(), c.lines.back());
    }
  }
}

TEST(ReportLines, ALineReadBeforeMoreWereAddedStillReadsTheSame) {
  ReportLines lines;
  lines.push_back("first line");
  const std::string_view first = lines[0];
  std::vector<std::string> want = {"first line"};
  // Enough lines for many blocks (and for the block list to grow).
  for (int i = 0; want.size() < 40000; ++i) {
    want.push_back(std::string(static_cast<std::size_t>(i % 300), static_cast<char>('a' + i % 26)) + std::to_string(i));
    lines.push_back(want.back());
  }
  EXPECT_EQ(first, "first line");
  ExpectLines(lines, want);
}

TEST(ReportLines, ACopyIsEqualAndIndependent) {
  ReportLines lines = {"{\\rtf1", std::string(kBlock, 'z'), "}"};
  const std::string_view before = lines[1];
  ReportLines copy = lines;
  EXPECT_EQ(copy, lines);
  copy.push_back("more");
  EXPECT_FALSE(copy == lines);
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(copy.back(), "more");
  EXPECT_NE(copy[1].data(), before.data());
  const ReportLines other = {"{\\rtf1", std::string(kBlock, 'y'), "}"};
  EXPECT_FALSE(other == lines);
  lines.clear();
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(lines.TextBytes(), 0u);
  ExpectLines(copy, {"{\\rtf1", std::string(kBlock, 'z'), "}", "more"});
}

TEST(ReportLines, AMoveTakesTheLinesAndTheirBytesAndLeavesNothing) {
  ReportLines lines = {"{\\rtf1", std::string(kBlock, 'z'), "}"};
  const std::string_view before = lines[1];
  ReportLines moved = std::move(lines);
  EXPECT_EQ(moved[1].data(), before.data());  // the bytes stay where they were
  ExpectLines(moved, {"{\\rtf1", std::string(kBlock, 'z'), "}"});
  ExpectLines(lines, {});  // NOLINT(bugprone-use-after-move): a moved-from ReportLines is empty
  ReportLines assigned;
  assigned.push_back("old");
  assigned = std::move(moved);
  ExpectLines(assigned, {"{\\rtf1", std::string(kBlock, 'z'), "}"});
  ExpectLines(moved, {});  // NOLINT(bugprone-use-after-move)
  moved.push_back("again");
  ExpectLines(moved, {"again"});
}

TEST(ReportLines, TheIteratorsServeTheStandardAlgorithms) {
  const std::vector<std::string> want = {"a", "bb", "", "ccc", "bb"};
  const ReportLines lines(want);
  EXPECT_EQ(std::distance(lines.begin(), lines.end()), 5);
  EXPECT_TRUE(std::equal(lines.begin(), lines.end(), want.begin(), want.end()));
  const auto found = std::find(lines.begin(), lines.end(), "bb");
  EXPECT_EQ(found - lines.begin(), 1);
  const auto last = std::find(lines.rbegin(), lines.rend(), "bb");
  EXPECT_EQ(lines.end() - last.base(), 0);
  EXPECT_EQ(*lines.rbegin(), "bb");
  EXPECT_EQ(lines.begin()[3], "ccc");
  EXPECT_EQ(*(lines.end() - 2), "ccc");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](std::string_view l) { return l.empty(); }), 1);
  std::vector<std::string> copied;
  for (const std::string_view line : lines) copied.emplace_back(line);
  EXPECT_EQ(copied, want);
}

}  // namespace
