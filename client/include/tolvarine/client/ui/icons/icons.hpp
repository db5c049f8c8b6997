#pragma once
// Small button icons drawn as shapes: the cross (close, remove) and the
// waste bin (delete). Proportions follow the rectangle's width.

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::paint {

void paint_cross_icon(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);
void paint_bin_icon(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);

}  // namespace tolvarine::client::paint
