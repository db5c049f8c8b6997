#pragma once
// Cross-staff beams: a beam between two staves of a system whose stems reach
// heads of the upper staff on one side and of the lower staff on the other.
// Each group lists the notes of one such beam, with their staves and
// durations, for the scene's cross-staff repair. Page points, y down.

#include <cstdint>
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

// The beams, in beam order, that overlap beam g horizontally and lie within
// 2.5 e of it at x = mid (clamped to each beam's range); g among them.
std::vector<std::size_t> beam_group_of(const std::vector<BeamLine>& beams, std::size_t g, float mid, float e);

}  // namespace tolvarine::score_reader
