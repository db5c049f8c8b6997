/*
 * Writes onto the built parts what a reader should know about their quality, and adds metronome
 * marks, movement breaks and repeat starts on the way. apply_quality_notes changes the parts in a
 * fixed order, because the notes added last depend on the padding marks set first. Notes come from
 * the bar's own state, from marks keyed to measures, and from lines or staves that were lost and
 * are told at the nearest bar. The functions after it word and place those notes, and report_bars
 * later collects them from the first part.
 */
#include "tolvarine/score_reader/export_parts/quality/quality_notes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engraver/habits.hpp"
#include "tolvarine/score_reader/movements/movement_list.hpp"
#include "tolvarine/score_reader/tempo/tempo_marks.hpp"

namespace tolvarine::score_reader {
namespace {

using musicxml::ChordNote;

// counted(1, "bar", "bars") gives "1 bar"; any other number, 0 included, takes the plural.
std::string counted(std::size_t n, const char* one, const char* many) {
  return n == 1 ? std::string("1 ") + one : std::to_string(n) + " " + many;
}

// An unknown page or staff counts as lying at the top of the page.
float staff_top(std::span<const PageNotation> pages, std::size_t page, std::size_t staff) {
  if (page >= pages.size() || staff >= pages[page].staves.size()) return 0;
  return pages[page].staves[staff].top;
}

// Sources are indexed by bar and then part, the parts by part and then measure. Only cells present
// in both are visited, so the callback can use its measure unchecked.
template <typename F>
void for_each_cell(ScoreParts& sp, F&& f) {
  for (std::size_t b = 0; b < sp.bar_sources.size(); ++b)
    for (std::size_t p = 0; p < sp.bar_sources[b].size() && p < sp.parts.size(); ++p)
      if (b < sp.parts[p].measures.size()) f(b, p, sp.bar_sources[b][p], sp.parts[p].measures[b]);
}

void set_in_every_part(ScoreParts& sp, std::size_t bar, void (*set)(PartMeasure&)) {
  for (ExportPart& part : sp.parts)
    if (bar < part.measures.size()) set(part.measures[bar]);
}

void mark_padded_cells(ScoreParts& sp, const ExportScore& score) {
  for_each_cell(sp, [&](std::size_t b, std::size_t p, const MeasureKey& key, PartMeasure& m) {
    // A withheld cell is written as a rest and so carries no padding mark, even if its measure was
    // read short. The other branch clears any mark already there.
    const auto padded = score.padded_bars.find(key);
    if (padded != score.padded_bars.end() && !sp.withheld_cells.contains({p, b})) m.marked_from = padded->second;
    else m.marked_from.reset();
  });
}

// MuseScore and Dorico place metronome marks where the reader finds them
// again; the other engravers' are left to the words above the staff. A mark
// goes to the bar of its staff it stands over, the empty space before the
// staff's first bar line (or after its last) being no bar.
void add_metronome_directions(ScoreParts& sp, const ExportScore& score) {
  for_each_cell(sp, [&](std::size_t b, std::size_t p, const MeasureKey& key, PartMeasure& m) {
    // This return, like the one below, leaves only the current cell; the walk goes on with the
    // next.
    if (sp.withheld_cells.contains({p, b}) || key.page >= score.pages.size()) return;
    const PageNotation& page = score.pages[key.page];
    if (!metronome_marks_and_hairpins_trusted(page.slur_engraver)) return;
    for (const TempoMark& t : page.tempos) {
      if (t.staff != key.staff || !t.metronome) continue;
      const auto at = tempo_mark_measure(page, key.staff, t.x);
      // The bar found is matched by its left edge, since a measure key holds no index. The small
      // tolerance takes up rounding.
      if (at && std::fabs(page.measures[*at].x0 - key.x0) < 0.0001f)
        m.directions.push_back({std::string(), t.metronome, t.staff, t.x});
    }
  });
}

// A repeat closed with no start sign after an earlier one goes back to the
// bar after that earlier repeat, as the play order goes: that bar takes the
// start sign in the export, so that a reader of the MusicXML document, who
// would go back to the piece's start, repeats what the MIDI file repeats.
// A bar in an ending takes none.
void mark_implied_repeat_starts(std::vector<PartMeasure>& measures) {
  // The bar after the last repeat end; none while it is past every bar.
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  // The largest index can never be <= i, so it works as "none" without a separate flag.
  std::size_t after_end = kNone;
  for (std::size_t i = 0; i < measures.size(); ++i) {
    PartMeasure& m = measures[i];
    // A start sign or a new movement drops the remembered bar, so an implied start is never set
    // before either of them.
    if (m.repeat_forward || m.movement_start) after_end = kNone;
    if (!m.repeat_backward) continue;
    // With repeat ends at indexes 1 and 3 and no start signs, index 2 takes the start. The first
    // end finds nothing remembered and changes nothing. If index 2 itself closes the second
    // repeat, it gets both signs.
    if (after_end <= i && !measures[after_end].ending) measures[after_end].repeat_forward = true;
    after_end = i + 1;
  }
}

void mark_movements(ScoreParts& sp, const ExportScore& score) {
  for (const MeasureKey& key : list_movement_starts(score.pages)) {
    const auto bar = score.bar_index.find(key);
    if (bar != score.bar_index.end())
      set_in_every_part(sp, bar->second, [](PartMeasure& m) { m.movement_start = true; });
  }
  // Has to follow the loop above, because movement starts limit how far back a repeat may go.
  for (ExportPart& part : sp.parts) mark_implied_repeat_starts(part.measures);
  const std::vector<MovementBreak> breaks = movement_list(score.pages, score.bar_index);
  for (const MovementBreak& b : breaks) {
    // The page break takes the place of a system break at the same bar.
    set_in_every_part(sp, b.bar, [](PartMeasure& m) {
      m.new_system = false;
      m.new_page = true;
    });
    // The heading goes to the first part alone, while the breaks are set in every part.
    if (!sp.parts.empty() && b.bar < sp.parts.front().measures.size())
      sp.parts.front().measures[b.bar].heading = b.heading;
  }
  // Without breaks the title the parts came with stays untouched. With them it becomes the first
  // heading's, or none if no heading was found.
  if (breaks.empty()) return;
  const std::vector<SystemHeadingEntry> headings = system_headings(score.pages);
  sp.movement_title = headings.empty() ? std::nullopt : headings.front().cues.heading;
}

bool lucky(ShortfallPolicy policy) { return policy == ShortfallPolicy::IFeelLucky; }

// The note of the bar itself: withheld, padded or unverified.
std::optional<std::string> base_note(const ScoreParts& sp, std::size_t bar, std::uint8_t verdict,
                                     ShortfallPolicy policy) {
  // Being withheld goes before the verdict, so such a bar is never described as padded or
  // unverified.
  if (std::find(sp.withheld_bars.begin(), sp.withheld_bars.end(), bar) != sp.withheld_bars.end()) {
    bool some = false;
    // `some` means that at least one part's cell was not withheld, in other words that part of the
    // bar is still written.
    for (std::size_t p = 0; p < sp.parts.size() && !some; ++p) some = !sp.withheld_cells.contains({p, bar});
    if (lucky(policy))
      return some ? "nothing read on some staves, written as rests" : "nothing read, written as a rest";
    return some ? "unverified bar withheld on some staves, written as rests"
                : "unverified bar withheld, written as a rest";
  }
  // Only a bar at full confidence on every staff goes without a note here.
  if (verdict >= 100) return std::nullopt;
  // Reads the marks set by mark_padded_cells, so one padded part is enough to call the whole bar
  // padded.
  const bool padded = std::any_of(sp.parts.begin(), sp.parts.end(), [&](const ExportPart& part) {
    return bar < part.measures.size() && part.measures[bar].marked_from.has_value();
  });
  const std::string tier = " (" + std::to_string(verdict) + "% tier)";
  if (padded)
    return lucky(policy) ? "read short, padded with rests"
                         : "bar read short, padded with rests to fill the meter" + tier;
  return lucky(policy) ? "reading not checked" : "unverified reading" + tier;
}

// Stops at the first note that passes the test.
template <typename Test>
bool part_has_note(const ExportPart& part, Test&& test) {
  for (const PartMeasure& m : part.measures)
    for (const BarVoice& voice : m.voices)
      for (const BarEvent& e : voice)
        if (std::any_of(e.notes.begin(), e.notes.end(), test)) return true;
  return false;
}

std::string part_name(const ExportPart& part) { return part.name.value_or("unnamed"); }

// The notes on the whole score, told on its first bar; the chord symbols'
// amber follows them.
std::vector<std::string> score_notes(ScoreParts& sp, ShortfallPolicy policy) {
  std::vector<std::string> out;
  for (const ExportPart& part : sp.parts)
    if (part.transposition.state == 2)
      out.push_back("instrument transposition unknown (" + part_name(part) + "), pitches as written");
  const auto has_chord = [](const ChordNote& n) { return n.chord.has_value(); };
  if (std::any_of(sp.parts.begin(), sp.parts.end(), [&](const ExportPart& p) { return part_has_note(p, has_chord); })) {
    out.push_back(lucky(policy) ? "chord symbols read, not checked" : "chord symbols read, not checked (in amber)");
    // One chord symbol anywhere sets the flag in all measures of all parts; the lucky policy sets
    // it to false.
    for (ExportPart& part : sp.parts)
      for (PartMeasure& m : part.measures) m.amber_chords = !lucky(policy);
  }
  for (const ExportPart& part : sp.parts)
    if (part_has_note(part, [](const ChordNote& n) { return n.display != 255; }))
      out.push_back("drum instruments not identified (" + part_name(part) +
                    "): notes at their printed places, played as a snare");
  return out;
}

// An ending read over a bar whose bracket is not written, told on its first bar.
std::optional<std::string> ending_note(std::span<const PartMeasure> first_part, std::size_t bar) {
  // The index is used unchecked, so `bar` must lie within the first part.
  const PartMeasure& m = first_part[bar];
  if (!m.ending || m.ending->empty() || m.ending_start) return std::nullopt;
  // The bar before has the same ending, which was therefore told earlier. For an ending 2 over
  // three bars only the first gets the note.
  if (bar > 0 && first_part[bar - 1].ending == m.ending) return std::nullopt;
  std::string numbers;
  for (std::uint8_t n : *m.ending) numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
  return "ending " + numbers + " read here, not written (under the precision bar)";
}

void add_bar_notes(ScoreParts& sp, const ExportScore& score, ShortfallPolicy policy) {
  // Set before the early return, so that a score with no parts carries the flag too.
  sp.flagged = lucky(policy);
  if (sp.parts.empty()) return;
  const std::size_t bar_count = sp.parts.front().measures.size();
  // These lists cover the whole score and are made once; the loop only picks out what belongs to
  // each bar.
  const auto marks = keyed_bar_notes(score);
  const auto places = left_out_places(score.left_out_lines, score.bar_keys, score.pages);
  const auto lost = lost_staff_notes(score.bar_keys, score.pages);
  const std::vector<std::string> whole_score = score_notes(sp, policy);
  std::uint32_t flagged_bars = 0;
  for (std::size_t j = 0; j < bar_count; ++j) {
    // A bar beyond the verdicts is treated as unread.
    const std::uint8_t verdict = j < score.verdicts.size() ? score.verdicts[j] : 0;
    std::vector<std::string> notes;
    if (auto base = base_note(sp, j, verdict, policy)) notes.push_back(std::move(*base));
    for (std::string& n : notes_of_bar(marks, j)) notes.push_back(std::move(n));
    for (std::string& n : left_out_notes_of_bar(places, j, bar_count)) notes.push_back(std::move(n));
    for (std::string& n : notes_of_bar(lost, j)) notes.push_back(std::move(n));
    if (j == 0) notes.insert(notes.end(), whole_score.begin(), whole_score.end());
    if (auto ending = ending_note(sp.parts.front().measures, j)) notes.push_back(std::move(*ending));
    // Only this policy prints the notes in the score; the others keep them just in quality_notes.
    if (policy == ShortfallPolicy::FlagAndAnnotate) {
      const bool flag = !notes.empty();
      std::optional<std::string> words;
      if (flag) {
        // The rehearsal number counts flagged bars, not measures: if only the third and seventh
        // bars have notes, they get 1 and 2.
        ++flagged_bars;
        words = "Tolvarine: ";
        for (std::size_t i = 0; i < notes.size(); ++i) *words += (i ? "; " : "") + notes[i];
      }
      // Assigned without a note as well, which clears words left from before; the rehearsal mark
      // below is reset the same way.
      sp.parts.front().measures[j].words = std::move(words);
      for (ExportPart& part : sp.parts) {
        if (j >= part.measures.size()) continue;
        part.measures[j].rehearsal = flag ? std::optional<std::uint32_t>(flagged_bars) : std::nullopt;
        // A bar at 100 may be flagged for a mark or a lost line, but its notes stay uncoloured,
        // since the reading itself is not in doubt.
        part.measures[j].red_notes = flag && verdict < 100;
      }
    }
    // Moved last, because the words above are put together from the same notes.
    sp.parts.front().measures[j].quality_notes = std::move(notes);
  }
}

}  // namespace

// Padding marks go first, as the bar notes read them. The strict policy gets the marks, directions
// and movements but no notes.
void apply_quality_notes(ScoreParts& parts, const ExportScore& score, ShortfallPolicy policy) {
  mark_padded_cells(parts, score);
  add_metronome_directions(parts, score);
  mark_movements(parts, score);
  if (policy != ShortfallPolicy::StrictReject) add_bar_notes(parts, score, policy);
}

// Pages are counted from 0 inside and from 1 in the text, so page 0 reads as "page 1".
std::string left_out_line_note(const LeftOutLine& line, bool after) {
  return "a line of " + counted(line.staff_count, "staff", "staves") + " left out " +
         (after ? "after this bar" : "before this bar") + " (page " + std::to_string(line.page + 1) + ", " +
         counted(line.bars, "bar", "bars") + "): no part matches it";
}

// Takes the first match in the list, so the keys must be in reading order. A larger top lies lower
// on the page, and a bar at exactly the same height does not count as below.
std::optional<std::size_t> first_bar_below(std::span<const MeasureKey> bar_keys, std::span<const PageNotation> pages,
                                           std::size_t page, float top) {
  const auto next = std::find_if(bar_keys.begin(), bar_keys.end(), [&](const MeasureKey& k) {
    return k.page > page || (k.page == page && staff_top(pages, k.page, k.staff) > top);
  });
  if (next == bar_keys.end()) return std::nullopt;
  return static_cast<std::size_t>(next - bar_keys.begin());
}

std::vector<LeftOutPlace> left_out_places(std::span<const LeftOutLine> lines, std::span<const MeasureKey> bar_keys,
                                          std::span<const PageNotation> pages) {
  std::vector<LeftOutPlace> out;
  for (const LeftOutLine& line : lines) {
    const auto next = first_bar_below(bar_keys, pages, line.page, staff_top(pages, line.page, line.first_staff));
    // With no bar below, the line comes after the whole piece; left_out_notes_of_bar then tells it
    // on the last bar.
    if (!next) out.push_back({false, bar_keys.size(), line});
    else out.push_back({true, *next, line});
  }
  return out;
}

std::string lost_staff_note(std::size_t page, bool after) {
  return std::string("a staff lost ") + (after ? "after this bar" : "before this bar") + " (page " +
         std::to_string(page + 1) + "): other marks cross or hide its lines, so its bars could not be read";
}

std::vector<std::pair<std::size_t, std::string>> lost_staff_notes(std::span<const MeasureKey> bar_keys,
                                                                  std::span<const PageNotation> pages) {
  std::vector<std::pair<std::size_t, std::string>> out;
  // Needed for the fallback below, where size() - 1 would wrap around on an empty list.
  if (bar_keys.empty()) return out;
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const LostStaff& lost : pages[p].lost_staves) {
      const auto next = first_bar_below(bar_keys, pages, p, lost.top);
      // A staff with no bar below it is told on the last bar, worded as "after this bar".
      out.emplace_back(next.value_or(bar_keys.size() - 1), lost_staff_note(p, !next));
    }
  return out;
}

