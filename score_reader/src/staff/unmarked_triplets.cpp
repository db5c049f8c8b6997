/*
 * Gives a bar that failed with DoesNotFill another chance by reading some of its chords as
 * triplets. read_unmarked_triplets picks candidate groups by the option switches, scales one group
 * at a time to two thirds of its written values and hands the copies to the caller's `read`.
 * Groups are lists of indices into `in.chords`, so they hold only for that span and its order. The
 * first accepted reading replaces `music`; if there is none, the column reading may, and otherwise
 * the error stays.
 */
#include "staff/unmarked_triplets.hpp"

#include <algorithm>
#include <cmath>
#include <compare>

namespace tolvarine::score_reader {

namespace {

bool contains(std::span<const std::size_t> list, std::size_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// a < b by cross multiplication.
bool shorter(Frac a, Frac b) {
  // Comparing 1/8 with 1/4 compares 1*4 with 1*8, so nothing is rounded. The widening comes before
  // the multiplication to keep large products from wrapping.
  return static_cast<std::uint64_t>(a.num) * b.den < static_cast<std::uint64_t>(b.num) * a.den;
}

bool contradicts(const ChordEvent& c, std::span<const std::size_t> group, std::span<const ChordEvent> chords,
                 float space) {
  // Indices are used unchecked here; keep_uncontradicted_triplets drops groups with an index out
  // of range first.
  const bool same_stem = std::any_of(group.begin(), group.end(), [&](std::size_t g) { return chords[g].up == c.up; });
  if (same_stem) {
    std::vector<float> xs;
    for (std::size_t g : group) xs.push_back(chords[g].x);
    // strong_order ranks NaN as well, which a plain < would not, so the comparator stays valid for
    // std::sort.
    std::sort(xs.begin(), xs.end(), [](float l, float r) { return std::strong_order(l, r) < 0; });
    bool at_start = false;
    // In x order every third chord opens a triplet: with six chords these are entries 0 and 3.
    // Half a staff space of offset is tolerated.
    for (std::size_t i = 0; i < xs.size(); i += 3) at_start = at_start || std::fabs(c.x - xs[i]) < 0.5f * space;
    if (!at_start) return true;
    const Frac three{3, 1};
    // Beside a group of eighths, a chord with the same stem direction must last at least 3/8, so a
    // quarter contradicts the group.
    if (std::any_of(group.begin(), group.end(),
                    [&](std::size_t g) { return shorter(c.dur, frac_ops::mul(three, chords[g].dur)); }))
      return true;
  }
  return std::any_of(group.begin(), group.end(), [&](std::size_t g) { return chords[g].dur == c.dur; });
}

// Every note starts on a multiple of the group's tuplet unit.
bool on_triplet_grid(const MeasureMusic& m, Frac unit) {
  return std::all_of(m.notes.begin(), m.notes.end(), [&](const NoteEvent& n) {
    // Zero lies on every grid, and dividing by it below would give a zero denominator.
    if (n.onset.num == 0) return true;
    // This is unit divided by onset, which reduces to 1/k exactly when the onset is k units. With
    // unit 1/12, onset 1/6 gives 6/12 = 1/2 and passes, while onset 1/8 gives 8/12 = 2/3 and
    // fails. The fallback 0/1 fails too.
    const Frac ratio = reduce_frac_wide(static_cast<std::uint64_t>(unit.num) * n.onset.den,
                                        static_cast<std::uint64_t>(unit.den) * n.onset.num)
                           .value_or(Frac{0, 1});
    return ratio.num == 1;
  });
}

}  // namespace

std::vector<std::vector<std::size_t>> keep_uncontradicted_triplets(std::vector<std::vector<std::size_t>> groups,
                                                                   std::span<const ChordEvent> chords, float space,
                                                                   BarRange bar) {
  std::erase_if(groups, [&](const std::vector<std::size_t>& group) {
    if (std::any_of(group.begin(), group.end(), [&](std::size_t g) { return g >= chords.size(); })) return true;
    for (std::size_t i = 0; i < chords.size(); ++i) {
      const ChordEvent& c = chords[i];
      if (!bar.holds(c.x) || c.is_rest() || contains(group, i)) continue;
      if (contradicts(c, group, chords, space)) return true;
    }
    return false;
  });
  return groups;
}

std::vector<ChordEvent> scale_group_durations(std::span<const ChordEvent> chords, BarRange bar,
                                              std::span<const std::size_t> group) {
  std::vector<ChordEvent> out;
  for (std::size_t i = 0; i < chords.size(); ++i) {
    if (!bar.holds(chords[i].x)) continue;
    ChordEvent e = chords[i];
    if (contains(group, i))
      e.dur = reduce_frac_wide(static_cast<std::uint64_t>(e.dur.num) * 2, static_cast<std::uint64_t>(e.dur.den) * 3)
                  .value_or(e.dur);
    out.push_back(std::move(e));
  }
  return out;
}

void read_unmarked_triplets(const UnmarkedTripletInput& in, MeasureOutcome& music, const ReadChords& read,
                            const ReadColumns& read_columns) {
  if (music || music.error() != Culprit::DoesNotFill) return;
  const TripletOptions& o = in.options;
  const auto in_bar = [&](float x) { return in.bar.holds(x); };
  const auto search = [&](bool pairs, bool six_only) {
    return implied_triplet_candidates(in.beam_links, in.chords, in_bar, in.in_threes, in.space, pairs, six_only);
  };
  std::vector<std::vector<std::size_t>> groups;
  // Without `a`, setting `c` stops the search. `b` then asks for the six-only groups, and with
  // neither switch `voice_option` allows the wider search but filters its groups.
  if (o.a) groups = search(!o.c, false);
  else if (o.b && !o.c) groups = search(false, true);
  else if (!o.b && !o.c && o.voice_option)
    groups = keep_uncontradicted_triplets(search(false, false), in.chords, in.space, in.bar);

  for (const std::vector<std::size_t>& group : groups) {
    const std::vector<ChordEvent> scaled = scale_group_durations(in.chords, in.bar, group);
    // The pointers refer to elements of `scaled`, which must not grow or go away before `read`
    // returns.
    std::vector<const ChordEvent*> refs;
    for (const ChordEvent& e : scaled) refs.push_back(&e);
    MeasureOutcome r = read(refs);
    if (!r) continue;
    if (!o.a) {
      // The grid unit comes from the group's first chord, so its index must be valid. An eighth
      // there gives the unit 1/12.
      if (group.empty() || group.front() >= in.chords.size()) continue;
      if (!r->notes.empty()) {
        const Frac d = in.chords[group.front()].dur;
        const Frac unit =
            reduce_frac_wide(static_cast<std::uint64_t>(d.num) * 2, static_cast<std::uint64_t>(d.den) * 3).value_or(d);
        if (!on_triplet_grid(*r, unit)) continue;
      }
    }
    music = std::move(r);
    return;
  }
  if (o.read_partials && o.voice_option)
    if (auto r = read_columns()) music = std::move(*r);
}

}  // namespace tolvarine::score_reader
