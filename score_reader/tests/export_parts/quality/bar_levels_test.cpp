// Bar verdicts from the confidences of their measures, the reasons of the
// bars that cannot be written, the cells on added staves and the withheld
// bars' numbers.

#include "tolvarine/score_reader/export_parts/quality/bar_levels.hpp"

#include <gtest/gtest.h>

#include "export_parts/export_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

using export_fixtures::read_bar;
using export_fixtures::unread_bar;

const MeasureKey k0{0, 0, 0.1f}, k1{0, 1, 0.1f}, k2{0, 2, 0.1f};

TEST(BarLevels, TheWeakestStaffAndTheWithheldBars) {
  const ConfidenceMap confidence{{k0, 100}, {k1, 90}, {k2, 100}};
  const struct {
    const char* name;
    std::vector<MeasureKey> keys;
    std::vector<std::size_t> withheld;
    std::uint8_t level;
  } cases[] = {
      {"the smallest of three", {k0, k1, k2}, {}, 90},
      {"all read in full", {k0, k2}, {}, 100},
      {"a measure without a confidence", {k0, {0, 3, 0.1f}, k2}, {}, 0},
      {"withheld by the part builder", {k0, k2}, {0}, 0},
      {"a bar without measures", {}, {}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bar_levels({c.keys}, confidence, c.withheld), std::vector<std::uint8_t>{c.level}) << c.name;
  // The withheld list names bars by index.
  EXPECT_EQ(bar_levels({{k0}, {k2}, {k1}}, confidence, std::vector<std::size_t>{1}),
            (std::vector<std::uint8_t>{100, 0, 90}));
}

TEST(BarLevels, WhyABarIsNotWritten) {
  std::vector<PageNotation> pages(1);
  pages[0].measures = {read_bar(0, 0.1f, 0.3f), unread_bar(1, 0.1f, 0.3f, Culprit::Tuplet), read_bar(2, 0.1f, 0.3f)};
  const MeasureKey missing{4, 0, 0.1f};  // a page the pages do not have
  const std::map<std::size_t, ProblemKind> reasons{{3, ProblemKind::plain(ProblemKind::Tag::LengthDoesNotFit)}};
  const struct {
    const char* name;
    ConfidenceMap confidence;
    std::vector<MeasureKey> keys;
    std::size_t bar;
    UnwrittenBar want;
  } cases[] = {
      {"a staff not read because of a tuplet",
       {{k0, 100}},
       {k0, k1, k2},
       0,
       {0, k1, ProblemKind::not_read(Culprit::Tuplet)}},
      {"a staff read but judged 0",
       {{k0, 100}, {k1, 100}},
       {k0, k1, k2},
       0,
       {0, k2, ProblemKind::not_read(Culprit::Empty)}},
      {"a measure that is not there",
       {{k0, 100}},
       {k0, missing},
       0,
       {0, missing, ProblemKind::not_read(Culprit::Empty)}},
      {"every staff judged: the builder's reason",
       {{k0, 100}, {k2, 100}},
       {k2, k0},
       3,
       {3, k2, ProblemKind::plain(ProblemKind::Tag::LengthDoesNotFit)}},
      {"every staff judged, no reason recorded",
       {{k0, 100}, {k2, 100}},
       {k2, k0},
       2,
       {2, k2, ProblemKind::plain(ProblemKind::Tag::StavesDisagree)}},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<MeasureKey>> bar_keys(c.bar + 1, std::vector<MeasureKey>{k0});
    bar_keys[c.bar] = c.keys;
    std::vector<std::uint8_t> levels(c.bar + 1, 100);
    levels[c.bar] = 0;
    EXPECT_EQ(unverified_bars(levels, bar_keys, c.confidence, reasons, pages), std::vector<UnwrittenBar>{c.want})
        << c.name;
  }
}

TEST(BarLevels, CellsOnAddedStavesAndFirstKeys) {
  // Page 0 had two staves, page 1 three; a key of a page past the counts is no added cell.
  const std::vector<std::vector<MeasureKey>> keys = {{{0, 0, 0.1f}, {0, 1, 0.1f}, {0, 2, 0.1f}},
                                                     {{1, 0, 0.1f}, {1, 3, 0.1f}, {2, 5, 0.1f}}};
  EXPECT_EQ(added_staff_bars(keys, std::vector<std::size_t>{2, 3}), (std::vector<HiddenCell>{{0, 2}, {1, 1}}));
  EXPECT_EQ(first_bar_keys(keys), (std::vector<MeasureKey>{{0, 0, 0.1f}, {1, 0, 0.1f}}));
}

TEST(BarLevels, WithheldNumbers) {
  // Bars printed 9 to 16 after a pickup numbered 0 and bars 1 to 8.
  std::vector<ExportPart> parts(2);
  parts[0].measures.resize(17);
  for (std::size_t n = 0; n <= 16; ++n) parts[0].measures[n].number = n;
  EXPECT_EQ(withheld_bar_numbers(std::vector<std::size_t>{12, 3, 40}, parts), (std::vector<std::uint64_t>{12, 3}));
  EXPECT_TRUE(withheld_bar_numbers(std::vector<std::size_t>{1}, {}).empty());
  // Only bars 9 to 16 written: 10 and 12 become 2 and 4, 3 is dropped.
  EXPECT_EQ(withheld_positions_in_range(std::vector<std::uint64_t>{3, 10, 12}, parts[0].measures, 9, 17),
            (std::vector<std::uint64_t>{2, 4}));
  // A number printed twice in the range counts at its first bar.
  parts[0].measures[11].number = 10;
  EXPECT_EQ(withheld_positions_in_range(std::vector<std::uint64_t>{10}, parts[0].measures, 9, 17),
            (std::vector<std::uint64_t>{2}));
}

}  // namespace
}  // namespace tolvarine::score_reader
