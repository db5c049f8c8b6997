/*
 * Works out which notes may be added to a custom rhythm and applies edits to it. The palette lists
 * the notes on offer, and a table built from it tells which gaps can be filled exactly.
 * placeable_notes keeps a note only if the gap it leaves can still be filled, and
 * edit_custom_rhythm accepts a placement only from that list. Rails are cut to the bar before they
 * are measured or edited.
 */
#include "tolvarine/core/rhythm/rhythm_writing.hpp"

#include <algorithm>
#include <array>
#include <numeric>

#include "tolvarine/core/rhythm/rhythm.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::core {
namespace {

struct PaletteRow {
  PaletteGroup group;
  std::string_view label;
  Tuplet tuplet;
  bool dotted;
  NoteValue first;
  NoteValue last;
  // Duplets and quadruplets are offered only when the beat is compound.
  bool compound_only;
};
// palette_group_label indexes this by group number, so the rows have to stay in the order of
// PaletteGroup.
constexpr std::array<PaletteRow, 8> kPalette{{
    {PaletteGroup::Notes, "Notes", Tuplet::None, false, NoteValue::Whole, NoteValue::ThirtySecond, false},
    {PaletteGroup::Dotted, "Dotted", Tuplet::None, true, NoteValue::Whole, NoteValue::Sixteenth, false},
    {PaletteGroup::Triplets, "Triplets", Tuplet::Triplet, false, NoteValue::Half, NoteValue::ThirtySecond, false},
    {PaletteGroup::Quintuplets, "Quintuplets", Tuplet::Quintuplet, false, NoteValue::Quarter, NoteValue::ThirtySecond,
     false},
    {PaletteGroup::Sextuplets, "Sextuplets", Tuplet::Sextuplet, false, NoteValue::Sixteenth, NoteValue::ThirtySecond,
     false},
    {PaletteGroup::Septuplets, "Septuplets", Tuplet::Septuplet, false, NoteValue::Quarter, NoteValue::ThirtySecond,
     false},
    {PaletteGroup::Duplets, "Duplets", Tuplet::Duplet, false, NoteValue::Quarter, NoteValue::Eighth, true},
    {PaletteGroup::Quadruplets, "Quadruplets", Tuplet::Quadruplet, false, NoteValue::Eighth, NoteValue::Sixteenth,
     true},
}};

// Marks each tick count that some sum of palette notes makes exactly, working upwards from 0. A
// count t is reachable if t - d is, for some note length d. The shortest palette note is a
// septuplet 32nd of 240 ticks, so 140 stays 0.
std::vector<std::uint8_t> build_fill_table(bool compound) {
  MetricRulerConfig config;
  // 12 is the largest beat count that bar_beats returns, so the table covers shorter bars too.
  config.num_beats = 12;
  config.subdivision = compound ? Subdivision::Compound : Subdivision::Quarter;
  std::vector<std::uint32_t> durations;
  for (const auto& row : rhythm_palette(config))
    for (const RhythmNote& note : row.second) durations.push_back(note_ticks(note));
  std::sort(durations.begin(), durations.end());
  // Different notes can last equally long: a triplet 16th and a sextuplet 16th are both 560 ticks.
  durations.erase(std::unique(durations.begin(), durations.end()), durations.end());
  std::vector<std::uint8_t> table(bar_ticks(config) + 1, 0);
  // A full bar needs no more notes; every other entry builds on this one.
  table[0] = 1;
  for (std::size_t t = 1; t < table.size(); ++t)
    for (std::uint32_t d : durations) {
      // The lengths are sorted, so the rest are too long as well, and t - d below cannot wrap.
      if (d > t) break;
      if (table[t - d]) {
        table[t] = 1;
        break;
      }
    }
  return table;
}

std::uint32_t summed_ticks(const std::vector<RhythmNote>& notes) {
  std::uint32_t sum = 0;
  for (const RhythmNote& note : notes) sum += note_ticks(note);
  return sum;
}

}  // namespace

std::string_view palette_group_label(PaletteGroup group) {
  return kPalette[std::min<std::size_t>(static_cast<std::size_t>(group), kPalette.size() - 1)].label;
}

PaletteRows rhythm_palette(const MetricRulerConfig& config) {
  const bool compound = config.subdivision == Subdivision::Compound;
  PaletteRows out;
  for (const PaletteRow& row : kPalette) {
    if (row.compound_only && !compound) continue;
    std::vector<RhythmNote> notes;
    // Walks the enumerators by number, both ends included, so NoteValue has to stay consecutive
    // from longest to shortest.
    for (auto v = static_cast<std::uint8_t>(row.first); v <= static_cast<std::uint8_t>(row.last); ++v)
      notes.push_back({static_cast<NoteValue>(v), row.dotted, row.tuplet, false});
    out.emplace_back(row.group, std::move(notes));
  }
  return out;
}

std::span<const std::uint8_t> fill_table(bool compound) {
  // Both tables are built on the first call, whichever one is asked for, and live until the
  // program ends, so the returned span stays valid.
  static const std::vector<std::uint8_t> simple = build_fill_table(false);
  static const std::vector<std::uint8_t> compound_table = build_fill_table(true);
  return compound ? compound_table : simple;
}

