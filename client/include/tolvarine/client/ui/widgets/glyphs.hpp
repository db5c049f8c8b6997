#pragma once
// Small vector drawings the screens share: the person and document glyphs,
// the disclosure triangle, the hairline between list items and the fading
// rule of six lines under headings.

#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::ui {

void paint_person_glyph(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);
void paint_document_glyph(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);
// Pointing right when collapsed, down when expanded.
void paint_disclosure_triangle(toolkit::Context& context, toolkit::Point center, bool expanded, toolkit::Color color);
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
