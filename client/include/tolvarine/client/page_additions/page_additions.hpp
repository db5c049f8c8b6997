#pragma once
// Adding pages to the open PDF: pages of another PDF or of a picture (the
// Add Pages window), or blank pages. The pages are merged into the PDF's
// bytes, the marks follow their pages, the merged PDF replaces the file
// after a one-time backup beside it, and the board renders it anew.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::page_additions {

// The file picker of File > "Add Pages..." (no dialog in a scripted run).
void pick_add_pages_source(app::AppState& state, toolkit::Context& context);
// Reads the chosen file (a picture becomes a one-page PDF), opens the window
// and starts drawing the strip's pictures. Failures show in the status line.
void open_add_pages_source(app::AppState& state, toolkit::Context& context, const std::filesystem::path& path);

// The window's Add button: 0 pages while the window stays open (its error
// line tells why), else the number of pages added.
std::uint64_t confirm_add_pages(app::AppState& state, toolkit::Context& context);
// Closes the window and forgets its source, pictures and worker.
void close_add_pages(app::AppState& state);
// Takes the merged PDF: marks shifted after a prepend, a new undo history,
// a new render, the file rewritten (local documents), the status line.
void finish_add_pages(app::AppState& state, toolkit::Context& context, std::vector<std::uint8_t> merged,
                      std::uint64_t count, bool append);
// Stores "<sequence>:<count>" under last_page_shift of the room facts.
void record_page_shift(app::AppState& state, std::uint64_t count);
// Takes what the strip's worker sent since the last frame.
void poll_add_pages_thumbs(app::AppState& state, toolkit::Context& context);

// Where the one-time copy of the PDF goes: Etude.pdf gives Etude.bak.pdf.
std::filesystem::path add_pages_backup_path(const std::filesystem::path& document);
// "Added 1 page", "Added 3 pages".
std::string added_pages_text(std::uint64_t count);

// File > "Insert Blank Page...".
void open_blank_page_modal(app::AppState& state);
// The dashboard's "New Blank": the dialog for a new score, with the last
// blank page colour as "#rrggbb", its own colour when it is none of the six
// offered.
void open_new_score_blank_modal(app::AppState& state);
// Every frame: shows the blank page dialog while it is open and acts on its
// answer.
void run_blank_page_modal(app::AppState& state, toolkit::Context& context);
void insert_blank_pages(app::AppState& state, toolkit::Context& context, std::uint64_t count,
                        std::array<std::uint8_t, 3> color, bool append);

// A packed colour R + G*256 + B*65536 as "#rrggbb".
std::string packed_color_text(std::uint32_t packed);

}  // namespace tolvarine::client::page_additions
