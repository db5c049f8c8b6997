#pragma once
// What a read bar says about how it is written beyond its notes: a bar
// holding only a multi-bar rest read as that many bars of rest, and the
// meter, key, clef and clef changes of every read bar.

#include <optional>
#include <span>
#include <vector>

#include "notation/search_predicates.hpp"
#include "staff/bar_start.hpp"
#include "staff/chord_event.hpp"
#include "staff/clefs.hpp"
#include "staff/multi_bar_rests.hpp"

namespace tolvarine::score_reader {

// A reading without notes over multi-bar rests becomes Empty; an Empty bar
// whose rests agree on a readable count becomes a reading of count bars of
// the meter. The count stays a number: the length saturates, no bar is made
// per counted bar.
void read_multi_bar_rest_bar(MeasureOutcome& music, std::span<const MultiBarRest> rests, BarRange bar,
                             const std::optional<WrittenMeter>& meter);

struct WrittenContext {
  std::span<const ChordEvent> events;
  std::span<const KeyEntry> keys;
  std::span<const ClefMark> clefs;  // in symbol order
  float scale_x = 1;
};

// Fills `meter`, `key`, `clef`, `clef_changes` and clears `complete` when a
// written step is missing.
void fill_written_form(MeasureMusic& music, const WrittenContext& c, BarRange bar,
                       const std::optional<WrittenMeter>& meter);

}  // namespace tolvarine::score_reader
