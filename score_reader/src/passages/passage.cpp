/*
 * Reads a range of bars out of the page notation and joins it into one passage with a continuous
 * time line. The bars are first cut into slices, one per run on a system; each slice is read as a
 * region, corrected, and appended at a running offset, with notes tied over a break merged into
 * the note they continue. In play order the same work is done for each range the play order gives,
 * and the parts are laid end to end. The public functions at the end only choose between these two
 * ways and supply the request's edits as a callback.
 */
#include "tolvarine/score_reader/passages/passage.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "passages/regions.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/play_order/bar_ranges.hpp"

namespace tolvarine::score_reader {

namespace f = frac_ops;

namespace {

// One run of consecutive bars on one system of one page.
struct Slice {
  std::size_t page = 0;
  std::uint64_t system = 0;
  std::size_t first_bar = 0;
  // The sides come from the measures in the run, the top and bottom from all staves of the system,
  // so the region covers staves that the bar table does not list for these bars.
  Rect rect;
  std::vector<PageStaff> held;  // (staff, written pitch) of the notes held into the run's first bar
};

void add_held(const Measure& m, std::uint64_t staff, std::vector<PageStaff>& held) {
  // The full reading of the measure is preferred and the partial one is used only without it. A
  // measure with neither adds no held notes.
  const MeasureMusic* music = m.music ? &*m.music : (m.partial ? &*m.partial : nullptr);
  if (!music) return;
  for (const NoteEvent& n : music->held) held.push_back({staff, n.midi});
}

std::vector<Slice> slices_of(std::span<const PageNotation> pages, const BarTable& table, const PassageBars& bars) {
  std::vector<Slice> slices;
  for (std::size_t bar = bars.first_bar; bar <= bars.last_bar; ++bar) {
    for (const BarEntry& e : measures_of_bar(table, bar)) {
      // Entries that point outside the pages, measures or staves given are passed over, so the
      // table may cover more than `pages` holds.
      if (e.page >= pages.size()) continue;
      const PageNotation& page = pages[e.page];
      if (e.measure >= page.measures.size() || e.staff >= page.staves.size()) continue;
      const Measure& m = page.measures[e.measure];
      const std::uint64_t system = page.staves[e.staff].system;
      // Another staff of the same bar, or the next bar on the same system, widens the current
      // slice. A change of page or system starts a new one.
      if (!slices.empty() && slices.back().page == e.page && slices.back().system == system) {
        Slice& s = slices.back();
        s.rect.left = std::fmin(s.rect.left, m.x0);
        s.rect.right = std::fmax(s.rect.right, m.x1);
        // Only ties into the slice's first bar matter, because a tie into a later bar starts and
        // ends within the same region. The other staves of the first bar arrive here, after the
        // slice was made.
        if (s.first_bar == bar) add_held(m, e.staff, s.held);
        continue;
      }
      Slice s{e.page, system, bar, {m.x0, 0, m.x1, 0}, {}};
      bool first = true;
      for (const Staff& staff : page.staves) {
        if (staff.system != system) continue;
        // The first matching staff sets the edges; taking the minimum with the initial 0 would
        // stretch the region to the top of the page.
        s.rect.top = first ? staff.top : std::fmin(s.rect.top, staff.top);
        s.rect.bottom = first ? staff.bottom : std::fmax(s.rect.bottom, staff.bottom);
        first = false;
      }
      add_held(m, e.staff, s.held);
      slices.push_back(std::move(s));
    }
    // Without this, a last bar equal to the largest std::size_t would wrap the counter to 0 and
    // the loop condition would hold forever.
    if (bar == bars.last_bar) break;  // also ends a range that reaches the largest number
  }
  return slices;
}

std::uint8_t shifted(std::uint8_t pitch, std::int32_t semitones) {
  // The sum is made in 64 bits so that a large shift cannot overflow, then held to the MIDI range:
  // 120 up 12 gives 127, not 132.
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(std::int64_t{pitch} + semitones, 0, 127));
}

bool ends_at(const PassageNote& n, Frac at) {
  const Frac end = f::add(n.onset, n.duration);
  // Compares numerator and denominator separately, so it counts on both fractions being in the
  // same form; 2/4 would not equal 1/2 here.
  return end.num == at.num && end.den == at.den;
}

struct ChordTally {
  PassageChord chord;
  // Number of notes already averaged into the chord's position.
  std::uint32_t count = 0;
};

void add_to_chords(std::vector<ChordTally>& chords, const PassageNote& n, double time, std::uint64_t page) {
  // Exact comparison of doubles works here because notes with the same onset fraction get their
  // time from the same division.
  auto it = std::find_if(chords.begin(), chords.end(), [&](const ChordTally& c) { return c.chord.time == time; });
  if (it == chords.end()) {
    chords.push_back({{{n.pitch}, time, page, n.x, n.y, n.y, n.y}, 1});
    return;
  }
  PassageChord& c = it->chord;
  const auto count = static_cast<float>(it->count);
  // A running mean: x values 10, 20 and 30 give 10, then (10 * 1 + 20) / 2 = 15, then (15 * 2 +
  // 30) / 3 = 20. The count must be raised only after both means are updated.
  c.x = (c.x * count + n.x) / (count + 1);
  c.y = (c.y * count + n.y) / (count + 1);
  c.y_min = std::fmin(c.y_min, n.y);
  c.y_max = std::fmax(c.y_max, n.y);
  c.pitches.push_back(n.pitch);
  ++it->count;
}

}  // namespace

