#include "voices/whole_dyads.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

namespace {

constexpr Frac kZero{0, 1};
constexpr Frac kWhole{1, 1};

// One column of two notes of one voice that fills the bar, a whole note or
// longer (no stem tells its voices), not tied on either side.
bool is_whole_dyad(const MeasureMusic& m) {
  if (m.notes.size() != 2 || !m.held.empty() || !m.tied.empty() || !m.tied_out.empty()) return false;
  const NoteEvent& a = m.notes[0];
  const NoteEvent& b = m.notes[1];
  return compare_frac(a.onset, kZero) == 0 && compare_frac(b.onset, kZero) == 0 && frac_ops::same(a.dur, b.dur) &&
         compare_frac(a.dur, kWhole) >= 0 && frac_ops::same(a.dur, m.length) && a.voice == 0 && b.voice == 0 &&
         a.midi != b.midi;
}

using EdgePitches = std::array<std::vector<std::uint8_t>, 2>;

// The pitches each voice of a bar read in voices 0 and 1 sounds at its last
// onset (`last`) or its first; none for a bar of one voice or of more than two.
std::optional<EdgePitches> edge_pitches(const MeasureMusic& m, bool last) {
  EdgePitches pitches;
  std::array<std::optional<Frac>, 2> edge;
  const auto take = [&](const NoteEvent& n) {
    if (n.voice > 1) return false;
    std::optional<Frac>& at = edge[n.voice];
    const int c = at ? compare_frac(n.onset, *at) : (last ? 1 : -1);
    if (c == 0) pitches[n.voice].push_back(n.midi);
    else if (last ? c > 0 : c < 0) {
      at = n.onset;
      pitches[n.voice] = {n.midi};
    }
    return true;
  };
  for (const NoteEvent& n : m.notes)
    if (!take(n)) return std::nullopt;
  for (const NoteEvent& n : m.held)
    if (!take(n)) return std::nullopt;
  if (pitches[0].empty() || pitches[1].empty()) return std::nullopt;
  return pitches;
}

int distance(std::uint8_t midi, const std::vector<std::uint8_t>& to) {
  int d = std::numeric_limits<int>::max();
  for (std::uint8_t p : to) d = std::min(d, std::abs(int{midi} - int{p}));
  return d;
}

// Whether the voices of a neighbouring bar lead to the dyad's heads, upper
// to upper and lower to lower: no head nearer the other voice, and one
// nearer its own. None when the bar is not read in two voices or each head
// lies as near one voice as the other (the voices meet at the edge).
std::optional<bool> voices_lead(const MeasureMusic* neighbour, bool before, std::uint8_t upper, std::uint8_t lower) {
  if (!neighbour) return std::nullopt;
  const std::optional<EdgePitches> edge = edge_pitches(*neighbour, before);
  if (!edge) return std::nullopt;
  // Below zero where the head is nearer its own voice.
  const int up = distance(upper, (*edge)[0]) - distance(upper, (*edge)[1]);
  const int down = distance(lower, (*edge)[1]) - distance(lower, (*edge)[0]);
  if (up > 0 || down > 0) return false;
  if (up < 0 || down < 0) return true;
  return std::nullopt;
}

std::size_t lower_note(const MeasureMusic& m) { return m.notes[0].midi < m.notes[1].midi ? 0 : 1; }

// The music of a bar read, none for one refused.
const MeasureMusic* music_of(const MeasureOutcome& outcome) { return outcome ? &*outcome : nullptr; }

// Whether the dyad `m` is a note of each voice by the bars around it (none
// where there is no bar or it was not read).
bool split_by_neighbours(const MeasureMusic& m, const MeasureMusic* prev, const MeasureMusic* next) {
  const std::size_t low = lower_note(m);
  const std::uint8_t lower = m.notes[low].midi, upper = m.notes[1 - low].midi;
  const std::optional<bool> from = voices_lead(prev, true, upper, lower);
  const std::optional<bool> to = voices_lead(next, false, upper, lower);
  return (from || to) && from.value_or(true) && to.value_or(true);
}

// The staff's bars without the empty ones at its ends (the space before its
// first bar line, or after its last one where a cautionary time signature
// stands), which are no bars of the music.
std::span<Measure> without_empty_ends(std::span<Measure> measures) {
  const auto empty = [](const Measure& m) { return !m.music && m.music.error() == Culprit::Empty; };
  while (!measures.empty() && empty(measures.front())) measures = measures.subspan(1);
  while (!measures.empty() && empty(measures.back())) measures = measures.first(measures.size() - 1);
  return measures;
}

}  // namespace

void split_whole_dyads(std::span<Measure> measures, const MeasureMusic* before) {
  measures = without_empty_ends(measures);
  std::vector<std::size_t> split;
  for (std::size_t i = 0; i < measures.size(); ++i) {
    if (!measures[i].music || !is_whole_dyad(*measures[i].music)) continue;
    const MeasureMusic* prev = i > 0 ? music_of(measures[i - 1].music) : before;
    const MeasureMusic* next = i + 1 < measures.size() ? music_of(measures[i + 1].music) : nullptr;
    if (split_by_neighbours(*measures[i].music, prev, next)) split.push_back(i);
  }
  for (std::size_t i : split) {
    MeasureMusic& m = *measures[i].music;
    m.notes[lower_note(m)].voice = 1;
  }
}

void split_last_whole_dyad(std::span<Measure> measures, const MeasureMusic& after) {
  measures = without_empty_ends(measures);
  if (measures.empty() || !measures.back().music || !is_whole_dyad(*measures.back().music)) return;
  MeasureMusic& m = *measures.back().music;
  if (split_by_neighbours(m, measures.size() > 1 ? music_of(measures[measures.size() - 2].music) : nullptr, &after))
    m.notes[lower_note(m)].voice = 1;
}

}  // namespace tolvarine::score_reader
