/*
 * Builds the whole MusicXML document as one string: header, titles, part list, then the measures
 * of each part. Staves that belong together are first joined into runs, and each run becomes one
 * part whose identifier comes from its index, in the list and in the body alike. For each measure
 * the bars of the run's staves are gathered and handed to write_measure_xml together with those of
 * the measure before. A flagged score also gets a note of its doubtful bars, made by doubt_note
 * from the first part.
 */
#include "tolvarine/score_reader/musicxml_writer/document_writer.hpp"

#include <algorithm>
#include <span>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/musicxml/xml_text.hpp"
#include "tolvarine/score_reader/musicxml_writer/measure_writer.hpp"

namespace tolvarine::score_reader::musicxml {

namespace {

// The most ranges that doubt_note spells out; the rest are counted.
constexpr std::size_t LISTED_RANGES = 40;

// Consecutive bars, first to last inclusive, that share the same notes.
struct DoubtRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  std::vector<std::string> notes;
};

std::string frac_text(Frac f) { return std::to_string(f.num) + "/" + std::to_string(f.den); }

// A bar that closes a piece or a repeated section may be short by the
// pickup's length; any other bar must fill its meter.
bool completes_pickup(std::span<const PartMeasure> bars, std::size_t i, Frac meter) {
  // Without a pickup, marked by an implicit first bar, no bar may be short on this ground; the
  // pickup itself is excluded too.
  if (bars.empty() || !bars.front().implicit || i == 0) return false;
  const PartMeasure& m = bars[i];
  if (i + 1 != bars.size() && !m.repeat_backward && !m.ending_stop) return false;
  // The bar and the pickup must add up to the meter exactly: a pickup of 1/4 in 4/4 allows a
  // closing bar of 3/4. A sum that add_frac cannot give counts as no match.
  const FracResult whole = add_frac(m.length, bars.front().length);
  return whole && compare_frac(*whole, meter) == 0;
}

// What the reader wrote about a bar's form that no reading note tells: a
// bar whose length is not its meter's, an ending that is never closed.
std::vector<std::string> form_notes(std::span<const PartMeasure> bars, std::size_t i) {
  std::vector<std::string> out;
  const PartMeasure& m = bars[i];
  const Frac meter = reduce_frac(m.meter.beats, m.meter.beat_type);
  if (!m.implicit && compare_frac(m.length, meter) != 0 && !completes_pickup(bars, i, meter))
    out.push_back("bar read as " + frac_text(m.length) + " in a meter of " + std::to_string(m.meter.beats) + "/" +
                  std::to_string(m.meter.beat_type) + ", not checked");
  if (m.ending_start) {
    bool closed = false;
    for (std::size_t k = i; k < bars.size() && !closed; ++k) {
      // A new ending that starts before a stop is found leaves this one open. The bar's own stop
      // counts, so an ending of one bar is closed.
      if (k > i && bars[k].ending_start) break;
      closed = bars[k].ending_stop.has_value();
    }
    if (!closed) out.push_back("ending " + *m.ending_start + " not closed, not checked");
  }
  return out;
}

// One run of joined staves: parts [first, end).
struct PartRun {
  std::size_t first = 0;
  std::size_t end = 0;
};

// Splits the parts, in order, into runs that cover each part once. A group counts when it starts
// exactly where the next run would; one that starts inside a run already taken is passed over.
// With 4 parts and a group (1, 3) the runs are [0, 1), [1, 3) and [3, 4).
std::vector<PartRun> part_runs(const QualityOutput& parts) {
  std::vector<PartRun> runs;
  for (std::size_t j = 0; j < parts.parts.size();) {
    std::size_t end = j + 1;
    for (const auto& [first, last] : parts.part_groups) {
      if (first == j && last > j) {
        // The end is cut to the number of parts, so a group that reaches too far cannot index past
        // them.
        end = std::min(last, parts.parts.size());
        break;
      }
    }
    runs.push_back(PartRun{j, end});
    j = end;
  }
  return runs;
}

// A title line when the text has something besides white space.
void title_line(std::string& out, std::string_view open, const std::optional<std::string>& text,
                std::string_view close) {
  if (!text) return;
  const std::string_view trimmed = base::trim(*text);
  if (trimmed.empty()) return;
  out += open;
  append_xml_escaped(out, trimmed);
  out += close;
}

}  // namespace

std::string format_doubt_range(std::uint64_t first, std::uint64_t last, const std::vector<std::string>& notes) {
  std::string entry = first == last ? "bar " + std::to_string(first)
                                    : "bars " + std::to_string(first) + "\u2013" + std::to_string(last);
  entry += " (";
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i > 0) entry += "; ";
    entry += notes[i];
  }
  entry += ')';
  return entry;
}

