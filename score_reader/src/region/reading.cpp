/*
 * Turns the part of a page under a rectangle into one run of notes on a common time line. The
 * covered staves are weighed first, which decides the systems to read; these are read one after
 * another, each staff bar by bar from the same start, and the next system begins where the longest
 * staff ended. The mode decides whether an unread bar ends the read, sounds in part or stays
 * silent. Notes are gathered in one list and named by index, so ties can lengthen earlier notes
 * across bars and systems, and the list is sorted only at the end.
 */
#include "tolvarine/score_reader/region/reading.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

#include "staff/grace_timing.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace f = frac_ops;

namespace {

// std::fmax and std::fmin take the other operand when one is NaN, which is
// how an unlimited edge of the rectangle compares.
float max_of(float a, float b) { return std::fmax(a, b); }
float min_of(float a, float b) { return std::fmin(a, b); }

bool overlaps_across(float x0, float x1, const Rect& r) { return max_of(x0, r.left) < min_of(x1, r.right); }

// The clipped height of a staff's band under the rectangle, when it covers at
// least a third of the staff's height.
std::optional<float> band_weight(float top, float bottom, float x0, float x1, float extend, const Rect& r) {
  const float h = bottom - top;
  if (!overlaps_across(x0, x1, r)) return std::nullopt;
  // The band reaches `extend` staff heights beyond both outer lines: a staff 40 high with 0.5 has
  // a band 80 high, of which at least 40 / 3 must lie under the rectangle.
  const float lo = max_of(top - h * extend, r.top);
  const float hi = min_of(bottom + h * extend, r.bottom);
  if (!(hi > lo) || !(hi - lo >= h / 3)) return std::nullopt;
  return hi - lo;
}

// The staff is covered on its own lines: two thirds of its height lie under
// the rectangle.
bool covered_on_lines(const Staff& s, const Rect& r) {
  if (!overlaps_across(s.x0, s.x1, r)) return false;
  const float h = s.bottom - s.top;
  const float b = min_of(s.bottom, r.bottom);
  const float c = max_of(s.top, r.top);
  return b > c && b - c >= 2 * h / 3;
}

bool under_rectangle(const Measure& m, const Rect& r) {
  // Half the width is enough: a bar from 100 to 200 counts when the rectangle's left edge is at
  // 150, but not at 151.
  const float overlap = std::fmax(0.0f, min_of(m.x1, r.right) - max_of(m.x0, r.left));
  return overlap >= (m.x1 - m.x0) / 2;
}

struct CoveredStaff {
  std::uint64_t staff = 0;
  float weight = 0;
};

std::vector<CoveredStaff> covered_staves(const PageNotation& page, const Rect& r) {
  std::vector<CoveredStaff> covered;
  for (std::size_t i = 0; i < page.staves.size(); ++i) {
    const Staff& s = page.staves[i];
    if (auto w = band_weight(s.top, s.bottom, s.x0, s.x1, 0.5f, r)) covered.push_back({i, *w});
  }
  for (const TabStaff& tab : page.tabs) {
    if (tab.staff >= page.staves.size()) continue;  // names no staff of the page
    auto w = band_weight(tab.top, tab.bottom, tab.x0, tab.x1, 1.0f / 6, r);
    if (!w) continue;
    // A staff that already counts by its own lines keeps the larger of the two weights; their sum
    // would count it twice when systems are compared.
    auto it = std::find_if(covered.begin(), covered.end(), [&](const CoveredStaff& c) { return c.staff == tab.staff; });
    if (it == covered.end()) covered.push_back({tab.staff, *w});
    else if (base::total_less(it->weight, *w)) it->weight = *w;
  }
  // Tablature may have appended staves out of order, and the choice of systems and the reading of
  // their staves go by ascending staff number.
  base::sort_stable(covered.begin(), covered.end(),
                    [](const CoveredStaff& a, const CoveredStaff& b) { return a.staff < b.staff; });
  return covered;
}

// The fill length of an unread bar: its expected length, else the length of
// its partial music, else that of the nearest bar of its staff that has one.
std::optional<Frac> fill_length(const PageNotation& page, const Measure& m) {
  if (m.expected) return m.expected;
  if (m.partial) return m.partial->length;
  const Measure* nearest = nullptr;
  float nearest_distance = 0;
  for (const Measure& other : page.measures) {
    // Whatever passes here has an expected length or music, so the final return can read the
    // music's length when no length is expected.
    if (other.staff != m.staff || (!other.expected && !other.music)) continue;
    const float d = std::fabs(other.x0 - m.x0);
    if (!nearest || d < nearest_distance) {
      nearest = &other;
      nearest_distance = d;
    }
  }
  if (!nearest) return std::nullopt;
  return nearest->expected ? *nearest->expected : nearest->music->length;
}

// Tells for which reasons an unread bar's partial music may be used. A harmonic qualifies only in
// Lenient mode.
bool partial_kind(Culprit c, RegionMode mode) {
  switch (c) {
    case Culprit::UnknownGlyph:
    case Culprit::GraceOrCue:
    case Culprit::UnreadNote:
    case Culprit::DoesNotFill:
    case Culprit::TabDisagrees: return true;
    case Culprit::Harmonic: return mode == RegionMode::Lenient;
    default: return false;
  }
}

using NoteIndices = std::vector<std::size_t>;

// The running state of one region read.
class RegionReader {
 public:
  RegionReader(const PageNotation& page, const Rect& rect, RegionMode mode) : page_(page), rect_(rect), mode_(mode) {}

