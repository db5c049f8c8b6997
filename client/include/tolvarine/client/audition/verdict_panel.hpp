#pragma once
// The verdict buttons of an auditioned passage's doubtful bars: above the
// passage, one block per bar with a thumbs up, a thumbs down (for a bar
// that played and has no fix of the user's) and the button that opens the
// bar fixer on it; a tip over a hovered button or doubtful bar, the notes
// heard in a clicked bar, and the notice of a verdict sent. Where the
// buttons are is recorded for the page's press.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/audition/verdict_marks.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/audition/passage.hpp"

namespace tolvarine::client::paint {
class PaintPass;
}  // namespace tolvarine::client::paint

namespace tolvarine::client::audition {

// The doubtful bars that get a block: every one of an unreadable passage;
// of a readable one, those that played while the passage plays them.
std::vector<const core::audition::DoubtfulBar*> verdict_bars(const core::audition::AuditionPassage& passage);

// One block's bar and its top-left corner (screen points), in drawing order
// (by staff, then bar).
struct VerdictBlock {
  const core::audition::DoubtfulBar* bar = nullptr;
  float x = 0, y = 0;
};
inline constexpr float kVerdictButton = 18, kVerdictButtonStep = 22, kVerdictBlockWidth = 62;
std::vector<VerdictBlock> layout_verdict_thumbs(const std::vector<const core::audition::DoubtfulBar*>& bars,
                                                base::Rect passage, base::Rect page);

struct TipTexts {
  std::string title, body;
};
std::string fix_tip_text(const core::audition::DoubtfulBar& bar);
std::string detected_popup_title(const core::audition::DoubtfulBar& bar);
TipTexts unverified_tip_texts(const core::audition::DoubtfulBar& bar);

// A tip for this frame 16 right of and 16 below the pointer, holding the
// section header with the title and the body.
void show_hover_tip(toolkit::Context& context, const std::string& id, base::Point pointer, std::string_view title,
                    std::string_view body);

// Empties the recorded buttons once per frame (the first page painted),
// unless `keep`: while a press of the audition tool is held the marks step
// aside and the buttons stay where they were for the press's end.
void begin_verdict_marks_frame(audition::VerdictMarks& marks, bool keep);
// Whether the recorded buttons are those of this frame or the last.
bool verdict_marks_current(const audition::VerdictMarks& marks);

// On the passage's page: the tips of its doubtful bars and, when there are
// bars to give a verdict on, the blocks, the popup and the notice. While the
// painter is invisible (its layer faded out) nothing is painted and no tip
// shows, but the buttons are still named and recorded.
void paint_verdict_panel(paint::PaintPass& pass, base::Rect passage_rect);

}  // namespace tolvarine::client::audition
