#pragma once
// One row of a preferences page: its title at the left and a switch at the
// right end of the row, in the current theme's colours. A click anywhere on
// the row flips the flag; the caller reads `changed` and stores the setting.
// In a disabled scope the row is drawn faded and takes no input.

#include <string_view>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

inline constexpr toolkit::Point kPreferenceSwitchSize{40, 22};

Response preference_row(toolkit::Context& context, bool& flag, std::string_view title, float title_size = 13);

}  // namespace tolvarine::client::ui
