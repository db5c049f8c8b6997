// What a two-point mark will look like while its tool is dragged.
#include <algorithm>
#include <cmath>

#include "paint/strokes.hpp"
#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/client/paint/metric_ruler.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/geometry/hairpin_guide.hpp"
#include "tolvarine/core/markup/geometry/piano_guide.hpp"
#include "tolvarine/core/markup/geometry/violin_guide.hpp"
#include "tolvarine/core/markup/score_dial.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::paint {
namespace {

using core::Tool;

// Both ends of a drag, page-normalised, when both lie on this page.
std::optional<std::pair<base::Point, base::Point>> drag_points(const PaintPass& pass, const records::ToolDrag& drag) {
  if (!drag.start || !drag.current) return std::nullopt;
  const auto page = pass.input.page_index;
  // Each end carries its page and its point. A drag that has crossed to another page therefore
  // shows no preview on either of them.
  if (drag.start->first != page || drag.current->first != page) return std::nullopt;
  return std::pair{drag.start->second, drag.current->second};
}

// The active tool is held as a byte, so the enum value is converted before the comparison.
bool tool_is(const PaintPass& pass, Tool tool) { return pass.tools.active_tool == core::tool_byte(tool); }

// Goes through the same layout and painting as a stored ruler, fed with the settings last used, so
// the preview matches the ruler that such settings give.
void paint_ruler_preview(PaintPass& pass, base::Point start, base::Point current) {
  const auto& config = pass.settings;
  const float W = pass.page_rect().width() / pass.zoom();
  // The length is taken from the placed end and not from the pointer. W is the page width without
  // zoom, as the layout expects.
  const float end_x = core::place_range_end(start.x, current.x, W);
  const float L = std::fabs(end_x - start.x) * W;
  std::optional<core::CustomRhythm> rhythm;
  // A default rhythm is enough to choose the beamed layout; with none the plain metric layout is
  // used.
  if (pass.tools.ranges.ruler_custom_rhythm) rhythm.emplace();
  const core::RulerLayout layout = layout_metric_ruler_with_rhythm(config.last_metric_ruler_config, rhythm,
                                                                   std::nullopt, L, config.last_metric_ruler_size);
  paint_ruler(pass, start, end_x, layout, L, config.last_metric_ruler_color);
}

// The guide of the active guide tool being dragged.
void paint_guide_previews(PaintPass& pass) {
  const auto& paint = pass.paint_state;
  const auto& config = pass.settings;
  // Page size with the zoom taken out: 900 by 1200 on the screen at zoom 1.5 gives 600 by 800.
  // Guides are laid out in these units, and the zoom is handed to instrument_diagram.
  const float W = pass.page_rect().width() / pass.zoom(), H = pass.page_rect().height() / pass.zoom();
  const base::Point origin{pass.page_rect().left, pass.page_rect().top};
  const float z = pass.zoom();
  if (tool_is(pass, Tool::ShiftGuide) || tool_is(pass, Tool::BowDivisionRuler)) {
    // Both violin tools share one drag record, so the active tool decides which kind of guide is
    // shown.
    const auto kind = tool_is(pass, Tool::ShiftGuide) ? core::ViolinGuideKind::Shift : core::ViolinGuideKind::BowRuler;
    auto ends = drag_points(pass, paint.violin_guide_drag);
    // Two things can leave the end empty: a drag that is not wholly on this page, and an end that
    // violin_guide_end does not give. Either way nothing is drawn. The piano and hairpin guides
    // below follow the same pattern.
    if (auto end = ends ? core::violin_guide_end(kind, ends->first, ends->second, W, H) : std::nullopt) {
      // A temporary record, built only to be laid out. It is not written to the document, and its
      // first two fields stay empty.
      core::ViolinGuideData guide{{},
                                  {},
                                  pass.input.page_index,
                                  kind,
                                  ends->first,
                                  *end,
                                  config.last_violin_guide_style,
                                  config.last_violin_guide_color,
                                  config.last_violin_guide_width};
      instrument_diagram(pass, origin, core::layout_violin_guide(guide, W, H), guide.color, z);
    }
  }
  // The three piano tools share one drag record as well. The kind stays empty when none of them is
  // active, which skips the block.
  std::optional<core::PianoGuideKind> piano;
  if (tool_is(pass, Tool::PianoSubstitutionGuide)) piano = core::PianoGuideKind::Substitution;
  if (tool_is(pass, Tool::PianoPedalLine)) piano = core::PianoGuideKind::PedalLine;
  if (tool_is(pass, Tool::HandDistributionGuide)) piano = core::PianoGuideKind::HandDistribution;
  if (piano) {
    auto ends = drag_points(pass, paint.piano_guide_drag);
    if (auto end = ends ? core::piano_guide_end(*piano, ends->first, ends->second, W, H) : std::nullopt) {
      core::PianoGuideData guide{{},
                                 {},
                                 pass.input.page_index,
                                 *piano,
                                 ends->first,
                                 *end,
                                 {},
                                 config.last_piano_guide_style,
                                 config.last_piano_guide_color,
                                 config.last_piano_guide_width};
      instrument_diagram(pass, origin, core::layout_piano_guide(guide, W, H), guide.color, z);
    }
  }
  if (tool_is(pass, Tool::HairpinGuide)) {
    auto ends = drag_points(pass, paint.hairpin_drag);
    // One tool covers the hairpins, so their kind comes from the last used setting and not from
    // the tool.
    if (auto end = ends ? core::hairpin_guide_end(ends->first, ends->second, W, H) : std::nullopt) {
      core::HairpinGuideData guide{{},
                                   {},
                                   pass.input.page_index,
                                   config.last_hairpin_guide_kind,
                                   ends->first,
                                   *end,
                                   config.last_hairpin_guide_aperture,
                                   config.last_hairpin_guide_style,
                                   config.last_hairpin_guide_color,
                                   config.last_hairpin_guide_width};
      instrument_diagram(pass, origin, core::layout_hairpin_guide(guide, W, H), guide.color, z);
    }
  }
}

// Both ends of a drag on the screen, when both lie on this page.
std::optional<std::pair<base::Point, base::Point>> drag_on_page(const PaintPass& pass, const records::ToolDrag& drag) {
  // For shapes drawn straight in screen units. The guides and the ruler take the page-normalised
  // points instead, since they are laid out on the page first.
  auto ends = drag_points(pass, drag);
  if (!ends) return std::nullopt;
  return std::pair{pass.screen(ends->first), pass.screen(ends->second)};
}

}  // namespace

