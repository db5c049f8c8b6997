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
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/toolkit/shapes.hpp"
#include "tolvarine/core/markup/view_filter.hpp"
#include "tolvarine/core/records/ink.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/core/transpose/drawing.hpp"

namespace tolvarine::client::records {

// The voice highlighter's "Show" control: off shows every voice.
struct VoiceShowFilter {
  bool on = false;
  std::uint8_t voice = 1;  // 1 to 3; any other value counts as 1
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

// A page's highlighter mesh as last built, kept while its strokes stay the
// same, with the capacities its vertex (20 bytes each) and index (4 bytes
// each) lists have grown to.
struct HighlighterMeshCache {
  std::uint64_t fingerprint = 0;
  std::shared_ptr<toolkit::MeshShape> mesh = std::make_shared<toolkit::MeshShape>();
  std::size_t vertex_bytes = 0;
  std::size_t index_bytes = 0;
};

// One item of the highlighter batch, in screen points, its colour as stored.
struct HighlightStroke {
  std::vector<base::Point> points;
  core::Color color{};
  float width = 0;
};

// What the record layers painted on a page (everything from the ink strokes
// to the fretboards, and the highlighter ink they handed on), kept while the
// document, the view and what the painter reads of the app are the same.
struct PageMarksCache {
  // The key of the page's last painting; its recording is kept only once a
  // painting found the same key as the one before, so that a page that
  // changes in every frame (a busy room) copies nothing it cannot use.
  std::uint64_t key = 0;
  // Where the page and its clip were when it was painted: a page that only
  // moved on the screen, by whole points, is added again moved.
  base::Point origin;
  base::Rect clip;  // the page's own clip, not cut by the board
  std::shared_ptr<const toolkit::DrawRecording> recording;
  // The rhythm editor's anchor that the rows published, if they did.
  std::optional<base::Rect> rhythm_anchor;
  std::vector<HighlightStroke> highlighter_strokes;
  std::vector<HighlightStroke> voice_highlight_strokes;
};

// One ink stroke of the document as a page last painted it: the record as
// stored and decoded (in the view's quarter turns), and the drawing of a
// thin stroke with the page's place, size and clip it was made for. A
// repainted page adds a stroke whose record and view stayed the same again
// from here, so that a change to one stroke costs that stroke alone.
struct KeptStroke {
  std::vector<std::uint8_t> bytes;
  std::uint8_t turns = 0;
  std::optional<core::StrokeData> record;
  std::uint64_t view_key = 0;
  base::Point origin;
  base::Rect clip;
  std::optional<toolkit::DrawRecording> drawing;
  // The last painting pass that met it in the document.
  std::uint64_t seen = 0;
};

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using KeptStrokes = std::unordered_map<std::string, KeptStroke, StringHash, std::equal_to<>>;

struct PaintState {
  core::ScoreViewScope view_scope = core::ScoreViewScope::All;
  core::RecencyFilter view_recency = core::RecencyFilter::AllTime;
  VoiceShowFilter voice_show;
  std::optional<std::string> editing_text_id;
  std::optional<LiveVoiceHighlight> live_voice_highlight;
  ToolDrag barre_drag;
  ToolDrag ligado_drag;
  ToolDrag metric_ruler_drag;
  ToolDrag violin_guide_drag;
  ToolDrag piano_guide_drag;
  ToolDrag hairpin_drag;
  // The ruler the rhythm editor was last opened for.
  std::optional<std::string> rhythm_editor_ruler_id;
  // Set by the writers of score patches; the painter clears it and marks the
  // canvas output changed.
  bool score_patches_changed = false;
  // Draw highlighter ink as plain translucent shapes instead of the
  // multiplying mesh.
  bool highlighter_plain_shapes = false;
  std::map<std::uint16_t, HighlighterMeshCache> highlighter_meshes;
  std::map<std::uint16_t, PageMarksCache> page_marks;
  // The document's ink strokes by their key in its map, and the count of
  // painting passes that walked them.
  KeptStrokes kept_strokes;
  std::uint64_t stroke_passes = 0;
  // The transposed drawing of each page as the transposition gives it (none
  // while no transposition is set), shared with its cache.
  std::map<std::uint16_t, std::shared_ptr<const core::TransposedPageDrawing>> transposed_drawings;
  // The document could not be read while painting (reported once).
  bool read_failure_logged = false;
};

}  // namespace tolvarine::client::records
