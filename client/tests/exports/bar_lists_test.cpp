// The bar lists of the score export: the sentences of the reasons a bar is
// left out, the rows of a hand-made export score (problem records, plain
// doubt, lines no part takes, places that cannot be found), and the lists of
// an engraved score's reading.
#include "tolvarine/client/exports/bar_lists.hpp"

#include <gtest/gtest.h>

#include "exports/export_fixture.hpp"
#include "tolvarine/client/exports/score_export.hpp"
#include "tolvarine/score_reader/bars/bar_table.hpp"

namespace tolvarine::client::exports {
namespace {

using score_reader::Culprit;
using score_reader::ProblemKind;
using Tag = ProblemKind::Tag;

TEST(ExportBarLists, ProblemSentences) {
  const struct {
    ProblemKind kind;
    std::string text;
  } cases[] = {
      {ProblemKind::plain(Tag::NothingToBuild), "Its staves do not line up with the rest of the score."},
      {ProblemKind::plain(Tag::StaffCountDiffers), "Its staves do not line up with the rest of the score."},
      {ProblemKind::plain(Tag::StavesDisagree), "Its staves do not line up with the rest of the score."},
      {ProblemKind::not_read(Culprit::Empty),
       "No notes were found in it. If it has music, add its notes in the Bar Fixer."},
      {ProblemKind::not_read(Culprit::Ottava),
       "The reader could not read it (an octave sign) and has no reading to offer. Fix its notes in the Bar Fixer."},
      {ProblemKind::not_read(Culprit::TabDisagrees),
       "The reader could not read it (the staff and the tablature disagree) and has no reading to offer. Fix its "
       "notes in the Bar Fixer."},
      {ProblemKind::plain(Tag::Incomplete), "Not every note's letter is known, so it cannot be spelled."},
      {ProblemKind::plain(Tag::NoMeter), "Its time signature is not known."},
      {ProblemKind::plain(Tag::NoKey), "Its key signature is not known, or changes inside the bar."},
      {ProblemKind::plain(Tag::NoClef), "Its clef is not known, or changes inside the bar."},
      {ProblemKind::plain(Tag::LengthDoesNotFit), "Its notes do not add up to its time signature."},
      {ProblemKind::unwritable({0, 1}),
       "A note or a gap in it lasts nothing, a length no written note has: its timing does not add up."},
      {ProblemKind::unwritable({3, 16}),
       "A note or a gap in it lasts 3/16 of a whole note, a length no written note has: its timing does not add up."},
      {ProblemKind::plain(Tag::VoiceDoesNotFit), "Notes in one of its voices overlap."},
      {ProblemKind::plain(Tag::TieUnmatched), "A tie in it meets no note on the other side."},
      {ProblemKind::plain(Tag::TupletIncomplete), "A tuplet in it does not close, or mixes ratios."},
  };
  for (const auto& c : cases) EXPECT_EQ(bar_problem_text(c.kind), c.text);
}

TEST(ExportBarLists, FlaggedSentences) {
  const struct {
    std::vector<std::string> notes;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{"read by eye"}, "Read by eye."},
      {{"two voices merged", "a tie left open."}, "Two voices merged; a tie left open."},
      {{"\xC3\x9F"
        "e"},
       "SSe."},  // full case mapping: one letter may become two
      {{"\xC3\xA9tude"}, "\xC3\x89tude."},
      {{"12 notes"}, "12 notes."},
  };
  for (const auto& c : cases) EXPECT_EQ(flagged_bar_sentence(c.notes), c.text);
}

// Two staves on one page, bars of three measures each; the bar table
// numbers them column by column.
score_reader::PageNotation two_staff_page() {
  score_reader::PageNotation page;
  page.staves.resize(2);
  page.staves[0].top = 0.10f, page.staves[0].bottom = 0.14f;
  page.staves[1].top = 0.30f, page.staves[1].bottom = 0.34f;
  for (std::size_t staff = 0; staff < 2; ++staff) {
    page.staves[staff].x0 = 0.1f, page.staves[staff].x1 = 0.9f;
    for (float x : {0.1f, 0.4f, 0.7f}) {
      score_reader::Measure m;
      m.staff = staff;
      m.x0 = x;
      m.x1 = x + 0.3f;
      page.measures.push_back(m);
    }
  }
  return page;
}

TEST(ExportBarLists, RowsOfAHandMadeScore) {
  const std::vector<score_reader::PageNotation> pages{two_staff_page()};
  score_reader::ExportScore score;
  score.pages = pages;
  score.verdicts = {0, 80, 100, 70};
  score.bar_keys = {{0, 0, 0.1f}, {0, 1, 0.4f}, {0, 0, 0.7f}, {0, 0, 0.95f}};
  score.unwritten_bars = {{0, {0, 0, 0.1f}, ProblemKind::not_read(Culprit::Empty)}};
  score.left_out_lines = {{0, 1, 1, 2, 0.4f}};
  const score_reader::BarTable table = score_reader::number_bars(pages);
  const std::vector<ExportBarRow> rows = list_left_out_bars(pages, score, 95, false);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].text, "No notes were found in it. If it has music, add its notes in the Bar Fixer.");
  EXPECT_EQ(rows[0].page, 1u);
  EXPECT_EQ(rows[0].staff, 0u);
  EXPECT_EQ(rows[0].bar_on_staff, 1u);
  EXPECT_EQ(rows[0].bar, score_reader::bar_of_measure(table, 0, 0).value_or(1));
  EXPECT_EQ(
      rows[1].text,
      "Only its heads as the page shows them, timed by eye, which no one has checked (80%), under the 95% asked.");
  EXPECT_EQ(rows[1].staff, 1u);
  EXPECT_EQ(rows[1].bar_on_staff, 2u);
  EXPECT_EQ(rows[1].bar, score_reader::bar_of_measure(table, 0, 4).value_or(2));
  EXPECT_EQ(rows[2].text, "A reading no one has checked (70%), under the 95% asked.");
  EXPECT_EQ(rows[2].bar, 4u) << "a measure the page lacks: the bar's place in the export";
  EXPECT_EQ(rows[2].bar_on_staff, 0u);
  EXPECT_EQ(rows[3].text.rfind("A line of 1 staff where the score has ", 0), 0u) << rows[3].text;
  EXPECT_NE(rows[3].text.find(": no part matches it by name or brace, so its 2 bars are left out."), std::string::npos);
  EXPECT_EQ(rows[3].staff, 1u);
  EXPECT_EQ(rows[3].bar_on_staff, 2u);

  // Taking doubtful bars leaves out only the bars of verdict 0.
  const std::vector<ExportBarRow> lucky = list_left_out_bars(pages, score, 95, true);
  ASSERT_EQ(lucky.size(), 2u);
  EXPECT_EQ(lucky[0], rows[0]);
  EXPECT_EQ(lucky[1], rows[3]);
  EXPECT_EQ(reading_confidence_text(90), "Only a best-effort reading of it, which no one has checked");
}

