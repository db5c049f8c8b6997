/*
 * Applies note and slur edits to the notes read from a region, skipping edits meant for other
 * pages. apply_note_patches inserts notes, erases, changes lengths, changes pitches and heights,
 * and finally sorts by onset, pitch and staff. Edits find their notes by position on the page, so
 * heights change only after the other steps have looked them up. apply_slur_patches takes slur
 * edits one after another, and each either merges two notes into one or sets slur flags on the
 * notes it covers.
 */
#include "tolvarine/score_reader/corrections/region_edits.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {
namespace {

constexpr float kSamePlace = 1e-4F;

bool near(float a, float b) { return std::fabs(a - b) < kSamePlace; }

bool at_position(const PassageNote& n, float x, float y) { return near(n.x, x) && near(n.y, y); }

// The note at the edit's position, or on its line between the edit and its limit.
bool edit_matches(const NoteEdit& e, float x, float y) {
  if (!near(y, e.y)) return false;
  // An edit with a limit also reaches the notes to its right, up to but not including the limit.
  return near(x, e.x) || (e.has_limit && e.x < x && x < e.limit_x);
}

// a + b; on a sum too large for 32 bits the first term stands.
Frac sum_or_first(Frac a, Frac b) { return add_frac(a, b).value_or(a); }

bool is_later(Frac a, Frac b) { return compare_frac(a, b) > 0; }

// A start in the region shifted by a signed onset, never before the region's start.
Frac shifted_start(Frac start, SignedFrac onset) {
  // A denominator of zero is treated as one, so the product below is never zero on that account.
  const std::uint64_t den = onset.den == 0 ? 1 : onset.den;
  const std::uint64_t start_den = start.den == 0 ? 1 : start.den;
  // A start of 3/4 with an onset of -1/8 gives 24 - 4 = 20 over 32, reduced to 5/8.
  const std::int64_t num = static_cast<std::int64_t>(start.num) * static_cast<std::int64_t>(den) +
                           static_cast<std::int64_t>(onset.num) * static_cast<std::int64_t>(start_den);
  if (num <= 0) return Frac{0, 1};
  return reduce_frac_wide(static_cast<std::uint64_t>(num), start_den * den).value_or(start);
}

// Picks the clef of the staff's measure whose left edge is nearest the anchor, the first on a tie;
// measures without a clef are passed over.
std::optional<Clef> clef_near(const PageNotation& page, std::uint64_t staff, float anchor_x) {
  std::optional<Clef> clef;
  float best = 0;
  for (const Measure& m : page.measures) {
    if (m.staff != staff || !m.clef) continue;
    const float d = std::fabs(m.x0 - anchor_x);
    if (!clef || d < best) {
      clef = m.clef;
      best = d;
    }
  }
  return clef;
}

void insert_notes(std::uint64_t page_index, const PageNotation& page, RegionRead& region,
                  std::span<const InsertedNote> inserted) {
  if (region.measure_starts.empty()) return;
  for (const InsertedNote& e : inserted) {
    if (e.page != page_index) continue;
    // The onset is relative to a measure, so the note needs a measure start of its staff at the
    // anchor; without one it is skipped.
    const auto start = std::find_if(region.measure_starts.begin(), region.measure_starts.end(),
                                    [&](const MeasureStart& s) { return s.staff == e.staff && near(s.x, e.anchor_x); });
    if (start == region.measure_starts.end()) continue;
    PassageNote n;
    n.staff = e.staff;
    n.page = page_index;
    n.onset = shifted_start(start->start, e.onset);
    n.duration = e.duration;
    n.pitch = e.pitch;
    n.x = e.x;
    n.y = e.y;
    n.clef = clef_near(page, e.staff, e.anchor_x);
    region.notes.push_back(n);
  }
}

// Gives the first note at the edit's position its new length, together with the notes of its staff
// and voice that share its onset and old length. Later notes of that voice move by the difference,
// up to the staff's next measure start.
void change_length(RegionRead& region, const NoteEdit& e) {
  const auto found = std::find_if(region.notes.begin(), region.notes.end(),
                                  [&](const PassageNote& n) { return at_position(n, e.x, e.y); });
  if (found == region.notes.end()) return;
  // These are copies because the loop below rewrites the found note, while its comparisons must go
  // on using the old values.
  const std::uint64_t staff = found->staff;
  const std::uint8_t voice = found->voice;
  const Frac onset = found->onset;
  const Frac old_length = found->duration;
  const Frac new_length = e.length;
  // The earliest measure start after the note ends the shift; if there is none, all later notes of
  // the voice move.
  std::optional<Frac> next_start;
  for (const MeasureStart& s : region.measure_starts) {
    if (s.staff != staff || !is_later(s.start, onset)) continue;
    if (!next_start || compare_frac(s.start, *next_start) < 0) next_start = s.start;
  }
  const bool longer = is_later(new_length, old_length);
  // The smaller length is taken from the larger and the direction kept apart: from 1/4 to 1/2 the
  // step is 1/4 and later notes move back by it, from 1/2 to 1/4 they move forward by it.
  const Frac step = longer ? subtract_frac(new_length, old_length).value_or(Frac{})
                           : subtract_frac(old_length, new_length).value_or(Frac{});
  for (PassageNote& m : region.notes) {
    if (m.staff != staff || m.voice != voice) continue;
    if (m.onset == onset && m.duration == old_length) {
      m.duration = new_length;
    } else if (is_later(m.onset, onset) && (!next_start || compare_frac(m.onset, *next_start) < 0)) {
      m.onset = longer ? sum_or_first(m.onset, step) : subtract_frac(m.onset, step).value_or(m.onset);
    }
  }
}

void change_pitches(RegionRead& region, std::span<const NoteEdit* const> edits) {
  for (PassageNote& n : region.notes) {
    // All edits are compared with the position before the change, whatever new height one of them
    // sets.
    const float x = n.x;
    const float y = n.y;
    int sum = 0;
    std::optional<float> new_y;
    for (const NoteEdit* e : edits) {
      if (edit_matches(*e, x, y)) sum += e->semitones;
      // The first edit exactly at the note sets the height; notes reached only through a limit
      // keep theirs.
      if (!new_y && e->has_new_y && near(x, e->x) && near(y, e->y)) new_y = e->new_y;
    }
    // Clamped once, after summing: 120 with edits of +10 and -5 gives 125, where clamping after
    // each would give 122.
    n.pitch = static_cast<std::uint8_t>(std::clamp(static_cast<int>(n.pitch) + sum, 0, 127));
    if (new_y) n.y = *new_y;
  }
}

// The note of the staff nearest an end of a slur at its x, the first on a tie.
std::optional<std::size_t> find_slur_end(const RegionRead& region, std::uint64_t staff, float x, float y) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < region.notes.size(); ++i) {
    const PassageNote& n = region.notes[i];
    if (n.staff != staff || !near(n.x, x)) continue;
    if (!found || std::fabs(n.y - y) < std::fabs(region.notes[*found].y - y)) found = i;
  }
  return found;
}

