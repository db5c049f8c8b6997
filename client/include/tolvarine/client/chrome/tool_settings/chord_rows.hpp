#pragma once
// The rows of the chord builder: the pickers of the root, the kind, the
// alterations, the mode and the slash bass, each writing a click back into
// the chord at once and setting the builder's changed flag, and the row
// where a chord symbol is typed, with the reader's message and "Done".

#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/records/music.hpp"

namespace tolvarine::client::chrome {

// The chip of alteration `alteration` (0 "♭5" to 8 "no5"), faded and taking
// no click while not `enabled`.
ui::Response chord_alteration_chip(toolkit::Context& context, bool enabled, std::uint8_t alteration, bool selected);

// "C" to "B", then the root's accidental.
void chord_root_picker(toolkit::Context& context, float spacing, core::Pitch& root, bool& changed);
// The 29 kinds; a new kind keeps only the alterations it admits.
void chord_kind_picker(toolkit::Context& context, float spacing, core::Chord& chord, bool& changed);
// The nine alterations; a chip whose change would clash with the
// alterations already on is faded.
void chord_alteration_picker(toolkit::Context& context, float spacing, core::Chord& chord, bool& changed);
// "None", "Phrygian", "Phrygian dominant".
void chord_mode_picker(toolkit::Context& context, float spacing, std::optional<core::ChordMode>& mode, bool& changed);
// "None", "/C" to "/B", then the bass's accidental (only with a bass).
void chord_bass_picker(toolkit::Context& context, float spacing, std::optional<core::Pitch>& bass, bool& changed);

// The typed chord's row, at least `min_width` wide: its field, the reader's
// message for a text it cannot read, and "Done". Enter in the field sets
// `confirm`, "Done" sets `close`; `editing_existing` says whether a placed
// stamp is edited (for the hover text of "Done").
void chord_builder_row(toolkit::Context& context, float min_width, std::string& text, bool editing_existing,
                       bool& confirm, bool& close);

}  // namespace tolvarine::client::chrome
