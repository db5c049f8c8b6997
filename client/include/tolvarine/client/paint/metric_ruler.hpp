#pragma once
// Metric rulers on the page: the layout chooser (the beat layout, or the
// custom rhythm with its beams) and the rectangle a ruler publishes for the
// rhythm editor.

#include <optional>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/rhythm/ruler_layout.hpp"

namespace tolvarine::client::paint {

// Without a rhythm the beat layout (no glyphs, whatever overrides exist);
// with one the rhythm's notes and beams.
core::RulerLayout layout_metric_ruler_with_rhythm(const core::MetricRulerConfig& config,
                                                  const std::optional<core::CustomRhythm>& rhythm,
                                                  const std::optional<core::BeamOverrides>& beams, float length,
                                                  float size);

// The screen rectangle of the ruler the rhythm editor works on, as painted
// last; kept in the widget memory for the editor to anchor to.
inline constexpr unsigned kRhythmEditorAnchorKey = 0x52554c52;  // "RULR"
std::optional<base::Rect> rhythm_editor_anchor(toolkit::Context& context);

}  // namespace tolvarine::client::paint
