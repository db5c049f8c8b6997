#pragma once
// First and second endings: a short hook above a staff, a label of pass
// numbers just right of it, and usually a line running right from the
// hook's top.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

// The passes of a label such as "1.", "1.-3." or "1, 2."; none for a label
// that is no volta's.
std::optional<std::vector<std::uint8_t>> volta_passes(std::string_view label);

// The brackets of the pass's page, by staff and then x (the pass's staves,
// symbols and words filled).
std::vector<VoltaBracket> find_voltas(const PagePass& pass);

}  // namespace tolvarine::score_reader
