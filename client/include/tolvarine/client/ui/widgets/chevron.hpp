#pragma once
// The dashboard's chevron, also the pointer of the themed dropdown.

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::ui {

// Two 1.4-point strokes around (x, y), pointing up or down.
void paint_chevron(toolkit::Context& context, toolkit::Point at, bool up, toolkit::Color color);

}  // namespace tolvarine::client::ui