std::uint32_t remaining_ticks(const MetricRulerConfig& config, const std::vector<RhythmNote>& notes) {
  const MetricRulerConfig c = effective_ruler_config(config);
  // rail_notes cuts the top rail to the bar; the bar then holds the sum.
  const std::uint32_t used = summed_ticks(rail_notes(CustomRhythm{notes, std::nullopt}, c, false));
  return bar_ticks(c) - used;
}

PaletteRows placeable_notes(const MetricRulerConfig& config, const std::vector<RhythmNote>& notes, bool rest) {
  const MetricRulerConfig c = effective_ruler_config(config);
  const std::uint32_t r = remaining_ticks(c, notes);
  const std::span<const std::uint8_t> table = fill_table(c.subdivision == Subdivision::Compound);
  PaletteRows out = rhythm_palette(c);
  for (auto& row : out) {
    std::vector<RhythmNote> kept;
    for (RhythmNote note : row.second) {
      // Set before the note is kept, so that edit_custom_rhythm can compare whole notes. A rest
      // lasts as long as its note.
      note.rest = rest;
      const std::uint32_t d = note_ticks(note);
      // The first test stops r - d from wrapping. With 420 ticks left, a plain 32nd (420) leaves 0
      // and is kept, while a triplet 32nd (280) would leave 140, which no palette notes fill.
      if (d <= r && r - d < table.size() && table[r - d]) kept.push_back(note);
    }
    // A group with nothing left keeps its row, so the set and order of groups depend only on the
    // ruler.
    row.second = std::move(kept);
  }
  return out;
}

std::string beats_label(std::uint32_t t, std::uint32_t b) {
  // Splits t into whole beats and a reduced fraction: 5040 ticks at 3360 a beat give "1 1/2
  // beats", and 1680 give "1/2 beat". b must not be 0.
  const std::uint32_t w = t / b, f = t % b;
  if (f == 0) return std::to_string(w) + (w == 1 ? " beat" : " beats");
  const std::uint32_t g = std::gcd(f, b);
  const std::string fraction = std::to_string(f / g) + "/" + std::to_string(b / g);
  if (t < b) return fraction + " beat";
  return std::to_string(w) + " " + fraction + " beats";
}

std::string remaining_label(const MetricRulerConfig& config, const std::vector<RhythmNote>& notes) {
  const MetricRulerConfig c = effective_ruler_config(config);
  const std::uint32_t r = remaining_ticks(c, notes);
  // Returning here also keeps the beat number below from reaching n + 1.
  if (r == 0) return "Measure full";
  const std::uint32_t b = beat_ticks(c), n = bar_beats(c);
  // Counts the beats already filled and names the next. In 4 quarter beats with 5040 ticks left,
  // (13440 - 5040) / 3360 + 1 gives beat 3.
  const std::uint32_t beat = (b * n - r) / b + 1;
  return "Beat " + std::to_string(beat) + " of " + std::to_string(n) + " · " + beats_label(r, b) + " left";
}

CustomRhythm normalise_custom_rhythm(const MetricRulerConfig& config, const CustomRhythm& rhythm) {
  CustomRhythm out{rail_notes(rhythm, config, false), std::nullopt};
  // An absent bottom rail stays absent, so the one-note-per-beat default is not written into the
  // rhythm.
  if (rhythm.bottom) out.bottom = rail_notes(rhythm, config, true);
  return out;
}

// Returns the whole rhythm after the edit, or nullopt when nothing is to change. Editing an absent
// bottom rail starts from its default notes: RemoveLast stores them less one, Clear stores an
// empty rail, and Place is refused because they already fill the bar.
std::optional<CustomRhythm> edit_custom_rhythm(const MetricRulerConfig& config, const CustomRhythm& rhythm, bool bottom,
                                               const RhythmEdit& edit) {
  const MetricRulerConfig c = effective_ruler_config(config);
  std::vector<RhythmNote> list = rail_notes(rhythm, c, bottom);
  switch (edit.kind) {
    case RhythmEdit::Kind::Place: {
      bool fits = false;
      // Searching the offered notes checks length and kind at once. A 64th note is refused even
      // when there is room, as no palette row reaches it.
      for (const auto& row : placeable_notes(c, list, edit.note.rest))
        fits = fits || std::find(row.second.begin(), row.second.end(), edit.note) != row.second.end();
      if (!fits) return std::nullopt;
      list.push_back(edit.note);
      break;
    }
    case RhythmEdit::Kind::RemoveLast:
      if (list.empty()) return std::nullopt;
      list.pop_back();
      break;
    case RhythmEdit::Kind::Clear:
      if (list.empty()) return std::nullopt;
      list.clear();
      break;
    case RhythmEdit::Kind::Done: return std::nullopt;
  }
  // The rail not being edited is cut to the bar here too, so the result fits the ruler as a whole.
  CustomRhythm out = normalise_custom_rhythm(c, rhythm);
  if (bottom) out.bottom = std::move(list);
  else out.notes = std::move(list);
  return out;
}

}  // namespace tolvarine::core
