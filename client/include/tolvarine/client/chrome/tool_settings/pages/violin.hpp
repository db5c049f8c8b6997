#pragma once
// The violin toolbar's sections of the panel, each for its tools and a
// selected item of theirs: the violin guides (shift guide, bow division
// ruler), the violin stamps (bow, position, string, articulation), the
// harmonic tool and the hairpin and arrow tool. A style change becomes the style in use, is
// remembered and saved, and goes into the selected item or, failing that,
// the one drawn last, as one undo step; an item already so is not written.
// Colours come from the tool swatches.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/violin.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// The group of a violin stamp symbol: 0 bow marks (0..4), 1 positions
// (5..12), 2 strings (13..20), 3 articulations (21 on).
std::size_t violin_symbol_group(std::uint8_t symbol);

// The section of the shift guide or bow division tool, or of the guide
// `id`, whose style, colour and width become the ones in use first. The
// style is stored sanitised (fingers 0 to 4, 1 to 8 parts), the width
// clamped to 0.5..6.
void violin_guide_section(app::AppState& state, toolkit::Context& context, bool& changed, core::ViolinGuideKind kind,
                          const std::optional<std::string>& id);

// The section of the violin stamp tool of `group`, or of the stamp `id`,
// whose colour and size become the shared stamp style first. A symbol chip
// becomes the group's symbol in use and goes into the selected (or last
// placed) stamp when it is of the same group.
void violin_stamp_section(app::AppState& state, toolkit::Context& context, bool& changed, std::size_t group,
                          const std::optional<std::string>& id);

// The section of the harmonic tool, or of the harmonic `id`, whose type,
// touch interval, badge, stopped pitch (artificial) or open string (natural)
// and colour become the ones in use first. The stopped pitch is kept within
// MIDI 55..96; a natural harmonic stores its open string's pitch.
void harmonics_section(app::AppState& state, toolkit::Context& context, bool& changed,
                       const std::optional<std::string>& id);

// The section of the hairpin tool, or of the hairpin `id`, whose style,
// colour, width and opening become the ones in use first. Choosing a kind
// forgets the hairpin drawn last and turns only a selected hairpin into that
// kind. `changed` is set when a hairpin was rewritten.
void hairpin_section(app::AppState& state, toolkit::Context& context, bool& changed,
                     const std::optional<std::string>& id);

}  // namespace tolvarine::client::chrome