// Returns the indices of the end notes and of the staff's notes between them in the voice of
// either end, sorted by onset. If neither end was found, no voice matches and the result is empty.
std::vector<std::size_t> notes_under_slur(const RegionRead& region, const SlurEdit& e, std::optional<std::size_t> from,
                                          std::optional<std::size_t> to) {
  std::vector<std::uint8_t> voices;
  for (const auto& end : {from, to}) {
    if (end) voices.push_back(region.notes[*end].voice);
  }
  std::vector<std::size_t> covered;
  for (std::size_t i = 0; i < region.notes.size(); ++i) {
    const PassageNote& n = region.notes[i];
    const bool is_end = (from && *from == i) || (to && *to == i);
    // The margin keeps out other notes standing at an end's own x, such as the rest of its chord.
    const bool inside = n.staff == e.staff && n.x > e.from_x + kSamePlace && n.x < e.to_x - kSamePlace &&
                        std::find(voices.begin(), voices.end(), n.voice) != voices.end();
    if (is_end || inside) covered.push_back(i);
  }
  base::sort_stable(covered.begin(), covered.end(), [&](std::size_t a, std::size_t b) {
    return compare_frac(region.notes[a].onset, region.notes[b].onset) < 0;
  });
  return covered;
}

void apply_slur(RegionRead& region, const SlurEdit& e) {
  const auto from = find_slur_end(region, e.staff, e.from_x, e.from_y);
  const auto to = find_slur_end(region, e.staff, e.to_x, e.to_y);
  const std::vector<std::size_t> covered = notes_under_slur(region, e, from, to);
  if (covered.size() == 2) {
    PassageNote& first = region.notes[covered[0]];
    const PassageNote& second = region.notes[covered[1]];
    const auto end = add_frac(first.onset, first.duration);
    const auto joined = add_frac(first.duration, second.duration);
    // Two unmarked notes of one pitch that meet exactly are a tie: 1/4 and 1/4 become a single
    // note of 1/2.
    if (first.pitch == second.pitch && end && *end == second.onset && !first.mark && !second.mark && joined) {
      // The length is written before the erase, which can shift the notes these references point
      // to.
      first.duration = *joined;
      region.notes.erase(region.notes.begin() + static_cast<std::ptrdiff_t>(covered[1]));
      return;
    }
  }
  std::vector<PassageNote*> notes;
  notes.reserve(covered.size());
  for (std::size_t i : covered) notes.push_back(&region.notes[i]);
  for (PassageNote* n : notes) {
    // Finds the earliest strictly later onset among the covered notes, so notes of one chord never
    // count as each other's successor.
    std::optional<Frac> next_onset;
    bool earlier = false;
    for (const PassageNote* other : notes) {
      const int order = compare_frac(other->onset, n->onset);
      if (order < 0) earlier = true;
      if (order > 0 && (!next_onset || compare_frac(other->onset, *next_onset) < 0)) next_onset = other->onset;
    }
    if (earlier) n->slurred_in = true;
    if (next_onset) {
      const auto end = add_frac(n->onset, n->duration);
      // A gap or an overlap before the next onset leaves the note unjoined, though it may still be
      // slurred in.
      if (end && *end == *next_onset) n->joined_to_next = true;
    }
  }
}

}  // namespace

