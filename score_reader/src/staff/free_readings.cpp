/*
 * Fits music read with a free length between bar lines and passes on what sounds past the end.
 * fit_free_reading does this for one bar and one length, turning the overflow into the offset and
 * carried notes of the next RunState. join_pending_readings repeats it over bars left pending,
 * taking their start from the bar before or from the other staves, until a pass joins nothing.
 */
#include "staff/free_readings.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::score_reader {

namespace f = frac_ops;

namespace {

bool is_zero(Frac v) { return v.num == 0; }

// The shift that lines the reading's notes up with the notes of the other
// staves of its system starting at the same bar: none when no note lines up,
// when one would start later than its partner, or when the shifts differ.
std::optional<Frac> shift_against_other_staves(const std::vector<Measure>& measures, const Measure& bar,
                                               const MeasureMusic& reading, std::span<const std::uint64_t> systems,
                                               float tolerance) {
  if (bar.staff >= systems.size()) return std::nullopt;
  const std::uint64_t system = systems[bar.staff];
  // Notes and heads are paired by index, so only the stretch both lists cover can be compared.
  const std::size_t k = std::min(reading.notes.size(), reading.heads.size());
  std::optional<Frac> shift;
  for (std::size_t j = 0; j < k; ++j) {
    const NoteEvent& note = reading.notes[j];
    for (const Measure& other : measures) {
      if (other.staff == bar.staff || other.staff >= systems.size() || systems[other.staff] != system) continue;
      if (!(std::fabs(other.x0 - bar.x0) < 0.004f) || !other.music) continue;
      const MeasureMusic& m = *other.music;
      for (std::size_t q = 0; q < std::min(m.notes.size(), m.heads.size()); ++q) {
        if (!(std::fabs(m.heads[q].x - reading.heads[j].x) < tolerance)) continue;
        // An earlier partner would need a negative shift, which no offset can stand for.
        if (f::less(m.notes[q].onset, note.onset)) return std::nullopt;
        const Frac s = f::sub(m.notes[q].onset, note.onset);
        // Onsets 0 and 1/4 against partners at 1/4 and 1/2 both give 1/4 and agree; a further pair
        // giving 1/8 would void the result.
        if (shift && !f::same(*shift, s)) return std::nullopt;
        shift = s;
      }
    }
  }
  return shift;
}

}  // namespace

// Takes the reading by value, so a failed fit leaves the caller's copy as it was. With length 3/4,
// offset 1/4 and a reading of 3/4, the end is 1/1 and the overflow 1/4. A half note read at 1/4
// moves to 1/2, is cut to 1/4 at the bar line, and hands on 1/4 as the next offset.
std::optional<FreeCandidate> fit_free_reading(MeasureMusic reading, const RunState& run, Frac length, bool ends_staff) {
  const Frac offset = run.offset;
  const Frac end = f::add(offset, reading.length);
  // The music must reach the bar's end, and the carried part must leave some of the bar free.
  if (f::less(end, length) || !f::less(offset, length)) return std::nullopt;
  // The held lists are rebuilt from the run below, so a reading with held notes of its own cannot
  // also take an offset.
  if (!is_zero(offset) && !reading.held.empty()) return std::nullopt;
  for (auto* list : {&reading.notes, &reading.tied, &reading.tied_out})
    for (NoteEvent& n : *list) n.onset = f::add(n.onset, offset);
  const Frac overflow = f::sub(end, length);
  RunState next;
  if (!is_zero(overflow)) {
    if (ends_staff) return std::nullopt;
    std::vector<std::size_t> over;
    for (std::size_t i = 0; i < reading.notes.size(); ++i)
      if (f::less(length, f::add(reading.notes[i].onset, reading.notes[i].dur))) over.push_back(i);
    // An overflow made by no note, such as a closing rest, has nothing to carry.
    if (over.empty()) return std::nullopt;
    for (std::size_t i : over) {
      const NoteEvent& n = reading.notes[i];
      // Notes crossing the line must all end together, because the next bar has a single offset
      // for them.
      if (!f::less(n.onset, length) || !f::same(f::add(n.onset, n.dur), end)) return std::nullopt;
    }
    for (std::size_t i : over) {
      NoteEvent& n = reading.notes[i];
      CarriedNote c;
      if (i < reading.heads.size()) c.head = reading.heads[i];
      c.dur = overflow;
      c.midi = n.midi;
      c.voice = n.voice;
      if (i < reading.written.steps.size()) c.step = reading.written.steps[i];
      next.carried.push_back(c);
      // Shortened only after the overflow is stored; the two parts add up to the note's full
      // value.
      n.dur = f::sub(length, n.onset);
    }
    next.offset = overflow;
  }
  if (!is_zero(offset)) {
    reading.held.clear();
    reading.held_heads.clear();
    reading.written.held_steps.clear();
    // The three lists grow together so that one index names the same held note in each. A missing
    // step is stored as 0, and the written form then no longer counts as complete.
    for (const CarriedNote& c : run.carried) {
      reading.held.push_back({c.midi, c.onset, offset, c.voice});
      reading.held_heads.push_back(c.head);
      reading.written.held_steps.push_back(c.step.value_or(0));
    }
    const bool all_steps = std::all_of(run.carried.begin(), run.carried.end(),
                                       [](const CarriedNote& c) { return c.step.has_value(); });
    reading.written.complete = reading.written.complete && all_steps;
    reading.written.unbarred = true;
  } else {
    reading.written.unbarred = !is_zero(overflow);
  }
  reading.length = length;
  return FreeCandidate{std::move(reading), std::move(next)};
}

