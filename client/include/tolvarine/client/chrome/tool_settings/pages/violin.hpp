#pragma once
// The violin toolbar's sections of the panel: the hairpin and arrow tool
// and a selected hairpin. Its row chooses the kind, the dashed line, the
// colour (the tool swatches), the weight and, but for an arrow, the opening.
// A change becomes the hairpin style in use, is remembered and saved, and
// goes into the selected hairpin or, failing that, the one drawn last, as
// one undo step.

#include <optional>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::chrome {

// The section of the hairpin tool, or of the hairpin `id`, whose style,
// colour, width and opening become the ones in use first. Choosing a kind
// forgets the hairpin drawn last and turns only a selected hairpin into that
// kind. `changed` is set when a hairpin was rewritten.
void hairpin_section(app::AppState& state, toolkit::Context& context, bool& changed,
                     const std::optional<std::string>& id);

}  // namespace tolvarine::client::chrome
