// The part builder from end to end: the pages prepared, their lines laid out
// as rows of slots, the passes run until no cell is found unusable, every
// cell written, and the parts given their transpositions, divisions, groups
// and endings; with the strict and lenient doors the rest of the program uses.

#include "tolvarine/score_reader/export_parts/score_parts.hpp"

#include "export_parts/builder/cell_writing.hpp"
#include "export_parts/builder/preparation.hpp"
#include "export_parts/builder/settings.hpp"

namespace tolvarine::score_reader {
namespace {

using Tag = ProblemKind::Tag;

// The passes and the writing of the cells, repeated while writing finds
// cells that cannot be written (the lenient build withholds them and starts
// over; the strict build fails with their problems).
struct WrittenParts {
  PassOutcome outcome;
  std::vector<std::vector<PartMeasure>> measures;
};

// Only the withheld set and the reasons pass from one round to the next; everything else is worked
// out again, since withholding a cell can change what its neighbours mean. The loop ends with the
// first round whose writing finds no cell unusable.
Result<WrittenParts, std::vector<PartProblem>> run_and_write(const PassInput& in, const PartMarkLists& marks,
                                                             bool with_fingerings, std::vector<PartProblem> problems) {
  std::set<PartCell> withheld = in.tables.withheld;
  std::map<std::size_t, ProblemKind> reasons;
  while (true) {
    // Both arguments are moved from here, so each must be given a new value before the next round:
    // problems just before writing, withheld at the end of the loop.
    auto outcome = run_build_passes(in, std::move(withheld), std::move(problems));
    if (!outcome) return tl::unexpected(std::move(outcome.error()));
    // Reasons found earlier stay first.
    for (const auto& [bar, kind] : outcome->reasons) reasons.emplace(bar, kind);
    // The passes know nothing of earlier rounds, so the collected map replaces theirs; otherwise
    // the reasons for cells withheld in those rounds would be lost.
    outcome->reasons = reasons;

    const std::set<PartCell> no_cells;
    const AnnotationContext context{in.tables, outcome->withheld, no_cells};
    const CellMarks cell_marks = gather_cell_marks(in.pages, marks, context, with_fingerings);
    problems = {};
    std::set<PartCell> unusable;
    auto measures = write_cells({in.tables, *outcome, cell_marks, in.lenient}, problems, unusable, outcome->adjusted);
    // Tested before the unusable cells, so the strict build leaves here and does not withhold a
    // cell that could not be written.
    if (!in.lenient && !problems.empty()) return tl::unexpected(std::move(problems));
    if (unusable.empty()) return WrittenParts{std::move(*outcome), std::move(measures)};
    // Starts the next round from the set this round ended with, which includes what the passes
    // withheld, and not from the table's first set.
    withheld = std::move(outcome->withheld);
    withhold(in.tables, problems, unusable, withheld, reasons);
    problems.clear();
  }
}

// Bar lengths count as well as events, so that the shared divisions also make every measure's
// length a whole number.
std::vector<Frac> all_durations(const std::vector<ExportPart>& parts) {
  std::vector<Frac> out;
  for (const ExportPart& part : parts) {
    for (const PartMeasure& m : part.measures) {
      out.push_back(m.length);
      for (const BarVoice& voice : m.voices)
        for (const BarEvent& event : voice) out.push_back(event.duration);
    }
  }
  return out;
}

}  // namespace

PartMarkLists collect_part_marks(std::span<const PageNotation> pages) {
  return PartMarkLists{collect_slurs(pages),    collect_lyrics(pages),        collect_articulations(pages),
                       collect_dynamics(pages), collect_chord_symbols(pages), collect_part_wedges(pages)};
}

// The presence of a filter alone selects the lenient build. Marks come from the caller, so one
// that needs only the transpositions can pass empty lists.
Result<ScoreParts, std::vector<PartProblem>> build_score_parts(const std::vector<PageNotation>& given,
                                                               bool with_fingerings,
                                                               const std::optional<KeepMeasure>& keep,
                                                               const PartMarkLists& marks) {
  const bool lenient = keep.has_value();
  const BuildPages prepared = prepare_build_pages(given, lenient);
  // This refers into prepared or to the caller's vector, so prepared must stay alive and unmoved
  // while the pages are in use.
  const std::vector<PageNotation>& pages = prepared.pages();

  const PartRows rows = build_part_rows(pages, prepared.chosen_staff_count);
  std::vector<PartProblem> problems = rows.problems;
  check_part_rows(rows.rows, problems);
  // With no rows the list already holds NothingToBuild, so the error is not empty. A strict build
  // that has rows goes on with its problems, which the passes take over.
  if (rows.rows.empty() || (lenient && !problems.empty())) return tl::unexpected(std::move(problems));

  const PartTables tables = build_part_tables(rows.rows, keep ? &*keep : nullptr);
  const auto movement_starts = movement_start_set(pages);
  // Holds a span and references to the locals above and copies none of them, so they must outlive
  // the passes.
  const PassInput in{pages, rows.rows, tables, movement_starts, lenient};
  auto written = run_and_write(in, marks, with_fingerings, std::move(problems));
  if (!written) return tl::unexpected(std::move(written.error()));
  PassOutcome& outcome = written->outcome;

  ScoreParts out;
  const std::vector<PartTransposition> transpositions = part_transpositions(rows.names, outcome.attributes, pages);
  for (std::size_t p = 0; p < written->measures.size(); ++p) {
    ExportPart part;
    part.measures = std::move(written->measures[p]);
    part.name = p < rows.names.size() ? rows.names[p] : std::nullopt;
    if (p < transpositions.size()) part.transposition = transpositions[p];
    out.parts.push_back(std::move(part));
  }
  // Durations are fractions of a whole note: 1/8 is half a quarter and needs 2 divisions, 1/12 is
  // a third of one and needs 3, so together they give 6. This has to wait until the measures have
  // been moved into the parts.
  const auto divisions = divisions_for_parts(all_durations(out.parts));
  if (!divisions) {
    // The limit is passed by all durations together, so the problem stands at the first source of
    // the first bar and carries 0/1 in place of a single length.
    const MeasureKey& first = tables.bar_sources.front().front();
    return tl::unexpected(
        std::vector<PartProblem>{{first.page, first.staff, first.x0, ProblemKind::unwritable(Frac{0, 1})}});
  }
  out.divisions = *divisions;
  out.part_groups = part_groups_in_all_lines(rows.rows);
  // Folds cells into bars: withheld cells (0, 4), (1, 4) and (0, 7), as part and bar, give bars 4
  // and 7, each once and ascending.
  std::set<std::size_t> withheld_bars;
  for (const PartCell& cell : outcome.withheld) withheld_bars.insert(cell.second);
  out.withheld_bars.assign(withheld_bars.begin(), withheld_bars.end());
  out.hidden_cells = added_staff_cells(tables, prepared.staff_counts);
  // Both calls find a measure's page through the source keys at the same bar and part index, so
  // parts and bars must still be in table order.
  mark_endings(out.parts, tables.bar_sources, pages);
  mark_jumps(out.parts, tables.bar_sources, pages);
  out.bar_sources = tables.bar_sources;
  // Moved only now, because the list of withheld bars above still reads this set.
  out.withheld_cells = std::move(outcome.withheld);
  out.withheld_reasons = std::move(outcome.reasons);
  out.adjusted_cells = std::move(outcome.adjusted);
  out.padded_cells = std::move(outcome.lengths.padded);
  return out;
}

Result<ScoreParts, std::vector<PartProblem>> build_parts_strict(const std::vector<PageNotation>& pages,
                                                                bool with_fingerings) {
  auto built = build_score_parts(pages, with_fingerings, std::nullopt, collect_part_marks(pages));
  if (!built) return built;
  // Clears the records that serve the lenient build; hidden_cells stays, since strict preparation
  // can add staves too.
  built->withheld_bars.clear();
  built->bar_sources.clear();
  built->withheld_cells.clear();
  built->withheld_reasons.clear();
  built->adjusted_cells.clear();
  built->padded_cells.clear();
  return built;
}

// The result is the reverse of the usual: an empty optional means that the parts can be built, a
// value holds the problems.
std::optional<std::vector<PartProblem>> build_parts_raw(const std::vector<PageNotation>& pages) {
  auto built = build_parts_strict(pages, false);
  if (built) return std::nullopt;
  return std::move(built.error());
}

StaffShifts part_staff_shifts(const std::vector<PageNotation>& pages) {
  StaffShifts shifts;
  // Rejects nothing, but its presence makes the build lenient, so an unusable cell is withheld and
  // does not cost the shifts of the whole score.
  const KeepMeasure keep_all = [](const MeasureKey&) { return true; };
  const auto built = build_score_parts(pages, false, keep_all, PartMarkLists{});
  if (!built) return shifts;
  for (std::size_t p = 0; p < built->parts.size(); ++p) {
    const PartTransposition& t = built->parts[p].transposition;
    // State 1 is a known transposition. On pages whose engraver is not relied on for part names it
    // has already become 2, and the staff gets no entry.
    if (t.state != 1) continue;
    // In semitones: chromatic -2 with an octave change of -1 gives -14. Staves without a shift are
    // left out, so a caller must read a missing entry as zero.
    const std::int32_t shift = t.chromatic + 12 * t.octave_change;
    if (shift == 0) continue;
    for (const std::vector<MeasureKey>& bar : built->bar_sources)
      if (p < bar.size()) shifts[PageStaff{bar[p].page, bar[p].staff}] = shift;
  }
  return shifts;
}

}  // namespace tolvarine::score_reader
