#pragma once
// Cross-staff beams: a beam between two staves of a system whose stems reach
// heads of the upper staff on one side and of the lower staff on the other.
// Each group lists the notes of one such beam, with their staves and
// durations, for the scene's cross-staff repair. Page points, y down.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "notation/staff_input.hpp"  // StaffSymbol, BeamLine and StemLine (a vertical segment: x, top, bottom)
#include "page/pass_records.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

struct CrossStaffNote {
  std::uint64_t staff = 0;
  Frac dur;  // 1/8, 1/16 or 1/32 by the beams at its stem
  StaffSymbol head;
  friend bool operator==(const CrossStaffNote&, const CrossStaffNote&) = default;
};

// One group per accepted beam, in beam order, its notes in ascending x.
std::vector<std::vector<CrossStaffNote>> find_cross_staff_beams(const std::vector<std::vector<StaffSymbol>>& symbols,
                                                                const std::vector<StaffLines>& staves,
                                                                const std::vector<std::uint64_t>& systems,
                                                                const std::vector<StemLine>& segments,
                                                                const std::vector<BeamLine>& beams, bool strict_clefs);

// A beam's group among the page's beams, looked for only among those that
// can overlap it: a beam overlaps another only when its left end lies within
// the longest beam's length of the other's left end. When some beam is too
// long or too far out for that bound to hold in floats, every beam is walked.
class BeamsByX {
 public:
  explicit BeamsByX(const std::vector<BeamLine>& beams);

  // Into `out`: the beams, in beam order, that overlap beam g horizontally
  // and lie within 2.5 e of it at x = mid (clamped to each beam's range); g
  // among them.
  void group_into(std::size_t g, float mid, float e, std::vector<std::size_t>& out) const;

  // Into `out`: what beam_heights_at_stem gives for a stem at x, in another
  // order (the beams near x only are looked at).
  void heights_at_stem(float x, float top, float bottom, float examined, float e, std::vector<float>& out) const;

 private:
  const std::vector<BeamLine>& beams_;
  std::vector<std::pair<float, std::size_t>> by_x0_;
  float longest_ = 0;
  bool windowed_ = true;
};

}  // namespace tolvarine::score_reader
