/*
 * Builds the part of a measure that does not depend on its notes, from the attributes, column
 * lengths and withheld cells of a finished pass. withheld_measure completes the frame with a rest;
 * for other cells the caller adds the voices.
 */
#include "export_parts/builder/measures.hpp"

#include "tolvarine/score_reader/musicxml/values.hpp"

namespace tolvarine::score_reader {

BarEvent whole_bar_rest(Frac length) {
  return BarEvent{{}, musicxml::value_for_length(length), Frac{0, 1}, length, true, musicxml::TUPLET_NONE};
}

bool starts_with_pickup(const std::vector<Frac>& columns, const AttributeTable& attributes) {
  if (columns.empty() || attributes.empty() || attributes[0].empty()) return false;
  return compare_frac(columns[0], attributes[0][0].meter_length) < 0;
}

PartMeasure measure_frame(const PassOutcome& outcome, const PartTables& tables, std::size_t part, std::size_t bar) {
  PartMeasure m;
  const BarAttributes& a = outcome.attributes[part][bar];
  const bool pickup = starts_with_pickup(outcome.columns, outcome.attributes);
  m.implicit = bar == 0 && pickup;
  // With a pickup, bars 0, 1, 2 are numbered 0, 1, 2, so the first full bar is number 1; without
  // one they are 1, 2, 3.
  m.number = pickup ? bar : bar + 1;
  for (std::size_t r = 1; r < tables.starts.size(); ++r) {
    if (tables.starts[r].first_bar != bar) continue;
    m.new_system = true;
    m.new_page = tables.starts[r].page != tables.starts[r - 1].page;
    break;
  }
  m.key = MeasureKeySignature{a.has_key, a.fifths};
  m.meter = MeasureMeter{a.beats, a.beat_type};
  m.time_symbol = a.time_symbol;
  m.common_time = a.common_time;
  m.meter_source = a.meter_source;
  m.clef = a.clef;
  m.length = outcome.columns[bar];
  // A withheld cell is written as a rest, so the clef changes of its reading are left out. The
  // test also guards the next line, which needs an existing cell.
  if (!outcome.withheld.contains({part, bar})) {
    const MeasureOutcome& music = tables.cell(part, bar)->measure->music;
    // The first entry is never copied: a list of three gives two changes.
    if (music && !music->written.clef && music->written.clef_changes.size() > 1)
      m.clef_changes.assign(music->written.clef_changes.begin() + 1, music->written.clef_changes.end());
  }
  return m;
}

PartMeasure withheld_measure(const PassOutcome& outcome, const PartTables& tables, std::size_t part, std::size_t bar) {
  PartMeasure m = measure_frame(outcome, tables, part, bar);
  m.voices = {{whole_bar_rest(m.length)}};
  return m;
}

}  // namespace tolvarine::score_reader