  RegionOutcome run() {
    const std::vector<CoveredStaff> covered = covered_staves(page_, rect_);
    if (covered.empty()) return unexpected(Culprit::Empty);
    const std::vector<std::uint64_t> systems = systems_to_read(covered);

    Frac start{0, 1};
    for (std::uint64_t system : systems) {
      std::vector<std::uint64_t> staves;
      for (const CoveredStaff& c : covered)
        if (page_.staves[c.staff].system == system) staves.push_back(c.staff);
      auto end = read_system(system, staves, start);
      if (!end) return unexpected(end.error());
      // The longest staff sets the next start: if two staves end at 4 and 3, both continue at 4 on
      // the next system.
      start = *end;
    }
    out_.length = start;

    // Outside Lenient mode a read made of silence alone is refused, with the reason of its first
    // unread bar if there was one. In Lenient mode it is returned.
    if (mode_ != RegionMode::Lenient && !contributed_) return unexpected(first_culprit_.value_or(Culprit::Empty));
    // Sorting has to wait until here, because the tie lists hold positions in this list and would
    // point at other notes after a reorder.
    out_.notes = std::move(notes_);
    base::sort_stable(out_.notes.begin(), out_.notes.end(), [](const PassageNote& a, const PassageNote& b) {
      if (int c = compare_frac(a.onset, b.onset)) return c < 0;
      if (a.pitch != b.pitch) return a.pitch < b.pitch;
      return a.staff < b.staff;
    });
    return std::move(out_);
  }

 private:
  struct StaffRun {
    std::uint64_t staff = 0;
    std::uint64_t slot = 0;
    Frac t;
    bool moved = false;
    NoteIndices added;  // notes of this staff in this system
  };

  // The systems the rectangle reads: every system it covers when it covers
  // whole lines, else only the one it covers most.
  std::vector<std::uint64_t> systems_to_read(const std::vector<CoveredStaff>& covered) const {
    std::vector<std::pair<std::uint64_t, float>> totals;
    for (const CoveredStaff& c : covered) {
      const std::uint64_t system = page_.staves[c.staff].system;
      auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == system; });
      if (it == totals.end()) totals.emplace_back(system, c.weight);
      else it->second += c.weight;
    }
    std::size_t best = 0;
    // Equal totals go to the later system: with 30 and 30 the second is taken.
    for (std::size_t i = 1; i < totals.size(); ++i)
      if (!base::total_less(totals[i].second, totals[best].second)) best = i;
    const std::uint64_t best_system = totals[best].first;

