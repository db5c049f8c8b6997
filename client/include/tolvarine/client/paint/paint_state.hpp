#pragma once
// What the page markup painter reads from the application state besides the
// document and the settings, and the little it keeps between frames: the
// view filter's choices, the voice show filter, the text open in the in-page
// field, the ink being drawn right now, the tools' drags that show a preview,
// and the highlighter meshes of the pages last painted.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/shapes.hpp"
#include "tolvarine/core/markup/view_filter.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::client::paint {

// The voice highlighter's "Show" control: off shows every voice.
struct VoiceShowFilter {
  bool on = false;
  std::uint8_t voice = 1;  // 1 to 3; any other value counts as 1
};

// The stroke of the pen, highlighter or magic pen while it is drawn.
struct LiveStroke {
  std::string id;
  std::uint16_t page_index = 0;
  std::vector<base::Point> points;  // page-normalised, as the view shows the page
  core::Color color = core::kOpaqueBlack;
  float width = 0;  // page points
};

// The voice highlight while it is drawn; its colour and size are the voice
// highlighter's current ones.
struct LiveVoiceHighlight {
  std::uint16_t page_index = 0;
  std::vector<base::Point> points;  // page-normalised
};

// A two-point drag of a tool: where it started and where it is now, each on
// a page, page-normalised.
struct ToolDrag {
  std::optional<std::pair<std::uint16_t, base::Point>> start;
  std::optional<std::pair<std::uint16_t, base::Point>> current;
};

// The bytes a mesh buffer holds: 1,024 at first, then the smallest power of
// two that fits; it never shrinks.
std::size_t grown_buffer_capacity(std::size_t capacity, std::size_t needed_bytes);

// A page's highlighter mesh as last built, kept while its strokes stay the
// same, with the capacities its vertex (20 bytes each) and index (4 bytes
// each) lists have grown to.
struct HighlighterMeshCache {
  std::uint64_t fingerprint = 0;
  std::shared_ptr<toolkit::MeshShape> mesh = std::make_shared<toolkit::MeshShape>();
  std::size_t vertex_bytes = 0;
  std::size_t index_bytes = 0;
};

struct PaintState {
  core::ScoreViewScope view_scope = core::ScoreViewScope::All;
  core::RecencyFilter view_recency = core::RecencyFilter::AllTime;
  VoiceShowFilter voice_show;
  std::optional<std::string> editing_text_id;
  std::optional<LiveStroke> live_stroke;
  std::optional<LiveVoiceHighlight> live_voice_highlight;
  ToolDrag barre_drag;
  ToolDrag ligado_drag;
  // Set by the writers of score patches; the painter clears it and marks the
  // canvas output changed.
  bool score_patches_changed = false;
  // Draw highlighter ink as plain translucent shapes instead of the
  // multiplying mesh.
  bool highlighter_plain_shapes = false;
  std::map<std::uint16_t, HighlighterMeshCache> highlighter_meshes;
  // The document could not be read while painting (reported once).
  bool read_failure_logged = false;
};

}  // namespace tolvarine::client::paint
