#pragma once
// The left column of the part-map editor: the page with the draft's systems,
// bands, headers and markings over it, every system edge, band line and
// header line draggable (previewed while dragged, committed once on
// release), a click on a band picking it; and the page stepper under it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/score_map/editor.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::score_map {

// What the window's owner hands the editor every frame.
struct ScoreMapEditorView {
  std::optional<toolkit::TextureId> page_image;  // the shown page once rendered
  float page_width = 612, page_height = 792;     // points
  bool has_stored_map = false;
};

// One draggable line of one system, in normalised page coordinates.
struct DragHandle {
  enum class Kind : std::uint8_t { BandBoundary, SystemEdge, HeaderLine };
  Kind kind = Kind::SystemEdge;
  core::SystemEdge edge = core::SystemEdge::Top;  // for system edges
  std::uint32_t system = 0;
  std::uint32_t boundary = 0;  // the line below band `boundary`
  float position = 0;          // y of a horizontal line, x of a vertical one
  bool horizontal = true;
  float span_start = 0, span_end = 0;  // along the line
  friend bool operator==(const DragHandle&, const DragHandle&) = default;
};

// The top, bottom, left and right edges, the lines between bands, then the
// header's top line when there is a header.
std::vector<DragHandle> system_drag_handles(std::uint32_t system, const core::SystemMap& map);

// One of eight colours by the id modulo 8, at `alpha` (46 for bands, 184
// for the side panel's swatches), premultiplied.
toolkit::Color instrument_band_color(std::uint16_t id, std::uint8_t alpha = 46);

// The page's size on the screen: fitted into 520 by 600, at least 1 by 1;
// a page without a positive size is drawn at scale 1.
toolkit::Point score_map_page_size(float width, float height);

void score_map_page_view(toolkit::Context& context, score_map::ScoreMapEditor& editor, const ScoreMapEditorView& view);

// "Page n of m · k systems", with " · check this page" when a system there
// needs review.
std::string page_label(const score_map::ScoreMapEditor& editor);
void page_stepper(toolkit::Context& context, score_map::ScoreMapEditor& editor);

// The editor's plain buttons: the secondary look at 13 points, the danger
// look at 14, at least 34 high; a disabled one is faded and never clicked.
ui::ButtonStyle score_map_danger_style(core::AppTheme theme);
ui::Response score_map_button(toolkit::Context& context, std::string_view label, const ui::ButtonStyle& style,
                              bool enabled = true, toolkit::Point min_size = {0, 34});

}  // namespace tolvarine::client::score_map
