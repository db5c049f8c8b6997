#pragma once
// The text search of the open score: the Search PDF window, its field (each
// change searches the whole PDF on a worker thread), the count of matches and
// the arrows that step through them (the board marks them and brings the
// current one into view), and the frame's part in it: Ctrl+F, the worker's
// outcome, Escape.

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::pdf_search {

inline constexpr const char* kPdfSearchWindowId = "Search PDF";
inline constexpr const char* kPdfSearchHint = "Search...";
inline constexpr const char* kPdfSearchErrorText = "Error";
// The window's widths and heights, in points.
inline constexpr float kPdfSearchFieldWidth = 220;
inline constexpr float kPdfSearchFieldHeight = 44;
inline constexpr float kPdfSearchArrowSide = 20;
inline constexpr float kPdfSearchCloseSide = 24;

// Opens the window (the Edit menu's "Search PDF...").
void open_pdf_search(app::AppState& state);
// Closes it and forgets its query, its matches and the search still running.
void close_pdf_search(app::AppState& state);
// Searches the open PDF for the query on a worker thread; the search running
// until now loses its outcome. Nothing without a PDF.
void start_pdf_search(app::AppState& state, toolkit::Context& context);
// The next (or previous) match becomes the current one, round the ends, and
// the board is asked to bring it into view.
void step_pdf_search(app::AppState& state, bool forward);

// The prologue's part, first in every frame: Ctrl+F (or Command+F) opens or
// closes the window; the outcome of the running search, once it is there,
// replaces the matches (the first one brought into view) or sets the error
// (the matches stay).
void pdf_search_prologue(app::AppState& state, toolkit::Context& context);

// The window row: while open, Escape closes it; otherwise, outside full
// screen, the window below the menu row, centred, with show_pdf_search.
void pdf_search_window(app::AppState& state, toolkit::Context& context);
// The window's content, top to bottom: the caption, the field, the status
// (a spinner while searching, "Error", "current of total", "0 of 0" for a
// query without matches), the arrows and the close button.
void show_pdf_search(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::pdf_search
