/*
 * Turns slur pieces into slurs in stages: each piece is filtered on its own, boxes taken up by two
 * staves are dropped, and ends left open are then joined or given up. The stages share one list of
 * accepted slurs, and a join is an index into that list until the last step renumbers it for the
 * output. Joins must therefore come after the duplicates are removed, and renumbering after every
 * unpaired half is known. A piece left out records a skip reason, except an exact repeat on the
 * same staff, which is dropped silently.
 */
#include "voices/slurs.hpp"

#include <algorithm>
#include <cmath>

#include "voices/next_system_staff.hpp"

namespace tolvarine::score_reader {

namespace {

bool same_box(const FracRect& a, const FracRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The candidate travels with the slur so that duplicates can be removed by box. Clearing `pending`
// keeps a slur out of `slurs` but leaves it in the list, so indices held in `joined` stay valid.
struct Accepted {
  Slur slur;
  SlurCandidate candidate;
  bool pending = true;
};
// Found by argument-dependent lookup when remove_duplicate_symbols is instantiated for Accepted.
const SlurCandidate& slur_candidate(const Accepted& a) { return a.candidate; }

// Ignoring its empty bars, the staff has bars and none of them is read.
bool refused_staff(const std::vector<Measure>& measures, std::uint64_t staff) {
  std::size_t bars = 0;
  for (const Measure& m : measures) {
    if (m.staff != staff) continue;
    // Empty bars count neither way, so a staff with nothing but empty bars is not refused.
    if (!m.music && m.music.error() == Culprit::Empty) continue;
    if (m.music) return false;
    ++bars;
  }
  return bars > 0;
}

}  // namespace

std::vector<FracRect> duplicate_boxes(std::span<const SlurCandidate> candidates) {
  std::vector<FracRect> out;
  // A box shared by two staves is listed once for each; the removal only tests membership.
  for (const SlurCandidate& a : candidates)
    if (std::any_of(candidates.begin(), candidates.end(),
                    [&](const SlurCandidate& b) { return a.staff != b.staff && same_box(a.box, b.box); }))
      out.push_back(a.box);
  return out;
}

SlurEndPlace locate_slur_end(const std::vector<Measure>& measures, std::uint64_t staff, const SlurEnd& end) {
  switch (end.kind) {
    case SlurEnd::Kind::OpenLeft:
    case SlurEnd::Kind::OpenRight: return std::monostate{};
    case SlurEnd::Kind::Rest: return SlurSkipReason::Rest;
    case SlurEnd::Kind::Grace: return SlurSkipReason::Grace;
    case SlurEnd::Kind::Between: return SlurSkipReason::Between;
    case SlurEnd::Kind::Nowhere: return SlurSkipReason::Nowhere;
    case SlurEnd::Kind::Anchors: break;
  }
  if (end.anchors.empty()) return SlurSkipReason::Nowhere;
  // The first anchor alone chooses the bar; the other anchors are then looked for in that bar
  // only.
  const float x = end.anchors.front().x;
  for (std::size_t b = 0; b < measures.size(); ++b) {
    const Measure& m = measures[b];
    // The range is half-open: with bars 0.1 to 0.3 and 0.3 to 0.5, an x of 0.3 falls in the
    // second.
    if (m.staff != staff || !(m.x0 <= x && x < m.x1)) continue;
    if (!m.music) return SlurSkipReason::RefusedBar;
    // Anchor order outranks head order. The result's bar index counts through all of `measures`,
    // not the staff's own bars.
    for (const PagePoint& a : end.anchors)
      for (std::size_t h = 0; h < m.music->heads.size(); ++h)
        if (std::fabs(m.music->heads[h].x - a.x) < 0.00001f && std::fabs(m.music->heads[h].y - a.y) < 0.00001f)
          return NoteRef{b, h};
    return SlurSkipReason::NotANote;
  }
  return SlurSkipReason::Nowhere;
}

SlurResolution resolve_slurs(const std::vector<std::vector<SlurPiece>>& pieces, const std::vector<Measure>& measures,
                             const std::vector<Staff>& staves) {
  SlurResolution out;
  // Gathered from all staves before any piece is judged, so a curve read as a tie on one staff is
  // no slur on another, whichever comes first.
  std::vector<FracRect> tie_boxes;
  for (const auto& list : pieces)
    for (const SlurPiece& p : list)
      if (p.tie) tie_boxes.push_back(p.box);

  std::vector<Accepted> accepted;
  for (std::size_t s = 0; s < pieces.size(); ++s) {
    for (const SlurPiece& p : pieces[s]) {
      auto skip = [&](SlurSkipReason why) { out.slur_skips.push_back({s, why}); };
      const bool tie_box = std::any_of(tie_boxes.begin(), tie_boxes.end(),
                                       [&](const FracRect& b) { return same_box(b, p.box); });
      if (p.tie || tie_box) {
        skip(SlurSkipReason::Tie);
        continue;
      }
      if (p.tuplet) {
        skip(SlurSkipReason::Tuplet);
        continue;
      }
      if (refused_staff(measures, s)) {
        skip(SlurSkipReason::RefusedStaff);
        continue;
      }
      const SlurEndPlace from = locate_slur_end(measures, s, p.left);
      if (auto* why = std::get_if<SlurSkipReason>(&from)) {
        skip(*why);
        continue;
      }
      const SlurEndPlace to = locate_slur_end(measures, s, p.right);
      if (std::holds_alternative<std::monostate>(to) && std::holds_alternative<std::monostate>(from)) {
        skip(SlurSkipReason::Nowhere);
        continue;
      }
      if (auto* why = std::get_if<SlurSkipReason>(&to)) {
        skip(*why);
        continue;
      }
      // At least one of the two is a note from here on, since two open ends were turned away
      // above.
      const NoteRef* a = std::get_if<NoteRef>(&from);
      const NoteRef* b = std::get_if<NoteRef>(&to);
      // Head indices at or past notes.size() have no onset to compare. With 4 notes, heads 1 and 5
      // pass, heads 5 and 6 are skipped, and heads 1 and 2 are skipped only if their onsets are
      // equal, as in a chord.
      if (a && b && a->measure == b->measure) {
        const std::vector<NoteEvent>& notes = measures[a->measure].music->notes;
        const bool a_in = a->note < notes.size(), b_in = b->note < notes.size();
        if (a->note == b->note || (!a_in && !b_in) || (a_in && b_in && notes[a->note].onset == notes[b->note].onset)) {
          skip(SlurSkipReason::OneNote);
          continue;
        }
      }
      Slur slur{s, a ? std::optional(*a) : std::nullopt, b ? std::optional(*b) : std::nullopt, p.above, std::nullopt};
      const bool repeat = std::any_of(accepted.begin(), accepted.end(), [&](const Accepted& o) {
        return o.slur.staff == s && o.slur.from == slur.from && o.slur.to == slur.to && o.slur.above == slur.above;
      });
      if (!repeat) accepted.push_back({slur, {p.box, s}});
    }
  }

  std::vector<SlurCandidate> taken_up;
  for (const Accepted& a : accepted) taken_up.push_back(a.candidate);
  // Removal shifts the later records, so it has to precede any use of indices into `accepted`.
  remove_duplicate_symbols(accepted, duplicate_boxes(taken_up), out.slur_skips);

  std::optional<std::uint64_t> first_system, last_system;
  for (const Staff& st : staves) {
    if (!first_system || st.system < *first_system) first_system = st.system;
    if (!last_system || st.system > *last_system) last_system = st.system;
  }
  auto system_of = [&](std::uint64_t staff) -> std::optional<std::uint64_t> {
    if (staff < staves.size()) return staves[staff].system;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    Accepted& a = accepted[i];
    const std::optional<std::uint64_t> system = system_of(a.slur.staff);
    // Without the test of `system`, an empty `staves` would make two empty optionals compare equal
    // and count as a page turn.
    if (!a.slur.from && system && system == first_system) {
      a.pending = false;
      out.slur_skips.push_back({a.slur.staff, SlurSkipReason::PageTurn});
      if (a.slur.to) out.edge_slurs.push_back(a.slur);
      continue;
    }
    // A slur with its right end is complete or the second half of a join; second halves are judged
    // in the next loop.
    if (a.slur.to) continue;
    if (system && system == last_system) {
      a.pending = false;
      out.slur_skips.push_back({a.slur.staff, SlurSkipReason::PageTurn});
      if (a.slur.from) out.edge_slurs.push_back(a.slur);
      continue;
    }
    // Halves join only when the match is unambiguous: one open slur on this side of the staff and
    // one entering on the same side below. Two open above with one entering leave all three
    // Unpaired.
    std::size_t open_here = 0;
    for (const Accepted& o : accepted)
      if (o.slur.staff == a.slur.staff && !o.slur.to && o.slur.above == a.slur.above) ++open_here;
    const std::optional<std::size_t> next = next_system_staff(staves, a.slur.staff);
    std::vector<std::size_t> candidates;
    if (next)
      for (std::size_t k = 0; k < accepted.size(); ++k)
        if (accepted[k].slur.staff == *next && !accepted[k].slur.from && accepted[k].slur.above == a.slur.above)
          candidates.push_back(k);
    if (next && open_here == 1 && candidates.size() == 1) {
      a.slur.joined = candidates.front();
    } else {
      a.pending = false;
      out.slur_skips.push_back({a.slur.staff, SlurSkipReason::Unpaired});
    }
  }
  // Needs every join settled first, as an entering half is kept only if a pending slur points at
  // it.
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    Accepted& a = accepted[i];
    if (!a.pending || a.slur.from) continue;
    const bool reached = std::any_of(accepted.begin(), accepted.end(),
                                     [&](const Accepted& o) { return o.pending && o.slur.joined == i; });
    if (!reached) {
      a.pending = false;
      out.slur_skips.push_back({a.slur.staff, SlurSkipReason::Unpaired});
    }
  }

  // Maps list indices to output indices. If the second of four slurs is dropped, the positions are
  // 0, none, 1, 2, and a join to index 3 becomes 2.
  std::vector<std::optional<std::size_t>> position(accepted.size());
  std::size_t n = 0;
  for (std::size_t i = 0; i < accepted.size(); ++i)
    if (accepted[i].pending) position[i] = n++;
  // Both halves of a joined slur are output separately, the left one holding the right one's index
  // in `slurs`.
  for (const Accepted& a : accepted) {
    if (!a.pending) continue;
    Slur slur = a.slur;
    if (slur.joined) {
      const std::optional<std::size_t> target = *slur.joined < position.size() ? position[*slur.joined] : std::nullopt;
      slur.joined = target ? std::optional<std::uint64_t>(*target) : std::nullopt;
    }
    out.slurs.push_back(slur);
  }
  return out;
}

}  // namespace tolvarine::score_reader
