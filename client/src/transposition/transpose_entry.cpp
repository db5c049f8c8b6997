#include "tolvarine/client/transposition/transpose_entry.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menu_rows.hpp"
#include "tolvarine/client/transposition/state.hpp"
#include "tolvarine/client/transposition/transpose_window.hpp"
#include "tolvarine/core/transpose/texts.hpp"

namespace tolvarine::client::chrome {

std::optional<MenuEntry> transpose_entry(const app::AppState& state) {
  if (!frame::score_can_transpose(state)) return std::nullopt;
  MenuEntry e;
  const std::int8_t semitones = app::record_of<app::TranspositionState>(state).semitones;
  e.label = "Transpose\xE2\x80\xA6";
  if (semitones != 0) e.label += " (" + core::transpose::format_signed_offset(semitones) + ")";
  e.shortcut = ctrl_shortcut("T");
  e.enabled = app::record_of<app::DocumentRecord>(state).pdf_bytes.has_value();
  e.hover = "Show the score in another key, or for a Bb, Eb or F instrument. The PDF is not changed.";
  e.action = [](app::AppState& s, toolkit::Context&) { frame::open_transpose_dialog(s); };
  return e;
}

}  // namespace tolvarine::client::chrome
