#pragma once
// Which page pictures the board holds: the pages in view sharp at the zoom,
// the pages about the one being read sharp (else at half that scale) as far
// as a byte budget allows, small pictures of the pages around them within a
// budget of their own, thumbnails of the others within a small budget of
// theirs, and none of those beyond it (their textures are given back), all
// of it within one budget beside the pages in view, so that a long score
// holds a few pictures at any zoom and after any jump, and a page jumped to
// shows at once. A large page coming into view has the part of it in view
// drawn first.

#include <cstddef>
#include <optional>
#include <vector>

#include "tolvarine/render/pages/render_worker.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::board {

// The scale of a page that could not be drawn: not asked for again.
inline constexpr float kPageNotDrawn = -1.0f;

// The bytes of the sharp pictures of the pages about the one being read, the
// pages in view aside (those are always sharp), and of the small pictures of
// the pages around them.
inline constexpr double kSharpPictureBytes = 48e6;
inline constexpr double kSmallPictureBytes = 16e6;
// The bytes of every picture together, the pages in view included: at a high
// zoom the pages about the one read give way to those in view.
inline constexpr double kAllPictureBytes = 72e6;
// The bytes of the thumbnails of the other pages, set aside within that
// budget, and their scale: at most kThumbnailScale, less for a score too long
// for all its pages to fit at it, never less than kSmallestThumbnailScale
// (the budget then holds the pages nearest the one read).
inline constexpr double kThumbnailPictureBytes = 6e6;
inline constexpr float kThumbnailScale = 0.15f;
inline constexpr float kSmallestThumbnailScale = 0.05f;

// The pixels per point a page is drawn at when sharp: the zoom at the
// screen's own pixels per point (its framebuffer's scale, which changes as
// the window moves to another screen), one pixel of the picture a pixel of
// the screen.
float sharp_page_scale(const app::AppState& state);

// The scale of the thumbnails of the pages neither near the one read nor in
// view.
float thumbnail_page_scale(const app::AppState& state);

// The bytes of a page's picture at `scale` (four a pixel).
double page_picture_bytes(const app::AppState& state, std::size_t page, float scale);

// The scale each page wants its picture at now; 0: no picture.
std::vector<float> wanted_page_scales(const app::AppState& state);

// The pages whose picture is not drawn at the scale they want now, nearest
// the page being read first.
std::vector<render::PagePlan> pages_to_redraw(const app::AppState& state);

// The pages that hold a picture and want none.
std::vector<std::size_t> pages_to_give_back(const app::AppState& state);

// The part of page `page`'s picture at `scale` under the view, in whole
// pixels, for a page shown whole and unturned whose part in view is at most
// half its picture; none otherwise.
std::optional<render::PicturePart> view_part_to_draw(const app::AppState& state, std::size_t page, float scale);

// Whether the view piece is still painted: its page in view at its scale
// and, once the page's whole picture is sharp, the piece covering what is in
// view (it goes as the view moves, so its going changes nothing on screen).
bool view_piece_wanted(const app::AppState& state);

// The first render of a document: the page being read and the one after it,
// sharp (a page past the last is skipped by the job).
std::vector<render::PagePlan> first_pages_to_draw(const app::AppState& state);

}  // namespace tolvarine::client::board
