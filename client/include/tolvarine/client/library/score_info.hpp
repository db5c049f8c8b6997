#pragma once
// The "Score Info" window: the details of one score edited in a working
// copy, each edit sent to the library in the frame it is made, with only
// the fields the user changed; "Delete from Library…" with its
// confirmation; "Done".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/library/choices.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/library/records.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::library {

inline constexpr std::string_view kScoreInfoWindowId = "Score Info";

// A fresh working copy of a score.
ScoreInspector inspect_score(const core::library::ScoreRecord& record);

// Appends the add-bookmark row's bookmark (its 1-based page; page 1 for
// none or an unreadable one) and empties the row; nothing for a blank
// title.
void add_bookmark(core::library::ScoreRecord& record, InspectorInputs& inputs);

// The library's record with the fields that differ between `base` and
// `working` taken from `working`; none when none differs. A change of any
// field but the confidence marks the record verified by the user.
std::optional<core::library::ScoreRecord> edited_record(const core::library::ScoreRecord& library,
                                                        const core::library::ScoreRecord& base,
                                                        const core::library::ScoreRecord& working);

// "a, b ,, c" gives {"a", "b", "c"}.
std::vector<std::string> split_list_text(std::string_view text);
std::string join_list_text(const std::vector<std::string>& items);

void score_info_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::library
