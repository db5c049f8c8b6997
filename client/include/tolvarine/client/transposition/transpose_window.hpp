#pragma once
// The Transpose window: the key, the interval, the instrument, the flat
// spelling and the pages of the transposed view, with the bars in doubt or
// left as printed and the step to fix the first of them, and its exports.
// The window draws from copies in an exchange record and the
// record's outputs are applied to the state after it is drawn.

#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::transposition {

inline constexpr const char* kTransposeWindowId = "Transpose";

struct TransposeExchange {
  bool reading = false;  // the score has been read
  bool has_pages = false;
  std::optional<std::int8_t> printed_key;
  // In: the key row can be shown and its current key. Out: a key was picked.
  bool key_choice = false;
  std::int8_t key_fifths = 0;
  bool prefer_flats = false;
  std::int8_t semitones = 0;
  std::int8_t step = 0;  // -1 or +1 from the interval buttons
  std::optional<std::int8_t> instrument;
  bool flats_toggle = false;
  std::uint64_t undrawn_count = 0;
  // The pages row: its text (in/out), the text's error and the pages chosen
  // in words; out, the text is to be applied.
  std::string page_text;
  std::optional<std::string> page_error;
  std::string page_set_text;
  bool apply_pages = false;
  // The bars in doubt of the chosen pages with the bar count, and which
  // "Fix the first ..." button was pressed.
  core::BarsOnPages doubtful;
  bool fix_doubtful = false;
  bool fix_undrawn = false;
  bool reset_request = false;
  bool close = false;
  // The exports' row.
  bool export_pdf_enabled = false;
  bool page_error_present = false;  // no MusicXML export either
  std::optional<std::string> status_text;
  bool export_pdf = false;
  std::optional<core::ExportFormat> musicxml_format;
};

// The window's content into the record.
void transpose_dialog_ui(toolkit::Context& context, TransposeExchange& exchange);
// The window, once a frame while it is open over a PDF.
void show_transpose_dialog(app::AppState& state, toolkit::Context& context);
// The window's row of the window table: Ctrl+T, then the window.
void transpose_window(app::AppState& state, toolkit::Context& context);
// Ctrl+T: closes the window when it is open, otherwise opens it, while the
// score has a read bar.
void transpose_shortcut(app::AppState& state, toolkit::Context& context);
// What the View menu's entry does: the view brought up to date and the
// window opened with its page choice cleared.
void open_transpose_dialog(app::AppState& state);
// Whether the open score has a bar whose music was read.
bool score_can_transpose(const app::AppState& state);

}  // namespace tolvarine::client::transposition
