/*
 * Gives each grace an onset and a duration by cutting a short slice off its main chord.
 * realize_grace_notes groups the graces by main note and side, sizes the slice from the chord's
 * shortest note, and divides it evenly among the columns in which the graces are drawn. It edits a
 * copy of the notes whose order and count stay as they were, so indices into the reading still
 * hold.
 */
#include "staff/grace_timing.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::score_reader {

namespace f = frac_ops;

namespace {

// Graces drawn within this distance of each other share a column.
constexpr float kColumnTolerance = 0.002f;

bool same_column(float a, float b) { return std::fabs(a - b) <= kColumnTolerance; }

}  // namespace

std::vector<std::size_t> grace_group_notes(const std::vector<NoteEvent>& notes, std::size_t main) {
  std::vector<std::size_t> chord;
  if (main >= notes.size()) return chord;
  const NoteEvent& m = notes[main];
  for (std::size_t i = 0; i < notes.size(); ++i)
    if (notes[i].onset == m.onset && notes[i].voice == m.voice) chord.push_back(i);
  return chord;
}

std::pair<std::vector<NoteEvent>, std::vector<GraceTiming>> realize_grace_notes(const MeasureMusic& music) {
  std::vector<NoteEvent> notes = music.notes;
  std::vector<GraceTiming> timed;

  // Groups by (main note, side), in order of their first member.
  struct Group {
    std::uint64_t note;
    bool after;
    std::vector<std::size_t> members;
  };
  std::vector<Group> groups;
  for (std::size_t i = 0; i < music.graces.size(); ++i) {
    const Grace& g = music.graces[i];
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const Group& x) { return x.note == g.note && x.after == g.after; });
    if (it == groups.end()) groups.push_back({g.note, g.after, {i}});
    else it->members.push_back(i);
  }

  for (const Group& group : groups) {
    if (group.note >= music.notes.size()) continue;
    const NoteEvent& main = music.notes[group.note];
    const std::vector<std::size_t> chord = grace_group_notes(music.notes, group.note);

    // The chord contains at least the main note, whose index was checked above, so front() exists.
    Frac shortest = notes[chord.front()].dur;
    for (std::size_t k : chord)
      if (f::less(notes[k].dur, shortest)) shortest = notes[k].dur;
    // A quarter of the shortest note, at most 1/32: a 1/4 chord gives 1/16, cut to 1/32, and a
    // 1/16 chord gives 1/64. No note of the chord is used up.
    Frac unit = f::div(shortest, 4);
    if (f::less(Frac{1, 32}, unit)) unit = Frac{1, 32};

    std::vector<float> columns;
    for (std::size_t i : group.members) {
      float x = music.graces[i].head.x;
      // Only the last column is compared, so heads drawn together share one column when they
      // follow each other in the list.
      if (columns.empty() || !same_column(x, columns.back())) columns.push_back(x);
    }
    const Frac per = f::div(unit, static_cast<std::uint32_t>(columns.size()));
    // For a quarter at 0 with no other group, graces after it start at 0 + 1/4 - 1/32 = 7/32.
    const Frac start = group.after ? f::sub(f::add(main.onset, shortest), unit) : main.onset;

    // The whole chord gives up the slice, so its notes stay together. With graces before it the
    // onset moves as well and the end stays put: 0 + 1/4 becomes 1/32 + 7/32.
    for (std::size_t k : chord) {
      notes[k].dur = f::sub(notes[k].dur, unit);
      if (!group.after) notes[k].onset = f::add(notes[k].onset, unit);
    }
    for (std::size_t i : group.members) {
      const Grace& g = music.graces[i];
      std::uint32_t column = 0;
      for (std::size_t c = 0; c < columns.size(); ++c)
        if (same_column(g.head.x, columns[c])) {
          column = static_cast<std::uint32_t>(c);
          break;
        }
      timed.push_back({f::add(start, f::mul(per, Frac{column, 1})), per, g.midi, main.voice, g.head});
    }
  }
  return {std::move(notes), std::move(timed)};
}

}  // namespace tolvarine::score_reader
