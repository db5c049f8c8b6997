/*
 * Hangs the cue chords of one bar on the notes of its reading as graces, or turns the bar into a
 * GraceOrCue refusal. attach_grace_notes takes the outcome out, checks the chords' values and lets
 * graces_of choose a main note for each chord. graces_of gives all the graces or none, so a bar is
 * not left with part of them. On refusal the untouched reading and the cue heads go back in the
 * GraceStep.
 */
#include "staff/grace_notes.hpp"

#include <algorithm>
#include <cmath>
#include <compare>
#include <map>

#include "staff/head_list.hpp"
#include "staff/list_ops.hpp"
#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {

namespace {

// The graces of every cue chord, or none when one cannot be a grace.
std::optional<std::vector<Grace>> graces_of(const MeasureMusic& music, const GraceInput& in) {
  std::vector<const ChordEvent*> chords(in.cue_chords.begin(), in.cue_chords.end());
  base::sort_stable(chords.begin(), chords.end(),
                    [](const ChordEvent* a, const ChordEvent* b) { return std::strong_order(a->x, b->x) < 0; });
  const SymbolPoint point = symbol_centre_scaled(in.symbols, in.scale_x, in.scale_y);
  std::map<std::pair<std::size_t, bool>, int> attached;
  std::vector<Grace> graces;
  for (const ChordEvent* chord : chords) {
    if (chord->is_rest()) continue;
    HeadList heads = *chord->heads;
    const auto midi = [&](std::size_t h) -> std::optional<std::uint8_t> {
      const auto p = in.head_pitches.find(h);
      return p == in.head_pitches.end() ? std::nullopt : std::optional(p->second);
    };
    // An empty optional sorts below every number, so a head without a pitch comes first and the
    // test of heads[0] finds it.
    base::sort_stable(heads.begin(), heads.end(), [&](std::size_t a, std::size_t b) { return midi(a) < midi(b); });
    if (in.head_pitches.empty() || heads.empty() || !midi(heads[0])) return std::nullopt;
    const int g = *midi(heads[0]);
    // Chord positions are divided by scale_x before they are compared with the reading's heads,
    // which are already scaled.
    const float xg = chord->x / in.scale_x;
    std::optional<float> next;
    for (const PagePoint& p : music.heads)
      if (p.x > xg && (!next || p.x < *next)) next = p.x;
    std::optional<std::size_t> main;
    bool after = false;
    const std::size_t n = std::min(music.heads.size(), music.notes.size());
    // Among the heads within half a space of the nearest one to the right, the note closest in
    // pitch wins and a tie keeps the earlier one. For a grace at 60 before notes 55 and 64, the
    // distances are 5 and 4, so 64 is taken.
    if (next)
      for (std::size_t k = 0; k < n; ++k) {
        if (!(std::fabs(music.heads[k].x - *next) < 0.5f * in.space / in.scale_x)) continue;
        if (!main || std::abs(music.notes[k].midi - g) < std::abs(music.notes[*main].midi - g)) main = k;
      }
    // With no note to stand before, the chord goes after the note of latest onset, the longest of
    // those, and the last in the list when both are equal.
    if (!main) {
      if (music.notes.empty()) return std::nullopt;
      main = 0;
      for (std::size_t k = 1; k < music.notes.size(); ++k) {
        const NoteEvent& a = music.notes[k];
        const NoteEvent& b = music.notes[*main];
        const int onset = compare_frac(a.onset, b.onset);
        if (onset > 0 || (onset == 0 && compare_frac(a.dur, b.dur) >= 0)) main = k;
      }
      after = true;
    }
    // The count is of chords, not heads, per main note and side: a fifth chord there refuses the
    // whole bar.
    if (++attached[{*main, after}] > 4) return std::nullopt;
    for (std::size_t h : heads) {
      const auto m = midi(h);
      if (!m) return std::nullopt;
      graces.push_back({*main, *m, after, point(h)});
    }
  }
  return graces;
}

}  // namespace

GraceStep attach_grace_notes(MeasureOutcome& music, const GraceInput& in) {
  GraceStep step;
  if (in.cue_chords.empty()) return step;
  // The refusal is in place from here on, so every path that does not put the reading back leaves
  // GraceOrCue.
  MeasureOutcome taken = std::exchange(music, tl::unexpected(Culprit::GraceOrCue));
  step.was_short = !taken && taken.error() == Culprit::DoesNotFill;
  std::optional<std::vector<Grace>> graces;
  if (taken) {
    step.plain = *taken;
    const bool too_long = std::any_of(in.cue_chords.begin(), in.cue_chords.end(), [](const ChordEvent* c) {
      // True from a half upwards: 1/2 gives 2 >= 2, while 1/4 gives 2 >= 4 and passes.
      return static_cast<std::uint64_t>(c->dur.num) * 2 >= c->dur.den;
    });
    if (!too_long) graces = graces_of(*taken, in);
  }
  if (graces) {
    taken->graces.insert(taken->graces.end(), graces->begin(), graces->end());
    music = std::move(taken);
    step.plain.reset();
    return step;
  }
  step.culprit_x = in.cue_chords.front()->x / in.scale_x;
  const SymbolPoint point = symbol_centre_scaled(in.symbols, in.scale_x, in.scale_y);
  for (const ChordEvent* c : in.cue_chords)
    if (c->heads)
      for (std::size_t h : *c->heads) step.cue_heads.push_back(point(h));
  return step;
}

}  // namespace tolvarine::score_reader
