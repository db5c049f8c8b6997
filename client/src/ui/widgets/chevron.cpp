/*
 * Paints a small open chevron centred near a point; since y grows downwards, flipping the sign s
 * turns its tip up or down.
 */
#include "tolvarine/client/ui/widgets/chevron.hpp"

namespace tolvarine::client::ui {

void paint_chevron(toolkit::Context& context, toolkit::Point at, bool up, toolkit::Color color) {
  const float s = up ? 1 : -1;
  context.paint(
      {toolkit::PathShape{{{at.x - 3.5f, at.y + 1.5f * s}, {at.x, at.y - 2 * s}, {at.x + 3.5f, at.y + 1.5f * s}},
                          false,
                          {},
                          {1.4f, color}}});
}

}  // namespace tolvarine::client::ui
