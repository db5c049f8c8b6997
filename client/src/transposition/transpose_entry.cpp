/*
 * Builds the menu row that opens the transpose dialog, leaving it out when no bar of the reading
 * holds music and disabling it when no PDF bytes are loaded.
 */
#include "tolvarine/client/transposition/transpose_entry.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menu_rows.hpp"
#include "tolvarine/client/transposition/state.hpp"
#include "tolvarine/client/transposition/transpose_window.hpp"
#include "tolvarine/core/transpose/texts.hpp"

namespace tolvarine::client::transposition {

std::optional<chrome::MenuEntry> transpose_entry(const app::AppState& state) {
  if (!transposition::score_can_transpose(state)) return std::nullopt;
  chrome::MenuEntry e;
  const std::int8_t semitones = app::record_of<transposition::TranspositionState>(state).semitones;
  e.label = "Transpose\xE2\x80\xA6";
  // A shift in force is shown in brackets after the label, so the menu tells that the score is not
  // at concert pitch.
  if (semitones != 0) e.label += " (" + core::transpose::format_signed_offset(semitones) + ")";
  e.shortcut = chrome::ctrl_shortcut("T");
  e.enabled = app::record_of<app::DocumentRecord>(state).pdf_bytes.has_value();
  e.hover = "Show the score in another key, or for a Bb, Eb or F instrument. The PDF is not changed.";
  e.action = [](app::AppState& s, toolkit::Context&) { transposition::open_transpose_dialog(s); };
  return e;
}

}  // namespace tolvarine::client::transposition
