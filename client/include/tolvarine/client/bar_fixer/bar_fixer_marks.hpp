#pragma once
// The bar fixer's marks over a page while its Notes tab is shown: the
// doubtful bars around the bar being fixed (a tinted, dashed box with the
// spots that caused the doubt and a caption), the neighbouring bars it
// reaches in grey as "Read only", the outline of the bar being fixed, the
// highlight of a bar brought into view for fixing, and the dial of the bar's
// sound. The patches it drafts are row 2's.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/playback/playheads.hpp"
#include "tolvarine/core/markup/page_overlay.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::paint {
class PaintPass;
}  // namespace tolvarine::client::paint

namespace tolvarine::client::bar_fixer {

// One doubtful bar as the page shows it; page-normalised.
struct BarDoubtMark {
  std::string reason;  // underscores are shown as spaces
  std::optional<std::string> fallback;
  std::vector<base::Point> points;  // the spots that caused the doubt
  std::uint64_t bar_number = 0;
  float left = 0, right = 0, top = 0, bottom = 0;
  bool fixed = false;   // a patch of the user's corrects it
  bool padded = false;  // partly read and padded with rests
  friend bool operator==(const BarDoubtMark&, const BarDoubtMark&) = default;
};

// The bars the bars view shows: the selected one with the neighbours it
// reaches; none without a selected bar.
using ShownBars = core::BarWindow;
std::optional<ShownBars> shown_bars(const app::AppState& state);

// The bar's measures on the page, each staff grown by 60 % of its height
// above and below, on the screen; none off the page.
std::optional<base::Rect> bar_box_on_page(const app::AppState& state, std::uint64_t bar, std::uint64_t page,
                                          base::Rect page_rect);

// The doubtful bars of the shown ones on the page that the user has not
// confirmed; a spot near the head of a patch is left out.
std::vector<BarDoubtMark> bar_doubts_of_page(app::AppState& state, std::uint64_t page);

struct PaintedDoubt {
  BarDoubtMark doubt;
  base::Rect box, pill;
};
std::vector<PaintedDoubt> paint_bar_doubts(paint::PaintPass& pass, std::span<const BarDoubtMark> doubts,
                                           base::Rect page_rect);

// Where the bar's sound is: the chord sounding, on its page; none while
// nothing plays.
std::optional<playback::PlayheadMark> dial_mark(app::AppState& state);

// The layer row of the bars view.
void paint_marks(paint::PaintPass& pass);
// The score patches stored for the page, in opaque black, and those the bar
// fixer is drafting, in the accent colour.
void paint_stored_score_patches(paint::PaintPass& pass);

}  // namespace tolvarine::client::bar_fixer
