#pragma once
// What the page canvas of each page does for the requests to bring a part of
// the score into view, since only it knows where its page lies this frame:
// the text search's marks with the current match pulsing, and the requests
// to scroll to a page, to a rectangle of a page or to a point of it, the
// target the view follows and the playhead of the score playing.

#include <cstdint>
#include <optional>

#include "tolvarine/client/records/placement.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::tools {

// The quarter turns the view shows the pages at.
std::uint8_t view_turns(const app::AppState& state);
// A rectangle of the unturned page, turned as the view shows it and placed
// on the screen over `full`.
base::Rect on_screen(base::Rect r, std::uint8_t turns, base::Rect full);
// Brings the rectangle's centre to the centre of the view (in the current
// scroll area).
void show_centred(base::Rect r, base::Rect visible);

// None when `r` lies at least 32 px inside `visible` on every side, else `r`
// itself, to be shown centred.
std::optional<base::Rect> rect_needing_scroll(base::Rect r, base::Rect visible);

// The alpha of the current match at input time `t` seconds.
std::uint8_t current_match_alpha(double t);

// Marks the page's matches over `full_page_rect`; brings the current one
// into `visible` when that was asked for.
void search_highlights(app::AppState& state, toolkit::Context& context, std::uint64_t page, base::Rect full_page_rect,
                       base::Rect visible);
// Serves the first request aimed at this page (plain board only); a turn to
// a page above the view is left in the report for the board to settle.
// Without one, what the program follows (registry::Registry::page_follow)
// is brought into view.
void serve_view_requests(app::AppState& state, std::uint64_t page, base::Rect page_rect, base::Rect full_page_rect,
                         base::Rect visible, records::BoardFrameReport& report);

}  // namespace tolvarine::client::tools
