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
  std::vector<std::vector<float>> bars;     // per staff
  std::vector<std::vector<TieCurve>> arcs;  // per staff: the page's curves centred within six spaces of its lines
};

inline PageStaves page_staves(const std::string& fixture) {
  PageStaves p{engraved_page(fixture), {}, {}};
  const EngravedPage& e = p.page;
  for (std::size_t s = 0; s < e.staves.size(); ++s)
    p.bars.push_back(find_staff_bar_lines(s, e.staves, e.symbols, e.strokes, BarLineHint::NoExactSpan));
  join_bar_lines_across_gaps(e.staves, e.symbols, e.strokes, p.bars);
  p.arcs.resize(e.staves.size());
  for (const Arc& a : e.page.arcs) {
    const TieCurve c{a.box.x0 * e.width, a.box.y0 * e.height, a.box.x1 * e.width, a.box.y1 * e.height,
                     a.y_start * e.height};
    const auto staff = staff_of(e.staves, (c.y0 + c.y1) / 2);
    if (staff && std::find(p.arcs[*staff].begin(), p.arcs[*staff].end(), c) == p.arcs[*staff].end())
      p.arcs[*staff].push_back(c);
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
  a.strokes = p.page.strokes;
  a.beams = p.page.beams;
  a.bar_xs = p.bars[s];
  a.scale_x = 2;
  a.scale_y = 2;
  return a;
}

// Reads every staff of the page in order, each handed the meter in force at
// the end of the staff before it (a staff without a time signature of its
// own passes on the one it was handed) and the notes sounding at its end.
inline std::vector<StaffReading> read_page_staves(const PageStaves& p) {
  std::vector<StaffReading> out;
  std::optional<WrittenMeter> carried;
  std::optional<std::vector<CarriedEnd>> sounding;
  PartialCounters counters;
  for (std::size_t s = 0; s < p.page.staves.size(); ++s) {
    StaffReadArgs a = args_of(p, s);
    a.system_context = carried;
    a.extra_list = sounding;
    a.partial_counters = &counters;
    out.push_back(read_staff(a));
    if (out.back().meter_at_end) carried = out.back().meter_at_end;
    sounding = out.back().notes_at_end;
  }
  return out;
}

}  // namespace tolvarine::score_reader::testing
