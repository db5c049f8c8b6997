/*
 * Turns a drag or a click on a page's canvas into a voice highlight record in the document. The
 * path being drawn is kept in the paint state between calls, as points normalised by the canvas,
 * and nothing reaches the document until the drag stops. Then the path is smoothed, given the
 * remembered voice, size and colour, and written through the tool record helper.
 */
#include "tolvarine/client/tools/voice/voice_input.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/ink/ink_input.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/geometry/highlighter.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::tools {

// Returns false and writes nothing when smoothing leaves no points, so a true result means that a
// record was handed on for writing.
bool create_voice_highlight(app::AppState& state, std::uint16_t page, const std::vector<base::Point>& points) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  std::vector<base::Point> path = core::smooth_highlight_points(points);
  if (path.empty()) return false;
  const auto& remembered = app::record_of<records::ToolState>(state).remembered;
  core::VoiceHighlightData v;
  v.id = new_record_id();
  v.author = app::record_of<core::LoadedSettings>(state).config.username;
  v.page_index = page;
  v.points = std::move(path);
  v.voice = core::normalize_voice_kind(remembered.voice);
  v.size = remembered.voice_size;
  v.color = remembered.voice_color;
  write_tool_record(document, document.markup.voice_highlights, core::markup_maps::voice_highlights, v);
  return true;
}

bool voice_highlight_input(app::AppState& state, const CanvasContext& canvas) {
  if (active_tool(state) != core::Tool::VoiceHighlighter || editing_locked(state)) return false;
  auto& live = app::record_of<records::PaintState>(state).live_voice_highlight;
  const CanvasResponse& r = canvas.response;
  const auto press = canvas.press_point();
  if (r.drag_started && !canvas.hover_consumed && press)
    live = records::LiveVoiceHighlight{canvas.page_index, {canvas.normalised(*press)}};
  // The one live path belongs to the page it began on. Points seen by another page's canvas are
  // normalised to that canvas and would land in the wrong place, so they are left out.
  if (r.dragged && r.interact_pos && live && live->page_index == canvas.page_index)
    live->points.push_back(canvas.normalised(*r.interact_pos));
  bool changed = false;
  // The live path is emptied before the page is compared, so a drag that stops on another page's
  // canvas is dropped and cannot be continued by a later one.
  if (r.drag_stopped && live) {
    records::LiveVoiceHighlight path = std::move(*live);
    live.reset();
    if (path.page_index == canvas.page_index) changed = create_voice_highlight(state, path.page_index, path.points);
  }
  // A click gives a path of a single point, which takes the same way through smoothing as a drag.
  if (r.clicked && !canvas.hover_consumed && press)
    changed |= create_voice_highlight(state, canvas.page_index, {canvas.normalised(*press)});
  return changed;
}

}  // namespace tolvarine::client::tools
