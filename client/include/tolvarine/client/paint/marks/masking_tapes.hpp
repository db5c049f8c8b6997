#pragma once
// One masking tape on the screen.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::paint {

class PaintPass;

// The button that plays the notes hidden under a tape: the tape, the button
// square on the screen, and whether those notes play now.
struct TapePlayButton {
  std::string tape_id;
  base::Rect rect;
  bool playing = false;
  friend bool operator==(const TapePlayButton&, const TapePlayButton&) = default;
};

// The square inside the right end band of a tape shown over `tape` (screen
// points), 2 points above its bottom edge.
base::Rect tape_play_button_rect(base::Rect tape, float zoom);

// The play buttons of a page shown over `page_rect` at `zoom`, with the
// pointer at `pointer` (screen points, none when it is not over the page):
// on the tape under the pointer (the oldest, with 4 page points to spare)
// and on the tape whose notes play, each only when the notes under it can
// be told.
std::vector<TapePlayButton> tape_play_buttons(app::AppState& app, const crdt::Transaction& txn,
                                              std::uint16_t page_index, base::Rect page_rect, float zoom,
                                              std::optional<base::Point> pointer);

// The dark disc with a play triangle, or a stop square while playing.
void tape_play_button(PaintPass& pass, base::Rect rect, bool playing);

// Draws a tape whose rectangle `rect` is given in page points, with page
// point (0, 0) at `origin`: `cover` is how opaque it is (0 to 1), `peel` the
// share of it already lifted from the left, `corner_tab` the hover mark.
void paint_masking_tape(PaintPass& pass, base::Point origin, core::TapeStyle style, base::Rect rect, float cover,
                        float peel, bool corner_tab, float zoom);

}  // namespace tolvarine::client::paint
