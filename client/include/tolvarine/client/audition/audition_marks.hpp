#pragma once
// The passage audition's marks on its page while its tool is in use: the
// box being dragged, the frame of the chosen passage with its caption (the
// passage's summary) and play button, the doubtful bars it plays, and the
// audition's playhead; a press of the tool hides all but the box.

#include <optional>

#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/playback/playheads.hpp"

namespace tolvarine::client::paint {
class PaintPass;
}  // namespace tolvarine::client::paint

namespace tolvarine::client::audition {

// The step of the passage at the player's time: its chord's names joined;
// none before the first chord or without a player.
std::optional<playback::PlayheadMark> playhead_mark(app::AppState& state);

// The layer row of the passage audition.
void paint_passage_marks(paint::PaintPass& pass);

}  // namespace tolvarine::client::audition