PassageOutcome build_corrected_passage(std::span<const PageNotation> pages, const BarTable& table,
                                       const PassageBars& bars, const StaffShifts& shifts,
                                       const RegionCorrections& correct) {
  Frac offset{0, 1};
  Passage out;
  std::vector<ChordTally> chords;
  for (const Slice& slice : slices_of(pages, table, bars)) {
    const PageNotation& page = pages[slice.page];
    RegionOutcome region = read_region(page, slice.rect, bars.mode);
    if (!region) return unexpected(region.error());
    // Corrections go in before any note is used, so ties, chords and shifts below all work on the
    // edited notes.
    if (correct) correct(slice.page, page, *region);
    for (PassageNote n : region->notes) {
      const auto shift = shifts.find({slice.page, n.staff});
      const std::uint8_t sounding = shift == shifts.end() ? n.pitch : shifted(n.pitch, shift->second);
      // A note tied over the break continues the note it is tied from: both
      // compared as they sound, since the notes kept already sound.
      const bool held = std::find(slice.held.begin(), slice.held.end(), PageStaff{n.staff, n.pitch}) !=
                        slice.held.end();
      if (n.onset.num == 0 && n.onset.den == 1 && held) {
        // Searching backwards finds the most recently added match. If the kept note ends at offset
        // 4 and this one lasts 2, the kept note grows by 2 and no new note or chord is made.
        // Without a match, as at the start of the passage, the note stands on its own.
        auto from = std::find_if(out.notes.rbegin(), out.notes.rend(),
                                 [&](const PassageNote& k) { return k.pitch == sounding && ends_at(k, offset); });
        if (from != out.notes.rend()) {
          from->duration = f::add(from->duration, n.duration);
          continue;
        }
      }
      n.onset = f::add(offset, n.onset);
      // Called before the pitch is replaced, so chords carry written pitches while the notes of
      // the passage carry sounding ones.
      add_to_chords(chords, n, static_cast<double>(n.onset.num) / static_cast<double>(n.onset.den), slice.page);
      n.pitch = sounding;
      n.page = slice.page;
      out.notes.push_back(n);
    }
    for (MeasureMark mark : region->marks) {
      mark.page = slice.page;
      out.marks.push_back(mark);
    }
    // Moved on only after all notes of the slice, since each of them is placed relative to the
    // slice's start.
    offset = f::add(offset, region->length);
  }
  // A passage of rests has a length and is a valid result; only one with neither notes nor length
  // counts as empty.
  if (out.notes.empty() && offset.num == 0 && offset.den == 1) return unexpected(Culprit::Empty);
  // Sorted only now, because the tie search above depends on the order in which notes were added.
  base::sort_stable(out.notes.begin(), out.notes.end(), [](const PassageNote& a, const PassageNote& b) {
    const int c = compare_frac(a.onset, b.onset);
    return c != 0 ? c < 0 : a.pitch < b.pitch;
  });
  base::sort_stable(chords.begin(), chords.end(), [](const ChordTally& a, const ChordTally& b) {
    return base::total_less(a.chord.time, b.chord.time);
  });
  for (ChordTally& c : chords) out.chords.push_back(std::move(c.chord));
  out.length = offset;
  return out;
}

