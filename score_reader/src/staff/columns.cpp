/*
 * Reads chords and rests as a row of columns and adds up the column values to get onsets and a
 * length. read_columns runs the whole path: drop full-bar rests, group by x, take each column's
 * shortest value, then place the heads. read_bar_by_columns makes one strict attempt with it,
 * while try_column_readings loosens the settings step by step. Columns are views into an array of
 * event pointers, which has to stay unchanged while they are in use.
 */
#include "staff/columns.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace f = frac_ops;

std::vector<const ChordEvent*> events_without_bar_rests(ChordRefs events) {
  std::vector<const ChordEvent*> out;
  for (const ChordEvent* e : events)
    if (!(e->is_rest() && e->full_bar)) out.push_back(e);
  return out;
}

// The distance is measured from the column's first event, not its latest, so a column cannot creep
// rightwards. With a tolerance of 7.5 and events at 0, 5 and 10, the second joins the first and
// the third opens a new column.
std::vector<ChordRefs> group_columns(ChordRefs events, float chord_tolerance, float rest_tolerance) {
  std::vector<ChordRefs> columns;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ChordEvent* e = events[i];
    const float tolerance = e->is_rest() ? rest_tolerance : chord_tolerance;
    if (!columns.empty() && std::fabs(e->x - columns.back().front()->x) < tolerance)
      columns.back() = ChordRefs(columns.back().data(), columns.back().size() + 1);
    else columns.push_back(events.subspan(i, 1));
  }
  return columns;
}

std::optional<std::vector<Frac>> column_durations(std::span<const ChordRefs> columns) {
  std::vector<Frac> values;
  for (const auto& column : columns) {
    if (column.empty()) return std::nullopt;
    Frac shortest = column.front()->dur;
    for (const ChordEvent* e : column)
      if (f::less(e->dur, shortest)) shortest = e->dur;
    values.push_back(shortest);
  }
  return values;
}

std::optional<ColumnReading> read_columns(ChordRefs events, float chord_tolerance, float rest_tolerance,
                                          bool spacing_rule, const HeadMidi& pitches) {
  const std::vector<const ChordEvent*> kept = events_without_bar_rests(events);
  const auto columns = group_columns(kept, chord_tolerance, rest_tolerance);
  auto values = column_durations(columns);
  if (!values) return std::nullopt;
  // Needs a column after c, which is why the loops below stop one short of the end.
  auto gap_after = [&](std::size_t c) { return columns[c + 1].front()->x - columns[c].front()->x; };
  if (spacing_rule && !values->empty()) {
    // Columns spaced no wider than the closest pair after a shortest column take the shortest value.
    Frac shortest = values->front();
    for (const Frac& v : *values)
      if (f::less(v, shortest)) shortest = v;
    std::optional<float> h;
    for (std::size_t c = 0; c + 1 < columns.size(); ++c)
      if (f::same((*values)[c], shortest) && !std::isnan(gap_after(c)) && (!h || gap_after(c) < *h)) h = gap_after(c);
    // A lone column, or a shortest value found only in the last one, gives no gap to measure by.
    if (!h) return std::nullopt;
    // Values 1/4, 1/8, 1/4, 1/4 at x 0, 10, 22, 40 give a closest gap of 12 and a limit of 15. The
    // first column drops to 1/8, the third (gap 18) keeps 1/4, and so does the last, which has no
    // gap.
    for (std::size_t c = 0; c + 1 < columns.size(); ++c)
      if (gap_after(c) <= 1.25f * *h) (*values)[c] = shortest;
  }
  ColumnReading out;
  Frac onset{0, 1};
  for (std::size_t c = 0; c < columns.size(); ++c) {
    for (const ChordEvent* e : columns[c]) {
      if (e->is_rest()) continue;
      for (std::size_t head : *e->heads) {
        auto midi = pitches.find(head);
        if (midi == pitches.end()) return std::nullopt;
        out.notes.push_back({onset, e->dur, midi->second, static_cast<std::uint8_t>(e->up == Stem::Up ? 0 : 1), head});
      }
    }
    // The onset moves by the column's value while each note keeps its own: a quarter above an
    // eighth sounds on past the next column's onset.
    onset = f::add(onset, (*values)[c]);
  }
  out.length = onset;
  return out;
}

std::optional<MeasureMusic> read_bar_by_columns(ChordRefs events, std::optional<Frac> expected, float space,
                                                const HeadMidi& pitches, const PlaceColumnNotes& place) {
  std::vector<const ChordEvent*> sorted(events.begin(), events.end());
  base::sort_stable(sorted.begin(), sorted.end(),
                    [](const ChordEvent* a, const ChordEvent* b) { return base::total_less(a->x, b->x); });
  const auto reading = read_columns(sorted, 0.75f * space, 0.75f * space, false, pitches);
  if (!reading || reading->notes.empty() || (expected && reading->length != *expected)) return std::nullopt;
  // The notes belong to the local reading, so `place` must not keep the span after it returns.
  return place(reading->length, reading->notes);
}

// Events must already be sorted by x, as nothing here sorts them. The wider rest tolerance lets a
// rest set slightly apart share a chord's column instead of adding time of its own.
std::optional<ColumnReading> try_column_readings(ChordRefs events, float space, const HeadMidi& pitches,
                                                 const std::function<bool(Frac)>& test) {
  for (const bool rule : {false, true})
    for (const float rest : {0.75f, 1.25f})
      if (auto r = read_columns(events, 0.75f * space, rest * space, rule, pitches); r && test(r->length)) return r;
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
