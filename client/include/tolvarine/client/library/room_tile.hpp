#pragma once
// The room tile of the activity lists: a hover card around the room's row.
// The tile is one click target, but for what its content placed at its
// right end.

#include <functional>
#include <optional>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::library {

// The tile's card and its click: an inset card under "activity_room" and
// the key (Spruce's grain in it when `textured`) around `content`, which
// returns the left edge of a control it placed at its right end, if any.
// The card's rectangle, ending 4 points short of that edge, is one click
// target under "activity_room_hit" and the key; its response, whose
// rectangle is the clickable part. Keys must be unique in a list: two tiles
// of one key share one click id.
ui::Response activity_room_tile(toolkit::Context& context, std::string_view key, bool textured,
                                const std::function<std::optional<float>()>& content);

}  // namespace tolvarine::client::library
