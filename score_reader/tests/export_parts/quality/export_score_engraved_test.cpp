// The export score and the quality pass with the part builder: on the
// reading of an engraved string quartet (LilyPond; its second line leaves
// out the staves of the resting viola and cello) with bars refused on
// purpose, and on a reading without parts.

#include <gtest/gtest.h>

#include <map>

#include "notation_test_support.hpp"
#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"
#include "tolvarine/score_reader/export_parts/quality/verdict_counts.hpp"

namespace tolvarine::score_reader {
namespace {

struct Quartet {
  std::vector<PageNotation> pages;
  MeasureKey unread;   // Violin I, bar 2: nothing to write it from
  MeasureKey partial;  // Violin II, bar 3: its notes kept as a partial reading
};

Quartet refused_quartet() {
  Quartet q{testing::read_fixture_pages("parts/ly_quartet.pdf"), {}, {}};
  if (q.pages.empty()) return q;
  PageNotation& page = q.pages[0];
  std::map<std::uint64_t, std::vector<std::size_t>> by_staff;
  for (std::size_t i = 0; i < page.measures.size(); ++i) by_staff[page.measures[i].staff].push_back(i);
  Measure& first = page.measures[by_staff[0].at(1)];
  first.music = tl::unexpected(Culprit::Ottava);
  q.unread = {0, 0, first.x0};
  Measure& second = page.measures[by_staff[1].at(2)];
  MeasureMusic read = *second.music;
  second.expected = read.length;
  second.partial = std::move(read);
  second.music = tl::unexpected(Culprit::UnreadNote);
  q.partial = {0, 1, second.x0};
  return q;
}

QualitySettings with_policy(ShortfallPolicy policy) {
  QualitySettings s = default_quality_settings();
  s.shortfall_policy = policy;
  return s;
}

TEST(EngravedExportScore, AQuartetWithRefusedBars) {
  const Quartet q = refused_quartet();
  ASSERT_FALSE(q.pages.empty());
  const ExportScore score = build_export_score(q.pages, false, {}, false, false);
  ASSERT_EQ(score.verdicts.size(), 12u);
  std::vector<std::uint8_t> expected(12, 100);
  expected[1] = 0;
  expected[2] = 90;
  EXPECT_EQ(score.verdicts, expected);
  EXPECT_EQ(score.unwritten_bars, (std::vector<UnwrittenBar>{{1, q.unread, ProblemKind::not_read(Culprit::Ottava)}}));
  EXPECT_EQ(score.confidence.at(q.partial), 90);
  EXPECT_EQ(score.confidence.at(q.unread), 0) << "its cell is withheld";
  // The viola and cello rest through the second line on staves the page lacks.
  std::vector<HiddenCell> hidden;
  for (std::size_t bar = 4; bar < 8; ++bar)
    for (std::size_t part : {2u, 3u}) hidden.push_back({bar, part});
  EXPECT_EQ(score.hidden_cells, hidden);
  EXPECT_EQ(score.bar_keys.size(), 12u);
  EXPECT_EQ(score.bar_index.size(), 48u);
  EXPECT_EQ(score.bar_index.at(q.partial), 2u);
  EXPECT_TRUE(score.left_out_lines.empty());
  EXPECT_TRUE(score.marks.empty());
  EXPECT_FALSE(score.is_scan);

  // Strictly, 10 of 12 bars are too few for the precision bar of 95.
  const auto strict = run_quality_pass(score, with_policy(ShortfallPolicy::StrictReject));
  ASSERT_FALSE(strict);
  EXPECT_EQ(quality_error_text(strict.error()), "10 of 12 bars qualify");
  // At a precision bar of 80 they are enough; the strict pass writes the
  // unread bar as rests and notes nothing, so its report stays empty while
  // flagging reports the bar judged at 90.
  QualitySettings strict80 = with_policy(ShortfallPolicy::StrictReject);
  strict80.precision_bar = 80;
  const auto lowered = run_quality_pass(score, strict80);
  ASSERT_TRUE(lowered) << quality_error_text(lowered.error());
  EXPECT_EQ(lowered->withheld_numbers, std::vector<std::uint64_t>{2});
  EXPECT_FALSE(lowered->flagged);
  for (const PartMeasure& m : lowered->parts[0].measures) EXPECT_TRUE(m.quality_notes.empty());
  EXPECT_TRUE(quality_report(score, strict80).empty());
  QualitySettings flag80 = strict80;
  flag80.shortfall_policy = ShortfallPolicy::FlagAndAnnotate;
  EXPECT_EQ(quality_report(score, flag80),
            (std::vector<QualityReportEntry>{{{"unverified reading (90% tier)"}, 2, 3}}));

  // Otherwise the bars below the bar are withheld as rests on their staves;
  // luck keeps the bar judged at 90 and notes it. The report names the bars
  // in doubt that are written, never a withheld one.
  struct Case {
    ShortfallPolicy policy;
    std::vector<std::uint64_t> withheld;
    std::string withheld_note;  // of the unread bar
    std::vector<QualityReportEntry> report;
  };
  for (const Case& c :
       {Case{ShortfallPolicy::FlagAndAnnotate, {2, 3}, "unverified bar withheld on some staves, written as rests", {}},
        Case{ShortfallPolicy::IFeelLucky,
             {2},
             "nothing read on some staves, written as rests",
             {{{"reading not checked"}, 2, 3}}}}) {
    SCOPED_TRACE(static_cast<int>(c.policy));
    const auto pass = run_quality_pass(score, with_policy(c.policy));
    ASSERT_TRUE(pass) << quality_error_text(pass.error());
    ASSERT_EQ(pass->parts.size(), 4u);
    for (const ExportPart& part : pass->parts) EXPECT_EQ(part.measures.size(), 12u);
    EXPECT_EQ(pass->withheld_numbers, c.withheld);
    EXPECT_EQ(pass->parts[0].measures[1].quality_notes, std::vector<std::string>{c.withheld_note});
    EXPECT_EQ(pass->flagged, c.policy == ShortfallPolicy::IFeelLucky);
    EXPECT_EQ(quality_report(score, with_policy(c.policy)), c.report);
  }

  // A scan has nothing to write, whatever the policy.
  const ExportScore scan = build_export_score(q.pages, false, {}, true, true);
  EXPECT_TRUE(scan.pages.empty());
  EXPECT_TRUE(scan.verdicts.empty());
  EXPECT_TRUE(scan.confidence.empty());
  for (const ShortfallPolicy policy :
       {ShortfallPolicy::StrictReject, ShortfallPolicy::FlagAndAnnotate, ShortfallPolicy::IFeelLucky}) {
    const auto pass = run_quality_pass(scan, with_policy(policy));
    ASSERT_FALSE(pass);
    EXPECT_EQ(quality_error_text(pass.error()), "the document is a scan");
  }
}

// When the parts cannot be built at all the export score keeps its pages
// and nothing else, and no bar qualifies.
TEST(EngravedExportScore, AReadingWithoutPartsHasNoBarToWrite) {
  std::vector<PageNotation> pages(1);
  pages[0].staves.push_back(Staff{0.1f, 0.14f, 0.1f, 0.9f, 0, {}});
  const ExportScore score = build_export_score(pages, false, {}, false, true);
  EXPECT_EQ(score.pages, pages);
  EXPECT_TRUE(score.verdicts.empty());
  EXPECT_TRUE(score.confidence.empty());
  EXPECT_TRUE(score.bar_index.empty());
  const auto pass = run_quality_pass(score, with_policy(ShortfallPolicy::IFeelLucky));
  ASSERT_FALSE(pass);
  EXPECT_EQ(quality_error_text(pass.error()), "no bar qualifies");
}

}  // namespace
}  // namespace tolvarine::score_reader
