#pragma once
// The measures the reader found nothing in.

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

inline bool is_empty_culprit(const Measure& m) { return !m.music && m.music.error() == Culprit::Empty; }

}  // namespace tolvarine::score_reader
