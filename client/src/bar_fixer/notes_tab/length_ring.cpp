/*
 * Draws a round picker for a note's length and turns a click on it into a fraction. length_ring
 * adds the widget, paints a disc with six slots around a centre dot, and passes the mouse offset
 * to length_ring_hit, whose result length_ring_choice maps to a length. Hover paint and click
 * share that hit test, so the part that lights up is the part a click picks. Slot numbers index
 * kDenominators and kLabels alike, so both arrays must keep the same order.
 */
#include "tolvarine/client/bar_fixer/notes_tab/length_ring.hpp"

#include <imgui.h>

#include <array>
#include <cmath>
#include <numbers>

#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

constexpr float kOuter = 44;
constexpr float kDisc = 43;
constexpr float kSlotDistance = kOuter * 1.38f / 2;  // 30.36
constexpr float kSlotRadius = 11.64f;
constexpr float kCentreRadius = 14.72f;
// Reaches past the painted centre: 16.72 lies midway between the centre disc's edge at 14.72 and
// the slots' inner edge at 30.36 - 11.64 = 18.72.
constexpr float kCentreReach = 0.38f * kOuter;  // 16.72
constexpr float kDotRadius = 3.5f;
constexpr std::array<std::uint32_t, 6> kDenominators{1, 2, 4, 8, 16, 32};
constexpr std::array<const char*, 6> kLabels{"1", "1/2", "1/4", "1/8", "1/16", "1/32"};

// Slot 0 sits straight up and the rest follow clockwise in steps of 60 degrees; y is subtracted
// because screen y grows downward. Slot 1 lands about 26.3 right of the centre and 15.2 above it.
toolkit::Point slot_centre(toolkit::Point centre, std::size_t slot) {
  const double a = static_cast<double>(slot) * std::numbers::pi / 3;
  return {centre.x + kSlotDistance * static_cast<float>(std::sin(a)),
          centre.y - kSlotDistance * static_cast<float>(std::cos(a))};
}

}  // namespace

RingHit length_ring_hit(float dx, float dy) {
  const float d = std::hypot(dx, dy);
  // The negated test makes a NaN distance count as a miss too.
  if (!(d <= kOuter)) return {};
  if (d < kCentreReach) return {RingPart::Centre, 0};
  // Passing dx first and -dy second puts zero at the top and makes angles grow clockwise, matching
  // slot_centre.
  double degrees = std::atan2(static_cast<double>(dx), static_cast<double>(-dy)) * 180 / std::numbers::pi;
  if (degrees < 0) degrees += 360;
  // A point exactly between two slots belongs to the later one, whatever the
  // last bit of the angle says.
  degrees = std::round(degrees * 1e6) / 1e6;
  // A slot owns 30 degrees either side of its centre, gaps between discs included. 350 gives 380 /
  // 60, floored to 6, and the remainder wraps it to slot 0; exactly 30 gives slot 1.
  const int slot = static_cast<int>(std::floor((degrees + 30) / 60)) % 6;
  return {RingPart::Slot, static_cast<std::uint8_t>(slot)};
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> length_ring_choice(RingHit hit, NoteLength current) {
  // A slot stands for the plain length, so picking one also drops a dot.
  if (hit.part == RingPart::Slot && hit.slot < kDenominators.size()) return std::pair{1u, kDenominators[hit.slot]};
  if (hit.part != RingPart::Centre || !current.known || current.slot >= kDenominators.size()) return std::nullopt;
  // The centre toggles the dot on the current length: 1/4 becomes 3/8, and a dotted 1/4 goes back
  // to 1/4.
  const std::uint32_t d = kDenominators[current.slot];
  if (current.dotted) return std::pair{1u, d};
  const auto dotted = score_reader::reduce_frac(3, 2 * d);
  return std::pair{dotted.num, dotted.den};
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> length_ring(toolkit::Context& context, NoteLength current,
                                                                   std::string_view id) {
  const ui::Response r = ui::add_widget(id, {kLengthRingSide, kLengthRingSide}, ui::Sense::Click);
  chrome::remember_button_rect(context, id, r.rect);
  const toolkit::Point c = ui::center(r.rect);
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  const RingHit under = r.hovered ? length_ring_hit(mouse.x - c.x, mouse.y - c.y) : RingHit{};
  if (r.visible && ui::painter_visible()) {
    const core::AppTheme theme = ui::effective_app_theme(context);
    using ui::PaletteRow;
    const toolkit::Color surface = ui::palette(PaletteRow::CardSurface, theme);
    const toolkit::Color accent = ui::palette(PaletteRow::Accent, theme);
    const toolkit::Color on_accent = ui::palette(PaletteRow::OnAccentText, theme);
    const toolkit::Color hover = ui::palette(PaletteRow::AccentTint, theme);
    const toolkit::Color text = ui::palette(PaletteRow::BodyText, theme);
    context.paint({toolkit::CircleShape{c, kDisc, surface, {}}});
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
      const toolkit::Point at = slot_centre(c, i);
      const bool chosen = current.known && current.slot == i;
      const bool hovered = under.part == RingPart::Slot && under.slot == i;
      if (chosen || hovered) context.paint({toolkit::CircleShape{at, kSlotRadius, chosen ? accent : hover, {}}});
      const toolkit::TextLayout l = context.lay_out_text(kLabels[i], 11);
      context.paint({toolkit::TextShape{
          {at.x - l.layout.width() / 2, at.y - l.layout.height() / 2}, kLabels[i], 11, chosen ? on_accent : text}});
    }
    const toolkit::Color centre = current.known && current.dotted  ? accent
                                  : under.part == RingPart::Centre ? hover
                                                                   : surface;
    context.paint({toolkit::CircleShape{c, kCentreRadius, centre, {}}});
    context.paint({toolkit::CircleShape{c, kDotRadius, current.known && current.dotted ? on_accent : text, {}}});
  }
  ui::hand_cursor_if(r.hovered);
  if (!r.clicked) return std::nullopt;
  return length_ring_choice(length_ring_hit(mouse.x - c.x, mouse.y - c.y), current);
}

}  // namespace tolvarine::client::bar_fixer
