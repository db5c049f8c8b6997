#pragma once
// The stamp tools' pages: the fingering stamp tools (right hand, left hand,
// string numbers) and the notation tool share one stamp colour and size;
// the pages of a selected stamp edit the stamp's own and hand them on to
// the tools. Which remembered fields a change writes depends on the page.

#include <span>
#include <string_view>

#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/guitar.hpp"
#include "tolvarine/core/records/kinds.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::app {
struct AppState;
}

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

// The shared stamp colour and size remembered for the fingering stamp tools
// and saved, then carried into the selected item (or, with nothing selected,
// the item a stamp tool placed last) when it is of `kind` (a piano stamp or
// mark, a violin stamp); `changed` set when it was rewritten.
void restyle_selected_stamp_item(app::AppState& state, core::RecordKind kind, bool& changed);

// The selected item, else the one a stamp tool placed last, when it is of
// `kind`; a selection of another kind stops the search.
std::optional<core::MarkupKind> stamp_item_target(const app::AppState& state, core::RecordKind kind);

class PageRow;
// The swatches over `shown` (a click sets the shared stamp colour) and
// "Size" over the shared stamp size, as the next items of `row`; a change
// is committed by `restyle_selected_stamp_item`.
void shared_stamp_style_controls(app::AppState& state, toolkit::Context& context, PageRow& row, core::Color shown,
                                 std::span<const ColourSwatch> swatches, std::string_view any_colour_id,
                                 core::RecordKind kind, bool& changed);

}  // namespace tolvarine::client::chrome
