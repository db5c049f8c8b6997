/*
 * Paints three small fingering dials, two with four labels around the centre and one with six
 * ringed numbers. Each asks core::fingering_choice for the pick under its own tool and uses the
 * answer as an index into its labels, so the label order has to follow the numbering of the
 * choices.
 */
#include "tolvarine/client/tools/dials/fingering_dials.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "tolvarine/core/tools/choice_dials.hpp"

namespace tolvarine::client::tools {

namespace {

using toolkit::Color;

void disc(DialPainter painter, base::Point c, float r, const DialColours& k) {
  painter.context.paint({toolkit::CircleShape{c, r, k.surface, {}}}, painter.layer);
  painter.context.paint({toolkit::CircleShape{c, r, {}, {1.5f, k.border}}}, painter.layer);
}

// The four labels of the hand dials: up, right, down, left at 28 px.
void four_labels(DialPainter painter, base::Point c, const std::array<const char*, 4>& labels,
                 std::optional<std::uint8_t> chosen, const DialColours& k) {
  // Index 0 is up and the rest go clockwise. A choice above 3 lights none of them, which
  // paint_lh_dial relies on for its centre.
  const std::array<base::Point, 4> at = {{{c.x, c.y - 28}, {c.x + 28, c.y}, {c.x, c.y + 28}, {c.x - 28, c.y}}};
  for (std::uint8_t i = 0; i < 4; ++i)
    paint_centred_text(painter, at[i], labels[i], 16, chosen == i ? k.accent : k.body);
}

}  // namespace

void paint_zelk_dial(DialPainter painter, base::Point centre, base::Point v) {
  const DialColours k = dial_colours(painter);
  disc(painter, centre, 40, k);
  four_labels(painter, centre, {"p", "i", "m", "a"}, core::fingering_choice(core::Tool::ZelkStamp, v.x, v.y), k);
}

void paint_lh_dial(DialPainter painter, base::Point centre, base::Point v) {
  const DialColours k = dial_colours(painter);
  disc(painter, centre, 40, k);
  const auto chosen = core::fingering_choice(core::Tool::LhStamp, v.x, v.y);
  four_labels(painter, centre, {"1", "2", "3", "4"}, chosen, k);
  // Choice 4 is the 0 in the middle, while 0 to 3 are the labels around it: choice 2 lights the 3
  // at the bottom. An empty choice leaves all five plain.
  const bool open = chosen == 4;
  paint_centred_text(painter, centre, "0", open ? 16 : 13, open ? k.accent : k.body);
}

void paint_string_dial(DialPainter painter, base::Point centre, base::Point v) {
  const DialColours k = dial_colours(painter);
  disc(painter, centre, 46, k);
  const auto chosen = core::fingering_choice(core::Tool::StringStamp, v.x, v.y);
  static constexpr std::array<const char*, 6> kLabels = {"1", "2", "3", "4", "5", "6"};
  for (std::uint8_t i = 0; i < 6; ++i) {
    // Steps of 60 degrees clockwise from the top, so the 4 (i = 3) is at the bottom. A ring of 10
    // at distance 32 reaches 42, inside the disc of 46, and neighbours are 32 apart, which leaves
    // 12 px between their rings.
    const double a = i * std::numbers::pi / 3;
    const base::Point at{centre.x + 32 * static_cast<float>(std::sin(a)),
                         centre.y - 32 * static_cast<float>(std::cos(a))};
    const Color c = chosen == i ? k.accent : k.body;
    painter.context.paint({toolkit::CircleShape{at, 10, {}, {1.2f, c}}}, painter.layer);
    paint_centred_text(painter, at, kLabels[i], 14, c);
  }
}

}  // namespace tolvarine::client::tools