    std::vector<std::uint64_t> touched;
    for (const CoveredStaff& c : covered) {
      const std::uint64_t system = page_.staves[c.staff].system;
      // Comparing with the last entry alone is enough while the staves of a system follow each
      // other in staff order.
      if (touched.empty() || touched.back() != system) touched.push_back(system);
    }
    std::vector<std::uint64_t> staying;
    for (std::uint64_t system : touched) {
      bool stays = system == best_system;
      for (const CoveredStaff& c : covered)
        if (!stays && page_.staves[c.staff].system == system) stays = covered_on_lines(page_.staves[c.staff], rect_);
      if (stays) staying.push_back(system);
    }
    // Several systems are read together only when every covered staff in them has all its bars
    // under the rectangle; one bar outside reduces the read to the system covered most.
    if (staying.size() > 1) {
      for (std::uint64_t system : staying) {
        std::vector<std::uint64_t> staves;
        for (const CoveredStaff& c : covered)
          if (page_.staves[c.staff].system == system) staves.push_back(c.staff);
        if (system_is_partly_covered(staves, page_, rect_)) return {best_system};
      }
    }
    return staying;
  }

  Result<Frac, Culprit> read_system(std::uint64_t system, const std::vector<std::uint64_t>& staves, Frac start) {
    // Slots count from the system's first staff even when the rectangle misses it, so the same
    // slot means the same position in the next system and ties find their staff.
    std::uint64_t first_of_system = 0;
    while (first_of_system < page_.staves.size() && page_.staves[first_of_system].system != system) ++first_of_system;
    next_pending_.clear();
    Frac end = start;
    for (std::size_t k = 0; k < staves.size(); ++k) {
      StaffRun run{staves[k], staves[k] - first_of_system, start, false, {}};
      std::vector<std::uint64_t> measures = measures_under_rectangle(page_, run.staff, rect_);
      // Time advances bar by bar, so the bars must run from left to right whatever their order in
      // the page's list.
      base::sort_stable(measures.begin(), measures.end(), [&](std::uint64_t a, std::uint64_t b) {
        return base::total_less(page_.measures[a].x0, page_.measures[b].x0);
      });
      for (std::size_t i = 0; i < measures.size(); ++i) {
        auto done = read_measure(run, page_.measures[measures[i]], k == 0, i + 1 == measures.size());
        if (!done) return unexpected(done.error());
      }
      if (f::less(end, run.t)) end = run.t;
      out_.staves.push_back(run.staff);
    }
    pending_ = std::move(next_pending_);
    return end;
  }

  Result<void, Culprit> read_measure(StaffRun& run, const Measure& m, bool first_staff, bool last) {
    out_.measure_starts.push_back({run.staff, run.t, m.x0});
    if (m.music) {
      // Only the first covered staff counts, so a bar shared by several staves is counted once.
      if (first_staff) ++out_.read_bars;
      add_music(run, m, *m.music, last);
      return {};
    }
    const Culprit c = m.music.error();
    // An empty bar leaves no mark. Lenient mode gives it time when a length can be found; in the
    // other modes it takes none.
    if (c == Culprit::Empty) {
      if (mode_ == RegionMode::Lenient)
        if (auto fill = fill_length(page_, m)) advance(run, *fill);
      return {};
    }
    if (mode_ == RegionMode::Strict) return unexpected(c);
    if (!first_culprit_) first_culprit_ = c;

    // Partial music is used only when the bar also has an expected length and its reason allows
    // it.
    const bool candidate = m.partial && m.expected && partial_kind(c, mode_);
    auto mark = [&](bool silent) { out_.marks.push_back({m.culprit_x, 0, run.staff, m.x0, m.x1, silent, c}); };
    if (mode_ == RegionMode::Lenient) {
      if (auto fill = fill_length(page_, m)) {
        // Notes placed by eye come before partial music. Their positions are fractions of the bar,
        // so they need the fill length to become times.
        if (!m.by_eye.empty()) {
          mark(false);
          add_music(run, m, music_from_eye_notes(m.by_eye, *fill), last);
        } else if (candidate) {
          mark(false);
          add_music(run, m, *m.partial, last);
        } else {
          mark(true);
          advance(run, *fill);
        }
        return {};
      }
      if (!candidate) return unexpected(c);
      mark(false);
      add_music(run, m, *m.partial, last);
      return {};
    }
    // PlayDoubtful and SilentDoubtful.
    if (candidate) {
      mark(false);
      if (mode_ == RegionMode::PlayDoubtful) add_music(run, m, *m.partial, last);
      else advance(run, m.partial->length);
      return {};
    }
    // Here the length of a neighbouring bar is not borrowed as in Lenient mode: without its own
    // expected length the bar ends the read.
    if (!m.expected) return unexpected(c);
    mark(true);
    advance(run, *m.expected);
    return {};
  }

  // Moves the staff's clock on. From then on a tie into a bar is looked for among this staff's own
  // notes, no longer among those left by the system before.
  void advance(StaffRun& run, Frac by) {
    run.t = f::add(run.t, by);
    run.moved = true;
  }

  // Finds the note a tie continues by equal pitch and exact end: a note at 3 lasting 1 matches
  // time 4. The first match in the list wins.
  std::optional<std::size_t> ending_at(const NoteIndices& candidates, std::uint8_t pitch, Frac t) const {
    for (std::size_t i : candidates)
      if (notes_[i].pitch == pitch && f::same(f::add(notes_[i].onset, notes_[i].duration), t)) return i;
    return std::nullopt;
  }

  void add_note(StaffRun& run, const Measure& m, Frac onset, const NoteEvent& e, PagePoint head,
                std::optional<Ornamentation> mark = std::nullopt) {
    // The index is taken before the append, so it names the note about to be added.
    run.added.push_back(notes_.size());
    notes_.push_back({run.staff, 0, onset, e.dur, e.midi, e.voice, head.x, head.y, mark, m.clef, false, false});
  }

  void add_music(StaffRun& run, const Measure& m, const MeasureMusic& music, bool last) {
    contributed_ = true;
    // A drum bar keeps its time and counts as read, but adds no notes and passes on no ties.
    if (music.written.drums) {
      advance(run, music.length);
      return;
    }
    const PagePoint fallback{m.x0, 0};
    for (std::size_t k = 0; k < music.held.size(); ++k) {
      const NoteEvent& held = music.held[k];
      const PagePoint head = k < music.held_heads.size() ? music.held_heads[k] : fallback;
      std::optional<std::size_t> tied;
      if (run.moved) {
        tied = ending_at(run.added, held.midi, run.t);
      } else if (auto it = pending_.find(run.slot); it != pending_.end()) {
        tied = ending_at(it->second, held.midi, run.t);
        // A note carried over from the line before belongs to this line's
        // music from now on, so that a tie out of this line finds it.
        if (tied && std::find(run.added.begin(), run.added.end(), *tied) == run.added.end()) run.added.push_back(*tied);
      }
      // A held note lengthens the one it continues: 1 held for 2 more lasts 3. Without a match, as
      // when the rectangle begins in the middle of a tie, it sounds as a new note.
      if (tied) notes_[*tied].duration = f::add(notes_[*tied].duration, held.dur);
      else add_note(run, m, f::add(run.t, held.onset), held, head);
    }
    // The main notes come back with their timing next to the graces. Ornaments and heads are
    // looked up by index below, so `placed` has to keep the order of the bar's notes.
    auto [placed, graces] = realize_grace_notes(music);
    for (const GraceTiming& g : graces)
      add_note(run, m, f::add(run.t, g.onset), NoteEvent{g.midi, g.onset, g.dur, g.voice}, g.head);
    for (std::size_t k = 0; k < placed.size(); ++k) {
      std::optional<Ornamentation> mark;
      for (const OrnamentEntry& o : music.ornaments)
        if (o.note == k) {
          mark = o.ornament;
          break;
        }
      add_note(run, m, f::add(run.t, placed[k].onset), placed[k], k < music.heads.size() ? music.heads[k] : fallback,
               mark);
    }
    // The clock must move before ties out are collected, since they are the notes that end exactly
    // at the bar's end.
    advance(run, music.length);
    // Only the staff's last bar hands ties to the next system; between bars of one system the
    // staff's own note list is enough.
    if (last) {
      NoteIndices ties;
      for (const NoteEvent& out : music.tied_out)
        if (auto i = ending_at(run.added, out.midi, run.t)) ties.push_back(*i);
      next_pending_[run.slot] = std::move(ties);
    }
  }

  const PageNotation& page_;
  const Rect& rect_;
  RegionMode mode_;
  RegionRead out_;
  std::vector<PassageNote> notes_;
  std::map<std::uint64_t, NoteIndices> pending_;       // ties into this system, by staff slot
  std::map<std::uint64_t, NoteIndices> next_pending_;  // ties out of it
  std::optional<Culprit> first_culprit_;
  bool contributed_ = false;
};

}  // namespace

