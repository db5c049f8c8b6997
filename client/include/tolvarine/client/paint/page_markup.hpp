#pragma once
// The page markup painter: everything drawn over one rendered page. Layers
// are painted in the fixed order of `kPageLayers`; each annotation kind is
// one row whose painter takes the pass and one decoded record, called by the
// kind loop for the records of the page that the local user may see.
//
// Coordinates: records hold page-normalised points turned into the view by
// their decoder; `PaintPass::screen` puts a view point on the screen and
// `PaintPass::scaled` turns a size in PDF points into screen points.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/records/kinds.hpp"
#include "tolvarine/core/records/stored.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::core {
struct HistoryConfig;
}
namespace tolvarine::client::app {
struct AppState;
struct DocumentRecord;
}  // namespace tolvarine::client::app
namespace tolvarine::client::records {
struct ToolState;
}

struct ImDrawList;

namespace tolvarine::client::paint {

// The page's interaction state for the painter: whether the pointer is over
// the page, and where.
struct PageResponse {
  bool hovered = false;
  std::optional<base::Point> pointer;  // screen points
};

// What the page canvas hands the painter for one page.
struct PagePaintInput {
  PageResponse response;
  base::Rect page_rect;  // the whole page on screen
  base::Rect clip_rect;  // the part of it that may be drawn on
  float zoom = 1.0f;     // screen points per PDF point of the page as the view shows it
  std::uint16_t page_index = 0;
};

// The page canvas's output record: `changed` makes the frame publish the
// document change to a joined room.
// What the comment popup's buttons ask for: report (0), block (1) or
// unblock (2) the author of a comment.
struct CommentModerationRequest {
  std::uint8_t action = 0;
  std::string user, item_id, room_code, text, item_kind;
  friend bool operator==(const CommentModerationRequest&, const CommentModerationRequest&) = default;
};

struct CanvasOutput {
  bool changed = false;
  // The comment popup's requests, carried out by the owners of those
  // actions after the page is painted.
  std::optional<core::CommentData> comment_edit_request;
  std::optional<std::string> comment_delete_request;
  std::optional<std::string> comment_delete_armed;
  std::optional<CommentModerationRequest> comment_moderation_request;
  // A link of the comment's text clicked: its address, to hand to the
  // desktop.
  std::optional<std::string> comment_link_request;
};

// The toolkit's colour of a stored straight-alpha colour: alpha 0 is fully
// transparent, 255 keeps the channels, anything else premultiplies in
// linear light.
toolkit::Color paint_color(core::Color color);

// The zoom of a page: shown width over the page's width in PDF points (its
// height when the view is turned a quarter), 1 when that is not a finite
// number above 0.
float page_zoom(base::Rect page_rect, std::pair<float, float> page_size_points, std::uint8_t quarter_turns);

// Whether the local user is shown (and may touch) a record of this id and
// author: private comments of others, blocked authors and the view filter
// hide it.
bool markup_is_visible(const app::AppState& app, std::string_view id, std::string_view author);
// The same at a given time in whole seconds since 1970.
bool markup_is_visible_at(const app::AppState& app, std::string_view id, std::string_view author,
                          std::uint64_t now_secs);

// The selection-mark colour and widths most kinds share.
inline constexpr toolkit::Color kSelectionColor{30, 144, 255, 255};
inline constexpr float kHandleRadius = 6.0f;
inline constexpr float kHandleWidth = 2.0f;

// One call of the painter for one page: what every layer painter is given.
class PaintPass {
 public:
  PaintPass(app::AppState& app, toolkit::Context& context, CanvasOutput& output, const PagePaintInput& input,
            ImDrawList* layer);

  app::AppState& app;
  // The records of the state most painters read, so that they need not
  // know the whole state.
  records::ToolState& tools;
  records::PaintState& paint_state;
  app::DocumentRecord& document;
  const core::HistoryConfig& settings;
  toolkit::Context& context;
  CanvasOutput& output;
  const PagePaintInput& input;
  ImDrawList* layer;
  base::Rect clip;        // the painter's clip rectangle
  std::uint8_t rotation;  // the view's quarter turns
  std::uint64_t now_secs;
  // The read transaction of the markup document while the kinds are painted.
  const crdt::Transaction* txn = nullptr;
  // The highlighter batch, painted into the slot kept before the first kind.
  std::vector<records::HighlightStroke> highlighter_strokes;
  std::vector<records::HighlightStroke> voice_highlight_strokes;
  std::optional<toolkit::ShapeSlot> highlighter_slot;
  // The rhythm editor's anchor as a ruler of this pass published it.
  std::optional<base::Rect> rhythm_anchor;

  float zoom() const { return input.zoom; }
  const base::Rect& page_rect() const { return input.page_rect; }
  // A view point (page-normalised) on the screen.
  base::Point screen(base::Point view) const {
    return {input.page_rect.left + view.x * input.page_rect.width(),
            input.page_rect.top + view.y * input.page_rect.height()};
  }
  // View points on the screen, in one list of exact capacity.
  std::vector<base::Point> screen(const std::vector<base::Point>& view) const;
  // A page-normalised point as stored turned into the view.
  base::Point view(base::Point page) const { return core::turn_point(page, rotation); }
  // A size in PDF points on the screen.
  float scaled(float points) const { return points * input.zoom; }
  toolkit::Color color(core::Color stored) const { return paint_color(stored); }
  // Whether the canvas selection is one of `variants` naming `id`.
  bool selected(std::string_view id, std::initializer_list<core::MarkupVariant> variants) const;
  bool visible(std::string_view id, std::string_view author) const;
  // Adds a shape to the page's painter.
  void add(toolkit::Shape shape);
  // An unfilled selection handle around a point.
  void handle(base::Point at);
};

// A layer of the page; absent painters paint nothing.
struct PageLayer {
  std::uint8_t order;
  std::string_view name;
  void (*paint)(PaintPass& pass);
};

// The records of one kind's root map that belong on this page and may be
// seen, decoded into the view, each handed to `paint`.
template <class T, class Paint = void (*)(PaintPass&, const T&)>
void for_each_page_record(PaintPass& pass, std::string_view map_name, Paint&& paint) {
  if (pass.txn == nullptr) return;
  auto map = pass.txn->find_map(map_name);
  if (!map) return;
  map->for_each(*pass.txn, [&](std::string_view, const crdt::Value& value) {
    const auto* bytes = value.as_bytes();
    if (bytes == nullptr) return;
    auto record = core::from_stored_bytes<T>(*bytes);
    if (!record || record->page_index != pass.input.page_index) return;
    if (!pass.visible(record->id, record->author)) return;
    paint(pass, *record);
  });
}

// The kind loop of a row: `Paint` is the kind's painter of one record.
template <core::RecordKind Kind, class T, void (*Paint)(PaintPass&, const T&)>
void kind_layer(PaintPass& pass) {
  for_each_page_record<T>(pass, core::record_kind_info(Kind).map, Paint);
}

// Every layer in painting order; row 5 keeps the highlighter slot and row
// 31 fills it.
std::span<const PageLayer> page_layers();
inline constexpr std::size_t kPageLayerCount = 39;

// Paints one page's markup into the current window's draw list.
void paint_page_markup(app::AppState& app, toolkit::Context& context, CanvasOutput& canvas_output,
                       const PagePaintInput& input);

}  // namespace tolvarine::client::paint
