#pragma once
// The chord tool's section of the tool settings, "C⁷ Chords": the chord the
// next click stamps (or the selected chord stamp's), its quick changes,
// style, size and colour, and the chord builder shown below it.

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/chords/chords.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// Size classes "S" 14, "M" 20 and "L" 30: the nearest one, the smaller on a tie.
std::uint8_t chord_size_class(float size);

// The message under the builder's field for a chord that cannot be read
// ("" for an empty text).
std::string chord_parse_message(const core::ChordParseError& error);

// What the builder did in a frame.
struct ChordBuilderOutput {
  bool chord_changed = false;
  bool text_committed = false;
  bool close = false;
};
// The builder: the chord's text field with its message, "Done", and the
// alteration chips working on `chord`.
ChordBuilderOutput chord_builder_body(toolkit::Context& context, core::Chord& chord, std::string& text,
                                      bool editing_stamp);

// Drawn in the panel's row once per frame while the chord tool's settings
// are shown; `stamp_id` is the chord stamp selected, if any. True when a
// change reached a chord stamp.
bool chord_stamp_section(app::AppState& state, toolkit::Context& context, const std::optional<std::string>& stamp_id);

// Escape while the builder (the panel's or the one over the page) is open
// with the chord tool closes the builder (and is taken, so the tool stays).
void chord_builder_keys(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::chrome
