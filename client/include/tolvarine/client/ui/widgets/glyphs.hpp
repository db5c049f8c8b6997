#pragma once
// Small vector drawings the screens share: the person and document glyphs,
// the disclosure triangle and the collapsing arrow's toggle, the hairline between list items and the fading
// rule of six lines under headings.

#include <string_view>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::ui {

void paint_person_glyph(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);
void paint_document_glyph(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);
// Pointing right when collapsed, down when expanded.
void paint_disclosure_triangle(toolkit::Context& context, toolkit::Point center, bool expanded, toolkit::Color color);
// The collapsing arrow of expandable rows: a filled triangle in `rect`
// shrunk to 0.75 of its size about its centre and then grown by `grow` on
// every side, pointing down when `open`, else turned a quarter to the right.
void paint_collapsing_arrow(toolkit::Context& context, toolkit::Rect rect, bool open, float grow, toolkit::Color color);
// An expand toggle 12 by 18 points at the cursor painting that arrow: muted
// at rest, body text when hovered (grown by 1), strong while pressed. Tab
// reaches it like a field, and Space or Enter then flips it as a click does
// (the response's `clicked`); a ring in the accent colour shows that focus.
Response collapsing_toggle(toolkit::Context& context, std::string_view key, bool open);
// One band solid in its middle that fades out over 18 % at each end.
void paint_fade_band(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);
// The fade band's mesh.
toolkit::MeshShape fade_band_mesh(toolkit::Rect rect, toolkit::Color color);

// A full-width 1-point line, allocated in the layout; returns its rectangle.
toolkit::Rect hairline_separator(toolkit::Context& context);
// Six fading lines in a 13-point band, allocated in the layout.
toolkit::Rect fading_rule(toolkit::Context& context);

// A turning arc `size` across, 3 points thick; `time` in seconds turns it.
void paint_spinner(toolkit::Context& context, base::Point centre, float size, toolkit::Color color, double time);
// How often a frame comes while a spinner turns.
inline constexpr std::chrono::milliseconds kSpinnerPace{50};
// The toolkit's own spinner at the cursor: that arc, as tall as an
// interactive row, in the text colour of the applied theme's widgets;
// frames keep coming while it shows.
inline constexpr float kSpinnerSize = 18;
Response spinner(toolkit::Context& context);

// The rosette emblem, a guitar's sound hole: three rings, 24 spokes and,
// from a radius of 22, six strings, in the theme's colours at `opacity`
// (0..1) of their alpha. Nothing shows at opacity 0.
void paint_rosette_emblem(toolkit::Context& context, toolkit::Point centre, float radius, float opacity,
                          core::AppTheme theme);
// The shapes of the emblem (empty when nothing would show).
std::vector<toolkit::Shape> rosette_emblem_shapes(toolkit::Point centre, float radius, float opacity,
                                                  core::AppTheme theme);

// The fading rule's colour: the border row at an opacity of 150, in linear
// light.
toolkit::Color fading_rule_color(core::AppTheme theme);

}  // namespace tolvarine::client::ui