// Barre, ligado and ruler previews depend only on their own drag record, while the guides also ask
// for the active tool. Later calls paint over earlier ones.
void tool_previews(PaintPass& pass) {
  const auto& paint = pass.paint_state;
  const auto& config = pass.settings;
  const float z = pass.zoom();
  // The points are on the screen already, but the stored thickness is in page units and still
  // needs the zoom.
  if (auto ends = drag_on_page(pass, paint.barre_drag))
    dashed_line(pass, ends->first, ends->second, config.last_barre_thickness * z, paint_color(config.last_barre_color));
  if (auto ends = drag_on_page(pass, paint.ligado_drag)) {
    const auto [s, c] = *ends;
    const float length = std::hypot(c.x - s.x, c.y - s.y);
    // The bow rises by 22% of its length, held between 8 and 60 page units; dividing by the zoom
    // first makes these limits independent of it. A drag of 300 at zoom 2 gives 33, so 66 on the
    // screen, while one of 20 at zoom 1 would give 4.4 and is lifted to 8.
    const float h = std::clamp(0.22f * length / z, 8.0f, 60.0f) * z;
    // The sign follows the drag: downwards gives a positive height, upwards or level a negative
    // one.
    bow_with_text(pass, s, c, s.y < c.y ? h : -h, config.last_ligado_thickness * z,
                  paint_color(config.last_ligado_color), config.last_ligado_articulation,
                  config.last_ligado_text_size * z, TextPlacing::Ink);
  }
  // The ruler preview wants page-normalised ends, as it works out its length from the page width.
  if (auto ends = drag_points(pass, paint.metric_ruler_drag)) paint_ruler_preview(pass, ends->first, ends->second);
  paint_guide_previews(pass);
  staff_preview(pass);
  paint_staff_ghost(pass);
}

}  // namespace tolvarine::client::paint
