#pragma once
// The library's lists of scores: the table of seven columns with each
// row's buttons, the paging of 48 rows with "Show more" and the question
// before a score leaves the library (the empty-state card is the grid's).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/library/choices.hpp"
#include "tolvarine/client/library/folders.hpp"
#include "tolvarine/client/library/grid.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::library {

// A page of `rows` (48 more with each "Show more").
void score_list(toolkit::Context& context, LibraryState& library,
                const std::vector<const core::library::ScoreRecord*>& rows, ActionSlot& slot);
void score_table_view(toolkit::Context& context, const std::vector<const core::library::ScoreRecord*>& rows,
                      std::uint64_t shown, LibraryScreenState& screen, ActionSlot& slot);
// Whether "Split by Instrument" is offered for the score: the check's answer
// once it came; until then false, the score queued for the check once (a
// missing score never is).
bool can_split_by_instrument(LibraryScreenState& screen, const core::library::ScoreRecord& score);
// "Info", "Copy to Room" where a room can take the score, and "Split by
// Instrument" where the score can be split.
void score_row_actions(toolkit::Context& context, LibraryScreenState& screen, const core::library::ScoreRecord& score,
                       ActionSlot& slot);
// The question before `pending` leaves the library, with "Confirm Delete"
// and "Cancel".
void removal_confirmation_row(toolkit::Context& context, const core::library::ScoreRecord& score,
                              toolkit::Color text_color, ActionSlot& slot, std::optional<std::string>& pending);

}  // namespace tolvarine::client::library
