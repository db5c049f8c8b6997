#pragma once
// The Spruce theme's end-of-frame pass: filled rectangles of a few exact
// colours get a wood-grain look. The rewrite is installed for the frame
// before the frame body, so each recognised rectangle is replaced where it
// is painted (the same frame as rewriting the kept shapes afterwards, with
// the composite at the rectangle's place in its draw list).

#include <optional>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::ui {

std::optional<toolkit::Shape> grain_rewrite_toned_rect(const toolkit::RectShape& shape);
std::optional<toolkit::Shape> grain_rewrite_light_rect(const toolkit::RectShape& shape);
// The two rewrites in their order: toned first, light when toned declines.
std::optional<toolkit::Shape> spruce_rect_rewrite(const toolkit::RectShape& shape);

// Installs the rewrite under Spruce and removes it under the other themes.
void install_theme_frame_pass(toolkit::Context& context, core::AppTheme theme);

}  // namespace tolvarine::client::ui
