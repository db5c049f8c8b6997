#pragma once
// Small button icons drawn as shapes: the cross (close, remove) and the
// waste bin (delete), the search fields' magnifier and the padlock.
// Proportions follow the rectangle's width.

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::ui {

void paint_cross_icon(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);
void paint_bin_icon(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);
// The magnifier in the square of side `w` centred on `centre`.
void paint_search_icon(toolkit::Context& context, toolkit::Point centre, float w, toolkit::Color color);
// A padlock (a score kept on this computer) filling the square.
void paint_lock_icon(toolkit::Context& context, toolkit::Rect square, toolkit::Color color);

}  // namespace tolvarine::client::ui
