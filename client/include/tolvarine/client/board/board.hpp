#pragma once
// The central board: the open score's pages in one scroll area, with a top
// inset kept free for the chrome rows, scrolled by keys and by requests; the
// current page follows what is visible, and a go-to-location request becomes
// a flash on its page.

#include <cstdint>
#include <vector>

#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::board {

inline constexpr const char* kOpeningScoreText = "Opening score\u2026";
inline constexpr const char* kScoreNotOpenedText = "This score could not be opened";
inline constexpr const char* kScoreWithoutPagesText = "This score has no pages";
// The flash radius: one centimetre in PDF points.
inline constexpr float kLocationFlashRadius = 28.3465f;

// One page a row or spreads, and whether the first page stands alone.
records::EffectiveLayout effective_layout(const app::AppState& state);
// The spread a page lies on: p div 2 side by side, the first page alone in
// the book layout, the page itself one page a row.
std::uint64_t spread_of_page(const records::EffectiveLayout& layout, std::uint64_t page);

// The top space kept free for the chrome's rows over `board` (the tool
// settings panel and the tip pill): 12 points below the tallest they can be
// over every tool at this width, found once for the width and the rows
// switched on, and raised to the rows as drawn when they reach lower; 0 when
// no row shows for any tool, and while the room is view only or the marks'
// timeline is open. The tool's change leaves it as it is.
float chrome_inset(app::AppState& state, toolkit::Context& context, base::Rect board);
// The inset the last frame kept; 0 before the first.
float chrome_inset(toolkit::Context& context);

// The keys' scroll of this frame in points: arrows by 12 % of the viewport
// height (48 to 120 points), page keys by 85 % when `page_keys`; only presses without any
// modifier count, and none while a widget holds the keyboard.
float key_scroll_delta(const toolkit::Context& context, float viewport_height, bool page_keys);
// Page Down (positive) and Page Up (negative) presses of this frame, without
// modifiers and without a focused text field.
int page_key_steps(const toolkit::Context& context);
// The offset at the top of the page `steps` pages on from `offset` (page tops
// in content space, the chrome's inset above them); infinity past the last.
float page_key_offset(const std::vector<float>& tops, float offset, float inset, int steps);

// Turns a pending go-to-location request into a flash on its page; true
// when a flash was queued. Waits while a scroll to a page is pending.
bool queue_location_flash(app::AppState& state, std::size_t ready_pages, toolkit::Clock::time_point now);
// Drops the flashes whose time is over (1 s, 2.3 s for a double pulse);
// whether any is left to draw.
bool prune_page_flashes(std::vector<records::PageFlash>& flashes, toolkit::Clock::time_point now);

// The tops of the drawn pages in content space; tops closer than 0.5 point
// to the last one kept are one (the two pages of a spread).
std::vector<float> page_tops(const std::vector<base::Rect>& page_rects, float viewport_top, float offset);

inline constexpr double kHandsFreeScrollSeconds = 0.28;
struct ScrollStep {
  bool changed = false;
  float offset = 0;
};
// One frame of the hands-free scroll: the newest queued action starts a new
// ease-out towards its target; a scroll by other means stops it.
ScrollStep step_hands_free_scroll(records::HandsFreeScrollAnimation& animation, const records::ScrollSnapInfo& info,
                                  const std::vector<records::HandsFreeScrollAction>& actions, double now);

// The per-frame entry, inside the central panel's window.
void show_board(app::AppState& state, toolkit::Context& context);

// The board's own fill in the current theme (the field colour of its
// palette), behind the pages and in the space kept above them.
toolkit::Color board_fill(toolkit::Context& context);
// The central panel: a window without decoration over `area`, behind every
// floating window, filled with the board's fill, that holds the board.
void show_central_panel(app::AppState& state, toolkit::Context& context, base::Rect area);

// A screen that waits on a worker: empty space down to `space` of the
// height, a turning spinner, then the text, centred across the width.
struct WaitingScreen {
  float space = 0.4f;
  float spinner = 22;
  float gap = 8;
  const char* text = "";
};
// A spinner of no size: the text alone, and no frame asked for.
void show_waiting_screen(toolkit::Context& context, const WaitingScreen& screen);
// The waiting state while no page image is ready.
void show_opening_score(toolkit::Context& context);

}  // namespace tolvarine::client::board
