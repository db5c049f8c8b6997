#pragma once
// The heads of one chord, as indices of the staff's working symbols. Nearly
// every chord of a staff has one or two heads and few more than four, so
// the first four are kept inline: a staff's chords are read, copied into
// their trial readings and split without a heap allocation each.

#include <cstddef>

#include "tolvarine/base/inline_vector.hpp"

namespace tolvarine::score_reader {

using HeadList = base::InlineVector<std::size_t, 4>;

}  // namespace tolvarine::score_reader
