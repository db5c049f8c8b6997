#pragma once
// A staff whose bars all fail to fill because the state carried in from the
// previous system was wrong: read again without that state, and when that
// reading gives every bar one length, a third time with that length.

#include <optional>
#include <span>
#include <string>

#include "scene/context.hpp"

namespace tolvarine::score_reader {

// Whether the staff is read again: every staff of its system has a label,
// the previous system's states are there and none has a label, the reading
// ended in no state, and at least two of its bars hold something (refused
// or with a note), every one of them refused as not filling.
bool wants_second_opinion(std::span<const std::optional<std::string>> system_labels,
                          std::span<const Labelled<StaffState>> previous_states, std::span<const Measure> bars,
                          const StaffState& end_state);

// The bar length the reading without a carried state found: at least two
// bars holding something, none refused, all of one length.
std::optional<Frac> second_opinion_length(std::span<const Measure> bars);

// Whether a page sets its time signatures as text: some glyph in a font of
// the Mup, MusiXTeX or NoteWorthy families.
bool sets_meters_as_text(const PagePrimitives& page);

}  // namespace tolvarine::score_reader
