/*
 * Settles the key, clef and meter of each bar in two stages. The check turns every cell's reading
 * into a BarAttributes draft and records a problem for each cell that gives none; the fill then
 * works on a copy of that draft and carries values along each part. Bar lengths shared by many
 * bars without a time signature serve as a fallback meter during the check. The fill needs the
 * ContextCheck and the same part tables, because it looks at the cells again for clef changes and
 * for the place of a failure.
 */
#include "export_parts/builder/written_context.hpp"

#include "export_parts/bar_grid/bar_lengths.hpp"
#include "tolvarine/score_reader/keys/key_alters.hpp"

namespace tolvarine::score_reader {
namespace {

using Tag = ProblemKind::Tag;

// Held and grace notes count too, so a bar that only continues a tie still needs a key, a clef and
// a meter.
bool has_music(const MeasureMusic& m) { return !m.notes.empty() || !m.held.empty() || !m.graces.empty(); }

Frac meter_length_of(std::uint32_t beats, std::uint32_t beat_type) { return reduce_frac(beats, beat_type); }

// Rewrites a length as a count of 1/unit notes and gives none unless that count is whole and fits
// 32 bits. With unit 4, 3/2 becomes 12/2 and so 6/4, while 3/8 becomes 12/8, which leaves a
// denominator of 2 and fails.
std::optional<MeasureMeter> meter_in(Frac len, std::uint64_t unit) {
  const std::uint64_t num = std::uint64_t{len.num} * unit;
  const std::uint64_t d = gcd_u64(num, len.den);
  if (d == 0 || len.den / d != 1 || num / d > UINT32_MAX) return std::nullopt;
  return MeasureMeter{static_cast<std::uint32_t>(num / d), static_cast<std::uint32_t>(unit)};
}

Result<BarAttributes, ProblemKind> attributes_of(const Measure& m, const std::vector<Frac>& common) {
  if (!m.music) return tl::unexpected(ProblemKind::not_read(m.music.error()));
  const MeasureMusic& music = *m.music;
  const Written& w = music.written;
  if (!w.complete) return tl::unexpected(ProblemKind::plain(Tag::Incomplete));
  BarAttributes a;
  const bool empty = !has_music(music);
  // An empty bar may lack a key and simply leaves has_key false for the fill. A key that is
  // written but cannot be turned into fifths fails even in an empty bar.
  if (!empty || w.key) {
    const std::optional<std::int32_t> fifths = w.key ? fifths_from_alters(*w.key) : std::nullopt;
    if (!fifths) return tl::unexpected(ProblemKind::plain(Tag::NoKey));
    a.has_key = true;
    a.fifths = *fifths;
  }
  a.clef = w.clef;
  if (!a.clef && !w.clef_changes.empty()) a.clef = w.clef_changes.front().clef;
  if (!a.clef && w.clef_changes.empty() && !empty) return tl::unexpected(ProblemKind::plain(Tag::NoClef));
  std::optional<MeasureMeter> meter;
  if (w.meter) {
    const WrittenMeter& wm = *w.meter;
    if (wm.common && wm.len == Frac{1, 1}) {
      meter = MeasureMeter{4, 4};
      a.common_time = true;
    } else if (!wm.cut && wm.beats != 0 && wm.beat_type != 0 && reduce_frac(wm.beats, wm.beat_type) == wm.len) {
      // The printed numbers are kept unreduced, so 6/8 stays 6/8 although its length is 3/4; they
      // count only when they agree with the length that was read.
      meter = MeasureMeter{wm.beats, wm.beat_type};  // as printed
    } else if (wm.cut) {
      // A bar that really lasts two whole notes overrides the length of the sign: it gives 4/2,
      // where a sign of length 1/1 gives 2/2.
      const Frac len = music.length == Frac{2, 1} ? Frac{2, 1} : wm.len;
      meter = meter_in(len, 2);
      a.time_symbol = meter.has_value();
    } else if (wm.in_threes) {
      if (wm.in_threes->num == 1) meter = meter_in(wm.len, wm.in_threes->den);
    } else {
      meter = meter_for_length(wm.len);
    }
  } else if (!empty) {
    // Only bars with music get here. An empty bar without a time signature keeps no meter, ends as
    // NoMeter and takes its context from its neighbours in the fill.
    for (Frac f : common)
      if (f == music.length) meter = meter_for_length(f);
    a.meter_source = 1;
  }
  if (!meter) return tl::unexpected(ProblemKind::plain(Tag::NoMeter));
  a.beats = meter->beats;
  a.beat_type = meter->beat_type;
  a.meter_length = meter_length_of(a.beats, a.beat_type);
  return a;
}

// The clef in force at the end of the cell's bar.
std::optional<ClefOnLine> clef_at_end(const BarAttributes& a, const RowBar* cell) {
  if (cell && cell->measure->music) {
    const Written& w = cell->measure->music->written;
    if (!w.clef && !w.clef_changes.empty()) return w.clef_changes.back().clef;
  }
  return a.clef;
}

}  // namespace

std::optional<MeasureMeter> meter_for_length(Frac len) {
  // Eighths and shorter keep their own terms, so 3/8 stays 3/8. Below that the length is put in
  // quarters, 1/2 giving 2/4, and thirds give none because 4/3 is not a whole count.
  if (len.den >= 5) return MeasureMeter{len.num, len.den};
  return meter_in(len, 4);
}

std::vector<Frac> common_bar_lengths(const std::vector<SlotRow>& rows) {
  std::map<Frac, std::size_t, FracValueLess> tally;
  std::size_t counted = 0;
  for (const SlotRow& row : rows) {
    bool two = false;
    for (const auto& bars : row.staves) two = two || bars.size() >= 2;
    if (!two) continue;
    for (const auto& bars : row.staves) {
      for (const RowBar& bar : bars) {
        const MeasureOutcome& music = bar.measure->music;
        if (!music || music->written.meter || !has_music(*music)) continue;
        ++tally[music->length];
        ++counted;
      }
    }
  }
  return frequent_lengths(tally, counted);
}

ContextCheck check_written_context(const std::vector<SlotRow>& rows, const PartTables& tables,
                                   const std::set<PartCell>& withheld, std::vector<PartProblem>& problems,
                                   std::set<PartCell>& unusable) {
  ContextCheck out;
  const std::vector<Frac> common = common_bar_lengths(rows);
  out.draft.resize(tables.cells.size());
  for (std::size_t p = 0; p < tables.cells.size(); ++p) out.draft[p].resize(tables.cells[p].size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::size_t first = tables.starts[r].first_bar;
    for (std::size_t p = 0; p < rows[r].staves.size() && p < tables.cells.size(); ++p) {
      for (std::size_t i = 0; i < rows[r].staves[p].size(); ++i) {
        const std::size_t b = first + i;
        const RowBar* cell = tables.cell(p, b);
        if (!cell) continue;
        auto attributes = attributes_of(*cell->measure, common);
        if (attributes) {
          out.draft[p][b] = *attributes;
          continue;
        }
        const PartProblem problem{cell->page, cell->staff, cell->measure->x0, attributes.error()};
        // Withheld cells are recorded here as well, since the fill may have to name one of them;
        // only the others go on to `problems` and `unusable`.
        out.cell_problems.emplace(PartCell{p, b}, problem);
        if (withheld.contains({p, b})) continue;
        problems.push_back(problem);
        unusable.insert({p, b});
      }
    }
  }
  return out;
}

Result<AttributeTable, PartProblem> fill_written_context(const ContextCheck& check, const PartTables& tables) {
  AttributeDraft draft = check.draft;
  std::vector<bool> all_unset(draft.size(), true);
  for (std::size_t p = 0; p < draft.size(); ++p) {
    auto& part = draft[p];
    const std::size_t n = part.size();
    for (const auto& e : part) all_unset[p] = all_unset[p] && !e;
    if (all_unset[p]) continue;
    // Forward, then backward, with the clef in force at the end of the bar copied.
    std::optional<std::size_t> last;
    // Each gap copies the last bar that was read, not the filled bar before it. The clef is the
    // one exception, as a change inside that bar applies from the next bar on.
    for (std::size_t b = 0; b < n; ++b) {
      if (part[b] && check.draft[p][b]) {
        last = b;
      } else if (!part[b] && last) {
        part[b] = *part[*last];
        part[b]->clef = clef_at_end(*part[*last], tables.cell(p, *last));
      }
    }
    // Only bars before the first read one are still unset here. Afterwards every bar of the part
    // has a value, which the passes below rely on when they dereference without a test.
    for (std::size_t b = n; b-- > 0;)
      if (!part[b] && b + 1 < n && part[b + 1]) part[b] = part[b + 1];
    // Keys forward, then backward from the first keyed bar.
    std::optional<BarAttributes> keyed;
    for (auto& e : part) {
      if (e->has_key) keyed = e;
      else if (keyed) e->has_key = true, e->fifths = keyed->fifths;
    }
    // Runs only while the first bar has no key and stops once it gets one. Keys of none, none, 2,
    // none become none, none, 2, 2 in the forward pass and 2 throughout here. A part without any
    // key stays unkeyed.
    for (std::size_t b = 0; b < n && !part[0]->has_key; ++b) {
      if (!part[b]->has_key) continue;
      for (std::size_t k = 0; k < b; ++k) part[k]->has_key = true, part[k]->fifths = part[b]->fifths;
    }
    // Clefs forward, then backward from the first bar with a clef.
    std::optional<ClefOnLine> clef;
    // Empty bars can pass the check without a clef, and copies of them lack one too, so clefs need
    // a pass of their own. What is carried on is the clef at the end of each bar.
    for (std::size_t b = 0; b < n; ++b) {
      if (!part[b]->clef && clef) part[b]->clef = clef;
      if (part[b]->clef) clef = clef_at_end(*part[b], tables.cell(p, b));
    }
    for (std::size_t b = 0; b < n && !part[0]->clef; ++b) {
      if (!part[b]->clef) continue;
      for (std::size_t k = 0; k < b; ++k) part[k]->clef = part[b]->clef;
    }
  }
  for (std::size_t p = 0; p < draft.size(); ++p) {
    if (!all_unset[p]) continue;
    for (std::size_t b = 0; b < draft[p].size(); ++b) {
      for (std::size_t q = 0; q < draft.size(); ++q) {
        // Only parts with a context of their own lend one, and the first that reaches this bar is
        // used. Its key and clef are cleared, as they say nothing about another part.
        if (q == p || all_unset[q] || b >= draft[q].size() || !draft[q][b]) continue;
        BarAttributes a = *draft[q][b];
        a.has_key = false;
        a.fifths = 0;
        a.clef.reset();
        draft[p][b] = a;
        break;
      }
    }
  }
  // A bar can still be unset here only if its part had no context at all and no part with one
  // reaches that bar.
  AttributeTable table(draft.size());
  for (std::size_t p = 0; p < draft.size(); ++p) {
    for (std::size_t b = 0; b < draft[p].size(); ++b) {
      if (draft[p][b]) {
        table[p].push_back(*draft[p][b]);
        continue;
      }
      // A cell left without a context: its own reading says why.
      const auto found = check.cell_problems.find({p, b});
      if (found != check.cell_problems.end()) return tl::unexpected(found->second);
      const RowBar* cell = tables.cell(p, b);
      return tl::unexpected(
          PartProblem{cell->page, cell->staff, cell->measure->x0, ProblemKind::plain(ProblemKind::Tag::NoMeter)});
    }
  }
  return table;
}

}  // namespace tolvarine::score_reader
