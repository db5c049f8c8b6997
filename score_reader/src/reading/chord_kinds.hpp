#pragma once
// The program's own chord kind names (MusicXML harmony kinds).

#include <optional>
#include <string_view>

#include "tolvarine/score_reader/reading/shared_text.hpp"

namespace tolvarine::score_reader {

// The constant kind whose name equals `text` byte for byte, or none.
std::optional<SharedText> chord_kind_constant(std::string_view text);

}  // namespace tolvarine::score_reader
