#pragma once
// The stamp tools' pages: the fingering stamp tools (right hand, left hand,
// string numbers) and the notation tool share one stamp colour and size;
// the pages of a selected stamp edit the stamp's own and hand them on to
// the tools. Which remembered fields a change writes depends on the page.

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/guitar.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::chrome {

// The page of the ZELK, LH fingering or string stamp tool. A change also
// restyles the stamp placed last; `changed` is set when it was rewritten.
void fingering_stamp_tool_settings_page(app::AppState& state, toolkit::Context& context, core::Tool tool,
                                        bool& changed);

// The notation tool's page: "Recent" with its row, then the stamp colour
// and size as on the ZELK page, then the tool's hint.
void notation_tool_settings_page(app::AppState& state, toolkit::Context& context, bool& changed);

// The page of a selected stamp (right-hand, left-hand, string-number,
// accidental or notation stamp, held in the view): a change goes into the
// record as one undo step and becomes the shared stamp style.
template <class Stamp>
void selected_stamp_settings_page(app::AppState& state, toolkit::Context& context, Stamp stamp, bool& changed);

}  // namespace tolvarine::client::chrome