// Candidates keep the order of `lengths`, which read_fragment_bar depends on when two of them fit.
std::vector<FreeCandidate> fit_at_allowed_lengths(const MeasureMusic& reading, const RunState& run,
                                                  std::span<const Frac> lengths, bool ends_staff) {
  std::vector<FreeCandidate> out;
  for (const Frac& l : lengths)
    if (auto c = fit_free_reading(reading, run, l, ends_staff)) out.push_back(std::move(*c));
  return out;
}

void join_pending_readings(std::vector<Measure>& measures, std::vector<PendingReading> pending,
                           std::span<const std::uint64_t> systems, float x_tolerance) {
  std::vector<std::pair<std::size_t, RunState>> joined;
  bool joined_in_pass = true;
  // Each joined bar can give the next one its offset, or another staff notes to line up with, so
  // bars that failed are tried again. Every further pass needs a bar removed in the last, which
  // ends the loop.
  while (joined_in_pass && !pending.empty()) {
    joined_in_pass = false;
    for (std::size_t i = 0; i < pending.size();) {
      const PendingReading& p = pending[i];
      if (p.measure >= measures.size()) {  // names no bar: nothing to fit
        ++i;
        continue;
      }
      const Measure& bar = measures[p.measure];
      std::optional<RunState> run;
      bool clear_complete = false;
      // A joined bar just before on the same staff takes precedence over lining up by x, as its
      // run also knows the carried notes.
      auto carried = std::find_if(joined.begin(), joined.end(), [&](const auto& e) {
        return e.first + 1 == p.measure && measures[e.first].staff == bar.staff;
      });
      if (carried != joined.end()) {
        run = carried->second;
      } else if (auto shift = shift_against_other_staves(measures, bar, p.reading, systems, x_tolerance)) {
        run = RunState{*shift, {}};
        // A shift tells when the music starts but not what sounds before it, so the written form
        // is marked incomplete.
        clear_complete = !is_zero(*shift);
      }
      std::vector<FreeCandidate> found;
      if (run) found = fit_at_allowed_lengths(p.reading, *run, p.allowed, p.ends_staff);
      // Two fitting lengths are left undecided here, and the bar stays pending.
      if (found.size() != 1) {
        ++i;
        continue;
      }
      if (clear_complete) found.front().reading.written.complete = false;
      measures[p.measure].music = std::move(found.front().reading);
      joined.emplace_back(p.measure, std::move(found.front().run));
      // Erased last, because `p` refers to this element; the next one moves into position i, so i
      // is not advanced.
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
      joined_in_pass = true;
    }
  }
}

}  // namespace tolvarine::score_reader