std::vector<std::string> left_out_notes_of_bar(std::span<const LeftOutPlace> places, std::size_t bar,
                                               std::size_t bar_count) {
  std::vector<std::string> out;
  for (const LeftOutPlace& p : places)
    if (p.before && p.bar == bar) out.push_back(left_out_line_note(p.line, false));
  // Written as bar + 1 so that a bar count of 0 cannot underflow.
  if (bar + 1 == bar_count)
    for (const LeftOutPlace& p : places)
      if (!p.before) out.push_back(left_out_line_note(p.line, true));
  return out;
}

std::vector<std::pair<std::size_t, std::string>> keyed_bar_notes(const ExportScore& score) {
  std::vector<std::pair<std::size_t, std::string>> out;
  for (const BarMark& mark : score.marks) {
    const auto bar = score.bar_index.find(mark.key);
    // A mark on a measure that went into no bar has nowhere to stand and is dropped.
    if (bar != score.bar_index.end()) out.emplace_back(bar->second, mark.text);
  }
  return out;
}

// Several notes on one bar keep the order in which they were listed.
std::vector<std::string> notes_of_bar(std::span<const std::pair<std::size_t, std::string>> marks, std::size_t bar) {
  std::vector<std::string> out;
  for (const auto& [b, text] : marks)
    if (b == bar) out.push_back(text);
  return out;
}

// Withheld bars are left out here by their printed number, not their position. Each entry carries
// both, as the two can differ.
std::vector<QualityReportEntry> report_bars(std::span<const PartMeasure> first_part,
                                            std::span<const std::uint64_t> withheld_numbers) {
  std::vector<QualityReportEntry> out;
  for (std::size_t i = 0; i < first_part.size(); ++i) {
    const PartMeasure& m = first_part[i];
    if (m.quality_notes.empty() ||
        std::find(withheld_numbers.begin(), withheld_numbers.end(), m.number) != withheld_numbers.end())
      continue;
    out.push_back({m.quality_notes, i, m.number});
  }
  return out;
}

}  // namespace tolvarine::score_reader