std::string doubt_note(const ExportPart& part) {
  std::vector<DoubtRange> ranges;
  for (std::size_t i = 0; i < part.measures.size(); ++i) {
    const PartMeasure& bar = part.measures[i];
    std::vector<std::string> notes = bar.quality_notes;
    for (std::string& n : form_notes(part.measures, i)) notes.push_back(std::move(n));
    if (notes.empty()) continue;
    // A range grows when the notes are identical and the number follows directly, so a bar without
    // notes or a gap in the numbering leads to a new range.
    if (!ranges.empty() && ranges.back().notes == notes && ranges.back().last + 1 == bar.number) {
      ranges.back().last = bar.number;
      continue;
    }
    ranges.push_back(DoubtRange{bar.number, bar.number, std::move(notes)});
  }
  if (ranges.empty()) return "Tolvarine, I Feel Lucky. Nothing in doubt";
  std::string note = "Tolvarine, I Feel Lucky. In doubt: ";
  for (std::size_t i = 0; i < ranges.size() && i < LISTED_RANGES; ++i) {
    if (i > 0) note += "; ";
    note += format_doubt_range(ranges[i].first, ranges[i].last, ranges[i].notes);
  }
  // With 43 ranges, 40 are listed and the text ends in "and 3 more".
  if (ranges.size() > LISTED_RANGES) note += "; and " + std::to_string(ranges.size() - LISTED_RANGES) + " more";
  return note;
}

// The order of the elements is set by the MusicXML document type: work, movement title,
// identification, part list, parts. Reordering these blocks would make the document invalid.
std::string write_musicxml_document(const QualityOutput& parts, const QualitySettings& options,
                                    const std::vector<std::uint64_t>& withheld) {
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
  out +=
      "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
      "\"http://www.musicxml.org/dtds/partwise.dtd\">\n";
  out += "<score-partwise version=\"4.0\">\n";
  title_line(out, "  <work>\n    <work-title>", options.title, "</work-title>\n  </work>\n");
  title_line(out, "  <movement-title>", parts.movement_title, "</movement-title>\n");
  out += "  <identification>\n";
  title_line(out, "    <creator type=\"composer\">", options.composer, "</creator>\n");
  out += "    <encoding>\n      <software>Tolvarine score_reader</software>\n    </encoding>\n";
  if (!withheld.empty()) {
    out += "    <miscellaneous>\n      <miscellaneous-field name=\"tolvarine-withheld-bars\">";
    for (std::size_t i = 0; i < withheld.size(); ++i) {
      if (i > 0) out += ' ';
      out += std::to_string(withheld[i]);
    }
    out += "</miscellaneous-field>\n    </miscellaneous>\n";
  }
  out += "  </identification>\n";

  const std::vector<PartRun> runs = part_runs(parts);
  out += "  <part-list>\n";
  for (std::size_t n = 0; n < runs.size(); ++n) {
    out += "    <score-part id=\"P" + std::to_string(n + 1) + "\">\n      <part-name>";
    // The first part of the run that has a name gives it to the whole run; without one the run is
    // called by its number.
    const ExportPart* named = nullptr;
    for (std::size_t p = runs[n].first; p < runs[n].end && !named; ++p)
      if (parts.parts[p].name) named = &parts.parts[p];
    if (named) append_xml_escaped(out, *named->name);
    else out += "Part " + std::to_string(n + 1);
    out += "</part-name>\n    </score-part>\n";
  }
  out += "  </part-list>\n";

  // Made once and passed on just for the first measure of the first run, so the note appears a
  // single time.
  const std::optional<std::string> lucky = parts.flagged && !parts.parts.empty()
                                               ? std::optional<std::string>(doubt_note(parts.parts.front()))
                                               : std::nullopt;
  std::vector<const PartMeasure*> bars;
  std::vector<const PartMeasure*> previous;
  for (std::size_t n = 0; n < runs.size(); ++n) {
    out += "  <part id=\"P" + std::to_string(n + 1) + "\">\n";
    // The first staff leads: its list sets how many measures the run has, and its transposition is
    // used for the whole part.
    const ExportPart& lead = parts.parts[runs[n].first];
    std::optional<MeasureTransposition> transposition;
    if (lead.transposition.state == 1)
      transposition = MeasureTransposition{lead.transposition.diatonic, lead.transposition.chromatic,
                                           lead.transposition.octave_change};
    // A new part has no earlier measure; clearing this makes write_measure_xml treat its first
    // measure as a start and state the attributes anew.
    previous.clear();
    for (std::size_t i = 0; i < lead.measures.size(); ++i) {
      bars.clear();
      for (std::size_t p = runs[n].first; p < runs[n].end; ++p)
        if (i < parts.parts[p].measures.size()) bars.push_back(&parts.parts[p].measures[i]);
      write_measure_xml(out, bars, previous, parts.divisions, transposition,
                        n == 0 && i == 0 ? lucky : std::optional<std::string>());
      // Swapping hands the current bars on as the previous ones and reuses both buffers. They hold
      // pointers into parts, which stays unchanged throughout.
      std::swap(bars, previous);
    }
    out += "  </part>\n";
  }
  out += "</score-partwise>\n";
  return out;
}

}  // namespace tolvarine::score_reader::musicxml