void apply_note_patches(std::uint64_t page_index, const PageNotation& page, RegionRead& region,
                        std::span<const NoteEdit> note_edits, std::span<const InsertedNote> inserted_notes) {
  // Inserted notes go in first, so the edits that follow can reach them too.
  insert_notes(page_index, page, region, inserted_notes);
  std::vector<const NoteEdit*> edits;
  for (const NoteEdit& e : note_edits) {
    if (e.page == page_index) edits.push_back(&e);
  }
  // Erased notes must be gone before the length changes, or one could be taken as the note to
  // change.
  std::erase_if(region.notes, [&](const PassageNote& n) {
    return std::any_of(edits.begin(), edits.end(),
                       [&](const NoteEdit* e) { return e->erase && edit_matches(*e, n.x, n.y); });
  });
  for (const NoteEdit* e : edits) {
    if (e->has_length) change_length(region, *e);
  }
  if (!edits.empty()) {
    change_pitches(region, edits);
  } else {
    // Without edits the upper bound on pitch still holds, as the clamp in change_pitches would
    // ensure.
    for (PassageNote& n : region.notes) n.pitch = std::min<std::uint8_t>(n.pitch, 127);
  }
  base::sort_stable(region.notes.begin(), region.notes.end(), [](const PassageNote& a, const PassageNote& b) {
    if (const int order = compare_frac(a.onset, b.onset); order != 0) return order < 0;
    if (a.pitch != b.pitch) return a.pitch < b.pitch;
    return a.staff < b.staff;
  });
}

void apply_slur_patches(std::uint64_t page_index, RegionRead& region, std::span<const SlurEdit> slur_edits) {
  for (const SlurEdit& e : slur_edits) {
    // Order matters: a merge by one edit changes the notes the next one sees.
    if (e.page == page_index) apply_slur(region, e);
  }
}

}  // namespace tolvarine::score_reader
