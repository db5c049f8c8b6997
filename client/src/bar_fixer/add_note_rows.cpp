/*
 * Draws the rows of ImGui buttons for picking note values, rests, pitch steps and slurs, and hands
 * each click back as a return value. The session is only read here, to decide which buttons look
 * active and which are drawn, so acting on a click is left to the caller. The value tables at the
 * top drive both the drawing and the spans given out to other code.
 */
#include "tolvarine/client/bar_fixer/add_note_rows.hpp"

#include <imgui.h>

#include <string>
#include <variant>

#include "tolvarine/client/bar_fixer/note_buttons.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/ui/icons/rail_icons.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

// The second field is the part of a whole note: 8 stands for an eighth. The last field is the
// glyph size, smaller for the 32nd and 64th. The table has static storage, so the span from
// note_value_table stays valid.
constexpr ValueButton kNotes[] = {
    {"Whole", 1, "\uE1D2", 18}, {"Half", 2, "\uE1D3", 18},  {"Quarter", 4, "\uE1D5", 18}, {"8th", 8, "\uE1D7", 18},
    {"16th", 16, "\uE1D9", 18}, {"32nd", 32, "\uE1DB", 16}, {"64th", 64, "\uE1DD", 14},
};
constexpr ValueButton kRests[] = {
    {"Whole rest", 1, "\uE4E3", 22}, {"Half rest", 2, "\uE4E4", 22},  {"Quarter rest", 4, "\uE4E5", 20},
    {"8th rest", 8, "\uE4E6", 20},   {"16th rest", 16, "\uE4E7", 20}, {"32nd rest", 32, "\uE4E8", 17},
    {"64th rest", 64, "\uE4E9", 16},
};
constexpr char kAugmentationDot[] = "\uE1E7";

// `change` counts staff steps, not semitones, which is why an octave is 7.
struct Step {
  const char* tooltip;
  std::int8_t change;
  bool up, octave;
};
constexpr Step kSteps[] = {
    {"Up a step", 1, true, false},
    {"Down a step", -1, false, false},
    {"Up an octave", 7, true, true},
    {"Down an octave", -7, false, true},
};

// An arc of 13 points across the square, bulging by `bulge` (negative:
// the other way).
toolkit::Shape arc(toolkit::Rect square, float bulge, toolkit::Color color) {
  const base::Point c = ui::center(square);
  toolkit::PathShape path;
  constexpr int kPoints = 13;
  for (int i = 0; i < kPoints; ++i) {
    // Dividing by kPoints - 1 makes t reach exactly 1 at the last point. In a square 100 wide, x
    // runs from 10 to 90 past the left edge.
    const float t = static_cast<float>(i) / (kPoints - 1);
    const float x = square.left + 0.1f * square.width() + t * 0.8f * square.width();
    // 4t(1 - t) is 0 at both ends and 1 at t = 0.5, so the middle point lies exactly `bulge` from
    // the centre line. Screen y grows downwards, so a positive bulge arches up.
    const float y = c.y - bulge * 4 * t * (1 - t);
    path.points.push_back({x, y});
  }
  path.stroke = {1.6f, color};
  return {std::move(path)};
}

bool slur_drafted(const core::BarFixerSession& session) { return core::check_state_kind6(session); }

}  // namespace

std::span<const ValueButton> note_value_table() { return kNotes; }
std::span<const ValueButton> rest_value_table() { return kRests; }

std::optional<std::int8_t> step_buttons(toolkit::Context& context) {
  std::optional<std::int8_t> out;
  bool first = true;
  for (const Step& s : kSteps) {
    if (!first) ImGui::SameLine();
    first = false;
    if (chrome::pitch_arrow_button(context, s.tooltip, true, s.up, s.octave).clicked) out = s.change;
  }
  return out;
}

// The rest flag has to match too, because a quarter note and a quarter rest share the value 4 and
// would otherwise both light up.
bool value_active(const core::BarFixerSession& session, std::uint32_t value, bool rest) {
  return session.placing_notes && session.note_value == static_cast<std::int32_t>(value) && session.rest_mode == rest;
}

NoteValueClicks note_value_buttons(toolkit::Context& context, const core::BarFixerSession& session) {
  NoteValueClicks out;
  for (const ValueButton& b : kNotes) {
    std::string glyph = b.glyph;
    // With the dot on, each note button shows its glyph with the dot appended.
    if (session.dotted) glyph += kAugmentationDot;
    if (glyph_button(context, b.label, glyph, b.size, value_active(session, b.value, false)).clicked)
      out.value = b.value;
    // Runs after the last note as well, since the Dotted button continues the row.
    ImGui::SameLine();
  }
  if (glyph_button(context, "Dotted", kAugmentationDot, 44, session.dotted).clicked) out.dotted = true;
  return out;
}

std::optional<std::uint32_t> rest_value_buttons(toolkit::Context& context, const core::BarFixerSession& session) {
  std::optional<std::uint32_t> out;
  bool first = true;
  for (const ValueButton& b : kRests) {
    if (!first) ImGui::SameLine();
    first = false;
    if (glyph_button(context, b.label, b.glyph, b.size, value_active(session, b.value, true)).clicked) out = b.value;
  }
  return out;
}

std::vector<toolkit::Shape> flip_icon(toolkit::Rect square, toolkit::Color color) {
  const float bulge = 0.3f * square.height();
  const toolkit::Color part = chrome::scaled_color(color, 0.55f);
  // Only the red, green and blue of the scaled colour are kept; the opacity is set to 140 here.
  const toolkit::Color dim = ui::with_alpha(toolkit::rgb(part.r, part.g, part.b), 140);
  return {arc(square, bulge, color), arc(square, -bulge, dim)};
}

SlurClicks slur_buttons(toolkit::Context& context, const core::BarFixerSession& session) {
  SlurClicks out;
  const bool waiting = session.slur_tool && session.slur_tool->step <= 1;
  if (chrome::repair_tool_button(context, "Slur", waiting, [](toolkit::Rect square, toolkit::Color color) {
        return ui::icon_shapes(ui::IconKind::Ligado, square, color);
      }).clicked)
    out.slur = true;
  // Flip is drawn only while slur_drafted holds, so `flip` cannot come back set at other times.
  if (slur_drafted(session)) {
    ImGui::SameLine();
    if (chrome::repair_tool_button(context, "Flip", false, flip_icon).clicked) out.flip = true;
  }
  return out;
}

}  // namespace tolvarine::client::bar_fixer
