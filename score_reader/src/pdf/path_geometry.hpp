#pragma once
// Geometric operations on the path under construction and on segment lists.

#include <array>
#include <vector>

#include "pdf/interpreter.hpp"

namespace tolvarine::score_reader {

void finish_subpath(CurrentPath& path);
bool clip_path_to_box(CurrentPath& path, const Box& box);
CoveragePrint coverage_print(const CurrentPath& path, const Box& box);
bool quad_touches_box(const std::array<Pt, 4>& q, const Box& box);
// Adds the segments that run along an axis to the page's horizontal and
// vertical lines, at the end of each list.
void push_axis_lines(PageContext& ctx, const std::vector<Segment>& segments);
enum class StepRule { Constant, SameSign };
// Sorts quadrilaterals by the x of their first point, stable, total order.
void sort_by_first_x(std::vector<FracQuad>& quads);
std::vector<std::array<Pt, 4>> hatched_beam_quads(const std::vector<Box>& segments, float max_step, StepRule rule,
                                                  std::size_t min_run);

}  // namespace tolvarine::score_reader
