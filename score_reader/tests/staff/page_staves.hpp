#pragma once
// An engraved fixture page handed to the staff reader staff by staff, as the
// scene hands it: the bar lines of each staff with the strokes bridging the
// gaps between staves, the page's curves near each staff, and the meter, the
// partial-bar counters and the notes sounding at a staff's end carried on to
// the next staff.

#include <string>
#include <vector>

#include "engraved_page.hpp"
#include "staff/bar_lines.hpp"
#include "staff/read_staff.hpp"

namespace tolvarine::score_reader::testing {

struct PageStaves {
  EngravedPage page;
  std::vector<std::vector<float>> bars;      // per staff
  std::vector<std::vector<TieCurve>> arcs;   // per staff: the page's curves centred within six spaces of its lines
  std::vector<std::vector<CurveEnds>> ends;  // per staff: the heights of the two ends of each of its curves
};

inline PageStaves page_staves(const std::string& fixture) {
  PageStaves p{engraved_page(fixture), {}, {}, {}};
  const EngravedPage& e = p.page;
  for (std::size_t s = 0; s < e.staves.size(); ++s)
    p.bars.push_back(find_staff_bar_lines(s, e.staves, e.symbols, e.strokes, BarLineHint::NoExactSpan));
  join_bar_lines_across_gaps(e.staves, e.symbols, e.strokes, p.bars);
  p.arcs.resize(e.staves.size());
  p.ends.resize(e.staves.size());
  for (const Arc& a : e.page.arcs) {
    const TieCurve c{a.box.left * e.width, a.box.top * e.height, a.box.right * e.width, a.box.bottom * e.height,
                     a.y_start * e.height};
    const auto staff = staff_of(e.staves, (c.y0 + c.y1) / 2);
    if (staff && std::find(p.arcs[*staff].begin(), p.arcs[*staff].end(), c) == p.arcs[*staff].end()) {
      p.arcs[*staff].push_back(c);
      p.ends[*staff].push_back({a.y_left * e.height, a.y_right * e.height});
    }
  }
  return p;
}

// The arguments of staff `s`, its bars reported in half page points.
inline StaffReadArgs args_of(const PageStaves& p, std::size_t s) {
  StaffReadArgs a;
  a.staff = s;
  a.geometry = p.page.staves[s];
  a.symbols = p.page.symbols[s];
  a.arcs = p.arcs[s];
  a.arc_links = p.ends[s];
  a.strokes = p.page.strokes;
  a.beams = p.page.beams;
  a.bar_xs = p.bars[s];
  a.scale_x = 2;
  a.scale_y = 2;
  return a;
}

// The switches of the staff reader that the scene chooses for a page.
struct PageSwitches {
  bool first_meter_option = false;
  bool triplet_option_a = false;
};

// Reads every staff of the page in order, each handed the meter in force at
// the end of the staff before it (a staff without a time signature of its
// own passes on the one it was handed), the notes sounding at its end and
// the pickup of the page.
inline std::vector<StaffReading> read_page_staves(const PageStaves& p, PageSwitches switches = {}) {
  std::vector<StaffReading> out;
  std::optional<WrittenMeter> carried;
  std::optional<std::vector<CarriedEnd>> sounding;
  PartialCounters counters;
  PickupState pickup{0, 0, 0};
  for (std::size_t s = 0; s < p.page.staves.size(); ++s) {
    StaffReadArgs a = args_of(p, s);
    a.system_context = carried;
    a.extra_list = sounding;
    a.partial_counters = &counters;
    a.pickup_state = &pickup;
    a.first_meter_option = switches.first_meter_option;
    a.triplet_option_a = switches.triplet_option_a;
    out.push_back(read_staff(a));
    if (out.back().meter_at_end) carried = out.back().meter_at_end;
    sounding = out.back().notes_at_end;
  }
  return out;
}

}  // namespace tolvarine::score_reader::testing