PassageOutcome corrected_passage_in_play_order(std::span<const PageNotation> pages, const BarTable& table,
                                               const PassageBars& bars, const StaffShifts& shifts,
                                               const RegionCorrections& correct) {
  const std::vector<BarNumberRange> ranges = bar_ranges_in_play_order(table, pages, {bars.first_bar, bars.last_bar});
  // A single range needs no joining, so the plain reading of the requested bars is returned
  // directly.
  if (ranges.size() == 1) return build_corrected_passage(pages, table, bars, shifts, correct);
  Passage out;
  Frac offset{0, 1};
  for (const BarNumberRange& range : ranges) {
    PassageOutcome part = build_corrected_passage(pages, table, {range.first, range.last, bars.mode}, shifts, correct);
    if (!part) {
      // A range with nothing in it is skipped and takes no time, while any other error ends the
      // whole passage.
      if (part.error() == Culprit::Empty) continue;
      return part;
    }
    const double time = static_cast<double>(offset.num) / static_cast<double>(offset.den);
    for (PassageNote n : part->notes) {
      n.onset = f::add(offset, n.onset);
      out.notes.push_back(n);
    }
    // Chords are shifted by the same offset as notes but stay separate from part to part; nothing
    // is merged across the joins, and neither are tied notes.
    for (PassageChord c : part->chords) {
      c.time += time;
      out.chords.push_back(std::move(c));
    }
    // A range played twice brings the same marks twice, so equal ones are kept once, whereas its
    // notes and chords are repeated at their later times.
    for (const MeasureMark& mark : part->marks)
      if (std::find(out.marks.begin(), out.marks.end(), mark) == out.marks.end()) out.marks.push_back(mark);
    offset = f::add(offset, part->length);
  }
  if (out.notes.empty() && offset.num == 0 && offset.den == 1) return unexpected(Culprit::Empty);
  out.length = offset;
  return out;
}

namespace {

RegionCorrections corrections_of(const PassageRequest& request) {
  // The request is captured by reference, so the callback must not outlive it. Both callers pass
  // it straight into a call that finishes while their request is still alive.
  return [&request](std::uint64_t page_index, const PageNotation& page, RegionRead& region) {
    apply_note_patches(page_index, page, region, request.note_edits, request.inserted_notes);
    apply_slur_patches(page_index, region, request.slur_edits);
  };
}

}  // namespace

PassageOutcome build_passage(std::span<const PageNotation> pages, const BarTable& table, const PassageRequest& request,
                             const StaffShifts& shifts) {
  return build_corrected_passage(pages, table, {request.first_bar, request.last_bar, request.mode}, shifts,
                                 corrections_of(request));
}

PassageOutcome passage_of_bars(std::span<const PageNotation> pages, const BarTable& table,
                               const PassageRequest& request) {
  // Empty shifts leave every pitch as written.
  return build_passage(pages, table, request, {});
}

PassageOutcome passage_in_play_order(std::span<const PageNotation> pages, const BarTable& table,
                                     const PassageRequest& request, const StaffShifts& shifts) {
  return corrected_passage_in_play_order(pages, table, {request.first_bar, request.last_bar, request.mode}, shifts,
                                         corrections_of(request));
}

}  // namespace tolvarine::score_reader
