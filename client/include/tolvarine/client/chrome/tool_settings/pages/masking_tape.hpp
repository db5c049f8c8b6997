#pragma once
// The masking tape's section of the panel, for the tool and for a tape being
// edited: the shape chips, the style and flash pickers and the "Peek All" and
// "Mask All" row. A changed style becomes the style in use, is remembered and
// saved, and goes into the selected tape or, failing that, the one drawn
// last, when this user may edit it; the tape's shape never changes.

#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/records/range_state.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

enum class PeekAllAction : std::uint8_t { Slow = 0, AtOnce = 1, Nothing = 2 };
inline constexpr std::uint64_t kPeekHoldMs = 5000;

struct PeekMaskRequest {
  PeekAllAction peek = PeekAllAction::Nothing;
  bool mask_all = false;
};

// "Peek All" and "Mask All" as the next items of the row, enabled only when
// `enabled`. A click on "Peek All" uncovers slowly; a press held 5 s shows
// every tape at once, once, and its release does nothing more; a press moved
// off the chip's sides, top or bottom is cancelled. `now_ms` is the input
// clock.
PeekMaskRequest peek_mask_all_row(toolkit::Context& context, PageRow& row, bool enabled, records::PeekHoldState& hold,
                                  std::uint64_t now_ms);
// The share of the "Peek All" hold done: 0 to 1 (0 without a hold, or when
// the clock went back).
float peek_progress(std::optional<std::uint64_t> start_ms, std::uint64_t now_ms);

// The section; `id` names the tape being edited. `changed` is set when a
// tape or the tapes' states were written.
void masking_tape_section(app::AppState& state, toolkit::Context& context, bool& changed,
                          const std::optional<std::string>& id);

}  // namespace tolvarine::client::chrome
