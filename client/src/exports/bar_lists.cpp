/*
 * Builds the rows that tell a user which bars an export leaves out or flags, and the sentences in
 * them. Both list builders number the bars of the pages once, walk the score's results, and pass
 * each bar's key (page, staff and left edge) to one helper that turns it into a bar number and a
 * place on the staff. A bar's index ties the score's arrays together: a verdict, its key and its
 * unwritten record all refer to the same index. The pages must therefore be those the score was
 * built from, or the keys find no measure.
 */
#include "tolvarine/client/exports/bar_lists.hpp"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/bars/bar_table.hpp"
#include "tolvarine/score_reader/export_parts/line_report.hpp"

namespace tolvarine::client::exports {
namespace {

using score_reader::Culprit;
using Tag = score_reader::ProblemKind::Tag;

std::string_view culprit_text(Culprit culprit) {
  switch (culprit) {
    case Culprit::UnknownGlyph: return "a sign it does not know";
    case Culprit::GraceOrCue: return "grace or cue notes";
    case Culprit::Harmonic: return "harmonics";
    case Culprit::NoClef: return "no clef";
    case Culprit::StrayAccidental: return "an accidental by no note";
    case Culprit::UnreadNote: return "a note it could not read";
    case Culprit::Tuplet: return "a tuplet";
    case Culprit::Ottava: return "an octave sign";
    case Culprit::DoesNotFill: return "its notes do not fill the bar";
    case Culprit::Ambiguous: return "it could be read more than one way";
    case Culprit::Empty: return "nothing";
    case Culprit::TabDisagrees: return "the staff and the tablature disagree";
    case Culprit::Unpitched: return "unpitched notes";
  }
  // Reached only by a value outside the enumerators, since the switch has no default.
  return "a sign it does not know";
}

// Only 1 takes the singular, so 0 reads as "0 bars".
std::string count_of(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Where a measure of a page is: its index among the page's measures, and
// its place (from 1) among those of its staff.
struct MeasurePlace {
  std::size_t measure = 0;
  std::size_t on_staff = 0;
};

// Counts the staff's measures in page order until one starts at `x`. With measures on staves 0, 1,
// 0, the third is found as measure 2 and as place 2 on staff 0.
std::optional<MeasurePlace> find_measure(std::span<const score_reader::PageNotation> pages, std::size_t page,
                                         std::size_t staff, float x) {
  if (page >= pages.size()) return std::nullopt;
  const auto& measures = pages[page].measures;
  std::size_t seen = 0;
  for (std::size_t i = 0; i < measures.size(); ++i) {
    if (measures[i].staff != staff) continue;
    ++seen;
    // The left edge is the only mark that tells measures of one staff apart here, so it is
    // compared with a small tolerance and not for exact equality.
    if (std::fabs(measures[i].x0 - x) < 0.0001f) return MeasurePlace{i, seen};
  }
  return std::nullopt;
}

// The row's bar number (from the table, else `fallback`) and its place on
// its staff.
ExportBarRow placed_row(std::string text, std::span<const score_reader::PageNotation> pages,
                        const score_reader::BarTable& table, std::size_t page, std::size_t staff, float x,
                        std::size_t fallback) {
  // The page goes out counted from 1, while the staff stays as given. A `bar_on_staff` of 0 means
  // that no measure was found at `x`; real places start at 1.
  ExportBarRow row{std::move(text), fallback, page + 1, staff, 0};
  if (const auto place = find_measure(pages, page, staff, x)) {
    row.bar_on_staff = place->on_staff;
    if (const auto bar = score_reader::bar_of_measure(table, page, place->measure)) row.bar = *bar;
  }
  return row;
}

// Raises the first character only, which may take several bytes, and copies the rest unchanged.
// The result can be longer than the input, since one letter may have a capital of two, as "ß"
// becomes "SS".
std::string upper_first(std::string_view text) {
  std::size_t end = 0;
  (void)base::next_scalar(text, end);
  std::string first;
  icu_72::StringByteSink<std::string> sink(&first);
  UErrorCode status = U_ZERO_ERROR;
  icu_72::CaseMap::utf8ToUpper("", 0, icu_72::StringPiece(text.data(), static_cast<int32_t>(end)), sink, nullptr,
                               status);
  // Replaces whatever the sink received with the untouched character, so a failed conversion costs
  // the capital and not the text.
  if (U_FAILURE(status)) first = std::string(text.substr(0, end));
  return first + std::string(text.substr(end));
}

}  // namespace

std::string bar_problem_text(const score_reader::ProblemKind& problem) {
  switch (problem.tag) {
    case Tag::NothingToBuild:
    case Tag::StaffCountDiffers:
    case Tag::StavesDisagree: return "Its staves do not line up with the rest of the score.";
    case Tag::NotRead:
      // An empty bar has its own sentence because the general one puts the culprit in brackets and
      // offers no cause a user could act on.
      if (problem.culprit == Culprit::Empty)
        return "No notes were found in it. If it has music, add its notes in the Bar Fixer.";
      return "The reader could not read it (" + std::string(culprit_text(problem.culprit)) +
             ") and has no reading to offer. Fix its notes in the Bar Fixer.";
    case Tag::Incomplete: return "Not every note's letter is known, so it cannot be spelled.";
    case Tag::NoMeter: return "Its time signature is not known.";
    case Tag::NoKey: return "Its key signature is not known, or changes inside the bar.";
    case Tag::NoClef: return "Its clef is not known, or changes inside the bar.";
    case Tag::LengthDoesNotFit: return "Its notes do not add up to its time signature.";
    case Tag::UnwritableDuration: {
      const auto& d = problem.duration;
      // A zero numerator is worded as "nothing"; 5/32 gives "5/32 of a whole note".
      const std::string length = d.num == 0 ? std::string("nothing")
                                            : std::to_string(d.num) + "/" + std::to_string(d.den) + " of a whole note";
      return "A note or a gap in it lasts " + length + ", a length no written note has: its timing does not add up.";
    }
    case Tag::VoiceDoesNotFit: return "Notes in one of its voices overlap.";
    case Tag::TieUnmatched: return "A tie in it meets no note on the other side.";
    case Tag::TupletIncomplete: return "A tuplet in it does not close, or mixes ratios.";
  }
  return "Its staves do not line up with the rest of the score.";
}

// Matches the two values exactly: 85 gets the general wording, not that of 80.
std::string_view reading_confidence_text(std::uint8_t confidence) {
  switch (confidence) {
    case 80: return "Only its heads as the page shows them, timed by eye, which no one has checked";
    case 90: return "Only a best-effort reading of it, which no one has checked";
    default: return "A reading no one has checked";
  }
}

std::vector<ExportBarRow> list_left_out_bars(std::span<const score_reader::PageNotation> pages,
                                             const score_reader::ExportScore& score, std::uint8_t precision,
                                             bool every_bar) {
  const score_reader::BarTable table = score_reader::number_bars(pages);
  std::vector<ExportBarRow> out;
  for (std::size_t i = 0; i < score.verdicts.size(); ++i) {
    const std::uint8_t verdict = score.verdicts[i];
    // A verdict of 0 is listed whatever the settings. At a precision of 90 a verdict of 85 is
    // listed too and 90 is not; with `every_bar` the 85 is skipped as well.
    if (verdict != 0 && (every_bar || verdict >= precision)) continue;
    const auto problem = std::find_if(score.unwritten_bars.begin(), score.unwritten_bars.end(),
                                      [i](const score_reader::UnwrittenBar& u) { return u.bar == i; });
    // A recorded reason wins over the confidence wording, and brings its own key. A bar with
    // neither a reason nor a key gets no row, as there is nothing to place it by.
    if (problem != score.unwritten_bars.end()) {
      const auto& k = problem->key;
      // `i + 1`, the bar's position in the score counted from 1, stands in when the table has no
      // number for it.
      out.push_back(placed_row(bar_problem_text(problem->reason), pages, table, k.page, k.staff, k.x0, i + 1));
    } else if (i < score.bar_keys.size()) {
      const auto& k = score.bar_keys[i];
      std::string text = std::string(reading_confidence_text(verdict)) + " (" + std::to_string(verdict) +
                         "%), under the " + std::to_string(precision) + "% asked.";
      out.push_back(placed_row(std::move(text), pages, table, k.page, k.staff, k.x0, i + 1));
    }
  }
  // Without a common staff count the sentence below says "0 staves".
  const std::size_t score_staves = score_reader::line_layout_report(score.pages).common_staff_count.value_or(0);
  for (const score_reader::LeftOutLine& line : score.left_out_lines) {
    std::string text = "A line of " + count_of(line.staff_count, "staff", "staves") + " where the score has " +
                       count_of(score_staves, "staff", "staves") + ": no part matches it by name or brace, so its " +
                       count_of(line.bars, "bar", "bars") + " are left out.";
    // A left out line has no index among the verdicts, so its fallback number is 0.
    out.push_back(placed_row(std::move(text), pages, table, line.page, line.first_staff, line.x, 0));
  }
  return out;
}

// Joins the notes into one sentence: "tie is open" and "voice overlaps" give "Tie is open; voice
// overlaps."
std::string flagged_bar_sentence(std::span<const std::string> notes) {
  std::string text;
  for (std::size_t i = 0; i < notes.size(); ++i) text += (i ? "; " : "") + notes[i];
  // Must come before the steps below, which need at least one character: `back()` on an empty
  // string is undefined.
  if (text.empty()) return text;
  text = upper_first(text);
  if (text.back() != '.') text += '.';
  return text;
}

std::vector<ExportBarRow> list_flagged_bars(std::span<const score_reader::PageNotation> pages,
                                            const score_reader::ExportScore& score,
                                            const score_reader::QualitySettings& options) {
  const score_reader::BarTable table = score_reader::number_bars(pages);
  std::vector<ExportBarRow> out;
  for (const score_reader::QualityReportEntry& entry : score_reader::quality_report(score, options)) {
    // An entry beyond the keys has no page or staff to point to, so it is passed over.
    if (entry.bar >= score.bar_keys.size()) continue;
    const auto& k = score.bar_keys[entry.bar];
    out.push_back(placed_row(flagged_bar_sentence(entry.notes), pages, table, k.page, k.staff, k.x0, entry.number));
  }
  return out;
}

}  // namespace tolvarine::client::exports