// The indices come in the order of the page's list, not from left to right.
std::vector<std::uint64_t> measures_under_rectangle(const PageNotation& page, std::uint64_t staff, const Rect& rect) {
  std::vector<std::uint64_t> out;
  for (std::size_t i = 0; i < page.measures.size(); ++i)
    if (page.measures[i].staff == staff && under_rectangle(page.measures[i], rect)) out.push_back(i);
  return out;
}

bool system_is_partly_covered(std::span<const std::uint64_t> staves, const PageNotation& page, const Rect& rect) {
  if (page.measures.empty()) return true;
  for (std::uint64_t s : staves) {
    bool owns = false;
    for (const Measure& m : page.measures) {
      if (m.staff != s) continue;
      owns = true;
      if (!under_rectangle(m, rect)) return true;
    }
    // A staff with no bars of its own cannot be shown to be covered, so it counts as partly
    // covered.
    if (!owns) return true;
  }
  return false;
}

RegionOutcome read_region(const PageNotation& page, const Rect& rect, RegionMode mode) {
  // A value outside the enumeration, which a cast can produce, is read as the mode that accepts
  // least.
  if (static_cast<std::uint8_t>(mode) > 3) mode = RegionMode::Strict;
  return RegionReader(page, rect, mode).run();
}

MeasureMusic music_from_eye_notes(std::span<const EyeNote> notes, Frac length) {
  // Pointers are sorted so that each note's head moves with it and notes and heads keep matching
  // indices.
  std::vector<const EyeNote*> order;
  for (const EyeNote& n : notes) order.push_back(&n);
  base::sort_stable(order.begin(), order.end(), [](const EyeNote* a, const EyeNote* b) {
    if (int c = compare_frac(a->at, b->at)) return c < 0;
    return a->midi < b->midi;
  });
  MeasureMusic music;
  music.length = length;
  for (const EyeNote* n : order) {
    const Frac onset = f::mul(length, n->at);
    // Start and end are fractions of the bar: from 1/3 to 2/3 of a 3/4 bar gives onset 1/4 and
    // duration 1/4. An end before the start gives no duration, as fractions here cannot be
    // negative.
    const Frac duration = f::less(n->until, n->at) ? Frac{0, 1} : f::mul(length, f::sub(n->until, n->at));
    music.notes.push_back({n->midi, onset, duration, 0});
    music.heads.push_back(n->head);
  }
  return music;
}

}  // namespace tolvarine::score_reader
