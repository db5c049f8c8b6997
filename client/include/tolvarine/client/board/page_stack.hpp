#pragma once
// The pages of the open score stacked inside the board's scroll area: one
// page a row, or two-page spreads with a 12-point gap (with or without the
// first page alone as a cover). Each page is drawn from its texture through
// the crop and rotation, then handed to the page canvas.

#include <cstdint>
#include <string>
#include <utility>

#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/placement.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/page.hpp"

namespace tolvarine::client::app {
struct AppState;
}

struct ImDrawList;

namespace tolvarine::client::board {

inline constexpr float kSpreadGap = 12;

// The line painted on a page that the renderer could not load or draw.
std::string page_error_text(std::uint64_t page, const std::string& reason);
void paint_page_error(toolkit::Context& context, ImDrawList* layer, base::Rect shown, std::uint64_t page,
                      const std::string& reason);

// The size a page is displayed at, in points before the zoom: its own size,
// or under a crop (or turn) its width (its height when turned by a quarter)
// and that width over the cropped page's aspect ratio.
std::pair<float, float> displayed_page_size(std::pair<float, float> size, const core::DocumentCrop& crop);
// Where the whole page lies when its cropped part is shown in `shown`.
base::Rect full_page_rect(base::Rect shown, const core::DocumentCrop& crop);

// A position over the shown (cropped, turned) page as a position over the
// whole unturned page.
base::Point crop_point_to_page(const core::DocumentCrop& crop, float x, float y);
// A page-normalised rectangle as the view turned by quarter turns (0 to 3)
// shows it.
base::Rect turn_norm_rect(base::Rect rect, std::uint8_t quarter_turns);

struct PageStackInput {
  float top_space = 0;
  float bottom_space = 0;
  // The width of the chrome docked at the board's left edge (the tool rail
  // and the notation toolbar beside it): a page narrower than the view
  // starts right of it where the view has the room.
  float left_space = 0;
  base::Rect viewport;
  records::EffectiveLayout layout;
  records::BoardFrameReport* report = nullptr;
};

// The content of the board's scroll area.
void show_page_stack(app::AppState& state, toolkit::Context& context, const PageStackInput& input);

}  // namespace tolvarine::client::board
