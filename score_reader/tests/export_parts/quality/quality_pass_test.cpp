/*
 * Checks the decisions around writing an export: whether a score may be written at all, which bars
 * are kept under a policy, and what the output and the report say about bars withheld or in doubt.
 * The first tests feed synthetic scores from score_of and bars through qualification_failure and
 * compare the resulting texts, so the order of the checks shows in which text wins. The remaining
 * ones build ScoreParts or PartMeasure values by hand and compare bar indices with printed bar
 * numbers, which differ on purpose. No files are read and no state is shared between tests.
 */
#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"

#include <gtest/gtest.h>

#include <string>

#include "export_parts/quality/export_steps.hpp"
#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/quality/quality_notes.hpp"
#include "tolvarine/score_reader/export_parts/quality/verdict_counts.hpp"

namespace tolvarine::score_reader {
namespace {

// An export score of `verdicts.size()` bars of one part: bar b's measure at
// x0 = b / 100 has confidence verdicts[b] (none when 0).
ExportScore score_of(const std::vector<std::uint8_t>& verdicts) {
  ExportScore score;
  score.verdicts = verdicts;
  for (std::size_t b = 0; b < verdicts.size(); ++b) {
    const MeasureKey key{0, 0, static_cast<float>(b) / 100.0f};
    score.bar_keys.push_back(key);
    score.bar_index[key] = b;
    // A verdict of 0 leaves the key out of the confidence map instead of storing a zero, so the
    // bar is listed in bar_keys but has no reading.
    if (verdicts[b] != 0) score.confidence[key] = verdicts[b];
  }
  return score;
}

// The trusted bars come first at 100, then the doubtful ones: bars(18, 2) gives eighteen 100s and
// two 80s.
std::vector<std::uint8_t> bars(std::size_t trusted, std::size_t doubtful, std::uint8_t doubt = 80) {
  std::vector<std::uint8_t> v(trusted, 100);
  v.insert(v.end(), doubtful, doubt);
  return v;
}

// The default bar of 95 is set explicitly, so the expected values here do not move with the
// library's default settings.
QualitySettings with_policy(ShortfallPolicy policy, std::uint8_t bar = 95) {
  QualitySettings s = default_quality_settings();
  s.shortfall_policy = policy;
  s.precision_bar = bar;
  return s;
}

std::string failure_text(const ExportScore& score, const QualitySettings& settings) {
  const auto failure = qualification_failure(score, settings);
  return failure ? quality_error_text(*failure) : "";
}

// In the strict cases precision_bar acts twice: as the confidence a bar must reach and as the
// percentage of bars that must reach it. With 18 of 20 at 100 and two at 80, the share is 90
// percent, which fails at 95 and passes at 90.
TEST(QualityPass, WhetherTheScoreMayBeWritten) {
  ExportScore scan;
  scan.is_scan = true;
  ExportScore empty_confidence = score_of(bars(20, 0));
  empty_confidence.confidence.clear();  // the parts could not be built
  ExportScore no_bars = score_of({});
  // A confidence entry without any bar gets past the "no bar qualifies" check, so the strict count
  // is reached and reports 0 of 0.
  no_bars.confidence[MeasureKey{}] = 100;
  const auto strict = with_policy(ShortfallPolicy::StrictReject);
  const auto flag = with_policy(ShortfallPolicy::FlagAndAnnotate);
  const auto lucky = with_policy(ShortfallPolicy::IFeelLucky);
  struct Case {
    std::string what;
    ExportScore score;
    QualitySettings settings;
    std::string failure;  // empty: the pass goes on
  };
  // The scan holds no bars either, so its cases also fix that the scan check comes before the bar
  // checks.
  const std::vector<Case> cases = {
      {"a scan, strictly", scan, strict, "the document is a scan"},
      {"a scan, whatever the policy", scan, lucky, "the document is a scan"},
      {"19 of 20 reach 95", score_of(bars(19, 1)), strict, ""},
      {"18 of 20 do not", score_of(bars(18, 2)), strict, "18 of 20 bars qualify"},
      {"at a lower bar they do", score_of(bars(18, 2)), with_policy(ShortfallPolicy::StrictReject, 90), ""},
      {"a measure at the bar qualifies", score_of(bars(18, 2, 95)), strict, ""},
      {"flagging writes whatever qualifies", score_of(bars(1, 19)), flag, ""},
      {"but something must", score_of(bars(0, 20)), flag, "no bar qualifies"},
      {"luck takes any reading", score_of(bars(0, 20)), lucky, ""},
      {"a score without bars, strictly", no_bars, strict, "0 of 0 bars qualify"},
      {"the build failed", empty_confidence, lucky, "no bar qualifies"},
      {"no bar qualifies comes before too few", score_of(bars(0, 20)), strict, "no bar qualifies"},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_text(c.score, c.settings), c.failure) << c.what;

  // The text leaves out the percentage, so the error's fields are checked directly: 18 of 20 is
  // exactly 90.0.
  const auto too_few = qualification_failure(score_of(bars(18, 2)), strict);
  ASSERT_TRUE(too_few);
  const auto* counts = std::get_if<QualityError::TooFewQualify>(&too_few->error);
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->total, 20u);
  EXPECT_EQ(counts->qualifying, 18u);
  EXPECT_EQ(counts->percent, 90.0f);
}

// At the bar of 95, the readings 100 and 95 stay and 94 goes. Luck lowers the threshold enough to
// keep 94, but the fourth bar has no confidence entry and is dropped under every policy.
TEST(QualityPass, ThresholdAndKeepTest) {
  const ExportScore score = score_of({100, 94, 95, 0});
  const struct {
    ShortfallPolicy policy;
    std::vector<bool> kept;
  } cases[] = {{ShortfallPolicy::StrictReject, {true, false, true, false}},
               {ShortfallPolicy::FlagAndAnnotate, {true, false, true, false}},
               {ShortfallPolicy::IFeelLucky, {true, true, true, false}}};
  for (const auto& c : cases) {
    const std::uint8_t t = quality_threshold(with_policy(c.policy));
    std::vector<bool> kept;
    for (const MeasureKey& k : score.bar_keys) kept.push_back(qualifies_at_precision(score, t, k));
    EXPECT_EQ(kept, c.kept) << static_cast<int>(c.policy);
  }
  // A key the score does not know fails even at a threshold of 1.
  EXPECT_FALSE(qualifies_at_precision(score, 1, MeasureKey{3, 0, 0}));
}

TEST(QualityPass, ErrorTexts) {
  // TooFewQualify takes the total first, then the qualifying count, while the text names them the
  // other way round. The number of places is the number of PartProblem entries.
  const std::vector<std::pair<QualityError, std::string>> cases = {
      {{QualityError::Scan{}}, "the document is a scan"},
      {{QualityError::TooFewQualify{20, 18, 90}}, "18 of 20 bars qualify"},
      {{QualityError::NoBarQualifies{}}, "no bar qualifies"},
      {{QualityError::CannotBeWritten{{PartProblem{}, PartProblem{}, PartProblem{}}}},
       "the score cannot be written (3 places)"},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(quality_error_text(error), text);
}

TEST(QualityPass, TheOutputNumbersTheWithheldBarsByTheFirstPart) {
  ScoreParts parts;
  parts.parts.resize(2);
  for (std::size_t b = 0; b < 4; ++b) {
    PartMeasure m;
    // Numbers start at 0 here, so the bar at index 3 has number 3; the second part would call it
    // 10.
    m.number = b;  // after a pickup
    parts.parts[0].measures.push_back(m);
    m.number = b + 7;
    parts.parts[1].measures.push_back(m);
  }
  parts.withheld_bars = {3, 1};
  parts.divisions = 12;
  parts.movement_title = "Menuet";
  const QualityOutput out = quality_output(std::move(parts));
  // The withheld indices {3, 1} keep their order when turned into numbers.
  EXPECT_EQ(out.withheld_numbers, (std::vector<std::uint64_t>{3, 1}));
  EXPECT_EQ(out.parts.size(), 2u);
  EXPECT_EQ(out.divisions, 12u);
  EXPECT_EQ(out.movement_title, "Menuet");
}

TEST(QualityPass, TheReportListsTheBarsInDoubtThatAreWritten) {
  std::vector<PartMeasure> first(4);
  for (std::size_t b = 0; b < first.size(); ++b) first[b].number = b + 1;
  first[0].quality_notes = {"unverified reading (90% tier)", "possible movement start"};
  first[1].quality_notes = {"unverified bar withheld, written as a rest"};
  first[3].quality_notes = {"reading not checked"};
  // This 2 is a bar number, meaning the bar at index 1. The bar at index 2 is missing from the
  // report because it has no notes.
  const std::vector<std::uint64_t> withheld = {2};
  EXPECT_EQ(report_bars(first, withheld),
            (std::vector<QualityReportEntry>{{first[0].quality_notes, 0, 1}, {first[3].quality_notes, 3, 4}}));
}

}  // namespace
}  // namespace tolvarine::score_reader
