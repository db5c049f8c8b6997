/*
 * Measures rhythm notes and bars in integer ticks and turns notes into glyphs and words. A note's
 * length comes from its value, tuplet and dot; a bar's from its beat length and beat count.
 * rail_notes uses both to cut a rhythm to the bar, and refit_custom_rhythm decides whether a
 * stored rhythm has to change when the ruler does.
 */
#include "tolvarine/core/rhythm/rhythm.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <utility>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/rhythm/rhythm_writing.hpp"

namespace tolvarine::core {
namespace {

struct ValueRow {
  std::uint32_t ticks;
  char32_t note;
  char32_t rest;
};
// Rows follow the order of NoteValue, each half as long as the one before. The characters lie in
// the Unicode private use area, so the text needs a font that draws them.
constexpr std::array<ValueRow, 7> kValues{{
    {13440, 0xE1D2, 0xE4E3},
    {6720, 0xE1D3, 0xE4E4},
    {3360, 0xE1D5, 0xE4E5},
    {1680, 0xE1D7, 0xE4E6},
    {840, 0xE1D9, 0xE4E7},
    {420, 0xE1DB, 0xE4E8},
    {210, 0xE1DD, 0xE4E9},
}};

constexpr std::array<TupletRatio, 7> kTuplets{{
    {1, 1, 0},
    {2, 3, 3},
    {4, 5, 5},
    {4, 6, 6},
    {4, 7, 7},
    {3, 2, 2},
    {3, 4, 4},
}};

constexpr char32_t kAugmentationDot = 0xE1E7;

// Keeps the beat count in 1 to 12, so a bar is never empty; the fill tables are built for 12
// beats.
std::uint8_t clamp_count(std::uint8_t n) { return n == 0 ? 1 : std::min<std::uint8_t>(n, 12); }

// A value past the end of a table uses its last row instead of reading outside it.
std::size_t index_of(auto value, std::size_t size) { return std::min(static_cast<std::size_t>(value), size - 1); }

}  // namespace

std::uint32_t base_ticks(NoteValue value) { return kValues[index_of(value, kValues.size())].ticks; }

TupletRatio tuplet_ratio(Tuplet tuplet) { return kTuplets[index_of(tuplet, kTuplets.size())]; }

std::uint32_t note_ticks(const RhythmNote& note) {
  const TupletRatio t = tuplet_ratio(note.tuplet);
  // Dividing last avoids rounding early. A triplet eighth is 1680 * 2 / 3 = 1120 ticks.
  std::uint32_t p = base_ticks(note.value) * t.multiplier;
  if (note.dotted) p += p / 2;
  return p / t.divisor;
}

std::uint32_t bar_beats(const MetricRulerConfig& config) { return clamp_count(config.num_beats); }

std::uint32_t pulses_per_beat(Subdivision subdivision) {
  constexpr std::array<std::uint32_t, 9> kPulses{1, 2, 4, 8, 3, 6, 5, 7, 3};
  return kPulses[index_of(subdivision, kPulses.size())];
}

std::uint32_t beat_ticks(const MetricRulerConfig& config) {
  // A compound beat is a dotted quarter, 3360 + 1680 = 5040; otherwise the beat is a plain
  // quarter.
  return config.subdivision == Subdivision::Compound ? 5040 : 3360;
}

std::uint32_t bar_ticks(const MetricRulerConfig& config) { return beat_ticks(config) * bar_beats(config); }

std::vector<RhythmNote> rail_notes(const CustomRhythm& rhythm, const MetricRulerConfig& config, bool bottom) {
  const MetricRulerConfig c = effective_ruler_config(config);
  // A bottom rail that was never written stands for one note per beat, which fills the bar
  // exactly. An empty one that is present stays empty.
  if (bottom && !rhythm.bottom) {
    RhythmNote beat{NoteValue::Quarter, c.subdivision == Subdivision::Compound, Tuplet::None, false};
    return std::vector<RhythmNote>(bar_beats(c), beat);
  }
  const std::vector<RhythmNote>& notes = bottom ? *rhythm.bottom : rhythm.notes;
  const std::uint64_t bar = bar_ticks(c);
  std::vector<RhythmNote> out;
  std::uint64_t sum = 0;
  for (const RhythmNote& note : notes) {
    // The cap keeps a long list from wrapping the total. It is far above the longest bar, 12 *
    // 5040 = 60480.
    sum = std::min<std::uint64_t>(sum + note_ticks(note), std::numeric_limits<std::uint32_t>::max());
    // Stops at the first note that overruns, so shorter notes after it are not pulled forward.
    if (sum > bar) break;
    out.push_back(note);
  }
  return out;
}

RulerRhythmUpdate refit_custom_rhythm(bool custom, const MetricRulerConfig& config,
                                      const std::optional<CustomRhythm>& existing) {
  using Kind = RulerRhythmUpdate::Kind;
  if (!custom) return {existing ? Kind::Clear : Kind::Keep, {}};
  // Switching to a custom rhythm with nothing stored sets an empty one.
  if (!existing) return {Kind::Set, {}};
  CustomRhythm fitted = normalise_custom_rhythm(config, *existing);
  // Reports Keep when trimming changed nothing, so the caller can tell there is nothing to store.
  if (fitted == *existing) return {Kind::Keep, {}};
  return {Kind::Set, std::move(fitted)};
}

std::string rhythm_note_glyph(const RhythmNote& note) {
  const ValueRow& row = kValues[index_of(note.value, kValues.size())];
  std::string out;
  base::append_utf8(out, note.rest ? row.rest : row.note);
  if (note.dotted) {
    out += ' ';
    base::append_utf8(out, kAugmentationDot);
  }
  return out;
}

std::string rhythm_note_words(const RhythmNote& note) {
  static constexpr std::array<std::string_view, 7> kValueWords = {"whole", "half", "quarter", "eighth",
                                                                  "16th",  "32nd", "64th"};
  static constexpr std::array<std::string_view, 7> kTupletWords = {"",          "triplet", "quintuplet", "sextuplet",
                                                                   "septuplet", "duplet",  "quadruplet"};
  // Words come in the order dot, tuplet, value, kind, as in "triplet eighth rest".
  std::string out = note.dotted ? "dotted " : "";
  if (const std::string_view t = kTupletWords[index_of(note.tuplet, kTupletWords.size())]; !t.empty())
    out.append(t).append(" ");
  out.append(kValueWords[index_of(note.value, kValueWords.size())]);
  return out + (note.rest ? " rest" : " note");
}

}  // namespace tolvarine::core
