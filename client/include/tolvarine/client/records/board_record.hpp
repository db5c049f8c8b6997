#pragma once
// What the central board keeps in the application state: the page textures
// by page index, the pages drawn this frame, the scroll and go-to requests
// it serves, the location flashes it queues, and the page hint the render
// worker reads.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/records/board_turns.hpp"
#include "tolvarine/client/records/view_anchor.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/score_map/part_view.hpp"
#include "tolvarine/core/settings/values.hpp"
#include "tolvarine/render/pages/page_buffers.hpp"
#include "tolvarine/render/pages/page_render_worker.hpp"
#include "tolvarine/render/pages/render_worker.hpp"
#include "tolvarine/render/search/text_search.hpp"

namespace tolvarine::client::records {

// A go-to target set by the room follow logic: a page-normalised position,
// and for kind 1 the fraction of the page width the viewport should show.
enum class GoToKind : std::uint8_t { Position = 0, PositionAndSpan = 1, None = 2 };
struct PendingGoTo {
  std::uint64_t page = 0;
  base::Point pos;
  GoToKind kind = GoToKind::None;
  float span = 0;
  friend bool operator==(const PendingGoTo&, const PendingGoTo&) = default;
};

// A request to flash a place on a page (page-normalised, unrotated).
struct GoToLocation {
  bool pending = false;
  std::uint64_t page = 0;
  base::Point pos;
  friend bool operator==(const GoToLocation&, const GoToLocation&) = default;
};

// A flash the markup painter draws on a page.
struct PageFlash {
  std::string author;
  toolkit::Clock::time_point start{};
  std::uint64_t page = 0;
  base::Point pos;   // page-normalised, in the view's rotation
  float radius = 0;  // PDF points
  bool double_pulse = false;
  friend bool operator==(const PageFlash&, const PageFlash&) = default;
};

// The page layout in force: one page a row, or spreads of two.
struct EffectiveLayout {
  core::PageViewMode mode = core::PageViewMode::Single;
  bool cover = false;
  bool two_page() const { return mode == core::PageViewMode::TwoPage; }
  friend bool operator==(const EffectiveLayout&, const EffectiveLayout&) = default;
};

// The page a scroll-to-page request was last aimed at and where its top was.
struct ScrollSettle {
  std::uint64_t page = 0;
  float top = 0;
};

// The matches of the text search that the pages mark, the current one
// pulsing; the board brings the current one into view once when asked.
struct SearchResults {
  std::vector<render::PdfTextHit> hits;
  std::size_t current = 0;
  bool scroll_to_current = false;
};

// A rectangle of a page to bring into view, normalised to the unturned page.
struct ScrollToRect {
  std::uint64_t page = 0;
  base::Rect rect;
};
// A point of a page to bring to the centre of the view, normalised to the
// page as shown.
struct ScrollToPoint {
  std::uint64_t page = 0;
  base::Point point;
};

// The eased scroll of a hands-free action: from `from` to `to` in 0.28 s
// from `start_time` (the toolkit's input clock, seconds).
struct HandsFreeScrollAnimation {
  bool active = false;
  double start_time = 0;
  float from = 0, to = 0;
  std::optional<float> last_set;  // the offset the animation set last frame
};

// The part layout last computed, with what it was computed for: the chosen
// instruments and every page's height over its width.
struct PartViewCache {
  std::vector<std::uint16_t> selection;
  std::vector<float> aspect_ratios;
  core::PartViewLayout layout;
};

// A strip of the part view as the board placed it: its rows (the header row
// and the band row) from top to bottom, the band row, and where its whole
// page lies, in screen points.
struct PartViewStripPlaced {
  float left = 0, top = 0, right = 0, bottom = 0;
  base::Rect shown;
  base::Rect page_rect;
  std::uint64_t page = 0;
  friend bool operator==(const PartViewStripPlaced&, const PartViewStripPlaced&) = default;
};

// The part of a page's sharp picture under the view, drawn before the whole
// picture when that is large (a page at a high zoom after a jump) and
// painted over the page while it covers what is in view; `part` is in the
// pixels of the whole picture at `scale`, `whole` that picture's size.
struct ViewPiece {
  std::uint64_t page = 0;
  float scale = 0;
  render::PicturePart part;
  render::PixelSize whole;
  toolkit::Texture texture;
};

struct BoardRecord {
  // One texture per page, named "pdf_page_<index>"; a 1 by 1 white
  // placeholder until the page's image arrives. Its length is the number of
  // pages the board shows.
  std::vector<toolkit::Texture> page_textures;
  // The pixels per point each page's picture was drawn at (0: the placeholder).
  std::vector<float> page_scales;
  // Page textures given back, kept for a picture of their size (a texture
  // drawn over costs no fresh memory): two while pages are being drawn, one
  // once the drawing is done.
  std::vector<toolkit::Texture> spare_page_textures;
  // The part of a page in view drawn first, when there is one.
  std::optional<ViewPiece> view_piece;
  // The pages the running render is still to draw, in its order.
  std::vector<render::PagePlan> pages_drawing;
  // The buffers the page pictures in flight are drawn into.
  std::shared_ptr<render::PageBuffers> page_buffers = std::make_shared<render::PageBuffers>();
  // The thread that draws the open document's pages, the document kept open
  // in it; none before the first render and after the document closed.
  std::shared_ptr<render::PageRenderWorker> render_worker;
  // The window's pixels per point (its framebuffer's scale) the last frame:
  // sharp pages are drawn at the zoom times this.
  float pixels_per_point = 1;
  // Pages the renderer could not load or draw, with its reason; shown on
  // the page's place while the other pages render.
  std::map<std::uint64_t, std::string> page_errors;
  // The pages drawn this frame, in page order, and their screen rectangles.
  std::vector<base::Rect> page_rects;
  // Where the board drew each whole, unrotated page in the last frame.
  std::map<std::uint64_t, base::Rect> page_places;
  std::vector<std::uint64_t> visible_pages;
  // The part of each page in view, normalised to the page, for pages shown
  // whole and unturned (the pages a view piece is drawn for).
  std::map<std::uint64_t, base::Rect> visible_parts;
  std::optional<std::uint64_t> scroll_to_page;
  std::optional<ScrollSettle> scroll_settle;
  std::optional<ScrollToRect> scroll_to_rect;
  std::optional<ScrollToPoint> scroll_to_point;
  SearchResults search;
  // Vertical scroll still to do, in viewport heights (positive: down).
  float pending_scroll_viewports = 0;
  PendingGoTo pending_go_to;
  // A page layout was just chosen: the next frame fits the zoom to what it
  // shows side by side.
  bool fit_layout = false;
  GoToLocation go_to_location;
  std::vector<PageFlash> page_flashes;
  std::optional<base::Rect> board_viewport;
  std::optional<std::pair<float, float>> viewport_size;
  std::optional<float> viewfinder_margin;
  float applied_top_space = 0;
  // The place shown last frame, kept across a change of zoom or size.
  ViewAnchor view_anchor;
  EffectiveLayout effective_layout_cache;
  // The score map of the open document, when it has one.
  std::optional<core::ScoreMap> score_map;
  // Instruments of the score map (indices) whose staves alone are shown;
  // empty: the pages are shown whole.
  std::vector<std::uint16_t> part_view_selection;
  std::optional<PartViewCache> part_view_cache;
  // The strips placed last frame; empty outside the part view.
  std::vector<PartViewStripPlaced> part_view_strips;
  HandsFreeScrollAnimation hands_free_scroll;
  std::shared_ptr<records::HandsFreeShared> hands_free_shared = std::make_shared<records::HandsFreeShared>();
  // The page the user reads, for the render worker to render outward from.
  std::shared_ptr<std::atomic<std::uint64_t>> render_page_hint = std::make_shared<std::atomic<std::uint64_t>>(0);
};

// Name of the texture of a page.
std::string page_texture_name(std::uint64_t page);

// The page sizes have arrived: every page texture is dropped and each page
// gets a 1 by 1 white placeholder.
void reset_page_textures(BoardRecord& board, toolkit::TextureStore& store, std::size_t page_count);

// A rendered page image (unmultiplied RGBA, width × height × 4 bytes; a
// buffer of another length is padded with zero bytes or cut). Replaces the
// page's texture, drawn over when it (or a spare one) has the image's size;
// false, with nothing changed, for a page index beyond the page count or an
// image the toolkit cannot load. The image's pixels are left to the caller.
bool store_page_image(BoardRecord& board, toolkit::TextureStore& store, std::uint64_t page,
                      const toolkit::Image& image);

// The page's picture is given back: its texture becomes the 1 by 1
// placeholder again (a large one is kept as a spare while pages are drawn).
void give_back_page_picture(BoardRecord& board, toolkit::TextureStore& store, std::uint64_t page);

// The spare textures and the picture buffers go.
void release_page_spares(BoardRecord& board);
// The document's pages are gone (it closed): its render worker, every
// page's texture, the view piece, the spare textures and the picture
// buffers go with them.
void drop_page_pictures(BoardRecord& board);
// Nothing is being drawn: one spare texture and one picture buffer stay
// (the largest), for the next page turned to; the others go.
void trim_page_spares(BoardRecord& board);

// A part of a page's picture has arrived: it becomes the view piece; false,
// with nothing changed, for a page index beyond the page count or an image
// the toolkit cannot load. The image's pixels are left to the caller.
bool store_view_piece(BoardRecord& board, toolkit::TextureStore& store, std::uint64_t page, float scale,
                      render::PicturePart part, render::PixelSize whole, const toolkit::Image& image);

}  // namespace tolvarine::client::records
