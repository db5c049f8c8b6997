#pragma once
// The text tool's page (colour and font size of new text boxes), the page
// of a selected text box, the voice note tool's hint and the page of a
// selected voice note, which plays it.

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/ink.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

void text_tool_settings_page(app::AppState& state, toolkit::Context& context);
void voice_note_tool_settings_page(toolkit::Context& context);

// A selected text box (held in the view): a change goes into the record as
// one undo step, becomes the text tool's style and is remembered with the
// record's colour and size; `changed` is set then.
void selected_text_settings_page(app::AppState& state, toolkit::Context& context, core::TextData text, bool& changed);

// A selected voice note: "▶ Play Voice Note" plays it in place of what the
// player held (a failure goes to the status line), and the hint.
void selected_voice_note_page(app::AppState& state, toolkit::Context& context, const core::AudioData& note);

}  // namespace tolvarine::client::chrome
