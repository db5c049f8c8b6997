#pragma once
// Refusing a read bar whose length is not trusted.

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The bar becomes the culprit DoesNotFill. Of a reading it keeps what can
// still be shown: cut at the expected length as its partial reading, or,
// without an expected length, its heads as left-out points.
void mark_bar_not_filling(Measure& bar);

}  // namespace tolvarine::score_reader