// The violin study with its triplet printed bare (no bracket, no number):
// that bar is timed by eye, the one under 95%. (With its bracket the reader
// reads the triplet whole.)
//
// An engraved score with one bar under 95%: it is left out at 95 and
// written at 80; under "Flag and Annotate" the doubtful bars are listed
// with their notes, under "Strict Reject" none are.
TEST(ExportBarLists, AnEngravedScore) {
  static const auto reading = exports::fixture_reading("ly_violin_bare_triplet.pdf");
  ScoreExportSource source = build_score_export_input(reading, {}, {});
  ScoreExportSettings settings;
  settings.policy = ShortfallPolicy::FlagAndAnnotate;
  ScoreExportSummary s = score_availability_text(source, settings);
  ASSERT_EQ(s.left_out.size(), 1u);
  EXPECT_EQ(s.left_out[0].page, 1u);
  EXPECT_GT(s.left_out[0].bar, 0u);
  EXPECT_GT(s.left_out[0].bar_on_staff, 0u);
  EXPECT_NE(s.left_out[0].text.find("% asked."), std::string::npos) << s.left_out[0].text;
  for (const ExportBarRow& row : s.flagged) {
    EXPECT_FALSE(row.text.empty());
    EXPECT_EQ(row.text.back(), '.');
    EXPECT_EQ(row.page, 1u);
  }
  settings.precision = 80;
  EXPECT_TRUE(score_availability_text(source, settings).left_out.empty());
  settings.policy = ShortfallPolicy::StrictReject;
  EXPECT_TRUE(score_availability_text(source, settings).flagged.empty());
}

// A bar written in doubt is written, but not whole: the summary counts it
// apart, and with no bar in doubt it reads as before.
TEST(ExportBarLists, ABarInDoubtIsNotCountedAsWrittenWhole) {
  static const auto reading = exports::fixture_reading("ly_violin_bare_triplet.pdf");
  ScoreExportSource source = build_score_export_input(reading, {}, {});
  ScoreExportSettings settings;
  settings.policy = ShortfallPolicy::IFeelLucky;
  const ScoreExportSummary s = score_availability_text(source, settings);
  ASSERT_FALSE(s.flagged.empty());
  EXPECT_EQ(s.doubtful_bars, s.flagged.size());
  const std::string whole = std::to_string(s.qualifying_bars - s.doubtful_bars) + " of " +
                            std::to_string(s.total_bars) + " bars written whole and " +
                            std::to_string(s.doubtful_bars) + " in doubt";
  EXPECT_EQ(s.summary.rfind("I Feel Lucky: " + whole + " (", 0), 0u) << s.summary;
  EXPECT_EQ(export_bar_counts(s, ""), std::to_string(s.qualifying_bars - s.doubtful_bars) + " of " +
                                          std::to_string(s.total_bars) + " bars whole and " +
                                          std::to_string(s.doubtful_bars) + " in doubt");
  settings.policy = ShortfallPolicy::StrictReject;
  const ScoreExportSummary strict = score_availability_text(source, settings);
  EXPECT_EQ(strict.doubtful_bars, 0u);
  EXPECT_EQ(export_bar_counts(strict, "exported"),
            std::to_string(strict.qualifying_bars) + " of " + std::to_string(strict.total_bars) + " bars exported");
}

}  // namespace
}  // namespace tolvarine::client::exports
