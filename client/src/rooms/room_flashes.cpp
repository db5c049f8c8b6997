/*
 * Paints the short-lived spots on a page and runs the other page marks around them in step order.
 * paint_room_marks joins its own flash painter and the registered painters into one list, sorts it
 * and hands the same PaintPass to each. The flash painters read their lists from the app's
 * records, skip spots on other pages and turn each age into an alpha; where that gives no spot,
 * nothing is added.
 */
#include "tolvarine/client/rooms/room_flashes.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/paint/flash_spots.hpp"
#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/registry/page_marks.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/core/room/room_view.hpp"

namespace tolvarine::client::rooms {

namespace {

void paint_presenter_flashes(paint::PaintPass& pass) {
  // Seconds become milliseconds to match started_ms: 12.5 gives 12500. The floor of 0 keeps a
  // negative time out of the unsigned cast.
  const auto now = static_cast<std::uint64_t>(std::max(pass.context.input().time, 0.0) * 1000.0);
  for (const core::PresenterFlashRecord& flash :
       app::record_of<room_link::RoomsState>(pass.app).live.presenter_flashes) {
    if (flash.page_index != pass.input.page_index) continue;
    // A flash stamped later than this frame counts as brand new; a plain unsigned subtraction
    // would wrap to a huge age.
    const std::uint64_t age = now > flash.started_ms ? now - flash.started_ms : 0;
    const base::Point centre = pass.screen(pass.view(flash.geometry.pos));
    if (auto spot = paint::flash_spot(centre, pass.scaled(flash.geometry.radius_pts),
                                      paint::flash_spot_alpha(age, flash.long_lived)))
      pass.add({std::move(*spot)});
  }
}

// The board's own flashes, where the user was sent to look; their places
// are in the view's turn already.
void paint_page_flashes(paint::PaintPass& pass) {
  const toolkit::Clock::time_point now = toolkit::Clock::now();
  for (const records::PageFlash& flash : app::record_of<records::BoardRecord>(pass.app).page_flashes) {
    if (flash.page != pass.input.page_index) continue;
    if (auto spot = paint::flash_spot(pass.screen(flash.pos), pass.scaled(flash.radius),
                                      paint::flash_spot_alpha(paint::ms_since(flash.start, now), flash.double_pulse)))
      pass.add({std::move(*spot)});
  }
}

void paint_flashes(paint::PaintPass& pass) {
  paint_presenter_flashes(pass);
  paint_page_flashes(pass);
}

}  // namespace

void paint_room_marks(paint::PaintPass& pass) {
  // The painter's own marks first at their steps, then the features' in
  // the order they registered.
  struct Row {
    std::uint8_t step;
    void (*paint)(paint::PaintPass&);
  };
  std::vector<Row> rows{{2, paint_flashes}};
  for (const registry::PageMarks& marks : registry::page_marks()) rows.push_back({marks.step, marks.paint});
  // Stability keeps the flashes, listed first, beneath a feature that also registered step 2.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.step < b.step; });
  for (const Row& row : rows) row.paint(pass);
}

}  // namespace tolvarine::client::rooms
