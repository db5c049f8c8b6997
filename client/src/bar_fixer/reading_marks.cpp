/*
 * Paints the marks for correcting how a page was read: boxes round unnamed signs, boxes round the
 * glyphs of one font, or handles that join and split systems. The inspector's tab chooses the
 * painter by the same numbers that bar_fixer_press uses, and the painters take their lists from
 * the same page functions as the press handlers, so the marks shown match what a press looks for.
 * Nothing is drawn unless the bar fixer is the active tool.
 */
#include "tolvarine/client/bar_fixer/reading_marks.hpp"

#include <algorithm>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/page_lists.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

// This is the outline's colour multiplied by an alpha of 64: 214 * 64 / 255 rounds to 54 and 64 *
// 64 / 255 to 16. A new outline colour or alpha needs these channels worked out again.
constexpr toolkit::Color kSignFill{54, 16, 16, 64};
constexpr toolkit::Color kSignOutline{214, 64, 64, 255};
constexpr toolkit::CornerRadius kRound2{2, 2, 2, 2};

// Each colour channel times `f`, rounded and clamped; alpha given.
toolkit::Color scaled(toolkit::Color c, float f, std::uint8_t alpha) {
  // Adding 0.5 makes the cast, which cuts off the fraction, round to nearest: 214 at 0.18 is 38.52
  // and becomes 39. The clamp has to come before the cast, as converting a float outside the
  // byte's range is undefined.
  const auto s = [f](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * f + 0.5f, 0.0f, 255.0f));
  };
  return {s(c.r), s(c.g), s(c.b), alpha};
}

// A page box on the screen, grown by 1.5 on every side.
base::Rect grown_box(const paint::PaintPass& pass, const base::Rect& box) {
  // The corners go to the screen first and the margin is added there, so it stays 1.5 wide at
  // every zoom.
  const base::Point a = pass.screen({box.left, box.top});
  const base::Point b = pass.screen({box.right, box.bottom});
  return {a.x - 1.5f, a.y - 1.5f, b.x + 1.5f, b.y + 1.5f};
}

void paint_signs(paint::PaintPass& pass) {
  app::AppState& state = pass.app;
  const std::uint64_t page = pass.input.page_index;
  const auto& picked = app::record_of<bar_fixer::InspectorRecord>(state).selected_sign;
  for (const core::UnrecognisedGlyph& sign : bar_fixer::page_unnamed_signs(state, page)) {
    const base::Rect r = grown_box(pass, sign.box);
    // The chosen sign is recognised by its page and box, as the selection keeps a copy of the sign
    // and no index into this list.
    const bool chosen = picked && picked->sign && picked->page == page && picked->sign->box == sign.box;
    pass.add({toolkit::RectShape{r, kRound2, kSignFill, {}}});
    pass.add({toolkit::RectShape{r, kRound2, {}, {chosen ? 2.0f : 1.0f, kSignOutline}}});
  }
}

void paint_font_boxes(paint::PaintPass& pass) {
  app::AppState& state = pass.app;
  const auto& fields = app::record_of<bar_fixer::InspectorRecord>(state);
  // A selected font wins over a hovered one, so hovering shows boxes only while nothing is
  // selected.
  const std::optional<std::string>& chosen = fields.selected_font ? fields.selected_font : fields.hovered_font;
  if (!chosen) return;
  const auto& boxes = bar_fixer::page_glyph_boxes(state, pass.input.page_index);
  const auto found = boxes.find(*chosen);
  // The chosen font may have no glyphs on this page.
  if (found == boxes.end()) return;
  const toolkit::Color green = ui::palette(pass.context, ui::PaletteRow::Green);
  // The factor and the alpha belong together, 46 / 255 being about 0.18; the handles' line below
  // pairs 0.6 with 153 in the same way.
  const toolkit::Color tint = scaled(green, 0.18f, 46);
  for (const base::Rect& box : found->second) {
    const base::Rect r = grown_box(pass, box);
    pass.add({toolkit::RectShape{r, kRound2, tint, {}}});
    pass.add({toolkit::RectShape{r, kRound2, {}, {1.5f, green}}});
  }
}

void paint_line_handles(paint::PaintPass& pass) {
  const auto theme = ui::effective_app_theme(pass.context);
  const base::Rect& page = pass.page_rect();
  for (const core::StaffGap& gap : bar_fixer::page_system_handles(pass.app, pass.input.page_index)) {
    const toolkit::Color k = ui::palette(gap.between_systems ? ui::PaletteRow::Accent : ui::PaletteRow::Red, theme);
    // Gaps are stored as fractions of the page: with the page's top at 100 and a height of 800, a
    // gap at 0.25 is drawn at 300.
    const float y = page.top + gap.y * page.height();
    const float x0 = page.left + gap.x0 * page.width();
    const float x1 = page.left + gap.x1 * page.width();
    pass.add({toolkit::LineShape{{x0, y}, {x1, y}, {1.0f, scaled(k, 0.6f, 153)}}});
    // The pill is 44 wide and 16 high, so its corner radius of 8 makes the ends half circles.
    const base::Rect pill{x0 + 2, y - 8, x0 + 46, y + 8};
    pass.add({toolkit::RectShape{pill, {8, 8, 8, 8}, k, {}}});
    // The words have to agree with lines_press, which merges for a gap between systems and splits
    // for any other.
    const char* label = gap.between_systems ? "Join" : "Split";
    const toolkit::TextLayout laid = pass.context.lay_out_text(label, 11.0f);
    const base::Point at{(pill.left + pill.right - laid.layout.width()) / 2,
                         (pill.top + pill.bottom - laid.layout.height()) / 2};
    pass.add({toolkit::TextShape{at, label, 11.0f, {255, 255, 255, 255}}});
  }
}

}  // namespace

void paint_reading_correction_marks(paint::PaintPass& pass) {
  if (app::record_of<records::ToolState>(pass.app).active_tool != records::kBarFixerTool) return;
  switch (app::record_of<bar_fixer::InspectorRecord>(pass.app).inspector_tab) {
    case 1: paint_signs(pass); break;
    case 2: paint_font_boxes(pass); break;
    case 3: paint_line_handles(pass); break;
    default: break;
  }
}

}  // namespace tolvarine::client::bar_fixer
